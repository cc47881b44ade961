// The record menu of the editor pages: the commands a user gives on single records of the shown
// grid, offered at a right click over it. Which items are offered follows from the selection,
// from whether an operation runs and from what the editors' clipboard holds (RecordMenuStates, a
// pure rule); ShowRecordMenu builds the menu with the texts of the selected language, tracks it
// and hands the chosen command to the page as WM_COMMAND.
//
//   Add
//   Delete      > Delete one row, Delete selection
//   Edit
//   Copy
//   Paste
//   Move        > Move up, Move down
#pragma once

#include "PelvarostClient.h"

#include <windows.h>

// The commands, as the page's handlers take them.
constexpr UINT ID_RECORD_ADD = 32819;
constexpr UINT ID_RECORD_EDIT = 32822;
constexpr UINT ID_RECORD_COPY = 32825;
constexpr UINT ID_RECORD_MOVE_UP = 32839;
constexpr UINT ID_RECORD_MOVE_DOWN = 32840;
constexpr UINT ID_RECORD_DELETE_SELECTION = 32847;
constexpr UINT ID_RECORD_DELETE_ROW = 32848;
constexpr UINT ID_RECORD_PASTE = 32851;

// What the rule looks at.
struct RecordMenuInput {
    // No operation runs (CTavikApp::IsUiEnabled).
    bool uiEnabled = true;
    // The page's own worker runs: its lists may be changing, so not even Copy may read them.
    bool pageWorkerRunning = false;
    // The selected range's top row and the number of rows it spans (0 or less: nothing).
    int topRow = -1;
    int rowSpan = 0;
    int rowCount = 0;
    int fixedRows = 1;
    // The page's data kind, and the kind and number of records in the editors' clipboard.
    int pageKind = 0;
    int clipboardKind = -1;
    int clipboardCount = 0;
};

struct RecordMenuStates_s {
    bool add = true;
    bool deleteRow = true;
    bool deleteSelection = true;
    bool edit = true;
    bool copy = true;
    bool paste = true;
    bool moveUp = true;
    bool moveDown = true;

    bool operator==(const RecordMenuStates_s&) const = default;
};

// How much of a selection is data: a range that takes in the title row counts one row less.
enum class SelectionSize { kNone, kOne, kMany };
SelectionSize SelectedDataRows(int topRow, int rowSpan);

RecordMenuStates_s RecordMenuStates(const RecordMenuInput& input);

// Tracks the menu at the screen point (x, y) for the owner page; the chosen item comes to the
// owner as WM_COMMAND.
void ShowRecordMenu(const RecordMenuStates_s& states, CPelvarostClient& texts, int x, int y,
                    HWND owner);
