/*
 * Implements the common-control wrappers. Each Create first calls LoadCommonControls, which
 * registers the control classes once per process, and only then creates the window through
 * CreateEx, so a registration failure gives false without a window. The other methods pack their
 * typed arguments into WPARAM and LPARAM, or into a stack record pointing at the caller's string.
 * They send the message to the control's handle and convert the LRESULT back. Texts read back go
 * through buffers sized per control and are returned as std::wstring.
 */
#include "CommonControls.h"

#include <iterator>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CProgressCtrl, CWnd)
IMPLEMENT_RUNTIME_CLASS(CStatusBarCtrl, CWnd)
IMPLEMENT_RUNTIME_CLASS(CToolTipCtrl, CWnd)
IMPLEMENT_RUNTIME_CLASS(CTabCtrl, CWnd)
IMPLEMENT_RUNTIME_CLASS(CHeaderCtrl, CWnd)
IMPLEMENT_RUNTIME_CLASS(CTreeCtrl, CWnd)
IMPLEMENT_RUNTIME_CLASS(CDateTimeCtrl, CWnd)

namespace {

// An empty rectangle, for the status bar and the tool tip, whose positions are not given by the
// caller.
constexpr RECT kNoRect{0, 0, 0, 0};
// Longer tree item texts are cut; the tree view draws no more than this anyway.
constexpr int kMaxTreeItemText = 1024;
// Longer tab texts are cut.
constexpr int kMaxTabText = 63;

// The tool-info record of a window tool of the tip, in the first layout.
TTTOOLINFOW ToolInfo(HWND tipWindow, HWND tool, const wchar_t* text) {
    TTTOOLINFOW info{};
    // cbSize set to the first layout's size. Fields past that size are neither read nor filled,
    // and stay zero.
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    // TTF_IDISHWND makes uId a window handle, so a tool is identified by its HWND. AddTool and
    // UpdateTipText therefore find the same tool from the same window.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // The tip's owner is the window holding the tools, so this works only after Create gave the
    // tip an owner. Without one, GetWindow returns null.
    info.hwnd = GetWindow(tipWindow, GW_OWNER);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    // The cast is needed only because the record's text field is non-const.
    info.lpszText = const_cast<wchar_t*>(text);
    return info;
}

} // namespace

bool LoadCommonControls() {
    // A function-local static is initialised once, even with several threads. InitCommonControlsEx
    // therefore runs at most once, and its result, a failure included, is returned to every later
    // call without a retry.
    static const bool loaded = [] {
        // One call registers every class these wrappers create.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_DATE_CLASSES |
                                                            ICC_TAB_CLASSES | ICC_BAR_CLASSES |
                                                            ICC_PROGRESS_CLASS};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    return loaded;
}

bool CProgressCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    // && short-circuits, so no window is created when the classes could not be registered.
    return LoadCommonControls() &&
           CreateEx(0, PROGRESS_CLASSW, L"", WS_CHILD | style, rect, parent, id);
}

void CProgressCtrl::SetRange(int lower, int upper) {
    // PBM_SETRANGE32 takes each bound as a full int in its own parameter. PBM_SETRANGE packs both
    // into 16-bit halves.
    SendMessageW(GetSafeHwnd(), PBM_SETRANGE32, lower, upper);
}

int CProgressCtrl::SetPos(int position) {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), PBM_SETPOS, position, 0));
}

int CProgressCtrl::GetPos() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), PBM_GETPOS, 0, 0));
}

bool CStatusBarCtrl::Create(DWORD style, HWND parent, UINT id) {
    return LoadCommonControls() &&
           CreateEx(0, STATUSCLASSNAMEW, L"", WS_CHILD | style, kNoRect, parent, id);
}

bool CStatusBarCtrl::SetParts(std::initializer_list<int> rightEdges) {
    // SB_SETPARTS takes the count in WPARAM and a pointer to the edges in LPARAM. For example,
    // {200, 400, -1} gives three parts.
    std::vector<int> edges(rightEdges);
    return SendMessageW(GetSafeHwnd(), SB_SETPARTS, edges.size(),
                        reinterpret_cast<LPARAM>(edges.data())) != FALSE;
}

bool CStatusBarCtrl::SetText(int part, const std::wstring& text, UINT type) {
    // Part index and drawing type share WPARAM: the index in the low byte, the type flags above
    // it.
    return SendMessageW(GetSafeHwnd(), SB_SETTEXTW, part | type,
                        reinterpret_cast<LPARAM>(text.c_str())) != FALSE;
}

std::wstring CStatusBarCtrl::GetText(int part) const {
    // The low word holds the text length and the high word the drawing type, hence LOWORD.
    const LRESULT lengthAndType = SendMessageW(GetSafeHwnd(), SB_GETTEXTLENGTHW, part, 0);
    // One extra character for the terminator the control writes. "COM3" has length 4, so the
    // buffer is 5 characters; the resize then drops the terminator, leaving 4.
    std::wstring text(LOWORD(lengthAndType) + 1u, L'\0');
    SendMessageW(GetSafeHwnd(), SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
    text.resize(LOWORD(lengthAndType));
    return text;
}

bool CToolTipCtrl::Create(HWND owner, DWORD style) {
    // A pop-up rather than a child. The owner passed as the parent owns the tip, and WS_EX_TOPMOST
    // keeps it above other windows.
    return LoadCommonControls() &&
           CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", WS_POPUP | style, kNoRect, owner);
}

bool CToolTipCtrl::AddTool(HWND tool, const wchar_t* text) {
    TTTOOLINFOW info = ToolInfo(GetSafeHwnd(), tool, text);
    return SendMessageW(GetSafeHwnd(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
}

void CToolTipCtrl::UpdateTipText(HWND tool, const wchar_t* text) {
    TTTOOLINFOW info = ToolInfo(GetSafeHwnd(), tool, text);
    SendMessageW(GetSafeHwnd(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::Activate(bool active) {
    SendMessageW(GetSafeHwnd(), TTM_ACTIVATE, active, 0);
}

bool CTabCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    return LoadCommonControls() &&
           CreateEx(0, WC_TABCONTROLW, L"", WS_CHILD | style, rect, parent, id);
}

int CTabCtrl::InsertItem(int index, const std::wstring& text) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    return static_cast<int>(
        SendMessageW(GetSafeHwnd(), TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item)));
}

bool CTabCtrl::DeleteItem(int index) {
    return SendMessageW(GetSafeHwnd(), TCM_DELETEITEM, index, 0) != FALSE;
}

bool CTabCtrl::DeleteAllItems() {
    return SendMessageW(GetSafeHwnd(), TCM_DELETEALLITEMS, 0, 0) != FALSE;
}

int CTabCtrl::GetItemCount() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), TCM_GETITEMCOUNT, 0, 0));
}

std::wstring CTabCtrl::GetItemText(int index) const {
    // Room for 63 characters and a terminator. cchTextMax is 64, so a 100-character tab comes back
    // as its first 63 characters.
    wchar_t text[kMaxTabText + 1] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    if (!SendMessageW(GetSafeHwnd(), TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item))) {
        return {};
    }
    // The array converts up to its first null, and it was zeroed, so the result always ends.
    return text;
}

bool CTabCtrl::SetItemText(int index, const std::wstring& text) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    return SendMessageW(GetSafeHwnd(), TCM_SETITEMW, index, reinterpret_cast<LPARAM>(&item)) !=
           FALSE;
}

bool CTabCtrl::GetItemRect(int index, RECT& rect) const {
    RECT found{};
    // Read into a local, so rect is written only after the message succeeded.
    if (!SendMessageW(GetSafeHwnd(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&found))) {
        return false;
    }
    rect = found;
    return true;
}

void CTabCtrl::SetItemSize(SIZE size) {
    // MAKELPARAM puts the width in the low word and the height in the high word, each cut to 16
    // bits.
    SendMessageW(GetSafeHwnd(), TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
}

void CTabCtrl::SetMinTabWidth(int width) {
    SendMessageW(GetSafeHwnd(), TCM_SETMINTABWIDTH, 0, width);
}

int CTabCtrl::GetCurSel() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), TCM_GETCURSEL, 0, 0));
}

int CTabCtrl::SetCurSel(int index) {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), TCM_SETCURSEL, index, 0));
}

void CTabCtrl::AdjustRect(bool larger, RECT& rect) const {
    SendMessageW(GetSafeHwnd(), TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(&rect));
}

bool CHeaderCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    return LoadCommonControls() && CreateEx(0, WC_HEADERW, L"", WS_CHILD | style, rect, parent, id);
}

int CHeaderCtrl::InsertItem(int index, const std::wstring& text, int width, int format) {
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    item.cxy = width;
    // HDF_STRING is what makes the header draw pszText. Without it the item would hold text but
    // show none.
    item.fmt = format | HDF_STRING;
    return static_cast<int>(
        SendMessageW(GetSafeHwnd(), HDM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item)));
}

int CHeaderCtrl::GetItemCount() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), HDM_GETITEMCOUNT, 0, 0));
}

bool CTreeCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    // WS_EX_CLIENTEDGE gives the tree its sunken border.
    return LoadCommonControls() &&
           CreateEx(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"", WS_CHILD | style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(const std::wstring& text, HTREEITEM parent, HTREEITEM insertAfter) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = insertAfter;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    // The LRESULT is the new item's handle, null when the insert failed.
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(GetSafeHwnd(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    // TVGN_CARET asks for the selected item; the result is null when nothing is selected.
    return reinterpret_cast<HTREEITEM>(SendMessageW(GetSafeHwnd(), TVM_GETNEXTITEM, TVGN_CARET, 0));
}

bool CTreeCtrl::SelectItem(HTREEITEM item) {
    return SendMessageW(GetSafeHwnd(), TVM_SELECTITEM, TVGN_CARET,
                        reinterpret_cast<LPARAM>(item)) != FALSE;
}

std::wstring CTreeCtrl::GetItemText(HTREEITEM item) const {
    // A zeroed buffer of kMaxTreeItemText characters. The control writes at most cchTextMax,
    // terminator included.
    std::wstring text(kMaxTreeItemText, L'\0');
    TVITEMW request{};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    request.pszText = text.data();
    request.cchTextMax = kMaxTreeItemText;
    if (!SendMessageW(GetSafeHwnd(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&request))) {
        return {};
    }
    // wcsnlen trims at the terminator and stops at kMaxTreeItemText if none is found.
    text.resize(wcsnlen(text.c_str(), kMaxTreeItemText));
    return text;
}

bool CTreeCtrl::DeleteAllItems() {
    // Deleting TVI_ROOT removes every item in the tree.
    return SendMessageW(GetSafeHwnd(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)) !=
           FALSE;
}

int CTreeCtrl::GetItemHeight() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), TVM_GETITEMHEIGHT, 0, 0));
}

void CTreeCtrl::SetItemHeight(int height) {
    SendMessageW(GetSafeHwnd(), TVM_SETITEMHEIGHT, static_cast<WPARAM>(height), 0);
}

bool CTreeCtrl::GetCheck(HTREEITEM item) const {
    // TVIS_STATEIMAGEMASK as LPARAM limits the answer to the state-image bits, 12 to 15. Shifting
    // by 12 gives the image index, so an item with no state image (0) reads as unticked.
    const auto state = static_cast<UINT>(SendMessageW(
        GetSafeHwnd(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK));
    // State image 1 is the empty box, 2 the ticked one.
    return (state >> 12) == 2;
}

void CTreeCtrl::SetCheck(HTREEITEM item, bool checked) {
    TVITEMW change{};
    // TVIF_HANDLE names the item by hItem. stateMask limits the change to the state-image bits, so
    // the selection and expansion bits stay as they were.
    change.mask = TVIF_HANDLE | TVIF_STATE;
    change.hItem = item;
    change.stateMask = TVIS_STATEIMAGEMASK;
    // INDEXTOSTATEIMAGEMASK shifts the index into bits 12 to 15, the inverse of GetCheck's shift.
    change.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageW(GetSafeHwnd(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change));
}

bool CTreeCtrl::Expand(HTREEITEM item, UINT code) {
    return SendMessageW(GetSafeHwnd(), TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)) != FALSE;
}

bool CDateTimeCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    return LoadCommonControls() &&
           CreateEx(0, DATETIMEPICK_CLASSW, L"", WS_CHILD | style, rect, parent, id);
}

bool CDateTimeCtrl::GetTime(SYSTEMTIME& time) const {
    // DTM_GETSYSTEMTIME answers GDT_VALID, GDT_NONE or GDT_ERROR; only GDT_VALID gives true.
    return SendMessageW(GetSafeHwnd(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) ==
           GDT_VALID;
}

bool CDateTimeCtrl::SetTime(const SYSTEMTIME* time) {
    // The time is ignored with GDT_NONE, but Wine's control refuses a null one.
    const SYSTEMTIME none{};
    // LPARAM always points at a SYSTEMTIME: the caller's, or the zeroed local that lives until the
    // synchronous send returns.
    return SendMessageW(GetSafeHwnd(), DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE,
                        reinterpret_cast<LPARAM>(time ? time : &none)) != FALSE;
}
