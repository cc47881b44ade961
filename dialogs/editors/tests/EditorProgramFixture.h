// The editor window of Tavik.exe as a user meets it, for the driver tests of its pages: the
// program started in the test prefix against the console phone simulator on a serial pair,
// driven from outside; what reached the phone is read from the simulator's contents file.
// Included by one test source per executable.
#pragma once

#include "EditorIds.h"
#include "PhoneOnSerialPair.h"
#include "RecordMenu.h"
#include "Resource.h"
#include "SimContents.h"
#include "SimDatabase.h"
#include "ToolBars.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <dbt.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace uidriver;

namespace {

constexpr DWORD kWindowMs = 15000;
constexpr DWORD kConnectMs = 20000;
constexpr DWORD kOperationMs = 60000;
const std::wstring kProgram = TAVIK_DIST_DIR L"\\Tavik.exe";
constexpr wchar_t kDialogClass[] = L"#32770";
// The grid's own command: select every cell.
constexpr UINT kGridSelectAll = 0xE12A;
// The grid's in-place editor is its child with this id.
constexpr int kInPlaceEditorId = 8;
constexpr int kEditDataGrid = 1049;
// Where a grid's first data row is, whatever the font: below the title row.
constexpr int kFirstRowY = 28;
// The first data column of a record grid: right of the row numbers.
constexpr int kFirstColumnX = 40;

using Rows = std::vector<std::vector<std::wstring>>;

std::wstring Screenshot(const wchar_t* name) {
    return std::wstring(TAVIK_SCREENSHOT_DIR) + L"\\" + name;
}

std::filesystem::path ScratchFile(const std::wstring& name) {
    return std::filesystem::temp_directory_path() /
           (L"tavik-editor-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name);
}

// The phone as the simulator last wrote it.
CSimPhone PhoneContents(const std::filesystem::path& file) {
    CSimPhone phone;
    std::wstring error;
    EXPECT_EQ(LoadSimDatabase(PHONESIM_DATABASE, phone, error), 0);
    EXPECT_TRUE(LoadSimContents(file.wstring(), phone, error))
        << std::string(error.begin(), error.end());
    return phone;
}

// Name and number of each record of a phone-book storage, in index order.
Rows NamesAndNumbers(const CSimStorage& storage) {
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

// Empties the clipboard, so that what the program copies next is told from what was there.
void EmptyTheClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

HWND FocusOf(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    return thread.hwndFocus;
}

class EditorProgramTest : public testing::Test {
protected:
    explicit EditorProgramTest(std::vector<std::wstring> options = {})
        : contentsFile_(ScratchFile(L"phone.xml")),
          phone_(WithContentsOut(std::move(options), contentsFile_)) {}

    void SetUp() override {
        ASSERT_EQ(phone_.Problem(), nullptr) << phone_.Problem();
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
        phone_.RegisterAsPhoneModem();
        ASSERT_TRUE(program_.Start(kProgram));
        main_ = WaitForTopWindow(program_.Id(), kDialogClass, L"Tavik", kWindowMs);
        ASSERT_NE(main_, nullptr);
        const std::wstring connected = L"CONNECT to COM" + std::to_wstring(phone_.PortNumber());
        ASSERT_TRUE(WaitUntil(
            [&] { return StatusBarText(Control(main_, IDC_MAIN_STATUSBAR), 1) == connected; },
            kConnectMs));
    }
    void TearDown() override {
        if (program_.IsRunning() && main_ != nullptr) {
            PostMessageW(main_, WM_CLOSE, 0, 0);
            program_.WaitForExit(kWindowMs);
        }
        std::error_code ignored;
        std::filesystem::remove(contentsFile_, ignored);
    }

    static std::vector<std::wstring> WithContentsOut(std::vector<std::wstring> options,
                                                     const std::filesystem::path& file) {
        options.insert(options.end(), {L"--contents-out", file.wstring()});
        return options;
    }

    // ---- windows ------------------------------------------------------------------------

    HWND OpenEditor(int mainButton) {
        Click(Control(main_, mainButton));
        HWND editor = WaitForTopWindow(program_.Id(), kDialogClass, L"Phone Editor", kWindowMs);
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    // The control of a page of the editor window.
    HWND Part(int id) { return Descendant(editor_, id); }
    HWND ToolBarOf(int gridId) { return Control(GetParent(Part(gridId)), IDC_EDITOR_TOOLBAR); }
    HWND WaitForDialog(const wchar_t* caption) {
        return WaitForTopWindow(program_.Id(), kDialogClass, caption, kWindowMs);
    }
    // The question dialog's text.
    std::wstring QuestionText(HWND question) { return Text(Control(question, IDC_PROMPT_TEXT)); }

    // Waits for the end of the operation in the progress window, closes the window and returns
    // its log.
    std::wstring FinishOperation() {
        HWND progress = nullptr;
        EXPECT_TRUE(WaitUntil(
            [&] {
                progress = FindTopWindow(program_.Id(), kDialogClass, L"Process Status");
                return progress && IsEnabled(Control(progress, IDOK));
            },
            kOperationMs));
        if (progress == nullptr) {
            return L"";
        }
        const std::wstring log = Text(Control(progress, IDC_PROGRESS_LOG));
        Click(Control(progress, IDOK));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(progress); }, kWindowMs));
        WaitUntilIdle();
        return log;
    }
    // The pages have heard the end of their workers: Exit is offered again.
    void WaitUntilIdle() {
        EXPECT_TRUE(WaitUntil([&] { return IsEnabled(Control(editor_, IDOK)); }, kOperationMs));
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
    // A page's grid has the keyboard, its focus on the first data cell: a click into the first
    // data row (just below the title row), then to the top left as the keys go. A grid that has
    // the keyboard already is not clicked: a click on its focus cell would open that cell's
    // editor.
    void FocusFirstCell(HWND grid) {
        if (FocusOf(grid) != grid) {
            PostClick(grid, {kFirstColumnX, kFirstRowY});
        }
        ToTopLeft(grid);
    }
    // A new dialog's grid: a click into its first data row at x, then to the top left.
    void ClickFirstRow(HWND grid, int x) {
        PostClick(grid, {x, kFirstRowY});
        ToTopLeft(grid);
    }
    void ToTopLeft(HWND grid) {
        ASSERT_TRUE(WaitUntil([&] { return FocusOf(grid) == grid; }, kWindowMs));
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
        PressKeyIn(grid, VK_F2);
        HWND edit = nullptr;
        ASSERT_TRUE(WaitUntil(
            [&] { return (edit = Descendant(grid, kInPlaceEditorId)) != nullptr; }, kWindowMs));
        TypeText(edit, text);
        PressKeyIn(grid, VK_RETURN);
        ASSERT_TRUE(
            WaitUntil([&] { return Descendant(grid, kInPlaceEditorId) == nullptr; }, kWindowMs));
    }
    // The shown grid's cells, title row first, as its Copy puts them on the clipboard.
    Rows CopyAll(HWND grid) {
        EmptyTheClipboard();
        PickMenuItem(grid, kGridSelectAll);
        PickMenuItem(GetParent(grid), ID_RECORD_COPY);
        std::wstring text;
        EXPECT_TRUE(WaitUntil([&] { return !(text = ClipboardText()).empty(); }, kWindowMs));
        Rows rows;
        for (const std::wstring& line : Split(text, L"\r\n")) {
            rows.push_back(Split(line + L"\t", L"\t"));
        }
        return rows;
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
        HWND dialog = WaitForDialog(L"Edit Data");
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

    std::filesystem::path contentsFile_;
    PhoneOnSerialPair phone_;
    CProgramProcess program_;
    HWND main_ = nullptr;
    HWND editor_ = nullptr;
};

} // namespace
