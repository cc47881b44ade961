/*
 * Table-driven tests check three things. LayOutColumnTree must place the header, tree, horizontal
 * scroll bar, filler and status bar from the control's sizes and scroll position.
 * HorizontalScrollTarget must move a position by line, page or thumb without leaving zero to the
 * overflow. ColumnPiece and ReplaceColumnPiece must read and rebuild tab-separated texts by
 * column. Each table row runs under its own trace, so a failure names its case.
 */
#include "ColumnText.h"
#include "ColumnTreeLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Beside RECT, where the test macros look for them.
inline bool operator==(const RECT& a, const RECT& b) {
    // EqualRect gives a nonzero BOOL when all four edges match; comparing it with FALSE turns that
    // into a bool.
    return EqualRect(&a, &b) != FALSE;
}

// Prints the edges as {left,top,right,bottom}, so a failed rectangle comparison shows its numbers.
inline void PrintTo(const RECT& r, std::ostream* out) {
    *out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

// kBar is passed as both bar sizes in every case and is also the filler's width; kHeader is the
// header height.
constexpr int kBar = 17;
constexpr int kHeader = 20;

// One layout expectation: the sizes given, the position and offset the layout should settle on,
// whether the horizontal bar shows, and the header, tree and scroll bar rectangles; filler and
// status bar are derived from the sizes alone.
struct LayoutCase {
    const char* name;
    ColumnTreeSizes sizes;
    int scrollPosition;
    int offset;
    bool horizontalBar;
    RECT header;
    RECT tree;
    RECT scrollBar;
};

// Worked clamp: columns 500 wide in a control 300 wide can scroll 500 - 300 = 200, so a requested
// 900 becomes 200; with the vertical bar the range grows by 17 to 217 and the header ends at 300 -
// 17 = 283.
TEST(ColumnTreeLayoutTest, PartsFollowWidthBarsAndScrollPosition) {
    const LayoutCase cases[] = {
        {"columns fit, status bar on",
         {300, 200, 250, kHeader, false, true, 0, kBar, kBar},
         0,
         0,
         false,
         {0, 0, 300, kHeader},
         {0, kHeader, 300, 200 - kBar},
         {0, 166, 300, 183}},
        {"columns fit, status bar off: the tree takes its room",
         {300, 200, 250, kHeader, false, false, 0, kBar, kBar},
         0,
         0,
         false,
         {0, 0, 300, kHeader},
         {0, kHeader, 300, 200},
         {0, 183, 300, 200}},
        {"too wide: the bar shows and the parts move by the position",
         {300, 200, 500, kHeader, false, true, 50, kBar, kBar},
         50,
         50,
         true,
         {-50, 0, 300, kHeader},
         {-50, kHeader, 300, 166},
         {0, 166, 300, 183}},
        {"scrolled past the end: clamped to total - width",
         {300, 200, 500, kHeader, false, true, 900, kBar, kBar},
         200,
         200,
         true,
         {-200, 0, 300, kHeader},
         {-200, kHeader, 300, 166},
         {0, 166, 300, 183}},
        {"vertical bar: the header stops at it and the range grows by it",
         {300, 200, 500, kHeader, true, true, 900, kBar, kBar},
         217,
         217,
         true,
         {-217, 0, 283, kHeader},
         {-217, kHeader, 300, 166},
         {0, 166, 283, 183}},
        {"widened past the columns: back to the start",
         {600, 200, 500, kHeader, false, true, 120, kBar, kBar},
         0,
         0,
         false,
         {0, 0, 600, kHeader},
         {0, kHeader, 600, 183},
         {0, 166, 600, 183}},
        {"too low for the bar: no bar, yet the position holds",
         {300, 30, 500, kHeader, false, false, 40, kBar, kBar},
         40,
         40,
         false,
         {-40, 0, 300, kHeader},
         {-40, kHeader, 300, 30},
         {0, 13, 300, 30}},
        {"too small for anything: empty, not inverted",
         {10, 10, 500, kHeader, false, true, 0, kBar, kBar},
         0,
         0,
         false,
         {0, 0, 10, kHeader},
         {0, kHeader, 10, kHeader},
         {0, -24, 10, -7}},
    };
    // Each case is laid out from scratch, so no case depends on the one before it.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnTreeLayout layout = LayOutColumnTree(c.sizes);
        EXPECT_EQ(layout.scrollPosition, c.scrollPosition);
        EXPECT_EQ(layout.offset, c.offset);
        EXPECT_EQ(layout.horizontalBarShown, c.horizontalBar);
        // The filler shows exactly when the sizes ask for a vertical bar, in every case.
        EXPECT_EQ(layout.fillerShown, c.sizes.verticalBar);
        EXPECT_EQ(layout.header, c.header);
        EXPECT_EQ(layout.tree, c.tree);
        EXPECT_EQ(layout.scrollBar, c.scrollBar);
        // The filler is always the kBar-wide strip at the header's right end, and the status bar
        // always the bottom kBar rows, whatever the scroll position.
        EXPECT_EQ(layout.filler, (RECT{c.sizes.width - kBar, 0, c.sizes.width, kHeader}));
        EXPECT_EQ(layout.statusBar,
                  (RECT{0, c.sizes.height - kBar, c.sizes.width, c.sizes.height}));
    }
}

// With columns 500 wide in a control 200 wide, the range is 0 to 300. A line is 15 and a page is
// the width, 200, and each result is clamped: from 295 a line right gives 300, and a thumb of 999
// gives 300. SB_ENDSCROLL and SB_THUMBPOSITION leave the position as it was.
TEST(ColumnTreeLayoutTest, ScrollRequestsMoveByLinePageOrThumbWithinTheRange) {
    constexpr int kNeeded = 500;
    constexpr int kWidth = 200;
    const struct {
        int request;
        int thumb;
        int from;
        int to;
    } cases[] = {
        {SB_LINERIGHT, 0, 0, 15},       {SB_LINELEFT, 0, 100, 85},    {SB_LINELEFT, 0, 10, 0},
        {SB_LINERIGHT, 0, 295, 300},    {SB_PAGERIGHT, 0, 0, 200},    {SB_PAGERIGHT, 0, 200, 300},
        {SB_PAGELEFT, 0, 250, 50},      {SB_THUMBTRACK, 123, 0, 123}, {SB_THUMBTRACK, 999, 0, 300},
        {SB_LEFT, 0, 250, 0},           {SB_RIGHT, 0, 0, 300},        {SB_ENDSCROLL, 0, 77, 77},
        {SB_THUMBPOSITION, 10, 77, 77},
    };
    for (const auto& c : cases) {
        // The request code and starting position label each case, as the table has no names.
        SCOPED_TRACE(testing::Message() << "request " << c.request << " from " << c.from);
        EXPECT_EQ(HorizontalScrollTarget(c.request, c.thumb, c.from, kNeeded, kWidth), c.to);
    }
    // A control wider than its columns does not scroll at all.
    EXPECT_EQ(HorizontalScrollTarget(SB_RIGHT, 0, 0, 150, 200), 0);
}

// A column past the last piece, the empty piece after a trailing tab, and a negative column all
// read as empty. A write leaves exactly count tab-terminated pieces: "Inbox" with count 2 is
// padded to "Inbox\t7\t", and "Inbox\t12\t3\t" with count 2 loses "3".
TEST(ColumnTextTest, PiecesAreReadAndReplacedByColumn) {
    const struct {
        const wchar_t* text;
        int column;
        const wchar_t* piece;
    } reads[] = {
        {L"Inbox\t12\t3\t", 0, L"Inbox"}, {L"Inbox\t12\t3\t", 1, L"12"},
        {L"Inbox\t12\t3\t", 2, L"3"},     {L"Inbox\t12\t3\t", 3, L""},
        {L"Inbox", 0, L"Inbox"},          {L"Inbox", 1, L""},
        {L"\t\tlast", 2, L"last"},        {L"", 0, L""},
        {L"Inbox\t12", -1, L""},
    };
    for (const auto& r : reads) {
        EXPECT_EQ(ColumnPiece(r.text, r.column), r.piece) << r.column;
    }
    const struct {
        const wchar_t* text;
        int count;
        int column;
        const wchar_t* piece;
        const wchar_t* result;
    } writes[] = {
        {L"Inbox\t12\t", 3, 1, L"14", L"Inbox\t14\t\t"},
        {L"Inbox", 2, 1, L"7", L"Inbox\t7\t"},
        {L"Inbox\t12\t3\t", 2, 0, L"Outbox", L"Outbox\t12\t"},
        {L"", 1, 0, L"Zoë", L"Zoë\t"},
    };
    for (const auto& w : writes) {
        EXPECT_EQ(ReplaceColumnPiece(w.text, w.count, w.column, w.piece), w.result);
    }
}

} // namespace
