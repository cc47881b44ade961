// Stand-ins for the windows the engine talks to, for tests of operation control: hidden windows
// that record every engine message in one journal, in the order they arrive, and a main window
// that answers the worker's questions from a script. A helper runs a worker thread while the
// test's thread pumps messages, as the program's user-interface thread does.
// The engine shows its progress window when an operation starts. The stand-ins are children of
// a window that is never shown, so that the engine's tests, which run in the session that every
// test program shares, show no window on its display (testing/shareddisplay): shown, the stand-in
// is visible by its style alone.
#pragma once

#include "TavikApp.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

enum class Receiver { MainWindow, ProgressWindow };

struct JournalEntry {
    Receiver to;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;

    bool operator==(const JournalEntry&) const = default;
};

inline void PrintTo(const JournalEntry& e, std::ostream* os) {
    *os << (e.to == Receiver::MainWindow ? "main" : "progress") << " WM_USER+"
        << (e.message - WM_USER) << "(" << e.wParam << ", " << e.lParam << ")";
}

inline JournalEntry ToMain(UINT message, WPARAM w = 0, LPARAM l = 0) {
    return {Receiver::MainWindow, message, w, l};
}
inline JournalEntry ToProgress(UINT message, WPARAM w = 0, LPARAM l = 0) {
    return {Receiver::ProgressWindow, message, w, l};
}

// A hidden window that records the messages from WM_USER on; handler, when set, then sees
// each of them on the window's thread (its parameters are the journal's last entry).
class RecordingWindow {
public:
    using Handler = std::function<void(UINT message)>;

    RecordingWindow(Receiver role, std::vector<JournalEntry>& journal, Handler handler = {})
        : role_(role), journal_(journal), handler_(std::move(handler)) {
        static const ATOM windowClass = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = &Procedure;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"TavikEngineTestWindow";
            return RegisterClassW(&wc);
        }();
        static const HiddenParent parent(windowClass);
        hwnd_ = CreateWindowExW(0, MAKEINTATOM(windowClass), L"", WS_CHILD, 0, 0, 10, 10,
                                parent.hwnd, nullptr, GetModuleHandleW(nullptr), this);
    }
    ~RecordingWindow() { DestroyWindow(hwnd_); }
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    HWND Hwnd() const { return hwnd_; }

private:
    // The top-level window of the stand-ins, never shown, for the process's life.
    struct HiddenParent {
        explicit HiddenParent(ATOM windowClass)
            : hwnd(CreateWindowExW(0, MAKEINTATOM(windowClass), L"", WS_POPUP, 0, 0, 10, 10,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
        ~HiddenParent() { DestroyWindow(hwnd); }
        HiddenParent(const HiddenParent&) = delete;
        HiddenParent& operator=(const HiddenParent&) = delete;
        const HWND hwnd;
    };

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && message >= WM_USER && message < WM_APP) {
            self->journal_.push_back({self->role_, message, w, l});
            if (self->handler_) {
                self->handler_(message);
            }
            return 0;
        }
        return DefWindowProcW(hwnd, message, w, l);
    }

    Receiver role_;
    std::vector<JournalEntry>& journal_;
    Handler handler_;
    HWND hwnd_ = nullptr;
};

// The progress window the engine creates, as a recording window.
class RecordingProgressWindow : public IProgressWindow {
public:
    explicit RecordingProgressWindow(std::vector<JournalEntry>& journal)
        : window_(Receiver::ProgressWindow, journal) {}

    HWND GetProgressHwnd() const override { return window_.Hwnd(); }
    void ShowMessageText(const std::wstring& text) override { messageTexts.push_back(text); }
    // The text of a log line is kept, as its pointer is valid only during the call.
    void Deliver(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kWmProgressLine) {
            lines.push_back(reinterpret_cast<const wchar_t*>(lParam));
        }
        IProgressWindow::Deliver(message, wParam, lParam);
    }

    std::vector<std::wstring> messageTexts;
    std::vector<std::wstring> lines;

private:
    RecordingWindow window_;
};

// A scripted answer that aborts the operation instead of answering.
constexpr int kAbortInsteadOfAnswer = -1;

inline bool IsWorkerQuestion(UINT message) {
    return message == kWmAskYesNo || message == kWmAskWriteRule || message == kWmAskConflict;
}

// The main window's part of a worker's question (the ticket is the message's wParam): stores
// the next scripted answer in the question's record and lets the worker go on, as the program's
// main dialog does after its modal prompt. Messages that are no question, and questions with no
// answer left, are left alone.
inline void AnswerFromScript(CTavikApp& app, UINT message, WPARAM ticket,
                             std::deque<int>& answers, bool rememberWriteRule = false,
                             bool applyConflictToAll = false) {
    if (!IsWorkerQuestion(message) || answers.empty()) {
        return;
    }
    const int answer = answers.front();
    answers.pop_front();
    if (answer == kAbortInsteadOfAnswer) {
        app.AbortOperation();
        return;
    }
    app.AnswerQuestion(static_cast<uint32_t>(ticket), [&] {
        if (message == kWmAskYesNo) {
            app.GetYesNoPrompt().Answer = answer;
        } else if (message == kWmAskWriteRule) {
            app.GetWritePrompt().Answer = answer;
            app.GetWritePrompt().Remember = rememberWriteRule ? 1 : 0;
        } else {
            app.GetConflictPrompt().Answer = answer;
            app.GetConflictPrompt().ApplyToAll = applyConflictToAll ? 1 : 0;
        }
    });
}

// Runs work on a worker thread while this thread pumps its messages, until the work is done.
inline void RunWorker(const std::function<void()>& work) {
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    worker.join();
}
