// Outlook refuses calls while it starts or is busy: COM then asks the calling thread's message
// filter whether to try again, and without one the call fails (RPC_E_SERVERCALL_RETRYLATER,
// RPC_E_CALL_REJECTED). Each Outlook operation keeps a message filter registered on its thread
// while it runs, which tries a refused call again for a bounded time:
//
//     CRetryWhileOutlookBusy retry;     // the thread's earlier filter comes back when it goes
//     ... calls into Outlook ...
#pragma once

#include <windows.h>
#include <objidl.h>
#include <wrl/client.h>

// How long a call that Outlook refuses as busy is tried again, and how often.
constexpr DWORD kOutlookBusyLimitMs = 30000;
constexpr DWORD kOutlookBusyRetryMs = 250;

// What the filter tells COM for a call refused so many milliseconds ago: wait this long and
// try again (kOutlookBusyRetryMs) while Outlook asks to be called later and the limit is not
// reached; otherwise give up ((DWORD)-1), also when Outlook refused the call for good.
DWORD RetryDelayForRefusedCall(DWORD refusedForMs, DWORD rejectType);

class CRetryWhileOutlookBusy {
public:
    // Registers the filter on this thread; a thread outside a single-threaded apartment has no
    // message filter and keeps none.
    CRetryWhileOutlookBusy();
    ~CRetryWhileOutlookBusy();
    CRetryWhileOutlookBusy(const CRetryWhileOutlookBusy&) = delete;
    CRetryWhileOutlookBusy& operator=(const CRetryWhileOutlookBusy&) = delete;

private:
    bool registered_ = false;
    Microsoft::WRL::ComPtr<IMessageFilter> previous_;
};
