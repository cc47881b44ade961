// The option list laid over a combo cell while it is edited: a combo box that drops down at once,
// with the cell's text selected among the options (or, when it is none of them, in the edit field).
// Tab, Return and Escape end the edit (Escape first puts the first text back). In the drop-down
// list style the list ends when the focus leaves it; with an edit field, when the focus leaves the
// edit field for a window outside the list.
#pragma once

#include "InPlaceEditor.h"

#include <vector>

class CInPlaceList;

// The edit field of an option list: passes Tab, Return and Escape (and, with Ctrl, the
// navigation keys) on to the list.
class CComboEdit : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    explicit CComboEdit(CInPlaceList& list) : list_(list) {}

    bool PreTranslateMessage(MSG& msg) override;

private:
    LRESULT OnKeyDown(WPARAM, LPARAM);
    LRESULT OnKeyUp(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);

    CInPlaceList& list_;
};

class CInPlaceList : public CInPlaceEditor {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kEditFieldId = 1001;

    static CInPlaceList* Open(HWND grid, const RECT& cellRect, DWORD style, UINT id, int row,
                              int col, COLORREF textColour, COLORREF backColour,
                              const std::vector<std::wstring>& options,
                              const std::wstring& initialText, UINT firstChar);
    ~CInPlaceList() override;

    void EndEdit() override;
    // The edit field; null in the drop-down list style.
    CWnd* GetEditField() const { return edit_.GetSafeHwnd() ? const_cast<CComboEdit*>(&edit_) : nullptr; }
    // Widest option + scroll bar + one "0", at most 200 pixels.
    int GetCorrectDropWidth() const;
    // Forwarded keys of the edit field.
    void ForwardKeyDown(UINT key) { SendMessageW(GetSafeHwnd(), WM_KEYDOWN, key, 0); }
    void ForwardKeyUp(UINT key) { SendMessageW(GetSafeHwnd(), WM_KEYUP, key, 0); }


private:
    CInPlaceList(HWND grid, int row, int col, const std::wstring& initialText, UINT firstChar,
                 COLORREF textColour, COLORREF backColour);
    void Fill(const std::vector<std::wstring>& options, int cellHeight);
    void TakeFirstChar(HWND edit);
    bool HasFocusInside() const;

    LRESULT OnKeyUp(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);

    std::wstring initialText_;
    COLORREF textColour_;
    COLORREF backColour_;
    bool dropDownList_ = false;
    CComboEdit edit_;
    friend class CComboEdit;
};
