/*
 * Implements the Hobrine dial control. The setters store the dial settings under settingsLock_.
 * Dial and HangUp copy what they need under that lock, release it, and then call the CDialer under
 * dialLock_. Every call writes one line to the journal. The constructor picks the dialer once: a
 * test script yields a CScriptedDialer and a journal, and otherwise a CRasDialer over ras_ is
 * used. Dial results go back in the long out-parameter, and those methods answer S_OK unless a
 * pointer is null or memory runs out.
 */
#include "DialCtrl.h"

#include "DialScript.h"
#include "HobrineCodes.h"
#include "RasDialer.h"
#include "ScriptedDialer.h"

#include "TestMode.h"

#include "MethodSupport.h"
#include "StringUtil.h"

namespace {

// The three test-mode values read at construction; an empty script means the object dials for
// real.
struct TestSettings {
    std::wstring script;
    std::wstring journal;
    std::wstring expectedPassword;
};

// The values fill the fields in order: script, journal path, expected password.
TestSettings ReadTestSettings() {
    return {TestModeString(kTestScriptValue), TestModeString(kTestJournalValue),
            TestModeString(kTestPasswordValue)};
}

// Texts for Hobrine's own codes only; the empty string returned for any other code tells
// GetErrorText to ask the remote-access API instead.
std::wstring HobrineErrorText(long code) {
    switch (code) {
    case kHobrineNoRemoteAccess:
        return L"Remote access is not available on this system.";
    case kHobrineBadParamIndex:
        return L"The dial parameter index must be 0 to 4.";
    case kHobrineDialRunning:
        return L"A dial-up connection is already being made or is up.";
    case kHobrineNoOwnerWindow:
        return L"No window was named to report the dial to.";
    case kHobrineTextTooLong:
        return L"A dial-up setting is too long.";
    case kHobrineHangUpUnfinished:
        return L"The connection was hung up, but Windows did not release it in time; it may "
               L"still be using the modem.";
    default:
        return {};
    }
}

} // namespace

// journal_ starts with an empty path, so outside test mode every Write returns at once. ras_ is
// declared before dialer_, so it is already constructed when CRasDialer receives it.
CDialCtrl::CDialCtrl() : journal_(L"") {
    TestSettings test = ReadTestSettings();
    if (test.script.empty()) {
        dialer_ = std::make_unique<CRasDialer>(ras_);
    } else {
        // The journal exists only in test mode, together with the password it compares against.
        journal_ = CDialJournal(test.journal, test.expectedPassword);
        dialer_ = std::make_unique<CScriptedDialer>(ParseDialScript(test.script));
    }
}

// dialer_ is reset explicitly while the other members still exist; after that, the stored
// password's characters are overwritten.
CDialCtrl::~CDialCtrl() {
    dialer_.reset();
    SecureClear(params_[kPasswordParam]);
}

// The free-threaded marshaller answers for IMarshal, made once the object is complete: its outer
// object is this one's identity, through which the marshaller's interface counts.
void* CDialCtrl::FindInterface(REFIID iid) {
    // Every interface except IMarshal goes through the class's usual lookup.
    if (!IsEqualIID(iid, IID_IMarshal)) {
        return com::FindInterface<IDialCtrl, IDispatch>(this, iid);
    }
    // The marshaller is made once even when several threads ask at the same time. If creation
    // fails, marshaller_ stays null and every later IMarshal query answers nullptr.
    std::call_once(marshallerMade_, [this] {
        CoCreateFreeThreadedMarshaler(static_cast<IDialCtrl*>(this), &marshaller_);
    });
    void* marshal = nullptr;
    if (!marshaller_ || FAILED(marshaller_->QueryInterface(IID_IMarshal, &marshal))) {
        return nullptr;
    }
    // The caller counts the reference it hands out; the one the query took goes back.
    static_cast<IUnknown*>(marshal)->Release();
    return marshal;
}

HRESULT CDialCtrl::GetVer(long lOption, BSTR* pbstrVer) {
    // The call is journalled before the version is answered.
    journal_.Write(FormatString(L"GetVer(%ld)", lOption));
    return com::ReportServerVersion(lOption, pbstrVer);
}

HRESULT CDialCtrl::SetOwnerWindow(long lOwnerWnd, BSTR bstrEntry, long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        std::lock_guard guard(settingsLock_);
        // The handle arrives as a long and is widened with LongToHandle. A zero long leaves owner_
        // null, and Dial then answers kHobrineNoOwnerWindow.
        owner_ = static_cast<HWND>(LongToHandle(lOwnerWnd));
        // EntryName uses this entry only while SetParam index 1 is empty.
        ownerEntry_ = com::ViewOf(bstrEntry);
        *plErrCode = 0;
        journal_.Write(FormatString(L"SetOwnerWindow(0x%08lX, \"%s\") = 0",
                                    static_cast<unsigned long>(lOwnerWnd), ownerEntry_.c_str()));
        return S_OK;
    });
}

HRESULT CDialCtrl::GetConnectState(long* plState) {
    if (!plState) {
        return E_POINTER;
    }
    *plState = dialer_->ConnectState();
    journal_.Write(FormatString(L"GetConnectState() = %ld", *plState));
    return S_OK;
}

HRESULT CDialCtrl::Dial(long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        DialSettings settings;
        {
            std::lock_guard guard(settingsLock_);
            // The settings are copied and settingsLock_ is released before dialLock_ is taken.
            // This way setters and queries are not held up while a dial or hang-up runs.
            settings = CurrentSettings();
        }
        // Serialises Dial against HangUp, as CDialer requires.
        std::lock_guard dialing(dialLock_);
        *plErrCode = settings.owner ? dialer_->Dial(settings) : kHobrineNoOwnerWindow;
        // The copy's password is overwritten once the dialer has used it; params_ keeps its own
        // copy until it is replaced or the object goes.
        SecureClear(settings.password);
        journal_.Write(FormatString(L"Dial() = %ld", *plErrCode));
        return S_OK;
    });
}

HRESULT CDialCtrl::HangUp(long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        std::wstring entry;
        {
            std::lock_guard guard(settingsLock_);
            // Only the entry is needed. For example, with index 1 empty and SetOwnerWindow naming
            // "Work", a connection over "Work" is ended.
            entry = EntryName();
        }
        // The same lock order as Dial, so settingsLock_ is never held during the hang-up's wait.
        std::lock_guard hangingUp(dialLock_);
        *plErrCode = dialer_->HangUp(entry);
        journal_.Write(FormatString(L"HangUp() = %ld", *plErrCode));
        return S_OK;
    });
}

HRESULT CDialCtrl::SetParam(long lIndex, BSTR bstrValue, long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        std::lock_guard guard(settingsLock_);
        const bool isPassword = lIndex == kPasswordParam;
        *plErrCode = 0;
        // An index outside 0 to 4 stores nothing but is still journalled. For example, SetParam(7,
        // "x") journals SetParam(7, "x") = 18434, the value of kHobrineBadParamIndex.
        if (lIndex < 0 || lIndex >= kParamCount) {
            *plErrCode = kHobrineBadParamIndex;
        } else {
            if (isPassword) {
                // The old password is overwritten before the assignment can reuse or free its
                // buffer.
                SecureClear(params_[lIndex]);
            }
            params_[lIndex] = com::ViewOf(bstrValue);
        }
        // The journal shows the value as it was given. For index 4 it shows only whether the value
        // equals the expected password.
        const std::wstring_view value = com::ViewOf(bstrValue);
        const std::wstring shown = isPassword ? journal_.ShowPassword(value)
                                              : L"\"" + std::wstring(value) + L"\"";
        journal_.Write(FormatString(L"SetParam(%ld, %s) = %ld", lIndex, shown.c_str(), *plErrCode));
        return S_OK;
    });
}

HRESULT CDialCtrl::SetDeviceName(BSTR bstrDevice, long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        std::lock_guard guard(settingsLock_);
        // Stored only; WriteEntry uses it at the next Dial, and only when it is not empty.
        device_ = com::ViewOf(bstrDevice);
        *plErrCode = 0;
        journal_.Write(FormatString(L"SetDeviceName(\"%s\") = 0", device_.c_str()));
        return S_OK;
    });
}

HRESULT CDialCtrl::IsEntryConnected(BSTR bstrEntry, long* plConnected, long* plErrCode) {
    if (!plConnected || !plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        // The entry is copied out of the BSTR, because the dialer call runs without settingsLock_.
        std::wstring entry(com::ViewOf(bstrEntry));
        long state = kEntryNotConnected;
        *plErrCode = dialer_->IsEntryConnected(entry, state);
        // *plConnected is written only on success; after a failure the caller's value stays as it
        // was.
        if (*plErrCode == 0) {
            *plConnected = state;
        }
        // A connected or dropped entry is remembered in foundEntry_, so a later HangUp with no
        // entry set still ends it.
        if (*plErrCode == 0 && state != kEntryNotConnected) {
            std::lock_guard guard(settingsLock_);
            foundEntry_ = entry;
        }
        journal_.Write(FormatString(L"IsEntryConnected(\"%s\", %ld) = %ld", entry.c_str(),
                                    *plConnected, *plErrCode));
        return S_OK;
    });
}

HRESULT CDialCtrl::GetNotifyMessage(long* plMessage) {
    if (!plMessage) {
        return E_POINTER;
    }
    *plMessage = static_cast<long>(kHobrineNotifyMessage);
    journal_.Write(FormatString(L"GetNotifyMessage() = %ld", *plMessage));
    return S_OK;
}

HRESULT CDialCtrl::GetErrorText(long lErrCode, BSTR* pbstrText) {
    return Guarded([&] {
        // Hobrine's own codes are answered first; any other code goes to RemoteAccessErrorText.
        std::wstring text = HobrineErrorText(lErrCode);
        if (text.empty()) {
            text = RemoteAccessErrorText(ras_, lErrCode);
        }
        journal_.Write(FormatString(L"GetErrorText(%ld) = \"%s\"", lErrCode, text.c_str()));
        // ReturnText checks pbstrText for null itself, inside Guarded.
        return ReturnText(text, pbstrText);
    });
}

HRESULT CDialCtrl::SetPortName(BSTR bstrPort, long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        std::lock_guard guard(settingsLock_);
        // Stored and journalled only; CurrentSettings passes it on with each dial.
        port_ = com::ViewOf(bstrPort);
        *plErrCode = 0;
        journal_.Write(FormatString(L"SetPortName(\"%s\") = 0", port_.c_str()));
        return S_OK;
    });
}

// Priority order: SetParam index 1, then the SetOwnerWindow entry, then the entry IsEntryConnected
// last found up.
std::wstring CDialCtrl::EntryName() const {
    if (!params_[1].empty()) {
        return params_[1];
    }
    return ownerEntry_.empty() ? foundEntry_ : ownerEntry_;
}

DialSettings CDialCtrl::CurrentSettings() const {
    DialSettings settings;
    settings.entry = EntryName();
    // Index 2 takes precedence over index 0. With index 0 = "555" and index 2 empty, "555" is
    // dialled; with index 2 = "777", "777" is dialled.
    settings.number = params_[2].empty() ? params_[0] : params_[2];
    settings.user = params_[3];
    // A copy of the password, which Dial overwrites after the dialer call.
    settings.password = params_[kPasswordParam];
    settings.device = device_;
    settings.port = port_;
    settings.owner = owner_;
    return settings;
}
