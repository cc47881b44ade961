// The user journeys' fixture: Tavik.exe started against the console phone simulator as the editor
// window's driver tests start it, with what a journey does across the program's windows: open
// and close each editor page, read a grid by its column titles, start the program again.
// Included by one test source per executable.
#pragma once

#include "EditorProgramFixture.h"
#include "SmsIds.h"

#include <algorithm>

namespace {

// An editor page as the main window opens it.
struct EditorPage_s {
    int mainButton;
};
constexpr EditorPage_s kPhoneBookPage = {IDC_MAIN_PHONEBOOK};
constexpr EditorPage_s kSmsPage = {IDC_MAIN_SMS};
constexpr EditorPage_s kOrganizerPage = {IDC_MAIN_ORGANIZER};

// The organizer's tabs.
constexpr int kCalendarTab = 0;
constexpr int kToDoTab = 1;

// One field of each record of a storage, in index order (empty where the record lacks it).
inline std::vector<std::wstring> FieldValues(const CSimStorage& storage, int field) {
    std::vector<std::wstring> values;
    for (const auto& [index, record] : storage.Records()) {
        const auto found = record.find(field);
        values.push_back(found == record.end() ? L"" : found->second);
    }
    return values;
}

// The number of messages a box's caption tells: "Sent box (2)", or read and unread ones as in
// "Inbox (1/2)".
inline int MessagesInBox(const std::wstring& caption) {
    const size_t open = caption.rfind(L'(');
    if (open == std::wstring::npos) {
        return 0;
    }
    int count = 0;
    for (const std::wstring& part : Split(caption.substr(open + 1), L"/")) {
        count += _wtoi(part.c_str());
    }
    return count;
}

class JourneyTest : public EditorProgramTest {
protected:
    explicit JourneyTest(std::vector<std::wstring> options = {},
                         const std::wstring& contents = PHONESIM_SAMPLE)
        : EditorProgramTest(std::move(options), contents) {}

    // ---- the program ----------------------------------------------------------------------

    // Closes the program as a user does and starts it again, connected to the same phone.
    void Restart() {
        CloseProgram();
        StartConnected();
    }
    void CloseProgram() {
        CloseAndExpectExit(main_);
        main_ = nullptr;
    }
    std::wstring PhoneConnectedText() const { return ConnectedText(phone_.PortNumber()); }

    // ---- the main window's other windows --------------------------------------------------

    // The window the main window's button opens, by its title.
    HWND OpenFromMain(int mainButton, const std::wstring& title) {
        Click(Control(main_, mainButton));
        HWND window = WaitForWindow(title);
        EXPECT_NE(window, nullptr) << testing::PrintToString(title);
        return window;
    }
    // Closes the window with its close box; the main window shows again.
    void CloseToMain(HWND window, Where where = Where::current()) {
        ClickCloseBox(window, where);
        EXPECT_TRUE(
            WaitUntil([&] { return !IsWindow(window) && IsWindowVisible(main_); }, kWindowMs));
    }
    // The question of the write rule, answered with the rule's button.
    void AnswerWriteRule(int ruleButton) {
        HWND rule = WaitForWindow(L"Write data to Mobile");
        ASSERT_NE(rule, nullptr);
        Click(Control(rule, ruleButton));
    }

    // ---- the editor window ----------------------------------------------------------------

    // Opens the page from the main window; the phone book and the SMS page ask whether to read
    // everything at their first opening, and get the answer.
    void OpenPage(const EditorPage_s& page, bool loadAll) {
        editor_ = OpenEditor(page.mainButton);
        ASSERT_NE(editor_, nullptr);
        if (page.mainButton == IDC_MAIN_ORGANIZER) {
            return;
        }
        HWND question = WaitForWindow(L"Question");
        ASSERT_NE(question, nullptr);
        Click(Control(question, loadAll ? IDC_PROMPT_YES : IDC_PROMPT_NO));
        if (loadAll) {
            EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
        }
    }
    // The question of the deletion of the row (counted from 1) that shows the value in its first
    // data column, answered with Yes; the grid gets the keyboard back only once the box has gone.
    void ConfirmDeletion(int row, const std::wstring& value) {
        HWND box = WaitForMessageBox(program_.Id(), kWindowMs);
        ASSERT_NE(box, nullptr);
        AnswerMessageBox(box, L"Confirm delete " + std::to_wstring(row) + L":\"" + value + L"\"?",
                         IDYES);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kWindowMs));
    }
    // The grid of the organizer's tab, shown. Both pages have a grid of the same id, and the page
    // left keeps showing for a moment after the click: the page is known by its tool bar.
    HWND OrganizerGrid(int tab) {
        HWND tabs = Control(editor_, IDC_EDITOR_TABS);
        EXPECT_TRUE(ClickTab(tabs, tab));
        const int pageCommand = tab == kCalendarTab ? ID_CLD_READ : ID_TDL_READ;
        HWND grid = nullptr;
        EXPECT_TRUE(WaitUntil(
            [&] {
                grid = nullptr;
                for (HWND page = FindWindowExW(tabs, nullptr, kDialogClass, nullptr);
                     page != nullptr && grid == nullptr;
                     page = FindWindowExW(tabs, page, kDialogClass, nullptr)) {
                    HWND candidate = GetDlgItem(page, IDC_ORGANIZER_GRID);
                    const bool ofTheTab =
                        HasToolBarButton(GetDlgItem(page, IDC_EDITOR_TOOLBAR), pageCommand);
                    grid = candidate && ofTheTab && IsShown(candidate) ? candidate : nullptr;
                }
                return grid != nullptr;
            },
            kWindowMs));
        return grid;
    }
    void RunCommandOf(HWND grid, int command) {
        ASSERT_TRUE(ClickToolBarButton(Control(GetParent(grid), IDC_EDITOR_TOOLBAR), command))
            << command;
    }

    // ---- the SMS page ---------------------------------------------------------------------

    // The SMS page's control; the editor window's other pages use some of the same ids.
    HWND SmsPart(int id) { return Descendant(GetParent(Part(IDC_SMS_ME)), id); }
    // Every message of the SMS storage, box after box, as its grid shows them (title row first).
    Rows SmsStorageRows(int storageButton) {
        Click(SmsPart(storageButton));
        const int grid = IDC_SMS_GRID_ME + (storageButton == IDC_SMS_ME     ? 0
                                            : storageButton == IDC_SMS_SIM1 ? 1
                                                                            : 2);
        EXPECT_TRUE(WaitUntil([&] { return IsShown(SmsPart(grid)); }, kWindowMs));
        Rows rows;
        for (int box : {IDC_SMS_INBOX, IDC_SMS_SENTBOX, IDC_SMS_DRAFTBOX}) {
            Click(SmsPart(box));
            // An empty box copies nothing: its grid holds only the title row.
            const std::wstring caption = Text(SmsPart(box));
            if (MessagesInBox(caption) == 0) {
                continue;
            }
            SCOPED_TRACE(testing::PrintToString(Text(SmsPart(storageButton)) + L" " + caption));
            const Rows boxRows = CopyAll(SmsPart(grid));
            if (boxRows.empty()) {
                continue;
            }
            if (rows.empty()) {
                rows.push_back(boxRows[0]);
            }
            rows.insert(rows.end(), boxRows.begin() + 1, boxRows.end());
        }
        return rows;
    }
};

} // namespace
