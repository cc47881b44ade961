// Copy, cut and paste through the OLE clipboard: the exact bytes copied, how pasted text lands,
// and that copied rows outlive the grid.
#include "GridHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <wrl/client.h>

namespace {

// The filled cells read "r<row>c<col>", e.g. "r1c3", as the expected texts below show.
struct ClipGrid : CGridHost {
    ClipGrid() : CGridHost(6, 5, 1, 1, {400, 200}) { FillCells(); }
};

// The raw bytes of the clipboard's Unicode text block.
std::vector<unsigned char> ClipboardBytes() {
    Microsoft::WRL::ComPtr<IDataObject> data;
    std::vector<unsigned char> bytes;
    if (FAILED(OleGetClipboard(&data))) {
        return bytes;
    }
    FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) {
        return bytes;
    }
    const auto* block = static_cast<const unsigned char*>(GlobalLock(medium.hGlobal));
    bytes.assign(block, block + GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    // Releasing the medium frees the block that GetData handed over.
    ReleaseStgMedium(&medium);
    return bytes;
}

std::vector<unsigned char> Utf16Bytes(const std::wstring& text) {
    // The vector is zeroed first, so its last two bytes are the terminating zero; two bytes per
    // character matches the 2-byte wchar_t of Windows.
    std::vector<unsigned char> bytes((text.size() + 1) * 2, 0);
    std::memcpy(bytes.data(), text.c_str(), text.size() * 2);
    return bytes;
}

} // namespace

// The rows are joined by CR LF with no break after the last row, and é is stored as its UTF-16
// unit.
TEST(GridClipboard, CopyGivesTabsBetweenColumnsAndLineBreaksBetweenRowsExactly) {
    ClipGrid host;
    CGridCtrl& grid = host.Grid();
    grid.SetItemText(1, 1, L"a");
    grid.SetItemText(1, 2, L"b");
    grid.SetItemText(2, 1, L"c");
    grid.SetItemText(2, 2, L"d\u00e9");
    grid.SetFocusCell(1, 1);
    grid.SetSelectedRange(1, 1, 2, 2);
    host.Key('C', true);
    EXPECT_EQ(ClipboardBytes(), Utf16Bytes(L"a\tb\r\nc\td\u00e9"));
}

// Column 2, width 0, is hidden and gives no field; copying spans rows 1 to 3 and the two visible
// columns, so row 2, with nothing selected, becomes a line holding one tab and (3,1) an empty
// field.
TEST(GridClipboard, HiddenColumnsLeaveNoFieldAndUnselectedCellsAnEmptyOne) {
    ClipGrid host;
    CGridCtrl& grid = host.Grid();
    grid.SetColumnWidth(2, 0);
    grid.SetSelectedRange(1, 1, 1, 3);
    grid.SetItemState(3, 3, grid.GetItemState(3, 3) | GVIS_SELECTED);
    grid.OnEditCopy();
    EXPECT_EQ(ReadClipboardText(), L"r1c1\tr1c3\r\n\t\r\n\tr3c3");
}

TEST(GridClipboard, CopyWithoutSelectionLeavesTheClipboardAlone) {
    ClipGrid host;
    WriteClipboardText(L"before");
    host.Grid().OnEditCopy();
    EXPECT_EQ(ReadClipboardText(), L"before");
}

// Pasting starts at the focus cell (2,2); fields past the last column are dropped rather than
// wrapped, an empty line skips a row, and in the last case rows 2 to 5 take "1" to "4" and the
// rest is dropped.
TEST(GridClipboard, PastedTextLandsCellByCell) {
    struct Case {
        const char* what;
        std::wstring text;
        std::vector<std::pair<CCellID, std::wstring>> cells;
    };
    const Case cases[] = {
        {"comma separates like tab", L"x,y", {{{2, 2}, L"x"}, {{2, 3}, L"y"}, {{2, 4}, L"r2c4"}}},
        {"two lines with CR LF", L"a\tb\r\nc\td\r\n",
         {{{2, 2}, L"a"}, {{3, 3}, L"d"}, {{4, 2}, L"r4c2"}}},
        {"ragged rows", L"1\n2\t3\t4\n5",
         {{{2, 2}, L"1"}, {{2, 3}, L"r2c3"}, {{3, 4}, L"4"}, {{4, 2}, L"5"}}},
        {"more columns than the grid", L"p\tq\tr\ts\tt\tu",
         {{{2, 2}, L"p"}, {{2, 4}, L"r"}, {{3, 1}, L"r3c1"}}},
        {"empty lines keep their row", L"e\n\nf", {{{2, 2}, L"e"}, {{3, 2}, L"r3c2"}, {{4, 2}, L"f"}}},
        {"empty field empties its cell", L"g,,h", {{{2, 2}, L"g"}, {{2, 3}, L""}, {{2, 4}, L"h"}}},
        {"rows past the end are dropped", L"1\n2\n3\n4\n5\n6", {{{5, 2}, L"4"}}},
    };
    for (const Case& c : cases) {
        ClipGrid host;
        WriteClipboardText(c.text);
        host.Grid().SetFocusCell(2, 2);
        host.Key('V', true);
        for (const auto& [cell, text] : c.cells) {
            EXPECT_EQ(host.Grid().GetItemText(cell.row, cell.col), text) << c.what;
        }
    }
}

// The four texts are copied with the grid's own copy and pasted at row 3, so the line break,
// spaces and quotes must survive the whole trip and row 4 stays as it was.
TEST(GridClipboard, ACellHoldingLineBreaksOrCommasIsPastedIntoOneCell) {
    const std::wstring texts[] = {L"1, Main Street\r\nTown", L" padded ", L"say \"hi\"", L"plain"};
    ClipGrid host;
    CGridCtrl& grid = host.Grid();
    for (int col = 1; col <= 4; ++col) {
        grid.SetItemText(1, col, texts[col - 1]);
    }
    grid.SetFocusCell(1, 1);
    grid.SetSelectedRange(1, 1, 1, 4);
    grid.OnEditCopy();
    grid.SetFocusCell(3, 1);
    grid.SetSelectedRange(3, 1, 3, 1);
    grid.OnEditPaste();
    for (int col = 1; col <= 4; ++col) {
        EXPECT_EQ(grid.GetItemText(3, col), texts[col - 1]) << col;
    }
    EXPECT_EQ(grid.GetItemText(4, 1), L"r4c1");
}

// About four million characters are read whole, but only rows 1 to 5 and columns 1 to 2 take
// fields, and the selection becomes that clipped range.
TEST(GridClipboard, AHugePasteIsReadWholeAndClipped) {
    ClipGrid host;
    std::wstring huge;
    for (int line = 0; line < 20000; ++line) {
        huge += L"v" + std::to_wstring(line) + L"\t" + std::wstring(200, L'w') + L"\r\n";
    }
    WriteClipboardText(huge);
    host.Grid().SetFocusCell(1, 1);
    host.Grid().OnEditPaste();
    EXPECT_EQ(host.Grid().GetItemText(1, 1), L"v0");
    EXPECT_EQ(host.Grid().GetItemText(5, 1), L"v4");
    EXPECT_EQ(host.Grid().GetItemText(5, 2), std::wstring(200, L'w'));
    EXPECT_EQ(host.Grid().GetSelectedCellRange(), CCellRange(1, 1, 5, 2));
}

TEST(GridClipboard, TheOwnerCanRefuseEachPastedField) {
    ClipGrid host;
    // Answering -1 to the label-edit notification for column 3 refuses that one field; the paste
    // goes on to column 4.
    host.answer = [](UINT code, int, int col) { return code == LVN_BEGINLABELEDITW && col == 3 ? -1 : 0; };
    WriteClipboardText(L"k\tl\tm");
    host.Grid().SetFocusCell(1, 2);
    host.Key(VK_INSERT, false, true);
    EXPECT_EQ(host.Grid().GetItemText(1, 2), L"k");
    EXPECT_EQ(host.Grid().GetItemText(1, 3), L"r1c3");
    EXPECT_EQ(host.Grid().GetItemText(1, 4), L"m");
}

// Cut copies first and then empties, Delete empties without touching the clipboard, and once the
// grid is not editable a cut leaves the cell's text.
TEST(GridClipboard, CutCopiesThenEmptiesAndDeleteOnlyEmpties) {
    ClipGrid host;
    host.Grid().SetFocusCell(1, 1);
    host.Grid().SetSelectedRange(1, 1, 1, 2);
    host.Key('X', true);
    EXPECT_EQ(ReadClipboardText(), L"r1c1\tr1c2");
    EXPECT_EQ(host.Grid().GetItemText(1, 1), L"");
    EXPECT_EQ(host.Grid().GetItemText(1, 2), L"");
    host.Grid().SetSelectedRange(2, 1, 2, 1);
    host.Key(VK_DELETE);
    EXPECT_EQ(host.Grid().GetItemText(2, 1), L"");
    EXPECT_EQ(ReadClipboardText(), L"r1c1\tr1c2");
    host.Grid().SetEditable(false);
    host.Grid().SetSelectedRange(3, 1, 3, 1);
    host.Key('X', true);
    EXPECT_EQ(host.Grid().GetItemText(3, 1), L"r3c1");
}

// Typing 'n' opens the in-place editor holding "n", so the paste is added to the editor's text and
// does not spread into the cells.
TEST(GridClipboard, PasteIntoAnOpenEditorGoesToTheEditor) {
    ClipGrid host;
    host.Grid().SetFocusCell(2, 2);
    host.Char(L'n');
    WriteClipboardText(L"pasted");
    host.Grid().OnEditPaste();
    wchar_t text[64] = {};
    GetWindowTextW(GetDlgItem(host.GridWindow(), kInPlaceEditorId), text, 64);
    EXPECT_EQ(std::wstring(text), L"npasted");
    EXPECT_EQ(host.Grid().GetItemText(2, 3), L"r2c3");
}

TEST(GridClipboard, CopiedRowsOutliveTheGrid) {
    {
        ClipGrid host;
        host.Grid().SetSelectedRange(4, 1, 4, 2);
        host.Grid().OnEditCopy();
    }
    // OLE is set up just for this read, after the grid's scope has ended, so the rows come back
    // from the clipboard alone.
    OleInitialize(nullptr);
    EXPECT_EQ(ReadClipboardText(), L"r4c1\tr4c2");
    OleUninitialize();
}

// With drag and drop off, enter and over give no effect and a drop is refused; once on, Ctrl gives
// copy and the hovered cell is drop-highlighted, a move without keys gives move and the highlight
// follows, and the drop writes the text and clears it.
TEST(GridDropTarget, WithDragAndDropOffEveryDragIsRefused) {
    ClipGrid host;
    Microsoft::WRL::ComPtr<IDataObject> data;
    WriteClipboardText(L"dragged");
    OleGetClipboard(&data);
    EXPECT_EQ(host.Grid().OnDragEnter(data.Get(), 0, host.CellCentre(2, 2)),
              static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(host.Grid().OnDragOver(data.Get(), 0, host.CellCentre(2, 2)),
              static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_FALSE(host.Grid().OnDrop(data.Get(), DROPEFFECT_COPY, host.CellCentre(2, 2)));

    host.Grid().EnableDragAndDrop(true);
    EXPECT_EQ(host.Grid().OnDragEnter(data.Get(), MK_CONTROL, host.CellCentre(2, 2)),
              static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_TRUE(host.Grid().GetItemState(2, 2) & GVIS_DROPHILITED);
    EXPECT_EQ(host.Grid().OnDragOver(data.Get(), 0, host.CellCentre(3, 2)),
              static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_FALSE(host.Grid().GetItemState(2, 2) & GVIS_DROPHILITED);
    EXPECT_TRUE(host.Grid().OnDrop(data.Get(), DROPEFFECT_MOVE, host.CellCentre(3, 2)));
    EXPECT_EQ(host.Grid().GetItemText(3, 2), L"dragged");
    EXPECT_FALSE(host.Grid().GetItemState(3, 2) & GVIS_DROPHILITED);
}

TEST(GridDropTarget, EventsOverAnotherWindowDoNothingAndScrollingOffersCopyWithCtrl) {
    ClipGrid host;
    CGridDropTarget target;
    // Registration fails for no grid, for a grid with no window, and for a window already
    // registered.
    EXPECT_FALSE(target.Register(nullptr));
    CGridCtrl unwindowed;
    EXPECT_FALSE(target.Register(&unwindowed));
    // The grid holds the window's registration already; this target still serves the grid.
    EXPECT_FALSE(target.Register(&host.Grid()));
    // Scrolling over the host's window offers nothing; over the grid it offers move, or copy with
    // Ctrl.
    EXPECT_EQ(target.OnDragScroll(host.Window(), 0), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(target.OnDragScroll(host.GridWindow(), 0), static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(target.OnDragScroll(host.GridWindow(), MK_CONTROL),
              static_cast<DWORD>(DROPEFFECT_COPY));
    DWORD effect = DROPEFFECT_COPY;
    // The host's own area, outside the grid.
    RECT hostRect;
    GetWindowRect(host.Window(), &hostRect);
    // Two pixels in from the left and three up from the bottom of the host's window rectangle, a
    // point the grid does not cover.
    POINTL outside{hostRect.left + 2, hostRect.bottom - 3};
    Microsoft::WRL::ComPtr<IDataObject> data;
    OleGetClipboard(&data);
    // Drag and drop is turned on, so the refusals below come from the position alone.
    host.Grid().EnableDragAndDrop(true);
    target.DragEnter(data.Get(), 0, outside, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    effect = DROPEFFECT_COPY;
    target.Drop(data.Get(), 0, outside, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
}

// Another program reading the clipboard holds it open for a moment: the copy waits that moment
// out and lands, instead of being lost.
TEST(GridClipboard, CopyLandsWhenAnotherProgramHeldTheClipboardAMoment) {
    ClipGrid host;
    WriteClipboardText(L"before");
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A bound for a hang only: on a busy machine Wine's clipboard manager took over five seconds
    // to let go of the clipboard.
    constexpr DWORD kTurnMs = 60000;
    // The reader signals once it holds the clipboard and keeps it 60 ms, so the copy below starts
    // while the clipboard is held.
    std::thread reader([opened] {
        // Wine's clipboard manager opens the clipboard itself for a moment after every change, to
        // hand the text to X: the reader waits its turn.
        const ULONGLONG deadline = GetTickCount64() + kTurnMs;
        while (!OpenClipboard(nullptr)) {
            // A failure here returns from the thread before SetEvent, so the main thread's wait
            // ends only at its own timeout.
            ASSERT_LT(GetTickCount64(), deadline);
            Sleep(10);
        }
        SetEvent(opened);
        Sleep(60);
        CloseClipboard();
    });
    // Waiting until the reader holds the clipboard makes sure the copy meets a held clipboard.
    WaitForSingleObject(opened, kTurnMs);
    host.Grid().SetSelectedRange(1, 1, 1, 1);
    host.Grid().OnEditCopy();
    // Joining first means the reader has closed the clipboard before it is read back.
    reader.join();
    CloseHandle(opened);
    EXPECT_EQ(ReadClipboardText(), L"r1c1");
}
