// Painting checked on a memory bitmap: the fills of fixed, data, selected and empty areas, the grid
// lines, and the theme's gradient and odd-row band. Text is not checked.
#include "GridHost.h"

#include <gtest/gtest.h>

namespace {

// A grid of empty cells, 50 x 20 each, drawn into a bitmap as its window would show it.
struct PaintGrid : CGridHost {
    PaintGrid() : CGridHost(6, 4, 1, 1, {400, 200}) {
        for (int row = 0; row < 6; ++row) {
            Grid().SetRowHeight(row, 20);
        }
        for (int col = 0; col < 4; ++col) {
            Grid().SetColumnWidth(col, 50);
        }
    }

    COLORREF PixelAt(int x, int y) {
        RECT client;
        GetClientRect(GridWindow(), &client);
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        HGDIOBJ old = SelectObject(memory, bitmap);
        Grid().OnDraw(memory);
        const COLORREF pixel = GetPixel(memory, x, y);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return pixel;
    }
};

} // namespace

TEST(GridPaint, AreasAreFilledWithTheirColoursAndDataCellsLined) {
    PaintGrid host;
    host.Grid().SetSelectedRange(2, 2, 2, 2);
    struct Case {
        const char* what;
        int x, y;
        COLORREF colour;
    };
    const Case cases[] = {
        {"data cell", 70, 30, GetSysColor(COLOR_WINDOW)},
        {"fixed row cell", 70, 10, GetSysColor(COLOR_BTNFACE)},
        {"fixed column cell", 25, 50, GetSysColor(COLOR_BTNFACE)},
        {"vertical grid line", 99, 30, RGB(192, 192, 192)},
        {"horizontal grid line", 70, 39, RGB(192, 192, 192)},
        {"selected cell", 125, 50, GetSysColor(COLOR_HIGHLIGHT)},
        {"right of the last column", 250, 50, GetSysColor(COLOR_BTNSHADOW)},
        {"below the last row", 70, 150, GetSysColor(COLOR_BTNSHADOW)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host.PixelAt(c.x, c.y), c.colour) << c.what;
    }
}

TEST(GridPaint, AHiddenColumnTakesNoRoom) {
    PaintGrid host;
    host.Grid().SetColumnWidth(1, 0);
    host.Grid().SetSelectedRange(1, 2, 1, 2);
    EXPECT_EQ(host.PixelAt(75, 30), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(GridPaint, TheThemeDrawsHeaderGradientsAndBandsOddRows) {
    PaintGrid host;
    GridTheme_s theme;
    theme.OwnerDraw = 1;
    theme.HeaderFrom = {200, 0, 0};
    theme.HeaderTo = {0, 0, 200};
    theme.HighlightFrom = {0, 200, 0};
    theme.HighlightTo = {0, 100, 0};
    host.Grid().SetTheme(theme);
    host.Grid().SetItemBkColour(3, 3, RGB(255, 255, 255));
    host.Grid().SetItemBkColour(2, 3, RGB(255, 255, 255));
    // Header cells (face colour, not white) carry the gradient from top to bottom, inside their
    // raised edges: the 20-pixel row has 19 gradient lines.
    EXPECT_EQ(host.PixelAt(70, 1), RGB(190, 0, 10));
    EXPECT_EQ(host.PixelAt(70, 18), RGB(11, 0, 189));
    // White data cells: odd rows banded, even rows not.
    EXPECT_EQ(host.PixelAt(175, 70), RGB(0xEC, 0xEC, 0xEC));
    EXPECT_EQ(host.PixelAt(175, 50), RGB(255, 255, 255));
}

// A long fill leaves the bars alone while the grid draws nothing; the bars set as drawing comes
// back on are drawn with the frame and the cells at the next paint, not at once as well: under
// Wine each drawing of a bar held the window about as long as the paint of the cells.
TEST(GridPaint, BarsSetAsDrawingComesBackAreDrawnWithTheNextPaint) {
    constexpr COLORREF kMarker = RGB(255, 0, 255);
    // Small enough that the whole window lies on the screen, whose edge clips what is read.
    CGridHost host(3, 4, 1, 1, {200, 100});
    CGridHost::Pump();
    host.Grid().SetRedraw(false);
    host.Grid().SetRowCount(300);
    // What the window holds where the bar's top arrow will be, read through its own device
    // context (what was drawn there, whatever lies over it on the display).
    auto arrowPixel = [&host]() -> COLORREF {
        SCROLLBARINFO bar{};
        bar.cbSize = sizeof(bar);
        RECT window{};
        if (!GetScrollBarInfo(host.GridWindow(), OBJID_VSCROLL, &bar) ||
            !GetWindowRect(host.GridWindow(), &window)) {
            return CLR_INVALID;
        }
        HDC dc = GetWindowDC(host.GridWindow());
        const COLORREF pixel =
            GetPixel(dc, (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2 - window.left,
                     bar.rcScrollBar.top + bar.dxyLineButton / 2 - window.top);
        ReleaseDC(host.GridWindow(), dc);
        return pixel;
    };
    HDC dc = GetWindowDC(host.GridWindow());
    RECT whole{};
    GetWindowRect(host.GridWindow(), &whole);
    OffsetRect(&whole, -whole.left, -whole.top);
    HBRUSH marker = CreateSolidBrush(kMarker);
    FillRect(dc, &whole, marker);
    DeleteObject(marker);
    ReleaseDC(host.GridWindow(), dc);

    host.Grid().SetRedraw(true, true);
    ASSERT_NE(GetWindowLongW(host.GridWindow(), GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(arrowPixel(), kMarker) << "the bar was drawn before the window's paint";
    UpdateWindow(host.GridWindow());
    EXPECT_NE(arrowPixel(), kMarker) << "the paint did not draw the bar";
    EXPECT_NE(arrowPixel(), CLR_INVALID);
}
