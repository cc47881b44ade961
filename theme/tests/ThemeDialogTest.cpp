/*
 * Tests CThemeDialog, which draws its own title bar, frame and title buttons from a ControlStyle
 * XML fragment passed to LoadTheme. The fixture writes solid-colour button bitmaps into a scratch
 * folder and builds one fragment that refers to them. Open loads that fragment, creates the
 * modeless dialog, shows it and pumps messages, so the frame is painted before any pixel is read.
 * Tests check the layout through GetFrameLayout and the colours through PixelOf. They drive
 * behaviour by sending non-client mouse messages, commands and activation changes straight to the
 * window. Two subclasses count messages or paint through a handler of their own.
 */
#include "ThemeDialog.h"

#include "ScratchFolder.h"
#include "ThemeTestSupport.h"
#include "ThemeTestIds.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Each value repeats one written into SetUp's bitmaps or fragment: the Title, Frame and Body
// BackColor, the three button images, TitleHeight and FrameDepth. The pixel and layout checks
// break if only one side is changed.
constexpr COLORREF kTitleColour = RGB(20, 60, 120);
constexpr COLORREF kFrameColour = RGB(10, 30, 70);
constexpr COLORREF kBodyColour = RGB(235, 240, 248);
constexpr COLORREF kNormal = RGB(200, 200, 200);
constexpr COLORREF kHover = RGB(250, 200, 0);
constexpr COLORREF kDisabled = RGB(90, 90, 90);
constexpr int kTitleHeight = 30;
constexpr int kFrameDepth = 3;

class TestDialog : public CThemeDialog {
public:
    TestDialog() : CThemeDialog(IDD_THEME_TEST) {}
};

// Counts the closes and keeps the system commands that reach it.
class CountingDialog : public TestDialog {
public:
    int closes = 0;
    std::vector<UINT> systemCommands;

protected:
    // Counts and records before the base class runs, so the dialog still behaves as a TestDialog.
    // The command is masked with 0xFFF0 because Windows uses the low four bits of a WM_SYSCOMMAND
    // wParam itself.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE) {
            ++closes;
        } else if (message == WM_SYSCOMMAND) {
            systemCommands.push_back(static_cast<UINT>(wParam & 0xFFF0));
        }
        return TestDialog::WindowProc(message, wParam, lParam);
    }
};

// Paints through a WM_PAINT handler of its own, as the program's main window does.
class OwnPaintDialog : public TestDialog {
    DECLARE_MESSAGE_MAP()

private:
    // Calls PaintClient from its own WM_PAINT handler, a path that a later test checks still
    // repaints the skinned frame.
    void OnPaint() { PaintClient(); }
};

BEGIN_MESSAGE_MAP(OwnPaintDialog, TestDialog)
    on::Paint(&OwnPaintDialog::OnPaint),
END_MESSAGE_MAP()

COLORREF BrushColour(HBRUSH brush) {
    LOGBRUSH info = {};
    GetObjectW(brush, sizeof(info), &info);
    return info.lbColor;
}

class ThemeDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const wchar_t* names[] = {L"BtnMin", L"BtnMax", L"BtnClose", L"BtnRestore"};
        // Restore takes the maximise button's place.
        const int offsets[] = {-66, -44, -22, -44};
        std::wstring buttons;
        // The loop bound is kTitleButtonCount, so names and offsets must hold at least that many
        // entries. Each button gets three 18 by 18 solid bitmaps: base.bmp, baseHover.bmp and
        // baseOff.bmp.
        for (int i = 0; i < kTitleButtonCount; ++i) {
            const wchar_t* name = names[i];
            const std::wstring base = folder.File(name);
            ASSERT_TRUE(WriteSolidBitmap(base + L".bmp", 18, 18, kNormal));
            ASSERT_TRUE(WriteSolidBitmap(base + L"Hover.bmp", 18, 18, kHover));
            ASSERT_TRUE(WriteSolidBitmap(base + L"Off.bmp", 18, 18, kDisabled));
            // For BtnClose this appends an element with the three bitmap paths, StartPos="-22,6"
            // and Size="18,18".
            buttons += std::wstring(L"<") + name + L" Bitmap=\"" + base + L".bmp\" BitmapFocus=\"" +
                       base + L"Hover.bmp\" BitmapDisable=\"" + base + L"Off.bmp\" StartPos=\"" +
                       std::to_wstring(offsets[i]) + L",6\" Size=\"18,18\"/>";
        }
        // TitleHeight 30 and FrameDepth 3 here must agree with the constants above, like the
        // colours.
        fragment = L"<ControlStyle OwnerDraw=\"1\">"
                   L"<Title BackColor=\"20,60,120\" OwnerDrawSystemMenu=\"1\">" +
                   buttons +
                   L"<Text DrawText=\"1\" Color=\"255,255,255\" StartPos=\"10,8\"/></Title>"
                   L"<Size TitleHeight=\"30\" FrameDepth=\"3\"/>"
                   L"<Frame BackColor=\"10,30,70\"/><Body BackColor=\"235,240,248\"/>"
                   L"</ControlStyle>";
    }

    void Open(TestDialog& dialog, const std::wstring& style) {
        dialog.LoadTheme(style);
        ASSERT_TRUE(dialog.Create(nullptr));
        ShowWindow(dialog.GetSafeHwnd(), SW_SHOW);
        UpdateWindow(dialog.GetSafeHwnd());
        // The pump lets the messages queued by showing the window run before a test reads pixels.
        PumpMessages(50);
    }

    // A point of the window in screen coordinates, from its top-left corner.
    POINT OnScreen(HWND window, POINT at) {
        // GetWindowRect gives the outer rectangle, so (0,0) is the frame's top-left corner, not
        // the client's.
        RECT rect = {};
        GetWindowRect(window, &rect);
        return POINT{rect.left + at.x, rect.top + at.y};
    }

    POINT ButtonCentre(TestDialog& dialog, TitleButton button) {
        // The layout's button rectangles are taken as window-relative. The centre is the integer
        // mean, so left 100 and right 118 give x 109.
        const RECT& r = dialog.GetFrameLayout().buttons[button];
        return OnScreen(dialog.GetSafeHwnd(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    LRESULT HitTest(HWND window, POINT screen) {
        return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    }


    ScratchFolder folder;
    std::wstring fragment;
};

TEST_F(ThemeDialogTest, TheSkinnedFrameLaysOutAndPaintsTitleEdgesAndButtons) {
    TestDialog dialog;
    Open(dialog, fragment);
    HWND window = dialog.GetSafeHwnd();
    ASSERT_TRUE(dialog.IsOwnerDrawn());
    // The skinned dialog drops WS_SYSMENU, while the last test shows a plain dialog keeping it.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU, 0);

    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const POINT clientAt = OnScreen(window, POINT{0, 0});
    // The client starts FrameDepth pixels right of the window edge. It starts FrameDepth plus
    // TitleHeight, 33 pixels, below the top, with one pixel allowed either way.
    EXPECT_EQ(origin.x - clientAt.x, kFrameDepth);
    EXPECT_NEAR(origin.y - clientAt.y, kFrameDepth + kTitleHeight, 1);

    // (6, 5) lies below the 3-pixel frame, inside the title and left of the title text, which
    // starts at (10, 8). (1, 1) lies in the frame.
    EXPECT_EQ(PixelOf(window, POINT{6, kFrameDepth + 2}, true), kTitleColour);
    EXPECT_EQ(PixelOf(window, POINT{1, 1}, true), kFrameColour);
    const RECT& close = dialog.GetFrameLayout().buttons[kButtonClose];
    EXPECT_EQ(PixelOf(window, POINT{close.left + 2, close.top + 2}, true), kNormal);
    // The template's controls keep their room: the client is as the template made it.
    RECT client = {};
    GetClientRect(window, &client);
    RECT templateRect{0, 0, 240, 120};
    MapDialogRect(window, &templateRect);
    EXPECT_EQ(client.bottom, templateRect.bottom);
    // Loading the same fragment into a live window must neither grow nor shrink the client.
    dialog.LoadTheme(fragment); // again: the same size
    GetClientRect(window, &client);
    EXPECT_EQ(client.bottom, templateRect.bottom);
    EXPECT_EQ(client.right, templateRect.right);

    // Painting validates what it painted: no endless stream of WM_PAINT.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
}

TEST_F(ThemeDialogTest, HitTestingAnswersForTheSkinnedFrame) {
    TestDialog dialog;
    Open(dialog, fragment);
    HWND window = dialog.GetSafeHwnd();
    EXPECT_EQ(HitTest(window, OnScreen(window, POINT{40, kFrameDepth + 5})), HTCAPTION);
    // A title button also answers HTCAPTION. The later tests show the button is chosen from the
    // point carried by WM_NCLBUTTONDOWN instead.
    EXPECT_EQ(HitTest(window, ButtonCentre(dialog, kButtonClose)), HTCAPTION);
    EXPECT_EQ(HitTest(window, OnScreen(window, POINT{40, kFrameDepth + kTitleHeight + 20})),
              HTCLIENT);
    // x 1 is inside the 3-pixel left frame, which answers HTBORDER rather than a sizing code.
    EXPECT_EQ(HitTest(window, OnScreen(window, POINT{1, 100})), HTBORDER);
}

TEST_F(ThemeDialogTest, MinimiseWorksAndTheMaximisedWindowShowsRestore) {
    TestDialog dialog;
    Open(dialog, fragment);
    HWND window = dialog.GetSafeHwnd();
    const POINT minimise = ButtonCentre(dialog, kButtonMin);
    // Minimising happens within the SendMessageW call, so IsIconic is checked without pumping.
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(minimise.x, minimise.y));
    EXPECT_TRUE(IsIconic(window));
    ShowWindow(window, SW_RESTORE);
    PumpMessages(20);

    const POINT maximise = ButtonCentre(dialog, kButtonMax);
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(maximise.x, maximise.y));
    PumpMessages(20);
    EXPECT_TRUE(IsZoomed(window));
    EXPECT_TRUE(dialog.IsButtonVisible(kButtonRestore));
    EXPECT_FALSE(dialog.IsButtonVisible(kButtonMax));
    // Restore was given the maximise button's offset, so its centre is the same point just clicked
    // to maximise.
    const POINT restore = ButtonCentre(dialog, kButtonRestore);
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(restore.x, restore.y));
    PumpMessages(20);
    EXPECT_FALSE(IsZoomed(window));
}

TEST_F(ThemeDialogTest, ADisabledCloseButtonDoesNotCloseAndAWorkerOnlyAsks) {
    TestDialog dialog;
    Open(dialog, fragment);
    HWND window = dialog.GetSafeHwnd();
    // From another thread the call only posts the change. The button state changes on the dialog's
    // thread when that thread pumps.
    std::thread worker([&dialog] { dialog.EnableCloseButton(false); });
    worker.join();
    EXPECT_TRUE(dialog.IsButtonEnabled(kButtonClose)); // posted, not yet applied
    PumpMessages(20);
    EXPECT_FALSE(dialog.IsButtonEnabled(kButtonClose));
    const RECT& close = dialog.GetFrameLayout().buttons[kButtonClose];
    EXPECT_EQ(PixelOf(window, POINT{close.left + 2, close.top + 2}, true), kDisabled);

    // A click on the disabled button is a click on the caption (a drag); the mouse is already
    // up again, which ends the drag at once.
    const POINT at = ButtonCentre(dialog, kButtonClose);
    // Posted before the send, the button-up waits in the queue for the drag's own message loop.
    // That loop then ends at once instead of waiting for a real mouse release.
    PostMessageW(window, WM_LBUTTONUP, 0, 0);
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
    PumpMessages(20);
    EXPECT_TRUE(IsWindowVisible(window));

    // On the dialog's own thread the change applies at once, so the next click closes the dialog.
    dialog.EnableCloseButton(true);
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
    PumpMessages(20);
    EXPECT_FALSE(IsWindowVisible(window)); // a modeless dialog hides when it ends
}

// A page tells its close button's state at every step of an operation: only a change draws the
// frame again (a drawing reads the whole window back from the screen).
TEST_F(ThemeDialogTest, TheFrameIsDrawnAgainOnlyWhenTheCloseButtonChanges) {
    TestDialog dialog;
    Open(dialog, fragment);
    HWND window = dialog.GetSafeHwnd();
    const RECT& close = dialog.GetFrameLayout().buttons[kButtonClose];
    const POINT inside{close.left + 2, close.top + 2};
    // Sets one pixel of the close button without the dialog knowing. Any frame drawing paints the
    // button image over it, so a surviving mark proves that no drawing happened.
    const auto markButton = [&] {
        HDC dc = GetWindowDC(window);
        SetPixel(dc, inside.x, inside.y, kHover);
        ReleaseDC(window, dc);
        ASSERT_EQ(PixelOf(window, inside, true), kHover);
    };
    markButton();
    // Going from enabled to enabled keeps the mark, and enabled to disabled draws the disabled
    // image. Disabled to disabled keeps the new mark, and disabled to enabled draws the normal
    // image.
    dialog.EnableCloseButton(true);
    EXPECT_EQ(PixelOf(window, inside, true), kHover) << "enabled again, the frame was drawn";
    dialog.EnableCloseButton(false);
    EXPECT_EQ(PixelOf(window, inside, true), kDisabled);
    markButton();
    dialog.EnableCloseButton(false);
    EXPECT_EQ(PixelOf(window, inside, true), kHover) << "disabled again, the frame was drawn";
    dialog.EnableCloseButton(true);
    EXPECT_EQ(PixelOf(window, inside, true), kNormal);
}

TEST_F(ThemeDialogTest, HoverShowsTheHoverImageUntilTheMouseMovesOn) {
    TestDialog dialog;
    Open(dialog, fragment);
    HWND window = dialog.GetSafeHwnd();
    const RECT& close = dialog.GetFrameLayout().buttons[kButtonClose];
    const POINT over = ButtonCentre(dialog, kButtonClose);
    // The hover state and image change within the send. Moving to (40, 8) on the caption, off
    // every button, returns the close button to normal.
    SendMessageW(window, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(dialog.GetButtonHoverState(kButtonClose), kStateHover);
    EXPECT_EQ(PixelOf(window, POINT{close.left + 2, close.top + 2}, true), kHover);
    const POINT away = OnScreen(window, POINT{40, kFrameDepth + 5});
    SendMessageW(window, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(away.x, away.y));
    EXPECT_EQ(dialog.GetButtonHoverState(kButtonClose), kStateNormal);
    EXPECT_EQ(PixelOf(window, POINT{close.left + 2, close.top + 2}, true), kNormal);
}

// The skinned system menu is a popup owned by the dialog: its choices arrive as menu commands.
TEST_F(ThemeDialogTest, SystemMenuChoicesGoOnAsSystemCommandsAndCloseOnce) {
    struct Case {
        const char* name;
        UINT command;
        int closes;
        bool minimised;
    };
    const Case cases[] = {
        {"minimise", SC_MINIMIZE, 0, true},
        {"close", SC_CLOSE, 1, false},
        {"the program's own entry", kSystemMenuAboutCommand, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingDialog dialog;
        Open(dialog, fragment);
        HWND window = dialog.GetSafeHwnd();
        // The command arrives as WM_COMMAND, as it would from the popup menu, and must go on as
        // WM_SYSCOMMAND with the same id. The expected value therefore applies the same mask that
        // CountingDialog uses.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        PumpMessages(20);
        EXPECT_EQ(dialog.systemCommands, std::vector<UINT>{c.command & 0xFFF0});
        // Only SC_CLOSE leads to WM_CLOSE, and exactly once. The program's own entry neither
        // closes nor minimises the dialog.
        EXPECT_EQ(dialog.closes, c.closes);
        EXPECT_EQ(IsIconic(window) != 0, c.minimised);
        dialog.DestroyWindow();
    }
}

TEST_F(ThemeDialogTest, PaintingTheClientPaintsTheFrameAgain) {
    TestDialog plain;
    OwnPaintDialog ownPaint;
    // The cast gives both list elements the type TestDialog*, which a braced list in a range-based
    // for needs.
    for (TestDialog* dialog : {&plain, static_cast<TestDialog*>(&ownPaint)}) {
        SCOPED_TRACE(dialog == &plain ? "the frame's painting" : "a paint handler of its own");
        Open(*dialog, fragment);
        HWND window = dialog->GetSafeHwnd();
        const POINT inTitle{6, kFrameDepth + 2};
        {
            // Something else draws over the caption.
            CWindowDC dc(window);
            // The window DC reaches the caption, which a client DC would not, and the dialog is
            // not told of this drawing.
            FillSolidRect(dc.GetSafeHdc(), RECT{0, 0, 40, kFrameDepth + kTitleHeight},
                          RGB(1, 2, 3));
        }
        ASSERT_EQ(PixelOf(window, inTitle, true), RGB(1, 2, 3));
        // InvalidateRect marks only the client area. The title colour coming back therefore shows
        // that a client paint draws the frame too, whichever handler runs.
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
        EXPECT_EQ(PixelOf(window, inTitle, true), kTitleColour);
        dialog->DestroyWindow();
    }
}

// Activation shows nothing new in the client: a window that is left or taken again (a progress
// window shown over it, a file dialog closed) draws its frame anew, and its client waits for no
// drawing, which would hold its thread while the other window comes up.
TEST_F(ThemeDialogTest, ActivationDrawsTheFrameAndLeavesTheClientAsItIs) {
    TestDialog dialog;
    TestDialog other;
    Open(dialog, fragment);
    Open(other, fragment);
    HWND window = dialog.GetSafeHwnd();
    const POINT inTitle{6, kFrameDepth + 2};
    const POINT inClient{10, 10};
    constexpr COLORREF kScribble = RGB(1, 2, 3);
    // In the first pass the dialog is activated again after the other window. In the second, the
    // other window is activated and the dialog is left.
    for (HWND activated : {window, other.GetSafeHwnd()}) {
        SCOPED_TRACE(activated == window ? "taken again" : "left");
        ASSERT_TRUE(ActivateAndSettle(activated == window ? other.GetSafeHwnd() : window));
        {
            CWindowDC dc(window);
            FillSolidRect(dc.GetSafeHdc(), RECT{0, 0, 40, kFrameDepth + kTitleHeight}, kScribble);
        }
        {
            CClientDC dc(window);
            FillSolidRect(dc.GetSafeHdc(), RECT{0, 0, 20, 20}, kScribble);
        }
        ASSERT_EQ(PixelOf(window, inTitle, true), kScribble);
        SetActiveWindow(activated);
        // The frame is checked right after SetActiveWindow, before any pumping, so it must be
        // drawn during the activation itself.
        EXPECT_EQ(PixelOf(window, inTitle, true), kTitleColour);
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
        PumpMessages(20);
        // After the pump the client scribble is still there, so activation invalidated nothing in
        // the client.
        EXPECT_EQ(PixelOf(window, inClient), kScribble);
    }
}

// The dialog paints its body bitmap over its whole client area, children included; each child
// then paints itself again, background and all (a page's background is its erasing).
TEST_F(ThemeDialogTest, APageKeepsItsOwnBackgroundWhenTheDialogRepaints) {
    constexpr COLORREF kDialogBody = RGB(30, 140, 90);
    ASSERT_TRUE(WriteSolidBitmap(folder.File(L"body.bmp"), 10, 10, kDialogBody));
    TestDialog dialog;
    Open(dialog, L"<ControlStyle OwnerDraw=\"1\"><Body Bitmap=\"" + folder.File(L"body.bmp") +
                     L"\" AutoStretch=\"1\"/></ControlStyle>");
    class PageDialog : public CThemeDialog {
    public:
        PageDialog() : CThemeDialog(IDD_THEME_PAGE) {
            LoadTheme(L"<ControlStyle OwnerDraw=\"1\"><Body BackColor=\"235,240,248\"/>"
                      L"</ControlStyle>");
        }
    } page;
    ASSERT_TRUE(page.Create(dialog.GetSafeHwnd()));
    HWND pageWindow = page.GetSafeHwnd();
    SetWindowPos(pageWindow, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    PumpMessages(20);
    RECT client = {};
    GetClientRect(pageWindow, &client);
    // This point is five pixels in from the page's bottom-right corner, where the page paints its
    // own BackColor.
    const POINT plain{client.right - 5, client.bottom - 5};
    ASSERT_EQ(PixelOf(pageWindow, plain), kBodyColour);

    // Only the dialog is invalidated: what the page gets comes from the dialog's painting.
    RedrawWindow(dialog.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    UpdateWindow(dialog.GetSafeHwnd());
    RECT pageRect = {};
    GetClientRect(pageWindow, &pageRect);
    // x is five pixels past the page's client width, to the right of the page, where the dialog's
    // bitmap shows. The page's own pixel must keep its colour.
    EXPECT_EQ(PixelOf(dialog.GetSafeHwnd(), POINT{pageRect.right + 5, 5}), kDialogBody);
    EXPECT_EQ(PixelOf(pageWindow, plain), kBodyColour);
}

TEST_F(ThemeDialogTest, AFragmentWithoutBodyColourDropsTheOldOne) {
    TestDialog dialog;
    Open(dialog, fragment);
    HWND window = dialog.GetSafeHwnd();
    HDC dc = GetDC(window);
    auto dialogBrush = [&] {
        // Sent directly, WM_CTLCOLORDLG returns the brush the dialog would erase its background
        // with.
        return reinterpret_cast<HBRUSH>(SendMessageW(window, WM_CTLCOLORDLG,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(window)));
    };
    EXPECT_EQ(BrushColour(dialogBrush()), kBodyColour);
    // This fragment has no Body element, so the brush made from the previous Body BackColor must
    // not stay in use.
    dialog.LoadTheme(L"<ControlStyle OwnerDraw=\"1\"><Size TitleHeight=\"30\"/></ControlStyle>");
    EXPECT_NE(BrushColour(dialogBrush()), kBodyColour);
    ReleaseDC(window, dc);
}

TEST_F(ThemeDialogTest, TheThemesWindowSizeGrowsByTheMenuHeight) {
    TestDialog dialog;
    Open(dialog, L"<ControlStyle OwnerDraw=\"1\"><Size WindowSize=\"500,300\" MenuHeight=\"20\" "
                 L"TitleHeight=\"30\"/></ControlStyle>");
    RECT rect = {};
    GetWindowRect(dialog.GetSafeHwnd(), &rect);
    EXPECT_EQ(rect.right - rect.left, 500);
    // WindowSize 500 by 300 plus MenuHeight 20 gives an outer height of 320, while the width stays
    // 500.
    EXPECT_EQ(rect.bottom - rect.top, 320);
}

TEST_F(ThemeDialogTest, WithoutThemeOrOwnerDrawItIsAPlainDialog) {
    const std::wstring styles[] = {L"", L"<ControlStyle OwnerDraw=\"0\"><Size TitleHeight=\"40\"/>"
                                        L"</ControlStyle>"};
    for (const std::wstring& style : styles) {
        TestDialog dialog;
        Open(dialog, style);
        HWND window = dialog.GetSafeHwnd();
        EXPECT_FALSE(dialog.IsOwnerDrawn());
        EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU, 0);
        RECT expected{0, 0, 0, 0};
        // For an empty client rectangle, AdjustWindowRectEx gives a negative top equal to the
        // standard caption and border height for these styles, with no menu. The plain dialog's
        // client must be offset by exactly that.
        AdjustWindowRectEx(&expected, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                           FALSE, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(origin.y - OnScreen(window, POINT{0, 0}).y, -expected.top);
        dialog.DestroyWindow();
    }
}

} // namespace
