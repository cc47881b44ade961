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
