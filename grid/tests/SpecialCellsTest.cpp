// Each special cell's rules: the record grid's text cell (phone, number range, length limits and
// the second end-of-edit notification), its date and time cell, the combo, check, numeric and link
// cells.
#include "GridHost.h"
#include "SpecialCells.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Five rows and four columns with one fixed row and one fixed column, each column 100 pixels wide,
// so a cell's text has room.
struct CellGrid : CGridHost {
    CellGrid() : CGridHost(5, 4, 1, 1, {420, 200}) {
        for (int col = 0; col < 4; ++col) {
            Grid().SetColumnWidth(col, 100);
        }
    }
    // Changes the cell at (row, col) to Cell's class and returns the grid's new cell object as
    // that type, so a test can set its options.
    template <class Cell> Cell& Make(int row, int col) {
        Grid().SetCellType(row, col, Cell::ThisClass());
        return *dynamic_cast<Cell*>(Grid().GetCell(row, col));
    }
    // The in-place editor is the grid window's child with the editor ID. The result is null while
    // no edit is open, as the last picker test expects.
    HWND Editor() const { return GetDlgItem(GridWindow(), kInPlaceEditorId); }
    // Types text into a fresh edit of the cell and ends it with Return.
    void TypeInto(int row, int col, const std::wstring& text) {
        Grid().SetFocusCell(row, col);
        for (wchar_t ch : text) {
            Char(ch);
        }
        // Return is sent as the character \r, which ends the edit so the cell corrects and commits
        // the text.
        Char(L'\r');
    }
};

} // namespace

// Phone cells keep only + and digits, so "+49 (30) 123-45" becomes "+493012345". Number cells
// clamp to their range: 0 becomes 1 and 250 becomes 100. A minimum of INT_MIN lets 0 through. A
// corrected text, and any phone text even unchanged, gives a second end-of-edit notice, so the
// count is 2. A text kept as typed gives 1.
TEST(TavikEditCell, EditedTextsAreCorrectedAndReportedAgain) {
    struct Case {
        const char* what;
        std::function<void(CGridCellTavikEdit&)> setUp;
        std::wstring typed;
        std::wstring kept;
        int endNotifications;
    };
    // 100 code units, the last of them outside ASCII. That one character puts the whole text under
    // the 70 limit, so it is cut to its first 70 'a's. The 100 'g's fall only under the 160 limit
    // and stay whole.
    const std::wstring chinese = std::wstring(99, L'a') + L"\u4E2D";
    const Case cases[] = {
        {"phone characters", [](CGridCellTavikEdit& c) { c.SetPhoneText(true); },
         L"+49 (30) 123-45", L"+493012345", 2},
        {"phone cell reports even an unchanged number",
         [](CGridCellTavikEdit& c) { c.SetPhoneText(true); }, L"123", L"123", 2},
        {"below the minimum",
         [](CGridCellTavikEdit& c) { c.SetNumberOnly(true); c.SetNumberMin(1); c.SetNumberMax(100); },
         L"0", L"1", 2},
        {"above the maximum",
         [](CGridCellTavikEdit& c) { c.SetNumberOnly(true); c.SetNumberMin(1); c.SetNumberMax(100); },
         L"250", L"100", 2},
        {"inside the range",
         [](CGridCellTavikEdit& c) { c.SetNumberOnly(true); c.SetNumberMin(1); c.SetNumberMax(100); },
         L"42", L"42", 1},
        {"minimum off at INT_MIN",
         [](CGridCellTavikEdit& c) { c.SetNumberOnly(true); c.SetNumberMin(INT_MIN); },
         L"0", L"0", 1},
        {"UCS-2 text cut to its limit",
         [](CGridCellTavikEdit& c) { c.SetLimitText(160); c.SetLimitTextUcs2(70); }, chinese,
         chinese.substr(0, 70), 2},
        {"GSM text kept whole",
         [](CGridCellTavikEdit& c) { c.SetLimitText(160); c.SetLimitTextUcs2(70); },
         std::wstring(100, L'g'), std::wstring(100, L'g'), 1},
    };
    for (const Case& c : cases) {
        CellGrid host;
        CGridCellTavikEdit& cell = host.Make<CGridCellTavikEdit>(2, 2);
        c.setUp(cell);
        // Cleared so that only this edit's notices are counted.
        host.events.clear();
        host.TypeInto(2, 2, c.typed);
        EXPECT_EQ(host.Grid().GetItemText(2, 2), c.kept) << c.what;
        EXPECT_EQ(host.EventsOf(LVN_ENDLABELEDITW).size(), static_cast<size_t>(c.endNotifications))
            << c.what;
        EXPECT_FALSE(cell.IsEditing()) << c.what;
    }
}

// The text limit and the number-only style must show on the editor once it opens. Turning
// number-only off while the editor is open removes the style at once.
TEST(TavikEditCell, LimitsAndNumberStyleReachTheOpenEditor) {
    CellGrid host;
    CGridCellTavikEdit& cell = host.Make<CGridCellTavikEdit>(2, 2);
    cell.SetLimitText(5);
    cell.SetNumberOnly(true);
    host.Grid().SetFocusCell(2, 2);
    host.Key(VK_F2);
    ASSERT_NE(host.Editor(), nullptr);
    EXPECT_EQ(SendMessageW(host.Editor(), EM_GETLIMITTEXT, 0, 0), 5);
    EXPECT_TRUE(GetWindowLongPtrW(host.Editor(), GWL_STYLE) & ES_NUMBER);
    cell.SetNumberOnly(false);
    EXPECT_FALSE(GetWindowLongPtrW(host.Editor(), GWL_STYLE) & ES_NUMBER);
}

// Date order 0 is day/month/year, so "31/12/05" means 31 December 2005. A date given alone is
// stored at 12 o'clock, and the text is drawn centred on a single line.
TEST(TavikDateTimeCell, TextsBecomeTimesInTheDateOrder) {
    CGridCellTavikDateTime date;
    date.SetKind(DTS_SHORTDATEFORMAT);
    date.SetDateOrder(0);
    date.SetText(L"31/12/05");
    SYSTEMTIME local{};
    // The stored time is converted from its OLE date to calendar fields to check the parts.
    VariantTimeToSystemTime(*date.GetTime()->ToOleDateTime(), &local);
    EXPECT_EQ(local.wYear, 2005);
    EXPECT_EQ(local.wMonth, 12);
    EXPECT_EQ(local.wDay, 31);
    EXPECT_EQ(local.wHour, 12);
    EXPECT_EQ(date.GetText(), L"31/12/05");
    EXPECT_EQ(date.GetFormat(), static_cast<DWORD>(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX));

    date.SetDateOrder(5); // not an order: day/month/year
    EXPECT_EQ(date.GetDateOrder(), 0);
    // Order 1 shows the same stored time as month/day/year.
    date.SetDateOrder(1);
    EXPECT_EQ(date.GetText(), L"12/31/05");

    // A time cell is not a date cell. The before and after readings cover a day that turns while
    // the text is set.
    CGridCellTavikDateTime time;
    time.SetKind(DTS_TIMEFORMAT);
    EXPECT_FALSE(time.IsDateCell());
    // A time alone is taken as today's; the day may turn while the text is set.
    SYSTEMTIME before{};
    GetLocalTime(&before);
    time.SetText(L"07:30");
    SYSTEMTIME after{};
    GetLocalTime(&after);
    VariantTimeToSystemTime(*time.GetTime()->ToOleDateTime(), &local);
    EXPECT_EQ(local.wHour, 7);
    EXPECT_EQ(local.wMinute, 30);
    EXPECT_TRUE(local.wDay == before.wDay || local.wDay == after.wDay) << local.wDay;
    EXPECT_EQ(time.GetText(), L"07:30");
}

// The combo's editor opens already dropped and holds an edit field, which keeps "Other" even
// though it is not one of the options. Choosing option 1, "Work", and pressing Return commits it
// once the posted close has been pumped.
TEST(ComboCell, TheListDropsDownAndItsChoiceBecomesTheText) {
    CellGrid host;
    CGridCellCombo& cell = host.Make<CGridCellCombo>(2, 2);
    cell.SetOptions({L"Home", L"Work", L"Mobile"});
    cell.SetText(L"Other");
    host.Grid().SetFocusCell(2, 2);
    host.Key(VK_F2);
    HWND list = host.Editor();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
    ASSERT_NE(cell.GetEditWnd(), nullptr);
    wchar_t text[32] = {};
    GetWindowTextW(list, text, 32);
    EXPECT_EQ(std::wstring(text), L"Other"); // not an option: kept in the edit field
    SendMessageW(list, CB_SETCURSEL, 1, 0);
    host.Key(VK_RETURN);
    CGridHost::Pump(); // the list closes by a posted message
    EXPECT_EQ(host.Grid().GetItemText(2, 2), L"Work");
    EXPECT_FALSE(cell.IsEditing());

    // In drop-down-list style there is no edit field. Escape then cancels the edit and leaves
    // "Work" as the text.
    cell.SetStyle(CBS_DROPDOWNLIST);
    host.Key(VK_F2);
    ASSERT_TRUE(cell.IsEditing());
    EXPECT_EQ(cell.GetEditWnd(), nullptr);
    host.Key(VK_ESCAPE);
    CGridHost::Pump();
    EXPECT_EQ(host.Grid().GetItemText(2, 2), L"Work");
}

// The cell is painted before its check box's place is read.
TEST(CheckCell, AClickInTheBoxTogglesItAndElsewhereNot) {
    CellGrid host;
    CGridCellCheck& cell = host.Make<CGridCellCheck>(2, 2);
    UpdateWindow(host.GridWindow());
    host.Grid().RedrawCell(2, 2);
    const RECT box = cell.GetCheckPlacement();
    RECT rect;
    host.Grid().GetCellRect(2, 2, rect);
    // The box and the cell rectangle are in the same coordinates, so subtracting the cell's corner
    // gives OnClick a point inside the cell.
    const POINT inBox{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    cell.OnClick({inBox.x - rect.left, inBox.y - rect.top});
    EXPECT_TRUE(cell.GetCheck());
    // A point 5 pixels from the cell's right edge and 2 from its top lies outside the box and
    // leaves the check as it was.
    cell.OnClick({rect.right - 5 - rect.left, 2});
    EXPECT_TRUE(cell.GetCheck());
    cell.OnClick({inBox.x - rect.left, inBox.y - rect.top});
    EXPECT_FALSE(cell.GetCheck());
    // Once the grid is not editable, even a click in the box no longer toggles the check.
    host.Grid().SetEditable(false);
    cell.OnClick({inBox.x - rect.left, inBox.y - rect.top});
    EXPECT_FALSE(cell.GetCheck());
}

TEST(NumericCell, ItsEditorTakesDigitsOnly) {
    CellGrid host;
    host.Make<CGridCellNumeric>(2, 2);
    host.Grid().SetFocusCell(2, 2);
    host.Key(VK_F2);
    ASSERT_NE(host.Editor(), nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(host.Editor(), GWL_STYLE) & ES_NUMBER);
}

// The 300-pixel column holds the whole text. A click does not open an editor on a link cell.
TEST(LinkCell, OnlyTheLinkWordUnderThePointerIsALink) {
    CellGrid host;
    host.Grid().SetColumnWidth(2, 300);
    CGridURLCell& cell = host.Make<CGridURLCell>(2, 2);
    const std::wstring text = L"visit www.example.org today";
    cell.SetText(text);
    host.Grid().RedrawCell(2, 2);
    EXPECT_FALSE(cell.Edit(2, 2, {}, {}, kInPlaceEditorId, VK_LBUTTON));
    const SIZE whole = cell.GetTextExtent(&text, nullptr);
    const double charWidth = static_cast<double>(whole.cx) / static_cast<double>(text.size());
    std::wstring link;
    EXPECT_TRUE(cell.OverURL({static_cast<LONG>(charWidth * 10), 5}, link));
    EXPECT_EQ(link, L"www.example.org");
    EXPECT_FALSE(cell.OverURL({static_cast<LONG>(charWidth * 2), 5}, link));
    EXPECT_FALSE(cell.OverURL({static_cast<LONG>(charWidth * 24), 5}, link));
    EXPECT_FALSE(cell.OverURL({whole.cx + 40, 5}, link));
}

namespace {

// A date cell of a picker with a drop-down button, its editor open on 15 June 2007.
struct DropDownDateCell : CellGrid {
    // The base grid is built before the members are initialised, so Make can already use it here.
    CGridCellTavikDateTime& cell = Make<CGridCellTavikDateTime>(2, 1);
    HWND picker = nullptr;
    // Sets 15 June 2007 as a short date and opens the picker with F2, keeping its window.
    DropDownDateCell() {
        cell.SetKind(DTS_SHORTDATEFORMAT);
        cell.SetText(L"15/06/07");
        Grid().SetFocusCell(2, 1);
        Key(VK_F2);
        picker = Editor();
    }
    // Clicks the picker's drop-down button; the calendar shown, or null.
    HWND DropDown() {
        // Clicks half a scroll-bar width from the picker's right edge, at half its height. The
        // calendar is returned only when the picker has one and it is visible.
        RECT client{};
        GetClientRect(picker, &client);
        ClickAt(picker, {client.right - GetSystemMetrics(SM_CXVSCROLL) / 2, client.bottom / 2});
        HWND calendar = reinterpret_cast<HWND>(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0));
        return calendar && IsWindowVisible(calendar) ? calendar : nullptr;
    }
    // Both messages are sent, not posted, so the click is handled by the time this returns.
    static void ClickAt(HWND window, POINT point) {
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }
    // Where the calendar shows a day of a month; (-1, -1) when it does not.
    static POINT DayInCalendar(HWND calendar, WORD month, WORD day) {
        RECT client{};
        GetClientRect(calendar, &client);
        for (int y = 0; y < client.bottom; y += 2) {
            for (int x = 0; x < client.right; x += 2) {
                MCHITTESTINFO hit{};
                hit.cbSize = sizeof(hit);
                hit.pt = {x, y};
                SendMessageW(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
                if (hit.uHit == MCHT_CALENDARDATE && hit.st.wMonth == month && hit.st.wDay == day) {
                    return hit.pt;
                }
            }
        }
        return {-1, -1};
    }
};

} // namespace

// The picker opens on the cell's year. Moving its day to 16 and pressing Return ends the edit and
// writes the new date in day/month/year order.
TEST(TavikDateTimePicker, ADateSetInThePickerReachesTheCell) {
    DropDownDateCell host;
    ASSERT_NE(host.picker, nullptr);
    SYSTEMTIME shown{};
    SendMessageW(host.picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_EQ(shown.wYear, 2007);
    shown.wDay = 16;
    SendMessageW(host.picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&shown));
    host.Key(VK_RETURN);
    EXPECT_FALSE(host.cell.IsEditing());
    EXPECT_EQ(host.Grid().GetItemText(2, 1), L"16/06/07");
}

// Picking 20 June in the dropped calendar leaves the picker open as the editor, with no
// end-of-edit notice yet. Return then commits the date and gives exactly one notice.
TEST(TavikDateTimePicker, ADayPickedInTheCalendarKeepsTheEditOpenAndReachesTheCell) {
    DropDownDateCell host;
    ASSERT_NE(host.picker, nullptr);
    HWND calendar = host.DropDown();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(host.cell.IsEditing());
    EXPECT_EQ(host.Editor(), host.picker);

    const POINT day = DropDownDateCell::DayInCalendar(calendar, 6, 20);
    ASSERT_GE(day.x, 0);
    DropDownDateCell::ClickAt(calendar, day);
    CGridHost::Pump();
    EXPECT_TRUE(host.cell.IsEditing());
    EXPECT_EQ(host.Editor(), host.picker);
    EXPECT_TRUE(host.EventsOf(LVN_ENDLABELEDITW).empty());

    host.Key(VK_RETURN);
    CGridHost::Pump();
    EXPECT_FALSE(host.cell.IsEditing());
    EXPECT_EQ(host.Grid().GetItemText(2, 1), L"20/06/07");
    EXPECT_EQ(host.EventsOf(LVN_ENDLABELEDITW).size(), 1u);
}

TEST(TavikDateTimePicker, TheFocusLeavingTheCalendarForAnotherWindowEndsTheEdit) {
    DropDownDateCell host;
    ASSERT_NE(host.picker, nullptr);
    ASSERT_NE(host.DropDown(), nullptr);
    // Fields in order are year 2007, month 6, day-of-week 0, day 21, hour 12.
    SYSTEMTIME typed{2007, 6, 0, 21, 12, 0, 0, 0};
    SendMessageW(host.picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&typed));
    HWND other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 60, 20,
                                 host.Window(), nullptr, GetModuleHandleW(nullptr), nullptr);
    // Moving the focus to another child of the host window, while the calendar is dropped, ends
    // the edit. The picker's date is committed and there is one end-of-edit notice.
    SetFocus(other);
    CGridHost::Pump();
    EXPECT_FALSE(host.cell.IsEditing());
    EXPECT_EQ(host.Editor(), nullptr);
    EXPECT_EQ(host.Grid().GetItemText(2, 1), L"21/06/07");
    EXPECT_EQ(host.EventsOf(LVN_ENDLABELEDITW).size(), 1u);
    DestroyWindow(other);
}
