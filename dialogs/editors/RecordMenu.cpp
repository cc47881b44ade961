/*
 * Implements the rule behind the record menu and builds the menu from it. RecordMenuStates starts
 * with every item on. It turns items off by operation state, then by how many data rows
 * SelectedDataRows finds in the selection, and finally sets Paste from the clipboard.
 * ShowRecordMenu turns these states into a popup menu with Delete and Move sub-menus and tracks
 * it.
 */
#include "RecordMenu.h"

#include "WindowTextIds.h"
#include "ui/UiHandles.h"

#include <algorithm>

namespace {

UINT ItemFlags(bool enabled) {
    // A disabled item is also greyed, so it looks inactive as well as not firing.
    return MF_STRING | (enabled ? MF_ENABLED : MF_DISABLED | MF_GRAYED);
}

void AddItem(HMENU menu, UINT command, bool enabled, const std::wstring& text) {
    AppendMenuW(menu, ItemFlags(enabled), command, text.c_str());
}

void AddSubMenu(HMENU menu, HMENU sub, const std::wstring& text) {
    AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), text.c_str());
}

} // namespace

SelectionSize SelectedDataRows(int topRow, int rowSpan) {
    if (rowSpan <= 0) {
        return SelectionSize::kNone;
    }
    // The title row is not a record.
    const int dataRows = topRow == 0 ? rowSpan - 1 : rowSpan;
    if (topRow < 0 || dataRows <= 0) {
        return SelectionSize::kNone;
    }
    return dataRows == 1 ? SelectionSize::kOne : SelectionSize::kMany;
}

RecordMenuStates_s RecordMenuStates(const RecordMenuInput& input) {
    RecordMenuStates_s states;
    if (!input.uiEnabled || input.pageWorkerRunning) {
        // Add stays on only when the page's own worker is idle, that is, when another operation
        // holds the program; the early return also leaves Paste off.
        states = {false, false, false, false, !input.pageWorkerRunning, false, false, false};
        return states;
    }
    switch (SelectedDataRows(input.topRow, input.rowSpan)) {
    case SelectionSize::kNone:
        states.copy = states.deleteRow = states.deleteSelection = states.edit = false;
        states.moveUp = states.moveDown = false;
        break;
    case SelectionSize::kOne: {
        states.deleteSelection = false;
        // The row is clamped to the first data row. For example, with fixedRows 1 and rowCount 5,
        // row 1 allows Move down only and row 4 allows Move up only.
        const int row = std::max(input.topRow, input.fixedRows);
        states.moveUp = row > input.fixedRows;
        states.moveDown = row < input.rowCount - 1;
        break;
    }
    case SelectionSize::kMany:
        // With several rows selected, Delete selection and Copy stay on.
        states.deleteRow = states.edit = false;
        states.moveUp = states.moveDown = false;
        break;
    }
    // Paste does not depend on the selection; it needs only a clipboard of the same kind holding
    // at least one record.
    states.paste = input.clipboardKind == input.pageKind && input.clipboardCount >= 1;
    return states;
}

void ShowRecordMenu(const RecordMenuStates_s& states, CPelvarostClient& texts, int x, int y,
                    HWND owner) {
    CMenu menu(CreatePopupMenu());
    HMENU deleteMenu = CreatePopupMenu();
    HMENU moveMenu = CreatePopupMenu();
    // If any of the three creations failed, nothing is shown. The sub-menus are destroyed here
    // because no menu owns them yet.
    if (!menu || !deleteMenu || !moveMenu) {
        DestroyMenu(deleteMenu);
        DestroyMenu(moveMenu);
        return;
    }
    // The sub-menus belong to the menu once appended and go with it.
    AddItem(menu.get(), ID_RECORD_ADD, states.add, texts.GetText(kStrMenuAdd));
    AddItem(deleteMenu, ID_RECORD_DELETE_ROW, states.deleteRow, texts.GetText(kStrMenuDeleteRow));
    AddItem(deleteMenu, ID_RECORD_DELETE_SELECTION, states.deleteSelection,
            texts.GetText(kStrMenuDeleteSelection));
    AddSubMenu(menu.get(), deleteMenu, texts.GetText(kStrMenuDelete));
    AddItem(menu.get(), ID_RECORD_EDIT, states.edit, texts.GetText(kStrMenuEdit));
    AddItem(menu.get(), ID_RECORD_COPY, states.copy, texts.GetText(kStrMenuCopy));
    AddItem(menu.get(), ID_RECORD_PASTE, states.paste, texts.GetText(kStrMenuPaste));
    AddItem(moveMenu, ID_RECORD_MOVE_UP, states.moveUp, texts.GetText(kStrMenuMoveUp));
    AddItem(moveMenu, ID_RECORD_MOVE_DOWN, states.moveDown, texts.GetText(kStrMenuMoveDown));
    AddSubMenu(menu.get(), moveMenu, texts.GetText(kStrMenuMove));
    // Without TPM_RETURNCMD, the chosen item reaches the owner as WM_COMMAND, where the page's
    // ID_RECORD_* handlers take it. TPM_RIGHTBUTTON lets the right button choose items too.
    TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
}
