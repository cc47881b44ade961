// The journey of a user who wants the dates in another order: "Format Date" chosen in the options
// after the program started shows in the to-do list's grid, filled by a read, and in the edit
// dialog of its tasks: an editor's page gives its grids the user's formats as it opens (the
// options open only while no editor is), and the edit dialog opened from a grid takes them from
// it.
#include "JourneyFixture.h"
#include "OptionsWindowDriver.h"

namespace {

// The to-do list's column of the due date, and the first task's due date on the sample phone
// (31 May 2025) in two of the orders.
constexpr wchar_t kDueDate[] = L"Due Date";
constexpr wchar_t kDayMonthYear[] = L"31/05/25";
constexpr wchar_t kYearMonthDay[] = L"25/05/31";

class DateFormatJourney : public JourneyTest {
protected:
    // The date order chosen on the options' format page, and the options closed with OK.
    void ChooseDateOrder(const std::wstring& order) {
        HWND options = OpenFromMain(IDC_MAIN_OPTIONS, kOptionsTitle);
        ASSERT_NE(options, nullptr);
        ChooseOptionsPage(options, kRowFormat, IDC_OPFORMAT_DATE);
        ChooseInOptions(options, IDC_OPFORMAT_DATE, order);
        Click(Control(options, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }, kWindowMs));
    }
    // The to-do list of the organizer, read from the phone.
    HWND ReadToDoList() {
        OpenPage(kOrganizerPage, false);
        HWND grid = OrganizerGrid(kToDoTab);
        if (grid != nullptr) {
            RunCommandOf(grid, ID_TDL_READ);
            FinishOperation();
        }
        return grid;
    }
    // The first task's due date as the grid shows it.
    std::wstring GridDate(HWND grid) {
        const Rows cells = CopyAll(grid);
        const std::vector<std::wstring> dates = Column(cells, kDueDate);
        return dates.empty() ? L"(no due date in the grid)" : dates[0];
    }
    // The first task's due date in its edit dialog, opened from the grid's record menu and closed
    // with Cancel: the dialog's rows are the fields, its second column their values.
    std::wstring EditDialogDate(HWND grid) {
        FocusFirstCell(grid);
        PickRecordMenuItem(grid, ID_RECORD_EDIT);
        HWND dialog = WaitForWindow(L"Edit Data");
        if (dialog == nullptr) {
            return L"(no edit dialog)";
        }
        // Its grid's keys work once a cell has the focus: a click on the first value, then Ctrl+A
        // and Ctrl+C.
        HWND fields = Control(dialog, kEditDataGrid);
        RECT client{};
        GetClientRect(fields, &client);
        ClickFirstRow(fields, client.right - 20);
        const DWORD before = GetClipboardSequenceNumber();
        PressKeysTogether(fields, {VK_CONTROL, 'A'});
        PressKeysTogether(fields, {VK_CONTROL, 'C'});
        std::wstring date = L"(no due date in the dialog)";
        if (WaitForClipboardFrom(program_.Id(), before, kWindowMs)) {
            for (const std::vector<std::wstring>& cells : CopiedRows(ClipboardText())) {
                if (cells.size() > 1 && cells[0] == kDueDate) {
                    date = cells[1];
                }
            }
        }
        Click(Control(dialog, IDCANCEL));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, kWindowMs));
        return date;
    }
};

TEST_F(DateFormatJourney, TheDateOrderChosenInTheOptionsShowsInTheToDoListAndItsEditDialog) {
    HWND grid = ReadToDoList();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(GridDate(grid), kDayMonthYear) << "day/month/year at first";
    EXPECT_EQ(EditDialogDate(grid), kDayMonthYear);
    CloseEditor();

    ChooseDateOrder(L"Year/Month/Day");
    grid = ReadToDoList();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(GridDate(grid), kYearMonthDay);
    EXPECT_EQ(EditDialogDate(grid), kYearMonthDay);
    SaveScreenshot(editor_, Screenshot(L"journey-date-order.png"));
    CloseEditor();
}

} // namespace
