// The editor window of Tavik.exe as a user meets it, for the driver tests of its pages: the
// program started in the test prefix against the console phone simulator on a serial pair,
// driven from outside; what reached the phone is read from the simulator's contents file.
// Included by one test source per executable.
#pragma once

#include "EditorIds.h"
#include "PhoneContents.h"
#include "ProgramFixture.h"
#include "RecordMenu.h"
#include "ScratchTempFolder.h"
#include "ToolBars.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <dbt.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace uidriver;

namespace {

// The grid's in-place editor is its child with this id.
constexpr int kInPlaceEditorId = 8;
constexpr int kEditDataGrid = 1049;
// Where a grid's first data row is, whatever the font: below the title row.
constexpr int kFirstRowY = 28;
// The first data column of a record grid: right of the row numbers.
constexpr int kFirstColumnX = 40;
// The record grid's row numbers: the corner over them (in the title row), and the first row's.
constexpr POINT kGridCorner = {10, 10};
constexpr POINT kFirstRowNumber = {10, kFirstRowY};

using Rows = std::vector<std::vector<std::wstring>>;

// Name and number of each record of a phone-book storage, in index order.
inline Rows NamesAndNumbers(const CSimStorage& storage) {
    Rows rows;
    for (const auto& [index, record] : storage.Records()) {
        const auto text = [&record](int field) {
            auto found = record.find(field);
            return found == record.end() ? std::wstring() : found->second;
        };
        rows.push_back({text(1), text(2)});
    }
    return rows;
}

// The values under the column with the title, row by row (the title row left out); empty when
// no column has it.
inline std::vector<std::wstring> Column(const Rows& cells, const std::wstring& title) {
    std::vector<std::wstring> values;
    if (cells.empty()) {
        return values;
    }
    const auto found = std::find(cells[0].begin(), cells[0].end(), title);
    if (found == cells[0].end()) {
        return values;
    }
    const size_t column = static_cast<size_t>(found - cells[0].begin());
    for (size_t row = 1; row < cells.size(); ++row) {
        values.push_back(column < cells[row].size() ? cells[row][column] : L"");
    }
    return values;
}

// A field of a storage's records and the title of the grid's column that shows it.
struct ShownField_s {
    const wchar_t* title;
    int field;
};

// What a grid shows of the fields, row by row (its title row left out), each row the fields'
// values in the order given.
inline Rows ShownFields(const Rows& cells, const std::vector<ShownField_s>& fields) {
    Rows rows(cells.empty() ? 0 : cells.size() - 1, std::vector<std::wstring>(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::vector<std::wstring> column = Column(cells, fields[i].title);
        for (size_t row = 0; row < rows.size(); ++row) {
            rows[row][i] = row < column.size() ? column[row] : L"(no such column)";
        }
    }
    return rows;
}

// The same of the phone's records at the indices, in the order given; of every record in index
// order when no index is given.
inline Rows StoredFields(const CSimStorage& storage, const std::vector<ShownField_s>& fields,
                         std::vector<int32_t> indices = {}) {
    if (indices.empty()) {
        for (const auto& [index, record] : storage.Records()) {
            indices.push_back(index);
        }
    }
    Rows rows;
    for (int32_t index : indices) {
        const SimRecord* record = storage.Find(index);
        std::vector<std::wstring>& row = rows.emplace_back();
        for (const ShownField_s& shown : fields) {
            std::wstring value;
            if (record != nullptr) {
                const auto found = record->find(shown.field);
                value = found == record->end() ? L"" : found->second;
            }
            row.push_back(value);
        }
    }
    return rows;
}

std::vector<std::wstring> Split(const std::wstring& text, const std::wstring& separator) {
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::wstring::npos;
         start = end + separator.size()) {
        pieces.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    return pieces;
}

// Copied grid text read as a spreadsheet reads it: tabs between cells, CR LF between rows, and a
// cell in double quotes, its quotes doubled, where it holds either of them, a comma, a quote or
// white space at an end.
Rows CopiedRows(const std::wstring& text) {
    Rows rows;
    if (text.empty()) {
        return rows;
    }
    rows.emplace_back(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t character = text[i];
        const bool doubled = i + 1 < text.size() && text[i + 1] == character;
        std::wstring& cell = rows.back().back();
        if (quoted && character == L'"' && doubled) {
            cell += character;
            ++i;
        } else if (character == L'"' && (quoted || cell.empty())) {
            quoted = !quoted;
        } else if (quoted) {
            cell += character;
        } else if (character == L'\t') {
            rows.back().emplace_back();
        } else if (character == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            rows.emplace_back(1);
            ++i;
        } else {
            cell += character;
        }
    }
    return rows;
}

class EditorProgramTest : public ProgramFixture {
protected:
    // The simulator with its options, serving the contents file (the sample phone unless given).
    explicit EditorProgramTest(std::vector<std::wstring> options = {},
                               const std::wstring& contents = PHONESIM_SAMPLE)
        : ProgramFixture(WithContentsOut(std::move(options), ScratchFile(L"phone.xml")), contents),
          contentsFile_(ScratchFile(L"phone.xml")) {}

    void SetUp() override {
        ProgramFixture::SetUp();
        if (!HasFatalFailure()) {
            StartConnected();
        }
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove(contentsFile_, ignored);
    }

    // ---- windows ------------------------------------------------------------------------

    HWND OpenEditor(int mainButton) {
        Click(Control(main_, mainButton));
        HWND editor = WaitForTopWindow(program_.Id(), kDialogClass, L"Phone Editor", kWindowMs);
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    // Opens the phone-book editor and answers its first-read question with the button; Yes reads
    // every storage of the phone book, and the progress window's log of that read is returned.
    std::wstring OpenPhoneBook(int answerButton) {
        editor_ = OpenEditor(IDC_MAIN_PHONEBOOK);
        HWND question = editor_ != nullptr ? WaitForWindow(L"Question") : nullptr;
        EXPECT_NE(question, nullptr);
        if (question == nullptr) {
            return L"";
        }
        Click(Control(question, answerButton));
        return answerButton == IDC_PROMPT_YES ? FinishOperation() : L"";
    }
    // Leaves the editor window with its Exit button; the main window shows again.
    void CloseEditor() {
        Click(Control(editor_, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor_) && IsWindowVisible(main_); },
                              kWindowMs));
        editor_ = nullptr;
    }
    // The control of a page of the editor window.
    HWND Part(int id) { return Descendant(editor_, id); }
    HWND ToolBarOf(int gridId) { return Control(GetParent(Part(gridId)), IDC_EDITOR_TOOLBAR); }
    // The question dialog's text.
    std::wstring QuestionText(HWND question) { return Text(Control(question, IDC_PROMPT_TEXT)); }

    // The operation's end in the progress window, the window closed (its picture taken first
    // when named), and the pages idle again; the window's log.
    std::wstring FinishOperation(const wchar_t* picture = nullptr, Where where = Where::current()) {
        const std::wstring log = ProgramFixture::FinishOperation(picture, where);
        WaitUntilIdle();
        return log;
    }
    // The same, with the text of the progress window's warning line, where a message that names
    // a file stands, before the log: the warning and the log a line apart.
    std::wstring FinishOperationWithWarning(const wchar_t* picture = nullptr) {
        HWND progress = nullptr;
        EXPECT_TRUE(WaitUntil(
            [&] {
                progress = FindTopWindow(program_.Id(), kDialogClass, progressTitle_);
                return progress && IsEnabled(Control(progress, IDOK));
            },
            kOperationMs));
        const std::wstring warning =
            progress ? Text(Control(progress, IDC_PROGRESS_WARNING)) : std::wstring();
        return warning + L"\n" + FinishOperation(picture);
    }
    // The pages have heard the end of their workers: Exit is offered again.
    void WaitUntilIdle() {
        EXPECT_TRUE(WaitUntil([&] { return IsEnabled(Control(editor_, IDOK)); }, kOperationMs));
    }
    // Waits until the progress window's counter shows that at least some records were done.
    void WaitForProgress() {
        EXPECT_TRUE(WaitUntil(
            [&] {
                HWND progress = FindTopWindow(program_.Id(), kDialogClass, progressTitle_);
                const std::wstring counter =
                    progress ? Text(Control(progress, IDC_PROGRESS_COUNTER)) : L"";
                return counter.size() > 1 && counter.rfind(L"(0/", 0) != 0 &&
                       counter.rfind(L"(1/", 0) != 0;
            },
            kOperationMs));
    }
    void RunToolBarCommand(int gridId, int command) {
        ASSERT_TRUE(ClickToolBarButton(ToolBarOf(gridId), command)) << command;
    }
    void ChooseFile(const std::filesystem::path& path, int filterIndex) {
        HWND dialog = WaitForFileDialog(program_.Id(), kWindowMs);
        ASSERT_NE(dialog, nullptr);
        AnswerFileDialog(dialog, path.wstring(), filterIndex);
    }

    // ---- the grids ------------------------------------------------------------------------

    void ShowStorage(int button) {
        Click(Part(button));
        HWND grid = Part(IDC_PB_GRID_ME + (button - IDC_PB_ME));
        ASSERT_TRUE(WaitUntil([&] { return IsShown(grid); }, kWindowMs));
    }
    // A grid has the keyboard, its focus on the first data cell and that record alone selected,
    // whatever the grid's focus was: a click on the number of the first row shown selects the row
    // (leaving no focus cell where it was not selected yet), a second one, the row selected now,
    // puts the focus on its first cell, then to the top left as the keys go. A click on the cell
    // itself would open its editor where it has the focus already.
    void FocusFirstCell(HWND grid) {
        ASSERT_TRUE(ClickWithMouseAt(grid, kFirstRowNumber));
        ASSERT_TRUE(ClickWithMouseAt(grid, kFirstRowNumber));
        ToTopLeft(grid);
    }
    // A click into the grid's first data row shown (just below the title row) at x, then to the
    // top left. The click is a real one: it brings the window to the front, as the user's does.
    void ClickFirstRow(HWND grid, int x) {
        ASSERT_TRUE(ClickWithMouseAt(grid, {x, kFirstRowY}));
        ToTopLeft(grid);
    }
    void ToTopLeft(HWND grid) {
        ASSERT_TRUE(WaitForKeyboard(grid, kWindowMs));
        for (WORD key : {VK_PRIOR, VK_PRIOR, VK_PRIOR, VK_HOME}) {
            PressKeyIn(grid, key);
        }
    }
    void Down(HWND grid, int rows) {
        for (int i = 0; i < rows; ++i) {
            PressKeyIn(grid, VK_DOWN);
        }
    }
    // Types the text into the focus cell in place, as F2, typing and Enter do.
    void EditFocusCell(HWND grid, const std::wstring& text) {
        ASSERT_TRUE(WaitForKeyboard(grid, kWindowMs));
        PressKeyIn(grid, VK_F2);
        HWND edit = nullptr;
        ASSERT_TRUE(WaitUntil(
            [&] { return (edit = Descendant(grid, kInPlaceEditorId)) != nullptr; }, kWindowMs));
        ASSERT_TRUE(WaitForKeyboard(edit, kWindowMs)) << "Enter goes to the editor";
        TypeText(edit, text);
        PressKeyIn(grid, VK_RETURN);
        ASSERT_TRUE(
            WaitUntil([&] { return Descendant(grid, kInPlaceEditorId) == nullptr; }, kWindowMs));
    }
    // Every cell of the grid selected as the user selects them: a real click on its corner, the
    // title cell over the row numbers (the grid then has the keyboard, and no focus cell).
    void SelectAll(HWND grid) {
        ASSERT_TRUE(ClickWithMouseAt(grid, kGridCorner));
    }
    // Picks the command of the record menu for the grid's selected records. The menu is opened
    // from the keyboard (Shift+F10) as a user who chose the records opens it over them: a right
    // click would move the focus cell to wherever it landed.
    void PickRecordMenuItem(HWND grid, UINT command, Where where = Where::current()) {
        if (!PressKeysTogether(grid, {VK_SHIFT, VK_F10}, where)) {
            return;
        }
        if (WaitForPopupMenu(program_.Id(), kWindowMs) == nullptr) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "Shift+F10 in the grid opened no record menu";
            return;
        }
        PickMenuItem(grid, command, where);
    }
    // The shown grid's cells, title row first, as the record menu's Copy puts them on the
    // clipboard: one copy, told from what was there by the clipboard's change to the program. The
    // clipboard is the whole session's, and a copy finds it busy while any program has it open
    // (as a read of it does): the test opens it only once the program has copied.
    Rows CopyAll(HWND grid) {
        const DWORD before = GetClipboardSequenceNumber();
        SelectAll(grid);
        PickRecordMenuItem(grid, ID_RECORD_COPY);
        const bool copied = WaitForClipboardFrom(program_.Id(), before, kWindowMs);
        EXPECT_TRUE(copied) << "one copy of the grid did not reach the clipboard";
        return CopiedRows(copied ? ClipboardText() : std::wstring());
    }
    // Every record of a phone-book storage deleted in its grid, as the user deletes them: all
    // selected, "Delete selection" in the record menu, and Yes to the question that counts them.
    void EmptyStorage(int storageButton) {
        ShowStorage(storageButton);
        HWND grid = Part(IDC_PB_GRID_ME + (storageButton - IDC_PB_ME));
        const std::wstring caption = Text(Part(storageButton));
        const size_t open = caption.rfind(L'(');
        ASSERT_NE(open, std::wstring::npos) << "the storage's button counts its records";
        const std::wstring name = caption.substr(0, open);
        const std::wstring records = caption.substr(open + 1, caption.size() - open - 2);
        SelectAll(grid);
        PickRecordMenuItem(grid, ID_RECORD_DELETE_SELECTION);
        HWND box = WaitForMessageBox(program_.Id(), kWindowMs);
        ASSERT_NE(box, nullptr);
        AnswerMessageBox(box, L"Confirm delete " + records + L" record?", IDYES);
        EXPECT_TRUE(WaitUntil([&] { return Text(Part(storageButton)) == name + L"(0)"; }, kWindowMs))
            << Text(Part(storageButton));
    }
    // Names and numbers of a phone-book storage's grid, without its title row; the storage is
    // shown first (Copy copies the grid in sight).
    Rows GridNamesAndNumbers(int storageButton) {
        ShowStorage(storageButton);
        Rows rows;
        const Rows cells = CopyAll(Part(IDC_PB_GRID_ME + (storageButton - IDC_PB_ME)));
        for (size_t row = 1; row < cells.size(); ++row) {
            rows.push_back({cells[row].size() > 1 ? cells[row][1] : L"",
                            cells[row].size() > 2 ? cells[row][2] : L""});
        }
        return rows;
    }
    // The edit dialog of a record: the value of each row (field) typed in, then OK.
    void FillEditDialog(const std::vector<std::wstring>& values) {
        HWND dialog = WaitForWindow(L"Edit Data");
        ASSERT_NE(dialog, nullptr);
        // The values are the right-hand column.
        HWND grid = Control(dialog, kEditDataGrid);
        RECT client{};
        GetClientRect(grid, &client);
        ClickFirstRow(grid, client.right - 20);
        PressKeyIn(grid, VK_RIGHT);
        for (size_t row = 0; row < values.size(); ++row) {
            if (!values[row].empty()) {
                EditFocusCell(grid, values[row]);
            }
            PressKeyIn(grid, VK_DOWN);
        }
        Click(Control(dialog, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, kWindowMs));
    }

    // Where the simulator writes the phone's contents, named (as the fixture named it to the
    // simulator) before the temporary folder below is the test's own.
    std::filesystem::path contentsFile_;
    // The program's temporary folder (the record document of its data files) is this test's.
    ScratchTempFolder temp_;
    HWND editor_ = nullptr;
};

} // namespace
