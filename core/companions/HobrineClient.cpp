/*
 * Wraps the dial control component for use from more than one thread. Reach hands the creating
 * thread the component itself and registers it once in the global interface table; other threads
 * get their own interface from that table. PrepareHangUp marshals the component into a stream so a
 * hang-up can run on another thread. Most methods return the component's code, or the fixed code
 * when it cannot be reached or the call fails. GetStateText needs no component.
 */
#include "HobrineClient.h"

#include "CompanionCodes.h"

#include "com/Automation.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr CompanionInfo kHobrine{L"Hobrine.DialCtrl", L"Initial Hobrine.dll Error",
                                 kHobrineClientFailed};

struct StateText {
    int state;
    const wchar_t* text;
};

// Searched in order by GetStateText; the first entry with an equal state gives the text.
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

// Returned for any state that is not in the table.
constexpr wchar_t kUnknownState[] = L"Undefine Error Code";

} // namespace

CHobrineClient::CHobrineClient() : CCompanionClient(kHobrine) {}

CHobrineClient::~CHobrineClient() {
    // A nonzero cookie means Reach registered the component; it is revoked so the table drops its
    // reference.
    if (shared_ != 0) {
        ComPtr<IGlobalInterfaceTable> table;
        if (SUCCEEDED(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr,
                                       CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&table)))) {
            table->RevokeInterfaceFromGlobal(shared_);
        }
    }
}

// The creating thread shares the component at its first call, before any other thread calls.
ComPtr<IDialCtrl> CHobrineClient::Reach() {
    // Connect has already shown the failure message; callers turn the null result into their own
    // fallback.
    if (Connect() != 0) {
        return nullptr;
    }
    ComPtr<IGlobalInterfaceTable> table;
    if (FAILED(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&table)))) {
        // Without the table only the creating thread can use the component; other threads get
        // null, and so the fixed code.
        return GetCurrentThreadId() == CreatingThread() ? Component() : nullptr;
    }
    // Guards shared_, so registration on the creating thread and lookups from others do not race.
    std::lock_guard guard(shareLock_);
    if (GetCurrentThreadId() == CreatingThread()) {
        // The component is registered only once. A thread other than the creating one that calls
        // before this finds shared_ at 0 and gets null.
        if (shared_ == 0) {
            table->RegisterInterfaceInGlobal(Component(), __uuidof(IDialCtrl), &shared_);
        }
        return Component();
    }
    ComPtr<IDialCtrl> component;
    if (shared_ != 0) {
        // Gives the calling thread an interface usable in its own apartment instead of the
        // creating thread's pointer.
        table->GetInterfaceFromGlobal(shared_, IID_PPV_ARGS(&component));
    }
    return component;
}

// The stream holds the component until the other thread takes it from there.
std::function<int()> CHobrineClient::PrepareHangUp() {
    // The marshalling runs on the calling thread. The returned function unmarshals on whichever
    // thread runs it; unmarshalling uses up the stream's marshal data, so the function serves one
    // run.
    ComPtr<IDialCtrl> component = Reach();
    ComPtr<IStream> handed;
    if (!component || FAILED(CoMarshalInterThreadInterfaceInStream(
                          __uuidof(IDialCtrl), component.Get(), &handed))) {
        // On failure the function still exists and returns the fixed code, so callers need no
        // separate check.
        return [] { return kHobrineClientFailed; };
    }
    // The lambda holds its own reference to the stream, keeping it alive as long as the function.
    return [handed] {
        ComPtr<IDialCtrl> there;
        if (FAILED(CoUnmarshalInterface(handed.Get(), IID_PPV_ARGS(&there)))) {
            return kHobrineClientFailed;
        }
        long code = 0;
        const HRESULT call = there->HangUp(&code);
        return FAILED(call) ? kHobrineClientFailed : static_cast<int>(code);
    };
}

int CHobrineClient::SetOwnerWindow(HWND window, const std::wstring& entry) {
    ComPtr<IDialCtrl> component = Reach();
    if (!component) {
        return FailureCode();
    }
    long code = 0;
    // The window handle travels as a 32-bit long.
    HRESULT call = component->SetOwnerWindow(HandleToLong(window), com::Bstr(entry).Get(), &code);
    return ResultOf(call, code);
}

int CHobrineClient::Dial() {
    ComPtr<IDialCtrl> component = Reach();
    if (!component) {
        return FailureCode();
    }
    long code = 0;
    HRESULT call = component->Dial(&code);
    return ResultOf(call, code);
}

int CHobrineClient::HangUp() {
    ComPtr<IDialCtrl> component = Reach();
    if (!component) {
        return FailureCode();
    }
    long code = 0;
    HRESULT call = component->HangUp(&code);
    return ResultOf(call, code);
}

int CHobrineClient::SetParam(int index, const std::wstring& value) {
    ComPtr<IDialCtrl> component = Reach();
    if (!component) {
        return FailureCode();
    }
    long code = 0;
    HRESULT call = component->SetParam(index, com::Bstr(value).Get(), &code);
    return ResultOf(call, code);
}

int CHobrineClient::SetDeviceName(const std::wstring& name) {
    ComPtr<IDialCtrl> component = Reach();
    if (!component) {
        return FailureCode();
    }
    long code = 0;
    HRESULT call = component->SetDeviceName(com::Bstr(name).Get(), &code);
    return ResultOf(call, code);
}

int CHobrineClient::IsEntryConnected(const std::wstring& entry, int* connected) {
    ComPtr<IDialCtrl> component = Reach();
    if (!component) {
        return FailureCode();
    }
    // In-out value: the caller's current value, or 0 when connected is null, goes in; it is
    // written back only when the call succeeds.
    long state = connected ? *connected : 0;
    long code = 0;
    HRESULT call = component->IsEntryConnected(com::Bstr(entry).Get(), &state, &code);
    if (SUCCEEDED(call) && connected) {
        *connected = static_cast<int>(state);
    }
    return ResultOf(call, code);
}

// Unlike the other calls, failure gives 0, not the fixed code.
int CHobrineClient::GetNotifyMessage() {
    ComPtr<IDialCtrl> component = Reach();
    if (!component) {
        return 0;
    }
    long message = 0;
    return SUCCEEDED(component->GetNotifyMessage(&message)) ? static_cast<int>(message) : 0;
}

// Both an unreachable component and a failed call give empty text.
std::wstring CHobrineClient::GetErrorText(int code) {
    ComPtr<IDialCtrl> component = Reach();
    if (!component) {
        return {};
    }
    com::Bstr text;
    if (FAILED(component->GetErrorText(code, text.Receive()))) {
        return {};
    }
    return std::wstring(text.View());
}

// The component's result code is dropped, and nothing happens when the component cannot be
// reached.
void CHobrineClient::SetPortName(const std::wstring& port) {
    if (ComPtr<IDialCtrl> component = Reach()) {
        long ignored = 0;
        component->SetPortName(com::Bstr(port).Get(), &ignored);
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
