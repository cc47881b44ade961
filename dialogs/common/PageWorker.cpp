#include "PageWorker.h"

#include <objbase.h>

#include <memory>

namespace {

// What the thread is handed as its argument, and owns from then on.
struct WorkerStart {
    HWND window;
    std::function<void()> work;
    UINT endedMessage;
};

} // namespace

CPageWorker::~CPageWorker() {
    WaitServingSentMessages();
}

bool CPageWorker::Start(HWND window, std::function<void()> work, UINT endedMessage) {
    if (IsRunning()) {
        return false;
    }
    auto start = std::make_unique<WorkerStart>(WorkerStart{window, std::move(work), endedMessage});
    DWORD id = 0;
    thread_.reset(CreateThread(nullptr, 0, ThreadProc, start.get(), 0, &id));
    if (!thread_) {
        return false;
    }
    start.release();
    return true;
}

DWORD WINAPI CPageWorker::ThreadProc(LPVOID argument) {
    std::unique_ptr<WorkerStart> start(static_cast<WorkerStart*>(argument));
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // An exception leaving the thread would end the process, and every unsaved edit with it.
    // Work that ends an operation catches its own and reports it (PageOperation.h); this is the
    // last stop, so that the window still hears that its worker has ended.
    try {
        start->work();
    } catch (...) {
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    PostMessageW(start->window, start->endedMessage, 0, 0);
    return 0;
}

void CPageWorker::OnEnded() {
    if (IsRunning()) {
        // The thread posted its end as its last step; only its return is left.
        WaitForSingleObject(thread_.get(), INFINITE);
        thread_.reset();
    }
}

void CPageWorker::WaitServingSentMessages() {
    if (!IsRunning()) {
        return;
    }
    HANDLE thread = thread_.get();
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) ==
           WAIT_OBJECT_0 + 1) {
        // Peeking delivers the messages other threads are sending to this thread's windows.
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    thread_.reset();
}
