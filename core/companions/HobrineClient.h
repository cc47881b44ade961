// Client of the dial-up component "Hobrine.DialCtrl", a member of the dial-up page: when the
// component is missing its message shows once per page and every call answers
// kHobrineClientFailed (or 0, an empty text, nothing, as listed).
//
// The page calls it from its window's thread, which creates the component, and from the threads
// that dial and hang up, each an apartment of its own. A call from another thread reaches the
// component as COM hands it to that thread (the global interface table), so that a component
// that must be called through a proxy works as well as one that is called as it is. A hang-up
// may outlive the page (it waits for the connection's release, and a component may not return):
// PrepareHangUp gives it what it needs, so that it never touches the client.
#pragma once

#include "CompanionClient.h"

#include "Hobrine.h"

#include <functional>
#include <mutex>
#include <string>

// The states of a dial that end it, in the numbering of the remote-access API.
constexpr int kDialStateConnected = 0x2000;
constexpr int kDialStateDisconnected = 0x2001;

// What IsEntryConnected gives: no connection, one that is up, and one the other side ended that
// still holds the modem's port until it is hung up.
constexpr int kDialEntryNotConnected = 0;
constexpr int kDialEntryConnected = 1;
constexpr int kDialEntryDropped = 2;

class CHobrineClient : public CCompanionClient<IDialCtrl> {
public:
    CHobrineClient();
    ~CHobrineClient();

    // On the thread that created the component: the hang-up to run on another thread, holding
    // its own reference to the component until it has run; its result as HangUp's.
    std::function<int()> PrepareHangUp();

    // The window that receives the component's notify message, and the dial-up entry.
    int SetOwnerWindow(HWND window, const std::wstring& entry);
    // 0 when dialling started.
    int Dial();
    int HangUp();
    // Parameter 0 the default number, 1 the connection, 2 the number, 3 the user, 4 the password.
    int SetParam(int index, const std::wstring& value);
    int SetDeviceName(const std::wstring& name);
    // connected becomes kDialEntryConnected while a connection over the entry is up,
    // kDialEntryDropped for one that ended but still holds the port; untouched when the call
    // fails.
    int IsEntryConnected(const std::wstring& entry, int* connected);
    // The window message of the component's progress reports (wParam the connection state,
    // lParam an error code or 0); 0 when the component is missing.
    int GetNotifyMessage();
    std::wstring GetErrorText(int code);
    void SetPortName(const std::wstring& port);

    // The text of a connection state, in the numbering of the remote-access API; needs no
    // component.
    static std::wstring GetStateText(int state);

private:
    // The component as the calling thread may call it; null when it is missing.
    Microsoft::WRL::ComPtr<IDialCtrl> Reach();

    std::mutex shareLock_;
    // The component's cookie in the global interface table, once the creating thread shared it.
    DWORD shared_ = 0;
};
