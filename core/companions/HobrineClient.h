// Client of the dial-up component "Hobrine.DialCtrl", a member of the dial-up page: when the
// component is missing its message shows once per page and every call answers
// kHobrineClientFailed (or 0, an empty text, nothing, as listed).
#pragma once

#include "CompanionClient.h"

#include "Hobrine.h"

#include <string>

// The states of a dial that end it, in the numbering of the remote-access API.
constexpr int kDialStateConnected = 0x2000;
constexpr int kDialStateDisconnected = 0x2001;

class CHobrineClient : public CCompanionClient<IDialCtrl> {
public:
    CHobrineClient();

    // The window that receives the component's notify message, and the dial-up entry.
    int SetOwnerWindow(HWND window, const std::wstring& entry);
    // 0 when dialling started.
    int Dial();
    int HangUp();
    // Parameter 0 the default number, 1 the connection, 2 the number, 3 the user, 4 the password.
    int SetParam(int index, const std::wstring& value);
    int SetDeviceName(const std::wstring& name);
    // connected becomes 1 while a connection over the entry is up; untouched when the component
    // is missing.
    int IsEntryConnected(const std::wstring& entry, int* connected);
    // The window message of the component's progress reports (wParam the connection state,
    // lParam an error code or 0); 0 when the component is missing.
    int GetNotifyMessage();
    std::wstring GetErrorText(int code);
    void SetPortName(const std::wstring& port);

    // The text of a connection state, in the numbering of the remote-access API; needs no
    // component.
    static std::wstring GetStateText(int state);
};
