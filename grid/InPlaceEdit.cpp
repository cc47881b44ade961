/*
 * An in-place text box that edits one cell's text. Open creates a subclassed edit control holding
 * the cell's text, gives it the grid's font and the focus, and applies the first keystroke through
 * TakeFirstChar. Typing grows the box to fit its text. Tab, Return and Escape hand off to the
 * shared end-with-key path, and losing the focus calls EndEdit. EndEdit sends the end-of-edit
 * notification with the current text under a file-wide guard, then closes the window with
 * WM_CLOSE.
 */
#include "InPlaceEdit.h"

#include "WindowUtil.h"


#include "ui/Gdi.h"
#include "ui/UiHandles.h"

#include <algorithm>
#include <memory>

namespace {

// One end of edit at a time across all text editors: the notification may move the focus, and
// the loss of focus must not end the same edit again.
bool endingEdit = false;

} // namespace

CInPlaceEdit::CInPlaceEdit(HWND grid, int row, int col, const std::wstring& initialText,
                           UINT firstChar)
    : CInPlaceEditor(grid, row, col, firstChar), initialText_(initialText) {}

CInPlaceEdit* CInPlaceEdit::Open(HWND grid, const RECT& rect, DWORD style, UINT id, int row,
                                 int col, const std::wstring& initialText, UINT firstChar) {
    std::unique_ptr<CInPlaceEdit> editor(new CInPlaceEdit(grid, row, col, initialText, firstChar));
    HWND window = CreateWindowExW(0, L"EDIT", initialText.c_str(),
                                  style | WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                  rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, grid,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) {
        return nullptr;
    }
    if (!editor->SubclassWindow(window)) {
        ::DestroyWindow(window);
        return nullptr;
    }
    // arrow keys end the edit only when it began from the keyboard; after a click they move the
    // caret, unless Ctrl is held.
    editor->exitOnArrows_ = firstChar != VK_LBUTTON;
    SendMessageW(window, WM_SETFONT, SendMessageW(grid, WM_GETFONT, 0, 0), 0);
    SetFocus(window);
    editor->TakeFirstChar();
    return editor.release();
}

void CInPlaceEdit::TakeFirstChar() {
    HWND window = GetSafeHwnd();
    // Click and Return put the caret after the text. Backspace does the same and then deletes the
    // last character. Tab and Space select all the text without typing. Any other key selects all
    // so that the typed character replaces the text, and navigation keys type nothing.
    switch (firstChar_) {
    case VK_LBUTTON:
    case VK_RETURN:
        SendMessageW(window, EM_SETSEL, GetWindowTextLengthW(window), -1);
        return;
    case VK_BACK:
        SendMessageW(window, EM_SETSEL, GetWindowTextLengthW(window), -1);
        SendMessageW(window, WM_CHAR, VK_BACK, 0);
        return;
    case VK_TAB:
    case VK_SPACE:
        SendMessageW(window, EM_SETSEL, 0, -1);
        return;
    default:
        SendMessageW(window, EM_SETSEL, 0, -1);
        if (!IsNavigationKey(firstChar_)) {
            SendMessageW(window, WM_CHAR, firstChar_, 0);
        }
        return;
    }
}

// clang-format off
BEGIN_MESSAGE_MAP(CInPlaceEdit, CInPlaceEditor)
    on::Message(WM_CHAR, &CInPlaceEdit::OnChar),
    on::Message(WM_KILLFOCUS, &CInPlaceEdit::OnKillFocus),
END_MESSAGE_MAP()
// clang-format on

bool CInPlaceEdit::PreTranslateMessage(MSG& msg) {
    // True only for WM_SYSCHAR addressed to this box; every other message gets false.
    return msg.hwnd == GetSafeHwnd() && msg.message == WM_SYSCHAR;
}

LRESULT CInPlaceEdit::OnChar(WPARAM wParam, LPARAM lParam) {
    const UINT key = static_cast<UINT>(wParam);
    // Tab and Return are not given to the control, so no character is inserted.
    if (key == VK_TAB || key == VK_RETURN) {
        EndWithKey(key);
        return 0;
    }
    if (key == VK_ESCAPE) {
        // The first text is put back before ending, so the notification carries it unchanged.
        SetWindowTextW(GetSafeHwnd(), initialText_.c_str());
        EndWithKey(key);
        return 0;
    }
    const LRESULT result = Default(WM_CHAR, wParam, lParam);
    GrowToText();
    return result;
}

void CInPlaceEdit::GrowToText() {
    HWND window = GetSafeHwnd();
    // Two spaces of slack are measured with the box's own font, so the box widens slightly before
    // the text reaches its edge.
    const std::wstring text = GetWindowTextString(window) + L"  ";
    CClientDC dc(window);
    CSelectObject font(dc.GetSafeHdc(),
                       reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &size);
    RECT rect;
    GetWindowRect(window, &rect);
    // Window coordinates become the owner's client coordinates, which SetWindowPos expects for a
    // child window.
    MapWindowPoints(nullptr, owner_, reinterpret_cast<POINT*>(&rect), 2);
    if (size.cx <= rect.right - rect.left) {
        return;
    }
    RECT parentClient;
    GetClientRect(owner_, &parentClient);
    // The box only widens and stops at the owner's client edge. For example, left 100, text width
    // 150 and client right 200 give a width of 100.
    const LONG right = std::min(rect.left + size.cx, parentClient.right);
    SetWindowPos(window, nullptr, rect.left, rect.top, right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CInPlaceEdit::OnKillFocus(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_KILLFOCUS, wParam, lParam);
    EndEdit();
    return result;
}

void CInPlaceEdit::EndEdit() {
    // The notification can move the focus and trigger this call again, through OnKillFocus, before
    // the flag is reset; the guard makes that nested call return.
    if (endingEdit) {
        return;
    }
    endingEdit = true;
    HWND window = GetSafeHwnd();
    const bool sent = NotifyEndOfEdit(GetWindowTextString(window));
    endingEdit = false;
    // The window may be gone already: the owner can close editors while it handles the record.
    if (sent && window && IsWindow(window)) {
        SendMessageW(window, WM_CLOSE, 0, 0);
    }
}
