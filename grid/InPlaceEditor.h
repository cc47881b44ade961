// What the three in-place editors of a grid cell share (text box, option list, date and time
// picker): each knows the row and column it edits, remembers the key that ends the edit, tells its
// owner (the grid) the result in one end-of-edit notification (GridDispInfo.h), closes its window
// and then deletes itself.
//
// An editor is made by its class's static Open, which returns null and sends nothing when the
// window cannot be created. The object deletes itself when its window is gone.
//
// The grid cancels an open editor instead when the cell it edits is replaced, removed or moved
// (a refill, rows inserted or deleted above it, a sort): the editor then closes without a word
// and writes nothing anywhere, since its row may hold another record by now.
#pragma once

#include "GridDispInfo.h"

#include "ui/Wnd.h"

#include <string>

class CInPlaceEditor : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    // Ends the edit: the owner gets the end-of-edit notification once, then the window closes.
    virtual void EndEdit() = 0;
    // Closes the editor without ending the edit: no notification, nothing written back. The
    // object is gone afterwards.
    void CancelEdit();

    int GetRow() const { return row_; }
    int GetColumn() const { return col_; }
    UINT GetLastKey() const { return lastKey_; }


protected:
    CInPlaceEditor(HWND owner, int row, int col, UINT firstChar);

    // Remembers the key and gives the focus to the owner; losing the focus ends the edit (or the
    // edit ends at once when the editor did not have the focus).
    void EndWithKey(UINT key);
    // Tab, Return and Escape released end the edit; true when the key was one of them.
    bool EndOnKeyUp(UINT key);
    // Sends the record for text when the owner's window exists; false when it was sent before
    // or the edit was cancelled.
    bool NotifyEndOfEdit(const std::wstring& text);
    // True once the edit has ended or was cancelled.
    bool HasEnded() const { return ended_; }
    // The edit is cancelled: the editor lets go of whatever it would have written into.
    virtual void ForgetCell() {}
    static bool IsNavigationKey(UINT key) { return key >= VK_PRIOR && key <= VK_DOWN; }
    static bool IsCtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

    HWND owner_;
    int row_;
    int col_;
    UINT firstChar_;
    UINT lastKey_ = 0;
    bool exitOnArrows_ = false;

    void PostNcDestroy() override { delete this; }

private:
    // The navigation keys end the edit when it began by typing, or while Ctrl is held.
    LRESULT OnKeyDown(WPARAM, LPARAM);
    LRESULT OnGetDlgCode(WPARAM, LPARAM);

    bool ended_ = false;
};
