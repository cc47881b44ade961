// The SMS sender in this process, with no phone behind it: what the window draws when an
// operation of its worker has ended.
#include "DlgSmsSender.h"

#include "EngineMessages.h"
#include "EnglishTexts.h"
#include "PumpMessages.h"
#include "SmsIds.h"
#include "ToolBars.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>

namespace {

// A plain window in the progress window's place, so that a send has one to show.
class CStandInProgress : public IProgressWindow {
public:
    explicit CStandInProgress(HWND owner)
        : window_(CreateWindowExW(0, L"STATIC", L"progress", WS_POPUP | WS_BORDER, 0, 0, 200, 100,
                                  owner, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
    ~CStandInProgress() override { DestroyWindow(window_); }
    CStandInProgress(const CStandInProgress&) = delete;
    CStandInProgress& operator=(const CStandInProgress&) = delete;

    HWND GetProgressHwnd() const override { return window_; }
    void ShowMessageText(const std::wstring&) override {}

private:
    HWND window_;
};

// Counts the paints of the window's client area.
LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR paints) {
    // A paint with nothing to draw in the client area comes when only the frame is drawn anew
    // (the close box greyed while an operation runs).
    RECT update{};
    if (message == WM_PAINT && GetUpdateRect(window, &update, FALSE) && !IsRectEmpty(&update)) {
        ++*reinterpret_cast<int*>(paints);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

bool Closable(HWND window) {
    return (GetMenuState(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) == 0;
}

class SmsSenderWindowTest : public testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        SelectEnglishTexts(texts_);
        app_.SetProgressWindowFactory(
            [](HWND owner) { return std::make_unique<CStandInProgress>(owner); });
    }

    CTavikApp app_;
    CPelvarostClient texts_;
};

// The window is drawn anew after a send, whose progress window lay over it, and not after a
// query of the SIMs, which showed nothing over it: drawing the whole window then held up the
// keys typed just after it opened.
TEST_F(SmsSenderWindowTest, DrawnAnewOnlyAfterAnOperationThatShowedItsProgress) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM command;
        bool drawnAnew;
    };
    const Case cases[] = {
        {"the SIMs queried at a connection", kWmPhoneConnected, 0, false},
        {"a message sent", WM_COMMAND, ID_SMSSENDER_SEND, true},
    };
    for (const Case& test : cases) {
        DlgSmsSender sender(app_, texts_);
        ASSERT_TRUE(sender.Create(nullptr)) << test.name;
        HWND window = sender.GetSafeHwnd();
        ShowWindow(window, SW_SHOW);
        SetDlgItemTextW(window, IDC_SENDER_RECIPIENTS, L"111 [Ann]");
        SetDlgItemTextW(window, IDC_SENDER_MESSAGE, L"Hello");
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        int paints = 0;
        ASSERT_TRUE(
            SetWindowSubclass(window, CountPaints, 1, reinterpret_cast<DWORD_PTR>(&paints)));

        SendMessageW(window, test.message, test.command, 0);
        EXPECT_FALSE(Closable(window)) << test.name << ": no operation started";
        EXPECT_TRUE(PumpMessagesUntil([&] { return Closable(window); }, kPumpDeadlineMs))
            << test.name << ": the operation did not end";
        // Whatever the end left to draw is drawn.
        PumpMessagesUntil([] { return GetQueueStatus(QS_ALLINPUT) == 0; }, kPumpDeadlineMs);
        EXPECT_EQ(paints > 0, test.drawnAnew)
            << test.name << ": " << paints << " paints of the client area";

        RemoveWindowSubclass(window, CountPaints, 1);
        ShowWindow(app_.GetProgressHwnd(), SW_HIDE);
        sender.DestroyWindow();
    }
}

} // namespace
