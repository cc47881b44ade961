/*
 * Drives the themed controls inside a real, shown dialog on the test thread. Before each test the
 * fixture creates HostDialog, shows it and pumps messages. Each test then subclasses or creates
 * one control, themes it with an XML ControlStyle fragment, and checks it through messages, screen
 * pixels (PixelOf) or drawing into memory. ToolInfoSizes hooks the thread's sent messages to
 * record tool-info record sizes, and ToolTipsOf finds the tool-tip windows the dialog owns.
 * TraceCaption and SameLetters compare how a caption is drawn enabled and disabled.
 */
#include "ThemeButton.h"
#include "ThemeDialog.h"
#include "ThemeStatusBar.h"
#include "ThemeToolBar.h"
#include "ThemeWnd.h"
#include "TransparentImage.h"

#include "ScratchFolder.h"
#include "ThemeTestSupport.h"
#include "ThemeTestIds.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the size of every tool-info record that a window of this thread is sent.
class ToolInfoSizes {
public:
    // The hook covers only this thread, so no module handle is needed. current_ lets the static
    // Watch reach this instance, so only one instance can record at a time.
    ToolInfoSizes()
        : hook_(SetWindowsHookExW(WH_CALLWNDPROC, &Watch, nullptr, GetCurrentThreadId())) {
        current_ = this;
    }
    ~ToolInfoSizes() {
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    // Copies are deleted because each destructor unhooks the handle and clears current_.
    ToolInfoSizes(const ToolInfoSizes&) = delete;
    ToolInfoSizes& operator=(const ToolInfoSizes&) = delete;

    std::vector<UINT> sizes;

private:
    // WH_CALLWNDPROC sees each sent message before the window procedure does. For the two
    // tool-info messages, lParam points at the record whose cbSize is kept. Other codes and
    // messages are just passed on.
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && current_ &&
            (sent->message == TTM_ADDTOOLW || sent->message == TTM_UPDATETIPTEXTW)) {
            current_->sizes.push_back(reinterpret_cast<const TTTOOLINFOW*>(sent->lParam)->cbSize);
        }
        // The hook handle argument is ignored by the system, so nullptr is passed.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline ToolInfoSizes* current_ = nullptr;
    HHOOK hook_;
};

struct ToolTipSearch {
    HWND owner;
    std::vector<HWND> found;
};

// Enumeration callback that returns TRUE to visit every window. It keeps those whose class matches
// TOOLTIPS_CLASSW, compared case-insensitively, and whose owner is the searched window. A class
// name longer than the buffer is cut and cannot match.
BOOL CALLBACK CollectToolTip(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<ToolTipSearch*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0 && GetWindow(window, GW_OWNER) == search->owner) {
        search->found.push_back(window);
    }
    return TRUE;
}

// The tool-tip windows of this thread that the window owns.
std::vector<HWND> ToolTipsOf(HWND owner) {
    ToolTipSearch search{owner, {}};
    // EnumThreadWindows visits the thread's top-level windows, which is where owned tool-tip
    // windows are.
    EnumThreadWindows(GetCurrentThreadId(), &CollectToolTip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Must match the BackColor of HostDialog's theme, since pixel checks expect the body to show
// through.
constexpr COLORREF kBody = RGB(243, 246, 250);

// A skinned dialog with a plain body colour, for what shows through transparent controls.
class HostDialog : public CThemeDialog {
public:
    // The theme is loaded here, before the fixture's Create.
    HostDialog() : CThemeDialog(IDD_THEME_TEST) {
        LoadTheme(L"<ControlStyle OwnerDraw=\"1\"><Body BackColor=\"243,246,250\"/></ControlStyle>");
    }
};

class ThemeControlsTest : public ::testing::Test {
protected:
    // Create(nullptr) makes the dialog modeless. Messages are pumped after showing it so the first
    // paint is done before any pixel is read.
    void SetUp() override {
        ASSERT_TRUE(dialog.Create(nullptr));
        ShowWindow(dialog.GetSafeHwnd(), SW_SHOW);
        PumpMessages(20);
    }

    HWND Item(int id) { return GetDlgItem(dialog.GetSafeHwnd(), id); }


    // Members are destroyed in reverse order, so the scratch folder and its bitmaps outlive the
    // dialog.
    ScratchFolder folder;
    HostDialog dialog;
};

// The colour request goes to the dialog, which must pass it to the subclassed label. The returned
// brush must be the label's own, the text colour must come from TextColor, and the background mode
// must be transparent. With no BackColor, the brush is the button face.
TEST_F(ThemeControlsTest, ALabelTakesItsColoursThroughTheReflectedColourRequest) {
    CThemeWnd label;
    ASSERT_TRUE(label.SubclassDlgItem(IDC_THEME_LABEL, dialog.GetSafeHwnd()));
    label.LoadTheme(L"<ControlStyle OwnerDraw=\"1\" TextColor=\"200,0,0\"/>");
    HDC dc = GetDC(Item(IDC_THEME_LABEL));
    const LRESULT brush = SendMessageW(dialog.GetSafeHwnd(), WM_CTLCOLORSTATIC,
                                       reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(Item(IDC_THEME_LABEL)));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), label.GetBackgroundBrush());
    EXPECT_EQ(GetTextColor(dc), RGB(200, 0, 0));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    LOGBRUSH info = {};
    GetObjectW(label.GetBackgroundBrush(), sizeof(info), &info);
    EXPECT_EQ(info.lbColor, GetSysColor(COLOR_BTNFACE));
    ReleaseDC(Item(IDC_THEME_LABEL), dc);
}

// The second theme has no BackColor, so the red from the first must not remain.
TEST_F(ThemeControlsTest, ALabelThemedAgainWithoutBackColourGoesBackToTheButtonFace) {
    CThemeWnd label;
    ASSERT_TRUE(label.SubclassDlgItem(IDC_THEME_LABEL, dialog.GetSafeHwnd()));
    label.LoadTheme(L"<ControlStyle OwnerDraw=\"1\" BackColor=\"200,0,0\"/>");
    label.LoadTheme(L"<ControlStyle OwnerDraw=\"1\" TextColor=\"0,0,200\"/>");
    HDC dc = GetDC(Item(IDC_THEME_LABEL));
    const LRESULT brush = SendMessageW(dialog.GetSafeHwnd(), WM_CTLCOLORSTATIC,
                                       reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(Item(IDC_THEME_LABEL)));
    LOGBRUSH info = {};
    GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof(info), &info);
    EXPECT_EQ(info.lbColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    ReleaseDC(Item(IDC_THEME_LABEL), dc);
}

// The panel starts at 100 x 80 and the bitmap is 200 x 50. With AutoMinSizeToBmp the width grows
// to 200, while the height stays 80 because it already exceeds 50. Point (20, 20) then lies in the
// bitmap.
TEST_F(ThemeControlsTest, APanelGrowsToItsBitmapAndDrawsIt) {
    ASSERT_TRUE(WriteSolidBitmap(folder.File(L"panel.bmp"), 200, 50, RGB(30, 140, 90)));
    HWND panel = Item(IDC_THEME_PANEL);
    // The panel is sized before subclassing and theming, so any growth is measured from 100 x 80.
    SetWindowPos(panel, nullptr, 0, 0, 100, 80, SWP_NOMOVE | SWP_NOZORDER);
    CThemeWnd graph;
    ASSERT_TRUE(graph.SubclassDlgItem(IDC_THEME_PANEL, dialog.GetSafeHwnd()));
    graph.LoadTheme(L"<ControlStyle OwnerDraw=\"1\"><Graph DrawGraph=\"1\" Bitmap=\"" +
                    folder.File(L"panel.bmp") + L"\" AutoMinSizeToBmp=\"1\"/></ControlStyle>");
    RECT rect = {};
    GetClientRect(panel, &rect);
    EXPECT_EQ(rect.right, 200);
    EXPECT_EQ(rect.bottom, 80);
    RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(PixelOf(panel, POINT{20, 20}), RGB(30, 140, 90));
}

// The bitmap's left half is magenta and its right half is green. At x 3 the dialog body must show
// through, and at x 15 the green must be drawn.
TEST_F(ThemeControlsTest, APictureShowsTheDialogThroughItsMagenta) {
    ASSERT_TRUE(WriteBitmapFile(folder.File(L"icon.bmp"), 20, 20, [](int x, int) {
        return x < 10 ? kMagenta : RGB(30, 140, 90);
    }));
    HWND picture = Item(IDC_THEME_PANEL);
    // The static control type is switched to SS_BITMAP so it takes the bitmap from STM_SETIMAGE.
    SetWindowLongPtrW(picture, GWL_STYLE,
                      (GetWindowLongPtrW(picture, GWL_STYLE) & ~SS_TYPEMASK) | SS_BITMAP);
    CThemeBitmap icon;
    ASSERT_TRUE(icon.Load(folder.File(L"icon.bmp")));
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(icon.GetSafeHandle()));
    CTransparentImage image;
    ASSERT_TRUE(image.SubclassWindow(picture));
    // Erasing the whole dialog and all its children paints the body that the magenta half must
    // show.
    RedrawWindow(dialog.GetSafeHwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(PixelOf(picture, POINT{3, 3}), kBody);
    EXPECT_EQ(PixelOf(picture, POINT{15, 3}), RGB(30, 140, 90));
    // The control's image is cleared so it holds no handle of icon once icon leaves scope.
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, 0);
}

TEST_F(ThemeControlsTest, AHoverButtonShadesAndFollowsThePointer) {
    CThemeButton button;
    ASSERT_TRUE(button.SubclassButton(IDC_THEME_BUTTON, dialog.GetSafeHwnd()));
    // The up shade is blue and the over shade is red, so the low point tells the two states apart.
    button.LoadTheme(L"<ControlStyle OwnerDraw=\"1\" bIsRound=\"1\" ShadeStyle=\"1\" "
                     L"Granularity=\"0\" upShadeColor=\"0,0,255\" overShadeColor=\"255,0,0\" "
                     L"downShadeColor=\"0,255,0\" FontSize=\"6\" Font=\"Arial\" "
                     L"FontColor=\"0,0,0\" FFontColor=\"255,255,255\"/>");
    HWND window = button.GetSafeHwnd();
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(button.GetFontDescription().lfHeight, -11); // size 6 raised to 8
    RECT rect = {};
    GetClientRect(window, &rect);
    // Taken near the bottom, where the shade reaches its end colour.
    const POINT low{rect.right / 4, rect.bottom - 5}; // near the bottom: the end colour

    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const COLORREF atRest = PixelOf(window, low);
    EXPECT_GT(GetBValue(atRest), GetRValue(atRest));

    POINT centre{rect.right / 2, rect.bottom / 2};
    ClientToScreen(window, &centre);
    // The real pointer is put over the button, and WM_MOUSEMOVE is sent directly so hovered is set
    // at once. The hover timer later checks the real position.
    SetCursorPos(centre.x, centre.y);
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(rect.right / 2, rect.bottom / 2));
    EXPECT_EQ(button.hovered, 1);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const COLORREF hovered = PixelOf(window, low);
    EXPECT_GT(GetRValue(hovered), GetBValue(hovered));

    SetCursorPos(0, 0);
    RECT screenRect = {};
    GetWindowRect(window, &screenRect);
    // If the button covered the screen origin, the pointer would not have left it and the check
    // below would mean nothing.
    ASSERT_FALSE(PtInRect(&screenRect, POINT{0, 0}));
    PumpMessages(100); // the hover timer sees the pointer gone
    EXPECT_EQ(button.hovered, 0);
}

// The 48 x 16 strip holds three 16 x 16 images. The blue one has a 4 x 4 magenta corner at top
// left, in the transparent colour the theme names.
TEST_F(ThemeControlsTest, AToolBarMakesItsThreeImageListsFromOneStrip) {
    // Three 16 x 16 images: red, green, and blue with a magenta corner.
    ASSERT_TRUE(WriteBitmapFile(folder.File(L"tools.bmp"), 48, 16, [](int x, int y) {
        if (x >= 32 && x < 36 && y < 4) {
            return kMagenta;
        }
        return x < 16 ? RGB(220, 0, 0) : x < 32 ? RGB(0, 180, 0) : RGB(0, 0, 200);
    }));
    CThemeToolBar toolBar;
    ASSERT_TRUE(toolBar.Create(WS_VISIBLE | TBSTYLE_FLAT, dialog.GetSafeHwnd(), 1));
    // Three buttons and a separator, as a tool-bar resource lists them.
    ASSERT_TRUE(toolBar.AddButtons(ToolBarResource{16, 15, {101, 102, 0, 103}}));
    HWND bar = toolBar.GetSafeHwnd();
    // Button 103 is disabled before theming, so it is drawn from the disabled list.
    SendMessageW(bar, TB_ENABLEBUTTON, 103, FALSE);
    toolBar.LoadTheme(L"<ControlStyle OwnerDraw=\"1\" ButtonBMP=\"" + folder.File(L"tools.bmp") +
                      L"\" ButtonSizeX=\"20\" ButtonSizeY=\"20\" cButtonBMPTranColor=\"255,0,255\" "
                      L"ButtonImgSizeX=\"16\" cBackground=\"240,244,250\"/>");
    EXPECT_EQ(toolBar.GetButtonSize().cx, 24);
    EXPECT_EQ(toolBar.GetButtonSize().cy, 24);
    for (HIMAGELIST list : {toolBar.GetHotImageList(), toolBar.GetDisabledImageList(),
                            toolBar.GetNormalImageList()}) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ImageList_GetImageCount(list), 3);
    }
    // The disabled list must be the one installed in the tool bar control.
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETDISABLEDIMAGELIST, 0, 0)),
              toolBar.GetDisabledImageList());

    // Drawn over white: the magenta corner shows the background, the disabled image is grey.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(memory, canvas);
    const RECT all{0, 0, 16, 16};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Image 2, with the magenta corner, is drawn from the disabled list. Pixel (1, 1) is in the
    // corner and must stay white, and pixel (10, 10) must be grey. The hot image 0 is drawn next
    // and must keep its red.
    ImageList_Draw(toolBar.GetDisabledImageList(), 2, memory, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(GetPixel(memory, 1, 1), RGB(255, 255, 255));
    const COLORREF grey = GetPixel(memory, 10, 10);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(toolBar.GetHotImageList(), 0, memory, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(GetPixel(memory, 10, 10), RGB(220, 0, 0));
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Each case creates a fresh status bar with the same ID and destroys it at the end. The texts must
// read back whichever way it draws, and SBT_OWNERDRAW shows only when themed with OwnerDraw. Pane
// 5 does not exist and reads as empty.
TEST_F(ThemeControlsTest, StatusBarTextsRoundTripOwnerDrawnOrNot) {
    struct Case {
        const wchar_t* style;
        bool ownerDrawn;
    };
    const Case cases[] = {
        {L"<ControlStyle OwnerDraw=\"1\" BackColor=\"20,60,120\" TextColor=\"255,255,255\" "
         L"Height=\"24\"/>",
         true},
        {L"<ControlStyle BackColor=\"20,60,120\"/>", false},
    };
    for (const Case& c : cases) {
        CThemeStatusBarCtrl status;
        ASSERT_TRUE(status.Create(WS_VISIBLE, dialog.GetSafeHwnd(), IDC_THEME_STATUS));
        HWND bar = status.GetSafeHwnd();
        status.LoadTheme(c.style);
        EXPECT_EQ(status.IsOwnerDrawn(), c.ownerDrawn);
        // Pane 0 ends at 150, and -1 stretches the last pane to the right edge.
        const int edges[] = {150, -1};
        status.SetParts(2, edges);
        status.SetText(L"Phone connected", 0, 0);
        status.SetText(L"COM3", 1, 0);
        int type = 0;
        EXPECT_EQ(status.GetText(1, &type), L"COM3");
        EXPECT_EQ(status.GetText(0), L"Phone connected");
        EXPECT_EQ((type & SBT_OWNERDRAW) != 0, c.ownerDrawn);
        EXPECT_EQ(status.GetText(5), L"");
        if (c.ownerDrawn) {
            RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
            RECT pane = {};
            SendMessageW(bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&pane));
            // The pixel sits just inside pane 1's top right corner, away from its text, so it
            // shows the back colour.
            EXPECT_EQ(PixelOf(bar, POINT{pane.right - 3, pane.top + 3}), RGB(20, 60, 120));
        }
        status.DestroyWindow();
    }
}

// An owner-drawn bar must report each pane's own border type with SBT_OWNERDRAW added, both
// through the wrapper and through the control. A pane added after the theme that has no text yet
// reports no SBT_OWNERDRAW.
TEST_F(ThemeControlsTest, AnOwnerDrawnStatusBarReportsEachPanesOwnType) {
    CThemeStatusBarCtrl status;
    ASSERT_TRUE(status.Create(WS_VISIBLE, dialog.GetSafeHwnd(), IDC_THEME_STATUS));
    HWND bar = status.GetSafeHwnd();
    const int two[] = {100, -1};
    // The panes are set before the theme, so the theme first sees two panes.
    status.SetParts(2, two);
    status.LoadTheme(L"<ControlStyle OwnerDraw=\"1\" BackColor=\"20,60,120\"/>");
    // A third pane after the theme: the control draws it itself until it is given a text.
    const int three[] = {100, 200, -1};
    status.SetParts(3, three);
    struct Case {
        const wchar_t* text;
        int pane;
        int type;
        int reported;
    };
    const Case cases[] = {
        {L"Phone connected", 0, 0, SBT_OWNERDRAW},
        {L"COM3", 1, SBT_POPOUT, SBT_OWNERDRAW | SBT_POPOUT},
        {L"COM4", 1, SBT_NOBORDERS, SBT_OWNERDRAW | SBT_NOBORDERS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pane " << c.pane << " type " << c.type);
        status.SetText(c.text, c.pane, c.type);
        int type = -1;
        EXPECT_EQ(status.GetText(c.pane, &type), c.text);
        EXPECT_EQ(type, c.reported);
        // As another program (a screen reader) reads it.
        EXPECT_EQ(HIWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, c.pane, 0)), c.reported);
    }
    int type = -1;
    EXPECT_EQ(status.GetText(2, &type), L"");
    EXPECT_EQ(type & SBT_OWNERDRAW, 0);
}

namespace {

// How a caption shows on a button, column by column and row by row: '#' where a pixel is clearly
// darker than on the button without a caption (a letter), '+' where one differs faintly or is
// lighter (a letter's soft edge, the greyed look's light copy), '.' where none differs.
struct CaptionTrace {
    std::string columns;
    std::string rows;
};

// Both thresholds apply to the sum of the three channels, which runs from 0 to 765.
constexpr int kFaint = 16; // in the sum of red, green and blue
constexpr int kLetter = 100;

int Brightness(COLORREF colour) {
    return GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
}

// Drawn through WM_PRINTCLIENT into memory, as the button draws itself on screen.
CaptionTrace TraceCaption(HWND button, const wchar_t* caption) {
    RECT client{};
    GetClientRect(button, &client);
    const auto draw = [&](const wchar_t* text) {
        SetWindowTextW(button, text);
        // Each picture is a memory DC kept alive by its unique_ptr until both are compared.
        auto picture = std::make_unique<CMemoryDC>(nullptr, client.right, client.bottom);
        SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture->GetSafeHdc()),
                     PRF_CLIENT);
        return picture;
    };
    const auto blank = draw(L"");
    const auto written = draw(caption);
    CaptionTrace trace{std::string(client.right, '.'), std::string(client.bottom, '.')};
    for (int x = 0; x < client.right; ++x) {
        for (int y = 0; y < client.bottom; ++y) {
            const int change = Brightness(GetPixel(written->GetSafeHdc(), x, y)) -
                               Brightness(GetPixel(blank->GetSafeHdc(), x, y));
            // For example, a change of -150 gives '#', +30 gives '+' and -10 gives '.'. A lighter
            // pixel never gives '#'.
            const char mark = change < -kLetter ? '#' : std::abs(change) > kFaint ? '+' : '.';
            // '#' < '+' < '.': the clearest mark of a column or row stays.
            trace.columns[x] = std::min(trace.columns[x], mark);
            trace.rows[y] = std::min(trace.rows[y], mark);
        }
    }
    return trace;
}

// Whether the greyed trace shows the enabled one's letters, whole and in their places: something
// wherever the enabled caption has a letter, and letters only where it has letters too.
bool SameLetters(const std::string& enabled, const std::string& greyed) {
    for (size_t i = 0; i < enabled.size(); ++i) {
        if ((enabled[i] == '#' && greyed[i] == '.') || (greyed[i] == '#' && enabled[i] == '.')) {
            return false;
        }
    }
    return true;
}

} // namespace

// A greyed caption keeps the enabled one's letters and lines: the last letter of the long bold
// caption of the restore page was cut off, and a caption that wraps showed on one line.
TEST_F(ThemeControlsTest, AGreyedCaptionShowsTheLettersAndLinesOfTheEnabledOne) {
    CThemeButton button;
    ASSERT_TRUE(button.SubclassButton(IDC_THEME_BUTTON, dialog.GetSafeHwnd()));
    HWND window = button.GetSafeHwnd();
    struct Case {
        const wchar_t* caption;
        SIZE size;
    };
    const Case cases[] = {
        {L"Wiederherstellen", {144, 24}}, // the restore page's button, in German
        {L"Restore", {144, 24}},
        {L"Alles wiederherstellen", {120, 40}}, // two lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.caption << " in " << c.size.cx << " x " << c.size.cy);
        // The size is set before LoadTheme, so the shade is made for this size.
        SetWindowPos(window, nullptr, 0, 0, c.size.cx, c.size.cy, SWP_NOMOVE | SWP_NOZORDER);
        // The shading is made for the button's size when it takes its theme.
        button.LoadTheme(L"<ControlStyle OwnerDraw=\"1\" bIsRound=\"1\" ShadeStyle=\"1\" "
                         L"Granularity=\"8\" upShadeColor=\"178,202,236\" Font=\"Tahoma\" "
                         L"FontSize=\"9\" FontBold=\"1\" FontColor=\"22,52,100\"/>");
        EnableWindow(window, TRUE);
        const CaptionTrace enabled = TraceCaption(window, c.caption);
        EnableWindow(window, FALSE);
        const CaptionTrace greyed = TraceCaption(window, c.caption);
        // Requiring letters in the enabled trace keeps a blank drawing from passing both
        // comparisons.
        ASSERT_NE(enabled.columns.find('#'), std::string::npos);
        EXPECT_TRUE(SameLetters(enabled.columns, greyed.columns))
            << "columns\nenabled " << enabled.columns << "\ngreyed  " << greyed.columns;
        EXPECT_TRUE(SameLetters(enabled.rows, greyed.rows))
            << "rows\nenabled " << enabled.rows << "\ngreyed  " << greyed.rows;
    }
}

// The common controls a program without a manifest for the newer ones gets refuse the longer
// tool-info layouts, and the tip would never show.
TEST_F(ThemeControlsTest, AButtonsToolTipIsSetUpInTheFirstToolInfoLayout) {
    // Installing the hook first catches every tool-info record sent while subclassing and setting
    // the tip. Exactly two are expected, both in the first layout. The dialog must then own one
    // tool-tip window with one tool, found by the dialog and the button handle, holding the text.
    ToolInfoSizes sent;
    CThemeButton button;
    ASSERT_TRUE(button.SubclassButton(IDC_THEME_BUTTON, dialog.GetSafeHwnd()));
    button.SetToolTipText(L"Backs up the phone");
    ASSERT_EQ(sent.sizes.size(), 2u);
    for (UINT size : sent.sizes) {
        EXPECT_EQ(size, TTTOOLINFOW_V1_SIZE);
    }
    const std::vector<HWND> tips = ToolTipsOf(dialog.GetSafeHwnd());
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(SendMessageW(tips[0], TTM_GETTOOLCOUNT, 0, 0), 1);
    wchar_t text[80] = {};
    TTTOOLINFOW tool = {};
    // The query uses the first layout too.
    tool.cbSize = TTTOOLINFOW_V1_SIZE;
    tool.hwnd = dialog.GetSafeHwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(button.GetSafeHwnd());
    tool.lpszText = text;
    // For TTM_GETTEXTW, wParam gives the buffer size in characters.
    SendMessageW(tips[0], TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"Backs up the phone");
}

// A strip too large to process (over 4 Mi pixels) must not show its disabled buttons in full
// colour: what could not be made stays unset, and the tool bar says so.
TEST_F(ThemeControlsTest, AStripThatCannotBeGreyedOrBrightenedLeavesThoseListsUnset) {
    // 2049 x 2048 is 4,196,352 pixels, over 4 Mi. SetBitmaps reports failure, yet the hot list
    // holds images and is installed. The disabled and normal lists stay empty and the tool bar
    // control returns no list for them.
    ASSERT_TRUE(WriteMonochromeBitmap(folder.File(L"wide.bmp"), 2049, 2048));
    CToolBar24 toolBar;
    ASSERT_TRUE(toolBar.Create(WS_VISIBLE | TBSTYLE_FLAT, dialog.GetSafeHwnd(), 1));
    HWND bar = toolBar.GetSafeHwnd();
    EXPECT_FALSE(toolBar.SetBitmaps(folder.File(L"wide.bmp"), kMagenta, 16, 16));
    EXPECT_GT(ImageList_GetImageCount(toolBar.GetHotImageList()), 0);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETHOTIMAGELIST, 0, 0)),
              toolBar.GetHotImageList());
    struct Case {
        const char* name;
        HIMAGELIST list;
        UINT getMessage;
    };
    const Case cases[] = {
        {"disabled", toolBar.GetDisabledImageList(), TB_GETDISABLEDIMAGELIST},
        {"normal", toolBar.GetNormalImageList(), TB_GETIMAGELIST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageList_GetImageCount(c.list), 0);
        EXPECT_EQ(SendMessageW(bar, c.getMessage, 0, 0), 0);
    }
}

} // namespace
