// The parts the windows share: the file dialogs' filter text, the storage captions and the
// storage buttons.
#include "EnglishTexts.h"
#include "FileChoice.h"
#include "StorageButtons.h"
#include "WindowUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FilterCase {
    const wchar_t* filter;
    std::wstring expected;
};

// A literal with terminators inside, whole.
template <size_t N> std::wstring Whole(const wchar_t (&text)[N]) {
    return std::wstring(text, N - 1);
}

TEST(FileChoice, FiltersBecomeTheSystemsListOfPairs) {
    const FilterCase kCases[] = {
        {L"Phone Book Data File (*.qzd)|*.qzd|CSV File (*.csv)|*.csv||",
         Whole(L"Phone Book Data File (*.qzd)\0*.qzd\0CSV File (*.csv)\0*.csv\0\0")},
        {L"All (*.*)|*.*", Whole(L"All (*.*)\0*.*\0")},
        {L"", Whole(L"\0")},
        {nullptr, Whole(L"\0")},
    };
    for (const FilterCase& test : kCases) {
        const std::wstring text = SystemFilterText(test.filter);
        EXPECT_EQ(text, test.expected);
        // What the dialog reads: the string and its terminator end in two empty pieces.
        EXPECT_EQ(text.c_str()[text.size()], L'\0');
        EXPECT_EQ(text.back(), L'\0');
    }
}

// In English the file dialogs name their types as the program always has.
TEST(FileChoice, FiltersNameTheTypesFromTheLanguageLibrary) {
    CPelvarostClient texts;
    SelectEnglishTexts(texts);
    const std::pair<std::vector<FileType_s>, const wchar_t*> cases[] = {
        {{{kStrPhoneBookFileType, kDataFilePattern}, kCsvFileType, kAllFilesType},
         L"Phone Book Data File (*.qzd)|*.qzd|CSV File (*.csv)|*.csv|All Files (*.*)|*.*||"},
        {{{kStrSmsFileType, kDataFilePattern}, kCsvFileType, kAllFilesType},
         L"SMS Data File (*.qzd)|*.qzd|CSV File (*.csv)|*.csv|All Files (*.*)|*.*||"},
        {{{kStrCallHistoryFileType, kDataFilePattern}, kAllFilesType},
         L"Call History Data File (*.qzd)|*.qzd|All Files (*.*)|*.*||"},
        {{{kStrCalendarFileType, kDataFilePattern}, kCsvFileType, kAllFilesType},
         L"Calendar Data File (*.qzd)|*.qzd|CSV File (*.csv)|*.csv|All Files (*.*)|*.*||"},
        {{{kStrToDoFileType, kDataFilePattern}, kCsvFileType, kAllFilesType},
         L"To-Do List Data File (*.qzd)|*.qzd|CSV File (*.csv)|*.csv|All Files (*.*)|*.*||"},
        {{{kStrNotepadExportFileType, kDataFilePattern}, kCsvFileType, kAllFilesType},
         L"Notepad List Data File (*.qzd)|*.qzd|CSV File (*.csv)|*.csv|All Files (*.*)|*.*||"},
        {{{kStrNotepadImportFileType, kDataFilePattern}, kCsvFileType, kAllFilesType},
         L"Notepad Data File (*.qzd)|*.qzd|CSV File (*.csv)|*.csv|All Files (*.*)|*.*||"},
        {{{kStrBackupFileType, kDataFilePattern}, kAllFilesType},
         L"Backup Mobile Data File (*.qzd)|*.qzd|All Files (*.*)|*.*||"},
    };
    for (const auto& [types, filter] : cases) {
        EXPECT_EQ(FilterText(types, texts), filter);
    }
}

TEST(StorageButtons, CaptionsNameTheStorageAndItsCount) {
    EXPECT_EQ(StorageCaption(L"ME", 31), L"ME (31)");
    EXPECT_EQ(StorageCaption(L"SIM2", 0), L"SIM2 (0)");
}

class StorageButtonsTest : public testing::Test {
protected:
    void SetUp() override {
        parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
        for (int i = 0; i < 3; ++i) {
            CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10,
                            10 + 30 * i, 80, 24, parent_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstId + i)), nullptr,
                            nullptr);
        }
        ShowWindow(parent_, SW_SHOW);
        buttons_.Bind(parent_, {kFirstId, kFirstId + 1, kFirstId + 2});
    }
    void TearDown() override { DestroyWindow(parent_); }

    static constexpr int kFirstId = 1124;
    HWND parent_ = nullptr;
    CStorageButtons buttons_;
};

TEST_F(StorageButtonsTest, TheChosenButtonTakesTheFocusAndCaptionsGoToTheirButtons) {
    EXPECT_EQ(buttons_.Count(), 3);
    buttons_.SetCaption(1, L"SIM1 (6)");
    buttons_.SetCaption(5, L"nothing");
    wchar_t text[32] = {};
    GetWindowTextW(GetDlgItem(parent_, kFirstId + 1), text, 32);
    EXPECT_STREQ(text, L"SIM1 (6)");
    buttons_.Choose(2);
    EXPECT_EQ(GetFocus(), GetDlgItem(parent_, kFirstId + 2));
    buttons_.Choose(-1);
    EXPECT_EQ(GetFocus(), GetDlgItem(parent_, kFirstId + 2)) << "no position: focus stays";
    EXPECT_EQ(buttons_.PositionOf(kFirstId + 1), 1);
    EXPECT_EQ(buttons_.PositionOf(1000), -1);
}

// At the end of an operation the page shows its counts while the progress window, in front,
// holds the report: the page's window must not come forward over it.
TEST_F(StorageButtonsTest, AnInactiveWindowsChosenButtonLeavesTheActiveWindowInFront) {
    HWND report = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 320, 0, 100, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(report);
    ASSERT_EQ(GetActiveWindow(), report);
    buttons_.Choose(1);
    EXPECT_EQ(GetActiveWindow(), report);
    EXPECT_NE(GetFocus(), GetDlgItem(parent_, kFirstId + 1));
    DestroyWindow(report);
    SetActiveWindow(parent_);
    buttons_.Choose(1);
    EXPECT_EQ(GetFocus(), GetDlgItem(parent_, kFirstId + 1));
}

// The counts are shown anew after every paste, deletion or operation: the keyboard stays in the
// control the user works in (the grid), so that his next key (F2, an arrow) still reaches it.
TEST_F(StorageButtonsTest, ShowingTheChosenStorageAnewLeavesTheKeyboardWhereItWas) {
    HWND grid = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 100, 10, 150, 24, parent_,
                                nullptr, nullptr, nullptr);
    SetActiveWindow(parent_);
    SetFocus(grid);
    ASSERT_EQ(GetFocus(), grid);
    buttons_.SetCaption(1, L"SIM1 (7)");
    buttons_.Highlight(1);
    EXPECT_EQ(GetFocus(), grid);
}

// A caption is drawn with the button's next paint; a button of a storage the phone lacks, hidden,
// stays hidden when its caption changes, and a shown one stays shown.
TEST_F(StorageButtonsTest, ANewCaptionLeavesTheButtonAsShownOrHiddenAsItWas) {
    HWND hidden = GetDlgItem(parent_, kFirstId);
    HWND shown = GetDlgItem(parent_, kFirstId + 1);
    ShowWindow(hidden, SW_HIDE);
    for (const wchar_t* caption : {L"ME (3)", L"ME (4)", L"ME (4)"}) {
        SCOPED_TRACE(caption);
        buttons_.SetCaption(0, caption);
        buttons_.SetCaption(1, caption);
        EXPECT_FALSE(IsWindowVisible(hidden));
        EXPECT_TRUE(IsWindowVisible(shown));
        EXPECT_EQ(GetWindowTextString(hidden), caption);
        EXPECT_EQ(GetWindowTextString(shown), caption);
    }
}

} // namespace
