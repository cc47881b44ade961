/*
 * Builds and runs the option list editor. Open creates a combo box child of the grid over the
 * cell, stretched downward to make room for its list, then subclasses it, fills it and gives the
 * focus to the combo itself (drop-down list style) or to its edit field, which CComboEdit
 * subclasses. The edit field sends Tab, Return, Escape, Ctrl+navigation keys and its focus loss
 * back to the list. EndEdit reads the combo's text, notifies the owner once through
 * NotifyEndOfEdit and posts WM_CLOSE; the object deletes itself when its window is destroyed.
 */
#include "InPlaceList.h"

#include "WindowUtil.h"


#include "ui/Gdi.h"
#include "ui/UiHandles.h"

#include <algorithm>
#include <memory>

namespace {

// The dropped list gets room for this many extra rows of the cell's height.
constexpr int kDropDownLines = 4;
// Upper bound in pixels for the width of the dropped list, applied in GetCorrectDropWidth.
constexpr int kMaxDropWidth = 200;

} // namespace

CInPlaceList::CInPlaceList(HWND grid, int row, int col, const std::wstring& initialText,
                           UINT firstChar, COLORREF textColour, COLORREF backColour)
    : CInPlaceEditor(grid, row, col, firstChar), initialText_(initialText),
      textColour_(textColour), backColour_(backColour), edit_(*this) {}

CInPlaceList::~CInPlaceList() = default;

CInPlaceList* CInPlaceList::Open(HWND grid, const RECT& cellRect, DWORD style, UINT id, int row,
                                 int col, COLORREF textColour, COLORREF backColour,
                                 const std::vector<std::wstring>& options,
                                 const std::wstring& initialText, UINT firstChar) {
    // The unique_ptr owns the object until setup succeeds, so each early return deletes it without
    // sending any notification.
    std::unique_ptr<CInPlaceList> list(
        new CInPlaceList(grid, row, col, initialText, firstChar, textColour, backColour));
    const int cellHeight = cellRect.bottom - cellRect.top;
    RECT dropRect = cellRect;
    // A combo box's creation height includes its dropped list, so the rectangle reaches
    // kDropDownLines cell heights plus a horizontal scroll bar below the cell; for example, a
    // 20-pixel cell adds 80 pixels plus the scroll bar height.
    dropRect.bottom = cellRect.bottom + kDropDownLines * cellHeight + GetSystemMetrics(SM_CYHSCROLL);
    HWND window = CreateWindowExW(
        0, L"COMBOBOX", L"", style | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL,
        dropRect.left, dropRect.top, dropRect.right - dropRect.left, dropRect.bottom - dropRect.top,
        grid, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr),
        nullptr);
    if (!window) {
        return nullptr;
    }
    if (!list->SubclassWindow(window)) {
        ::DestroyWindow(window);
        return nullptr;
    }
    // The low two style bits select the combo kind, so other CBS_ flags in style do not affect
    // this test.
    list->dropDownList_ = (style & 0x3) == CBS_DROPDOWNLIST;
    list->Fill(options, cellHeight);
    // A drop-down list has no edit field, so the combo itself takes the focus and the first key is
    // not replayed.
    if (list->dropDownList_) {
        SetFocus(window);
        return list.release();
    }
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // The edit field is given kEditFieldId, which CComboEdit::OnKeyDown checks before it forwards
    // Ctrl+navigation keys. It is subclassed so that Tab, Return, Escape and focus loss reach the
    // list.
    if (GetComboBoxInfo(window, &info) && info.hwndItem) {
        SetWindowLongPtrW(info.hwndItem, GWLP_ID, kEditFieldId);
        list->edit_.SubclassWindow(info.hwndItem);
        SetFocus(info.hwndItem);
        // The key that opened the editor is replayed only after the field has the focus.
        list->TakeFirstChar(info.hwndItem);
    } else {
        // No edit field was found, so the combo takes the focus instead.
        SetFocus(window);
    }
    return list.release();
}

void CInPlaceList::Fill(const std::vector<std::wstring>& options, int cellHeight) {
    HWND window = GetSafeHwnd();
    for (const std::wstring& option : options) {
        SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(option.c_str()));
    }
    // The grid's font is set before CB_SETDROPPEDWIDTH because GetCorrectDropWidth measures the
    // options with the combo's current font.
    SendMessageW(window, WM_SETFONT, SendMessageW(owner_, WM_GETFONT, 0, 0), 0);
    // Index -1 addresses the selection field, whose height is set to the cell height.
    SendMessageW(window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), cellHeight);
    SendMessageW(window, CB_SETDROPPEDWIDTH, GetCorrectDropWidth(), 0);
    SendMessageW(window, CB_SETHORIZONTALEXTENT, 0, 0);
    // Start index -1 searches the whole list, and the exact match ignores case. When nothing
    // matches, the text is written into the field instead.
    const LRESULT found =
        SendMessageW(window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(initialText_.c_str()));
    if (found != CB_ERR) {
        SendMessageW(window, CB_SETCURSEL, found, 0);
    } else {
        SetWindowTextW(window, initialText_.c_str());
    }
    SendMessageW(window, CB_SHOWDROPDOWN, TRUE, 0);
}

// Example: a widest option of 150 pixels, a 17-pixel scroll bar and a 7-pixel "0" give 174; a
// widest option of 190 would give 214, which is cut to 200.
int CInPlaceList::GetCorrectDropWidth() const {
    HWND window = GetSafeHwnd();
    CClientDC dc(window);
    CSelectObject font(dc.GetSafeHdc(),
                       reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    int widest = 0;
    const LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(window, CB_GETLBTEXTLEN, i, 0);
        // The buffer is one longer than the reported length to hold the terminating null; a
        // negative (CB_ERR) length becomes an empty buffer.
        std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        SendMessageW(window, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        SIZE size{};
        GetTextExtentPoint32W(dc.GetSafeHdc(), text.c_str(), static_cast<int>(length), &size);
        widest = std::max<int>(widest, size.cx);
    }
    SIZE zero{};
    GetTextExtentPoint32W(dc.GetSafeHdc(), L"0", 1, &zero);
    return std::min(widest + GetSystemMetrics(SM_CXVSCROLL) + static_cast<int>(zero.cx), kMaxDropWidth);
}

// Click or Return puts the caret after the text. Backspace does the same and then sends a
// backspace to the combo. Any other key selects the whole text and, unless it is a navigation key,
// is typed over the selection.
void CInPlaceList::TakeFirstChar(HWND edit) {
    switch (firstChar_) {
    case VK_LBUTTON:
    case VK_RETURN:
        SendMessageW(edit, EM_SETSEL, GetWindowTextLengthW(edit), -1);
        return;
    case VK_BACK:
        SendMessageW(edit, EM_SETSEL, GetWindowTextLengthW(edit), -1);
        SendMessageW(GetSafeHwnd(), WM_CHAR, VK_BACK, 0);
        return;
    default:
        SendMessageW(edit, EM_SETSEL, 0, -1);
        if (!IsNavigationKey(firstChar_)) {
            SendMessageW(GetSafeHwnd(), WM_CHAR, firstChar_, 0);
        }
        return;
    }
}

// clang-format off
BEGIN_MESSAGE_MAP(CInPlaceList, CInPlaceEditor)
    on::Message(WM_KEYUP, &CInPlaceList::OnKeyUp),
    on::Message(WM_KILLFOCUS, &CInPlaceList::OnKillFocus),
END_MESSAGE_MAP()
// clang-format on

LRESULT CInPlaceList::OnKeyUp(WPARAM wParam, LPARAM lParam) {
    const UINT key = static_cast<UINT>(wParam);
    // Escape restores the original text before EndOnKeyUp ends the edit, so the owner receives the
    // text the cell had.
    if (key == VK_ESCAPE) {
        SetWindowTextW(GetSafeHwnd(), initialText_.c_str());
    }
    return EndOnKeyUp(key) ? 0 : Default(WM_KEYUP, wParam, lParam);
}

// True when the focus is on the combo or any of its child windows, so moving the focus between the
// field and the list does not end the edit.
bool CInPlaceList::HasFocusInside() const {
    HWND focus = GetFocus();
    return focus && (focus == GetSafeHwnd() || IsChild(GetSafeHwnd(), focus));
}

LRESULT CInPlaceList::OnKillFocus(WPARAM wParam, LPARAM lParam) {
    // Default handling runs first, then the new focus is checked. Only the drop-down list style
    // ends here; with an edit field, CComboEdit::OnKillFocus decides.
    const LRESULT result = Default(WM_KILLFOCUS, wParam, lParam);
    if (dropDownList_ && !HasFocusInside()) {
        EndEdit();
    }
    return result;
}

void CInPlaceList::EndEdit() {
    HWND window = GetSafeHwnd();
    // The text is read only while the window still exists; otherwise an empty text is sent.
    const std::wstring text = window && IsWindow(window) ? GetWindowTextString(window) : std::wstring();
    // WM_CLOSE is posted only after the first successful notification. Later calls, such as one
    // from focus loss after Return, find NotifyEndOfEdit false and do nothing. Posting lets the
    // current message finish before the window is destroyed.
    if (NotifyEndOfEdit(text) && window && IsWindow(window)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

// --- the edit field -----------------------------------------------------------------------------

// clang-format off
BEGIN_MESSAGE_MAP(CComboEdit, CWnd)
    on::Message(WM_KEYDOWN, &CComboEdit::OnKeyDown),
    on::Message(WM_KEYUP, &CComboEdit::OnKeyUp),
    on::Message(WM_KILLFOCUS, &CComboEdit::OnKillFocus),
END_MESSAGE_MAP()
// clang-format on

bool CComboEdit::PreTranslateMessage(MSG& msg) {
    // Only messages addressed to the edit field itself are handled here.
    if (msg.hwnd != GetSafeHwnd()) {
        return false;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
        // Past the dialog manager, which would take Tab, Return and Escape for itself.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        return true;
    }
    return msg.message == WM_SYSCHAR;
}

LRESULT CComboEdit::OnKeyDown(WPARAM wParam, LPARAM lParam) {
    const UINT key = static_cast<UINT>(wParam);
    // Ctrl with Page Up, Page Down, End, Home or an arrow key goes to the list, whose key-down
    // handling may end the edit, but only while the field still carries kEditFieldId.
    if (key >= VK_PRIOR && key <= VK_DOWN && GetKeyState(VK_CONTROL) < 0 &&
        GetDlgCtrlID(GetSafeHwnd()) == static_cast<int>(CInPlaceList::kEditFieldId)) {
        list_.ForwardKeyDown(key);
        return 0;
    }
    return Default(WM_KEYDOWN, wParam, lParam);
}

LRESULT CComboEdit::OnKeyUp(WPARAM wParam, LPARAM lParam) {
    const UINT key = static_cast<UINT>(wParam);
    // These keys are handled by the list, and returning 0 keeps them from the edit control.
    if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) {
        list_.ForwardKeyUp(key);
        return 0;
    }
    return Default(WM_KEYUP, wParam, lParam);
}

LRESULT CComboEdit::OnKillFocus(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_KILLFOCUS, wParam, lParam);
    // If the focus moves into the combo's own list or button, the edit stays open; a move to any
    // other window ends it.
    if (!list_.HasFocusInside()) {
        list_.EndEdit();
    }
    return result;
}
