/*
 * Keeps a COM message filter on the thread for the life of a CRetryWhileOutlookBusy: the
 * constructor registers a reference-counted CFilter and keeps the filter it displaced, and the
 * destructor puts that one back. While it is registered, COM asks the filter about each refused
 * outgoing call. The filter asks RetryDelayForRefusedCall for a wait, passing the milliseconds it
 * has granted so far in the whole operation and what the abort callback says, and adds each
 * granted wait to its total. A refusal ended by an abort is remembered for GaveUpOnAbort.
 */
#include "OutlookBusyRetry.h"

#include <atomic>
#include <utility>

namespace {

// RetryRejectedCall returns this value to COM to cancel the refused call instead of trying it
// again.
constexpr DWORD kGiveUp = static_cast<DWORD>(-1);

} // namespace

class CRetryWhileOutlookBusy::CFilter final : public IMessageFilter {
public:
    explicit CFilter(std::function<bool()> aborted) : aborted_(std::move(aborted)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override {
        if (!ppv) {
            return E_POINTER;
        }
        *ppv = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMessageFilter)
                   ? static_cast<IMessageFilter*>(this)
                   : nullptr;
        if (!*ppv) {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // The worker serves no calls of others; whatever comes in is handled as usual.
    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override {
        return SERVERCALL_ISHANDLED;
    }
    // COM's own count of the time a call has been refused starts again with every call; the
    // bound is the operation's, so the filter counts the waits it grants.
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD, DWORD rejectType) override {
        // The abort callback is asked only for a refusal that could be retried; a
        // SERVERCALL_REJECTED gives up without calling it.
        const bool aborted = rejectType == SERVERCALL_RETRYLATER && aborted_ && aborted_();
        const DWORD wait = RetryDelayForRefusedCall(waitedMs_, rejectType, aborted);
        if (wait == kGiveUp) {
            gaveUpOnAbort_ = gaveUpOnAbort_ || aborted;
        } else {
            waitedMs_ += wait;
        }
        return wait;
    }
    DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override {
        return PENDINGMSG_WAITDEFPROCESS;
    }

    bool GaveUpOnAbort() const { return gaveUpOnAbort_; }

private:
    std::atomic<ULONG> references_ = 0;
    std::function<bool()> aborted_;
    DWORD waitedMs_ = 0;
    bool gaveUpOnAbort_ = false;
};

DWORD RetryDelayForRefusedCall(DWORD waitedMs, DWORD rejectType, bool aborted) {
    // With a 250 ms retry and the 60000 ms bound, at 59750 ms waited the sum 60000 is not above
    // the bound, so one last wait is granted. At 60000 the sum reaches 60250 and the call is given
    // up, so an operation gets at most 240 waits.
    if (rejectType != SERVERCALL_RETRYLATER || aborted ||
        waitedMs + kOutlookBusyRetryMs > kOutlookBusyLimitMs) {
        return kGiveUp;
    }
    return kOutlookBusyRetryMs;
}

bool IsRefusedAsBusy(HRESULT code) {
    return code == RPC_E_CALL_REJECTED || code == RPC_E_SERVERCALL_RETRYLATER;
}

CRetryWhileOutlookBusy::CRetryWhileOutlookBusy(std::function<bool()> aborted)
    : filter_(new CFilter(std::move(aborted))) {
    IMessageFilter* previous = nullptr;
    registered_ = SUCCEEDED(CoRegisterMessageFilter(filter_.Get(), &previous));
    previous_.Attach(previous);
}

CRetryWhileOutlookBusy::~CRetryWhileOutlookBusy() {
    if (registered_) {
        CoRegisterMessageFilter(previous_.Get(), nullptr);
    }
}

bool CRetryWhileOutlookBusy::GaveUpOnAbort() const {
    return filter_->GaveUpOnAbort();
}
