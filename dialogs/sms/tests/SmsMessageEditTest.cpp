// The SMS sender's message box in this process: its own scroll bar follows the lines in sight
// once the box is left alone, and its requests scroll the box.
#include "SmsMessageEdit.h"

#include "PumpMessages.h"
#include "ui/RichEdit.h"

#include <gtest/gtest.h>

#include <richedit.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kDeadlineMs = 5000;
constexpr int kLines = 30;

class SmsMessageEditTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadRichEditLibrary());
        host_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                200, nullptr, nullptr, nullptr, nullptr);
        HWND edit = CreateWindowExW(0, L"RichEdit20W", L"",
                                    WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE |
                                        ES_AUTOVSCROLL,
                                    5, 5, 200, 100, host_, nullptr, nullptr, nullptr);
        ASSERT_TRUE(box_.Attach(edit));
        std::wstring text;
        for (int line = 1; line <= kLines; ++line) {
            text += L"line " + std::to_wstring(line) + (line < kLines ? L"\r" : L"");
        }
        SetWindowTextW(edit, text.c_str());
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    }
    void TearDown() override { DestroyWindow(host_); }

    HWND Box() const { return box_.GetSafeHwnd(); }
    HWND Bar() const { return FindWindowExW(Box(), nullptr, L"SCROLLBAR", nullptr); }
    int FirstLineInSight() const {
        return static_cast<int>(SendMessageW(Box(), EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    SCROLLINFO BarState() const {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        GetScrollInfo(Bar(), SB_CTL, &info);
        return info;
    }
    // The bar once it shows the box's first line in sight, after the box was left alone.
    bool BarFollowsTheBox() {
        return PumpMessagesUntil([&] { return BarState().nPos == FirstLineInSight(); },
                                 kDeadlineMs);
    }

    // What the bar's window holds down its middle: read through its own device context, which
    // reads what was drawn there, whether or not the display shows it yet and whatever window
    // of another program lies over it.
    std::vector<COLORREF> BarAsDrawn() const {
        RECT bar{};
        GetClientRect(Bar(), &bar);
        HDC drawn = GetDC(Bar());
        std::vector<COLORREF> column;
        for (int y = bar.top; y < bar.bottom; ++y) {
            column.push_back(GetPixel(drawn, bar.right / 2, y));
        }
        ReleaseDC(Bar(), drawn);
        return column;
    }
    bool NothingLeftToPaint() const {
        RECT update{};
        return !GetUpdateRect(host_, &update, FALSE) && !GetUpdateRect(Box(), &update, FALSE) &&
               !GetUpdateRect(Bar(), &update, FALSE);
    }

    HWND host_ = nullptr;
    CSmsMessageEdit box_;
};

TEST_F(SmsMessageEditTest, TheBarShowsTheLinesInSightAndScrollsTheBox) {
    ASSERT_NE(Bar(), nullptr);
    RECT client{};
    GetClientRect(Box(), &client);
    RECT bar{};
    GetWindowRect(Bar(), &bar);
    RECT text{};
    SendMessageW(Box(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    EXPECT_LE(text.right, client.right - (bar.right - bar.left)) << "the text keeps clear of it";

    // Typed to the end, the box shows the last lines and the bar says so.
    ASSERT_TRUE(BarFollowsTheBox());
    const SCROLLINFO end = BarState();
    EXPECT_EQ(end.nMax, kLines - 1);
    EXPECT_GT(end.nPos, 0);
    EXPECT_GE(end.nPos + static_cast<int>(end.nPage), kLines) << "the last line is in sight";
    const int page = static_cast<int>(end.nPage);
    ASSERT_GT(page, 1);
    ASSERT_LT(page, kLines);

    struct Case {
        const char* name;
        WORD request;
        int trackTo; // for a thumb request
        int firstLine;
    };
    const Case cases[] = {
        {"to the top", SB_TOP, 0, 0},
        {"a line down", SB_LINEDOWN, 0, 1},
        {"a page down", SB_PAGEDOWN, 0, 1 + page},
        {"a line up", SB_LINEUP, 0, page},
        {"the thumb dragged", SB_THUMBTRACK, 7, 7},
        {"a page up", SB_PAGEUP, 0, 0},
    };
    for (const Case& test : cases) {
        SendMessageW(Box(), WM_VSCROLL, MAKEWPARAM(test.request, test.trackTo),
                     reinterpret_cast<LPARAM>(Bar()));
        EXPECT_EQ(FirstLineInSight(), test.firstLine) << test.name;
        EXPECT_EQ(BarState().nPos, test.firstLine) << test.name;
    }
}

// The window around the box, repainted whole, paints its background over the bar; asked to, the
// box draws the bar again.
TEST_F(SmsMessageEditTest, TheBarIsDrawnAgainAfterTheWindowAroundItWasRepainted) {
    ASSERT_TRUE(BarFollowsTheBox());
    ASSERT_TRUE(PumpMessagesUntil([&] { return NothingLeftToPaint(); }, kDeadlineMs));
    const std::vector<COLORREF> drawn = BarAsDrawn();

    InvalidateRect(host_, nullptr, TRUE);
    UpdateWindow(host_);
    ASSERT_NE(BarAsDrawn(), drawn) << "the window around painted over the bar";
    box_.RedrawScrollBar();
    ASSERT_TRUE(PumpMessagesUntil([&] { return NothingLeftToPaint(); }, kDeadlineMs));
    EXPECT_EQ(BarAsDrawn(), drawn);
}

} // namespace
