// The editing protocol: when an editor opens, what the owner is asked, how its answers change the
// result, and how the focus moves on when an edit ends by Tab or an arrow.
#include "GridHost.h"
#include "InPlaceEdit.h"

#include <gtest/gtest.h>

namespace {

struct EditGrid : CGridHost {
    // The fixture is a 6x4 grid with one fixed row and one fixed column, so the data cells are
    // rows 1 to 5 and columns 1 to 3, each reading "r<row>c<col>". No cell is marked modified, and
    // the focus is on (2,1), so typing goes to that cell.
    EditGrid() : CGridHost(6, 4, 1, 1, {400, 200}) {
        FillCells();
        Grid().SetModified(false);
        Grid().SetFocusCell(2, 1);
        // The event log is emptied last, so notifications caused by the setup steps never reach a
        // test's expected lists.
        events.clear();
    }
    // The in-place editor is found as a child of the grid by its id. A null handle is how the
    // tests tell that no edit is open.
    HWND Editor() const { return GetDlgItem(GridWindow(), kInPlaceEditorId); }
    std::wstring EditorText() const {
        // GetWindowTextW stops at the buffer, so only the first 255 characters of a longer editor
        // text can be read.
        wchar_t text[256] = {};
        GetWindowTextW(Editor(), text, 256);
        return text;
    }
};

} // namespace

TEST(GridEditing, TypingALetterOpensTheEditorWithThatLetter) {
    EditGrid host;
    host.Char(L'x');
    ASSERT_NE(host.Editor(), nullptr);
    EXPECT_EQ(host.EditorText(), L"x");
    EXPECT_TRUE(host.Grid().IsItemEditing(2, 1));
    host.Char(L'y');
    // Key sends only key-down and key-up, never a character, so Return is sent both as a key press
    // and as its character, as a real keyboard delivers both.
    host.Key(VK_RETURN);
    host.Char(L'\r');
    EXPECT_EQ(host.Editor(), nullptr);
    EXPECT_EQ(host.Grid().GetItemText(2, 1), L"xy");
    EXPECT_TRUE(host.Grid().GetModified(2, 1));
    // An accepted typed edit gives exactly one begin and one end notification, both for the focus
    // cell, in that order.
    const std::vector<GridEvent> expected = {{LVN_BEGINLABELEDITW, 2, 1},
                                             {LVN_ENDLABELEDITW, 2, 1}};
    EXPECT_EQ(host.events, expected);
}

TEST(GridEditing, EscapeNeitherOpensNorKeepsAnEdit) {
    EditGrid host;
    // Escape sent as a character to the grid must not open an editor the way a letter does.
    host.Char(L'\x1b');
    EXPECT_EQ(host.Editor(), nullptr);
    // F2 opens the editor on the cell's current text instead of a typed letter.
    host.Key(VK_F2);
    ASSERT_NE(host.Editor(), nullptr);
    EXPECT_EQ(host.EditorText(), L"r2c1");
    host.Char(L'z');
    // Escape inside the editor drops the typed "z", so the cell keeps its text.
    host.Char(L'\x1b');
    EXPECT_EQ(host.Editor(), nullptr);
    EXPECT_EQ(host.Grid().GetItemText(2, 1), L"r2c1");
    EXPECT_TRUE(host.EventsOf(LVN_ENDLABELEDITW).empty()); // unchanged text is not reported
}

TEST(GridEditing, TheOwnerCanForbidAnEditOrRejectItsResult) {
    struct Case {
        const char* what;
        UINT vetoCode;
        bool opens;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"no veto", 0, true, L"q"},
        {"begin refused", LVN_BEGINLABELEDITW, false, L"r2c1"},
        {"end refused", LVN_ENDLABELEDITW, true, L"r2c1"},
    };
    for (const Case& c : cases) {
        EditGrid host;
        // The answer is -1, a veto, only for the notification code named by the case. vetoCode 0
        // matches no notification, so nothing is refused. For "begin refused", the begin
        // notification gets -1, no editor opens, and the Tab then reaches the grid, leaving
        // "r2c1".
        host.answer = [&](UINT code, int, int) { return code == c.vetoCode ? -1 : 0; };
        host.Char(L'q');
        EXPECT_EQ(host.Editor() != nullptr, c.opens) << c.what;
        // Tab ends an open edit; when no editor opened it goes to the grid instead.
        host.Char(L'\t');
        EXPECT_EQ(host.Grid().GetItemText(2, 1), c.text) << c.what;
        // A refused result neither stays nor marks the cell modified.
        EXPECT_EQ(host.Grid().GetModified(2, 1), c.vetoCode == 0) << c.what;
    }
}

TEST(GridEditing, EndingWithTabMovesOnAndOpensTheNextEditor) {
    EditGrid host;
    host.Char(L'a');
    // Tab commits "a" and moves the focus one column right to (2,2), where a new editor opens on
    // that cell's text.
    host.Char(L'\t');
    EXPECT_EQ(host.Grid().GetItemText(2, 1), L"a");
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(2, 2));
    ASSERT_NE(host.Editor(), nullptr);
    EXPECT_EQ(host.EditorText(), L"r2c2");
    // Typed edits end at the first arrow; the next cell opens below.
    host.Key(VK_DOWN);
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(3, 2));
    EXPECT_NE(host.Editor(), nullptr);
}

TEST(GridEditing, AClickStartedEditKeepsArrowsInsideAndCtrlArrowLeaves) {
    EditGrid host;
    const POINT cell = host.CellCentre(2, 1);
    host.Click(cell); // the focus cell: prepares the edit, the release opens it
    ASSERT_NE(host.Editor(), nullptr);
    // In an edit started by a click, a plain Left arrow stays inside the editor and does not end
    // the edit.
    host.Key(VK_LEFT);
    EXPECT_NE(host.Editor(), nullptr);
    // Ctrl+Right leaves the editor and moves the focus to the next column.
    host.Key(VK_RIGHT, true);
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(2, 2));
}

TEST(GridEditing, AReadOnlyCellNeverOpensAnEditor) {
    EditGrid host;
    // The read-only bit is added to the cell's existing state bits, so the other bits are kept.
    host.Grid().SetItemState(2, 1, host.Grid().GetItemState(2, 1) | GVIS_READONLY);
    // All three ways of opening an editor are tried in turn: a letter, F2 and a double click.
    host.Char(L'x');
    host.Key(VK_F2);
    host.DoubleClick(host.CellCentre(2, 1));
    EXPECT_EQ(host.Editor(), nullptr);
    EXPECT_TRUE(host.EventsOf(LVN_BEGINLABELEDITW).empty());
}

TEST(GridEditing, TheEditorGrowsWhileTypingButNotPastTheGrid) {
    EditGrid host;
    host.Char(L'w');
    RECT before;
    GetWindowRect(host.Editor(), &before);
    // Many wide characters are typed so that the editor must grow; its right edge must still end
    // inside the grid's client area.
    for (int i = 0; i < 80; ++i) {
        host.Char(L'W');
    }
    RECT after;
    GetWindowRect(host.Editor(), &after);
    RECT grid;
    GetClientRect(host.GridWindow(), &grid);
    // Passing null as the target maps the grid's client rectangle to screen coordinates, the same
    // coordinates GetWindowRect returns, so the two right edges can be compared.
    MapWindowPoints(host.GridWindow(), nullptr, reinterpret_cast<POINT*>(&grid), 2);
    EXPECT_GT(after.right, before.right);
    EXPECT_LE(after.right, grid.right);
}

TEST(GridEditing, AnEditorWhoseWindowCannotBeMadeReportsNothing) {
    EditGrid host;
    const RECT rect{0, 0, 50, 20};
    // The parent passed is a fixed number cast to HWND, not a window this host made. Open must
    // return null, and running the queue afterwards shows that nothing reached the host.
    CInPlaceEdit* editor = CInPlaceEdit::Open(reinterpret_cast<HWND>(0x7ffe), rect, 0,
                                              kInPlaceEditorId, 2, 1, L"text", L'a');
    EXPECT_EQ(editor, nullptr);
    CGridHost::Pump();
    EXPECT_TRUE(host.events.empty());
}

TEST(GridEditing, ProgramChangesGoThroughTheOwnerToo) {
    EditGrid host;
    // Only end-edit notifications for row 3 are vetoed.
    host.answer = [](UINT code, int row, int) { return code == LVN_ENDLABELEDITW && row == 3 ? -1 : 0; };
    // A change made by the program goes through the same end-edit answer as a typed one: false is
    // returned and the old text stays when the owner refuses.
    EXPECT_TRUE(host.Grid().ValidateAndModifyCellContents(2, 1, L"ok"));
    EXPECT_FALSE(host.Grid().ValidateAndModifyCellContents(3, 1, L"refused"));
    EXPECT_EQ(host.Grid().GetItemText(2, 1), L"ok");
    EXPECT_EQ(host.Grid().GetItemText(3, 1), L"r3c1");
}
