// The pattern shared by the client wrappers of the companion components: the component is
// created by ProgID on the first call that needs it; when that fails the wrapper shows its
// message once and from then on answers every call with its fixed result code, without trying
// again.
//
// A failing HRESULT from a component method is turned into the wrapper's fixed code (or the
// empty answer of that method) instead of an exception: the companions are outside the program
// and their failure must not end it.
#pragma once

#include "com/ComponentCreation.h"

#include <windows.h>
#include <wrl/client.h>

#include <mutex>

struct CompanionInfo {
    const wchar_t* progId; // or a CLSID in braces
    const wchar_t* failureMessage;
    int failureCode;
};

// Shows a wrapper's failure message (OK button) through the program's message box.
void ShowCompanionFailure(const wchar_t* message);

template <class Itf> class CCompanionClient {
public:
    // Initialises COM on the constructing thread, as every user of a wrapper needs it; the
    // apartment is left to the thread's end.
    explicit CCompanionClient(const CompanionInfo& info) : info_(info) { CoInitialize(nullptr); }
    CCompanionClient(const CCompanionClient&) = delete;
    CCompanionClient& operator=(const CCompanionClient&) = delete;

    // 0 when the component is there, else the wrapper's fixed code.
    int Connect() {
        int result = 0;
        bool failedNow = false;
        {
            std::lock_guard guard(connectLock_);
            if (needConnect_ == 1 && connected_ == 0) {
                needConnect_ = 0;
                connected_ = Create() ? 1 : 0;
                creatingThread_ = GetCurrentThreadId();
                failedNow = connected_ == 0;
            }
            result = connected_ == 1 ? 0 : info_.failureCode;
        }
        // The message box runs a modal loop: a call on this wrapper from a message handled
        // meanwhile, or from a worker, must not wait for the lock (the lock is not recursive);
        // it gets the fixed code, as every call after the failure does.
        if (failedNow) {
            ShowCompanionFailure(info_.failureMessage);
        }
        return result;
    }

protected:
    Itf* Component() const { return component_.Get(); }
    // The thread that created the component, in whose apartment it lives; 0 before.
    DWORD CreatingThread() const { return creatingThread_; }
    int FailureCode() const { return info_.failureCode; }
    // The component's result code, or the fixed code when the call itself failed.
    int ResultOf(HRESULT call, long code) const {
        return FAILED(call) ? info_.failureCode : static_cast<int>(code);
    }

private:
    bool Create() {
        Microsoft::WRL::ComPtr<IUnknown> object;
        HRESULT result = com::CreateComponent(info_.progId, object);
        if (SUCCEEDED(result)) {
            result = object.As(&component_);
        }
        if (FAILED(result)) {
            component_.Reset();
            return false;
        }
        return true;
    }

    const CompanionInfo& info_;
    // Creation may be asked for from the user-interface thread and a worker at once.
    std::mutex connectLock_;
    int needConnect_ = 1;
    int connected_ = 0;
    DWORD creatingThread_ = 0;
    Microsoft::WRL::ComPtr<Itf> component_;
};
