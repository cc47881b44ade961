// Outlook refuses calls while it starts or is busy (a dialog box of its own open, a folder being
// synchronised): COM then asks the calling thread's message filter whether to try again, and
// without one the call fails (RPC_E_SERVERCALL_RETRYLATER, RPC_E_CALL_REJECTED). Each Outlook
// operation keeps a message filter registered on its thread while it runs, which tries a refused
// call again for a bounded time, counted over the whole operation, and stops trying at once when
// the user aborts:
//
//     CRetryWhileOutlookBusy retry([&app] { return app.CheckAbort() != 0; });
//     ... calls into Outlook ...             // a refusal it gave up on throws COutlookError
//     if (retry.GaveUpOnAbort()) { ...the operation was aborted... }
//
// The thread's earlier filter comes back when the object goes.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <wrl/client.h>

#include <functional>

// How long one operation waits, in all its calls together, for an Outlook that refuses them as
// busy, and how often a refused call is tried again. An Outlook that stays busy (a dialog box
// open in it) thus ends the operation within the bound instead of holding every call.
constexpr DWORD kOutlookBusyLimitMs = 60000;
constexpr DWORD kOutlookBusyRetryMs = 250;

// What the filter tells COM for a refused call after the operation has waited so many
// milliseconds for a busy Outlook: wait kOutlookBusyRetryMs and try again while Outlook asks to
// be called later, the user has not aborted and the bound leaves room for the wait; otherwise
// give up ((DWORD)-1), also when Outlook refused the call for good.
DWORD RetryDelayForRefusedCall(DWORD waitedMs, DWORD rejectType, bool aborted);

// True for the failure of a call that Outlook refused as busy and that was not tried again (any
// more): the operation cannot go on with Outlook, and the next call would fare no better.
bool IsRefusedAsBusy(HRESULT code);

class CRetryWhileOutlookBusy {
public:
    // Registers the filter on this thread; a thread outside a single-threaded apartment has no
    // message filter and keeps none. aborted, when given, is asked before every wait; true
    // ends the waiting at once. It may block while the operation is paused.
    explicit CRetryWhileOutlookBusy(std::function<bool()> aborted = {});
    ~CRetryWhileOutlookBusy();
    CRetryWhileOutlookBusy(const CRetryWhileOutlookBusy&) = delete;
    CRetryWhileOutlookBusy& operator=(const CRetryWhileOutlookBusy&) = delete;

    // True once the filter gave up a refused call because the user aborted.
    bool GaveUpOnAbort() const;

private:
    class CFilter;

    bool registered_ = false;
    Microsoft::WRL::ComPtr<CFilter> filter_;
    Microsoft::WRL::ComPtr<IMessageFilter> previous_;
};
