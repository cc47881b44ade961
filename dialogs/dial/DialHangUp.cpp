#include "DialHangUp.h"

#include "PageMessages.h"

#include <objbase.h>

#include <cwchar>
#include <memory>

namespace {

// What the thread is handed, and owns from then on.
struct HangUpStart {
    std::function<int()> hangUp;
    std::shared_ptr<int> result;
    HWND reportTo;
};

} // namespace

DWORD HangUpBoundMs() {
    wchar_t text[16] = L"";
    const DWORD length = GetEnvironmentVariableW(kHangUpBoundVariable, text, ARRAYSIZE(text));
    if (length == 0 || length >= ARRAYSIZE(text)) {
        return kHangUpBoundMs;
    }
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(text, &end, 10);
    return end != nullptr && *end == L'\0' && value > 0 ? static_cast<DWORD>(value)
                                                         : kHangUpBoundMs;
}

bool CDialHangUp::Start(std::function<int()> hangUp, HWND reportTo) {
    if (IsRunning()) {
        return false;
    }
    auto result = std::make_shared<int>(0);
    auto start = std::make_unique<HangUpStart>(HangUpStart{std::move(hangUp), result, reportTo});
    DWORD id = 0;
    thread_.reset(CreateThread(nullptr, 0, ThreadProc, start.get(), 0, &id));
    if (!thread_) {
        return false;
    }
    start.release();
    result_ = std::move(result);
    return true;
}

DWORD WINAPI CDialHangUp::ThreadProc(LPVOID argument) {
    std::unique_ptr<HangUpStart> start(static_cast<HangUpStart*>(argument));
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // An exception leaving the thread would end the process; a hang-up that threw has failed.
    int result = ERROR_GEN_FAILURE;
    try {
        result = start->hangUp();
    } catch (...) {
    }
    start->hangUp = nullptr; // the component goes before the apartment
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    *start->result = result;
    PostMessageW(start->reportTo, kWmWorkerEnded, 0, 0);
    return 0;
}

int CDialHangUp::OnEnded() {
    if (!IsRunning()) {
        return 0;
    }
    // The thread posted its end as its last step; only its return is left.
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
    return *result_;
}

bool CDialHangUp::WaitUntil(ULONGLONG deadline) const {
    if (!IsRunning()) {
        return true;
    }
    HANDLE thread = thread_.get();
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        const DWORD woken = MsgWaitForMultipleObjects(1, &thread, FALSE, left, QS_SENDMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1) {
            return woken == WAIT_OBJECT_0;
        }
        // Peeking delivers the messages other threads are sending to this thread's windows.
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
