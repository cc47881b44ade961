// CDialCtrl, the COM class of Hobrine ("Hobrine.DialCtrl"): keeps the dial settings that the
// dial-up page sets, dials and hangs up through a CDialer, and in test mode journals every call.
//
// The dial-up page calls the object from its window's thread and from the threads that dial and
// hang up. The object is registered for every apartment ("Both") and hands itself to another
// apartment as it is (the free-threaded marshaller), so that no call waits for another thread's
// apartment; it does its own locking. A hang-up waits seconds for the connection's release: it
// holds only the dial's lock, which Dial shares, never the settings' lock, so that the window's
// calls meanwhile (settings, the entry query, error texts) answer at once.
#pragma once

#include "DialJournal.h"
#include "Dialer.h"
#include "RemoteAccess.h"

#include "Hobrine.h"
#include "com/ComServer.h"

#include <wrl/client.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>

class CDialCtrl : public com::DualDispatch<IDialCtrl> {
public:
    CDialCtrl();
    ~CDialCtrl();

    void* FindInterface(REFIID iid);

    HRESULT STDMETHODCALLTYPE GetVer(long lOption, BSTR* pbstrVer) override;
    HRESULT STDMETHODCALLTYPE SetOwnerWindow(long lOwnerWnd, BSTR bstrEntry,
                                             long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE GetConnectState(long* plState) override;
    HRESULT STDMETHODCALLTYPE Dial(long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE HangUp(long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE SetParam(long lIndex, BSTR bstrValue, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE SetDeviceName(BSTR bstrDevice, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE IsEntryConnected(BSTR bstrEntry, long* plConnected,
                                               long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE GetNotifyMessage(long* plMessage) override;
    HRESULT STDMETHODCALLTYPE GetErrorText(long lErrCode, BSTR* pbstrText) override;
    HRESULT STDMETHODCALLTYPE SetPortName(BSTR bstrPort, long* plErrCode) override;

private:
    // Parameters of SetParam: 0 the default number, 1 the entry, 2 the number, 3 the user,
    // 4 the password.
    static constexpr long kParamCount = 5;
    static constexpr long kPasswordParam = 4;

    // The entry named by SetParam 1, else the one given with the owner window, else the one last
    // found connected: a connection found up when the page opens is hung up with nothing bound.
    // These two read the settings with settingsLock_ held.
    std::wstring EntryName() const;
    DialSettings CurrentSettings() const;

    // Guards the settings below; held only while they are read or written.
    std::mutex settingsLock_;
    // Dial and HangUp, one at a time.
    std::mutex dialLock_;
    std::once_flag marshallerMade_;
    Microsoft::WRL::ComPtr<IUnknown> marshaller_;
    CRemoteAccess ras_;
    CDialJournal journal_;
    std::unique_ptr<CDialer> dialer_;
    std::array<std::wstring, kParamCount> params_;
    HWND owner_ = nullptr;
    std::wstring ownerEntry_;
    std::wstring foundEntry_;
    std::wstring device_;
    std::wstring port_;
};
