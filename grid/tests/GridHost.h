// A top-level window holding one grid for tests: it logs every notification the grid sends and
// answers them from a rule the test sets (a veto is a negative answer), and drives the grid with
// keys and mouse messages as a user would.
#pragma once

#include "GridCtrl.h"

#include <functional>
#include <vector>

struct GridEvent {
    UINT code;
    int row;
    int col;
    bool operator==(const GridEvent&) const = default;
};

class CGridHost {
public:
    static constexpr UINT kGridId = 100;

    CGridHost(int rows, int cols, int fixedRows = 1, int fixedCols = 1, SIZE size = {480, 320});
    ~CGridHost();
    CGridHost(const CGridHost&) = delete;
    CGridHost& operator=(const CGridHost&) = delete;

    CGridCtrl& Grid() { return *grid_; }
    HWND Window() const { return window_; }
    HWND GridWindow() const { return grid_->GetSafeHwnd(); }

    // Fills every data cell with "r<row>c<col>" and every header with its index.
    void FillCells();

    // What the host answers to a notification (default 0).
    std::function<LRESULT(UINT code, int row, int col)> answer;
    std::vector<GridEvent> events;
    std::vector<GridEvent> EventsOf(UINT code) const;
    int commands = 0; // WM_COMMAND messages from the grid

    // Makes the host the active window with the focus on the grid; false when it did not get it.
    bool TakeFocus();
    // Runs the messages waiting in the queue. The input helpers below do not: a test decides when
    // the queue runs, as a change of focus waiting there ends an edit.
    static void Pump();
    // A key press as the grid sees it, with Ctrl and Shift held as given.
    void Key(UINT key, bool ctrl = false, bool shift = false);
    void Char(wchar_t ch);
    void LeftDown(POINT point, bool ctrl = false, bool shift = false);
    void MouseMove(POINT point, bool leftDown = true);
    void LeftUp(POINT point);
    void Click(POINT point, bool ctrl = false, bool shift = false);
    void DoubleClick(POINT point);
    void RightClick(POINT point);
    // The centre of a cell as shown now.
    POINT CellCentre(int row, int col);

private:
    static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void SetModifiers(bool ctrl, bool shift);
    // Where typing goes: the open in-place editor (its edit field, when it has one), else the
    // grid.
    HWND KeyTarget() const;

    HWND window_ = nullptr;
    std::unique_ptr<CGridCtrl> grid_;
};

// The text a grid test reads from and writes to the clipboard.
std::wstring ReadClipboardText();
void WriteClipboardText(const std::wstring& text);
