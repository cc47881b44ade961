// The text box laid over a cell while its text is edited. It starts with the cell's text; a typed
// first character replaces it, Backspace deletes its last character, a click leaves the caret at
// its end. Tab and Return end the edit, Escape puts the first text back and ends it; arrow and
// paging keys end it when the edit began by typing, or whenever Ctrl is held. The box grows to the
// right while typing, never past the grid's client area.
#pragma once

#include "InPlaceEditor.h"

class CInPlaceEdit : public CInPlaceEditor {
    DECLARE_MESSAGE_MAP()
public:
    // The open editor, or null (nothing is sent) when its window cannot be made. style: ES_LEFT,
    // ES_CENTER, ES_RIGHT, ES_NUMBER...
    static CInPlaceEdit* Open(HWND grid, const RECT& rect, DWORD style, UINT id, int row, int col,
                              const std::wstring& initialText, UINT firstChar);

    void EndEdit() override;

    bool PreTranslateMessage(MSG& msg) override;

private:
    CInPlaceEdit(HWND grid, int row, int col, const std::wstring& initialText, UINT firstChar);
    void TakeFirstChar();
    void GrowToText();

    LRESULT OnChar(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);

    std::wstring initialText_;
};
