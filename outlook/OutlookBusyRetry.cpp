#include "OutlookBusyRetry.h"

#include <atomic>

namespace {

constexpr DWORD kGiveUp = static_cast<DWORD>(-1);

class COutlookBusyFilter final : public IMessageFilter {
public:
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
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD refusedForMs,
                                              DWORD rejectType) override {
        return RetryDelayForRefusedCall(refusedForMs, rejectType);
    }
    DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override {
        return PENDINGMSG_WAITDEFPROCESS;
    }

private:
    std::atomic<ULONG> references_ = 0;
};

} // namespace

DWORD RetryDelayForRefusedCall(DWORD refusedForMs, DWORD rejectType) {
    if (rejectType != SERVERCALL_RETRYLATER || refusedForMs >= kOutlookBusyLimitMs) {
        return kGiveUp;
    }
    return kOutlookBusyRetryMs;
}

CRetryWhileOutlookBusy::CRetryWhileOutlookBusy() {
    Microsoft::WRL::ComPtr<IMessageFilter> filter(new COutlookBusyFilter);
    IMessageFilter* previous = nullptr;
    registered_ = SUCCEEDED(CoRegisterMessageFilter(filter.Get(), &previous));
    previous_.Attach(previous);
}

CRetryWhileOutlookBusy::~CRetryWhileOutlookBusy() {
    if (registered_) {
        CoRegisterMessageFilter(previous_.Get(), nullptr);
    }
}
