#include "HobrineClient.h"

#include "CompanionCodes.h"

#include "com/Automation.h"

namespace {

constexpr CompanionInfo kHobrine{L"Hobrine.DialCtrl", L"Initial Hobrine.dll Error",
                                 kHobrineClientFailed};

struct StateText {
    int state;
    const wchar_t* text;
};

constexpr StateText kStateTexts[] = {
    {0, L"Opening Port"},
    {1, L"Port Opened"},
    {2, L"Connecting Device"},
    {3, L"Device Connected"},
    {4, L"All Devices Connected"},
    {5, L"Starting Authentication"},
    {6, L"Authentication Notify"},
    {7, L"Authentication Retry"},
    {8, L"Callback Requested"},
    {9, L"Change Password Requested"},
    {10, L"Projection Phase Started"},
    {11, L"Link Speed Calculation"},
    {12, L"Authentication Acknowledged"},
    {13, L"Reauthenticatation Started"},
    {14, L"Authenticated"},
    {15, L"Preparation For Callback"},
    {16, L"Waiting For Modem Reset"},
    {17, L"Waiting For Callback"},
    {0x1000, L"Interactive"},
    {0x1001, L"Retry Authentication"},
    {0x1002, L"Callback Set By Caller"},
    {0x1003, L"Password Expired"},
    {kDialStateConnected, L"Connected"},
    {kDialStateDisconnected, L"Disconnected"},
};

constexpr wchar_t kUnknownState[] = L"Undefine Error Code";

} // namespace

CHobrineClient::CHobrineClient() : CCompanionClient(kHobrine) {}

int CHobrineClient::SetOwnerWindow(HWND window, const std::wstring& entry) {
    if (int failed = Connect()) {
        return failed;
    }
    long code = 0;
    HRESULT call = Component()->SetOwnerWindow(HandleToLong(window), com::Bstr(entry).Get(), &code);
    return ResultOf(call, code);
}

int CHobrineClient::Dial() {
    if (int failed = Connect()) {
        return failed;
    }
    long code = 0;
    HRESULT call = Component()->Dial(&code);
    return ResultOf(call, code);
}

int CHobrineClient::HangUp() {
    if (int failed = Connect()) {
        return failed;
    }
    long code = 0;
    HRESULT call = Component()->HangUp(&code);
    return ResultOf(call, code);
}

int CHobrineClient::SetParam(int index, const std::wstring& value) {
    if (int failed = Connect()) {
        return failed;
    }
    long code = 0;
    HRESULT call = Component()->SetParam(index, com::Bstr(value).Get(), &code);
    return ResultOf(call, code);
}

int CHobrineClient::SetDeviceName(const std::wstring& name) {
    if (int failed = Connect()) {
        return failed;
    }
    long code = 0;
    HRESULT call = Component()->SetDeviceName(com::Bstr(name).Get(), &code);
    return ResultOf(call, code);
}

int CHobrineClient::IsEntryConnected(const std::wstring& entry, int* connected) {
    if (int failed = Connect()) {
        return failed;
    }
    long state = connected ? *connected : 0;
    long code = 0;
    HRESULT call = Component()->IsEntryConnected(com::Bstr(entry).Get(), &state, &code);
    if (SUCCEEDED(call) && connected) {
        *connected = static_cast<int>(state);
    }
    return ResultOf(call, code);
}

int CHobrineClient::GetNotifyMessage() {
    if (Connect() != 0) {
        return 0;
    }
    long message = 0;
    return SUCCEEDED(Component()->GetNotifyMessage(&message)) ? static_cast<int>(message) : 0;
}

std::wstring CHobrineClient::GetErrorText(int code) {
    if (Connect() != 0) {
        return {};
    }
    com::Bstr text;
    if (FAILED(Component()->GetErrorText(code, text.Receive()))) {
        return {};
    }
    return std::wstring(text.View());
}

void CHobrineClient::SetPortName(const std::wstring& port) {
    if (Connect() == 0) {
        long ignored = 0;
        Component()->SetPortName(com::Bstr(port).Get(), &ignored);
    }
}

std::wstring CHobrineClient::GetStateText(int state) {
    for (const StateText& entry : kStateTexts) {
        if (entry.state == state) {
            return entry.text;
        }
    }
    return kUnknownState;
}
