// The grid window itself: construction, its window class, its message table, the cells and their
// items, and the notifications to the owner.
#include "GridCtrl.h"

#include "GridPrintState.h"
#include "SpecialCells.h"

#include "ui/MessageBox.h"

#include <new>

namespace {

// Shown when OleInitialize fails for any reason other than a thread already in another COM mode.
constexpr wchar_t kOleFailedText[] =
    L"OLE initialization failed. Make sure that the OLE libraries are the correct version";
// Used when the system's wheel setting cannot be read.
constexpr int kDefaultWheelScrollLines = 3;

} // namespace

IMPLEMENT_RUNTIME_CLASS(CGridCtrl, CWnd)

CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols)
    : cellClass_(CGridCell::ThisClass()) {
    // System colours are read before the default cells are built, because BuildDefaultCells copies
    // them. Default cells exist before any rows or columns are set, because CreateCell takes each
    // new cell's format from its default cell.
    RegisterWindowClass();
    OfferSpecialCellsByName();
    // Any success, including S_FALSE, must be paired with OleUninitialize in the destructor.
    // RPC_E_CHANGED_MODE shows no message and leaves oleStarted_ false, so no uninitialize is made
    // for it.
    const HRESULT ole = OleInitialize(nullptr);
    oleStarted_ = SUCCEEDED(ole);
    if (FAILED(ole) && ole != RPC_E_CHANGED_MODE) {
        ShowMessageBox(kOleFailedText, MB_OK | MB_ICONSTOP);
    }
    TakeSystemColours();
    wheelScrollLines_ = GetWheelScrollLines();
    BuildDefaultCells();
    backColour_ = sysShadow_;
    SetRowCount(rows);
    SetColumnCount(cols);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);
}

// OLE is uninitialized last, after the items, the title tip and the window are gone.
CGridCtrl::~CGridCtrl() {
    destroying_ = true;
    DeleteAllItems();
    titleTip_.Destroy();
    DestroyWindow();
    if (oleStarted_) {
        OleUninitialize();
    }
}

bool CGridCtrl::RegisterWindowClass() {
    // COLOR_3DFACE + 1 is the Win32 way of naming a system-colour brush for a window class.
    return ::RegisterWindowClass(kGridWindowClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                 reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
}

bool CGridCtrl::Create(const RECT& rect, HWND parent, UINT id, DWORD style) {
    if (!CreateEx(0, kGridWindowClass, L"", style, rect, parent, id)) {
        return false;
    }
    // The title tip's parent, the drop target and the scroll bars all need the window handle, so
    // they come after CreateEx.
    titleTip_.SetParentWnd(GetSafeHwnd());
    dropTarget_.Register(this);
    ResetScrollBars();
    return true;
}

bool CGridCtrl::SubclassGrid(HWND window) {
    if (!SubclassWindow(window)) {
        return false;
    }
    Initialise();
    return true;
}

void CGridCtrl::Initialise() {
    // The static flag stops re-entry, for example from messages sent during the MoveWindow calls
    // below. It is shared by every grid.
    static bool initialising = false;
    if (initialising) {
        return;
    }
    initialising = true;
    HWND window = GetSafeHwnd();
    titleTip_.SetParentWnd(window);
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    RECT rect;
    GetWindowRect(window, &rect);
    // MoveWindow places a child window in its parent's client coordinates, so the screen rectangle
    // is mapped there first.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    // Moving it out and back makes the system recompute the frame for the new edge.
    MoveWindow(window, rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1, FALSE);
    MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    dropTarget_.Register(this);
    ResetScrollBars();
    initialising = false;
}

int CGridCtrl::GetWheelScrollLines() {
    UINT lines = kDefaultWheelScrollLines;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) {
        return kDefaultWheelScrollLines;
    }
    // WHEEL_PAGESCROLL (one page per notch) is returned as -1; any other setting is returned as a
    // line count.
    return lines == WHEEL_PAGESCROLL ? -1 : static_cast<int>(lines);
}

void CGridCtrl::TakeSystemColours() {
    sysWindowText_ = GetSysColor(COLOR_WINDOWTEXT);
    sysWindow_ = GetSysColor(COLOR_WINDOW);
    sysFace_ = GetSysColor(COLOR_BTNFACE);
    sysShadow_ = GetSysColor(COLOR_BTNSHADOW);
}

// The normal cell takes window colours, and the fixed-column, fixed-row and fixed-both cells take
// the button face. Because this also runs on WM_SYSCOLORCHANGE, it overwrites colours set on the
// default cells earlier.
void CGridCtrl::BuildDefaultCells() {
    CGridDefaultCell* fixedKinds[] = {&defaultFixedCol_, &defaultFixedRow_, &defaultFixedBoth_};
    defaultNormal_.SetGrid(this);
    defaultNormal_.SetTextColour(sysWindowText_);
    defaultNormal_.SetBackColour(sysWindow_);
    for (CGridDefaultCell* cell : fixedKinds) {
        cell->SetGrid(this);
        cell->SetTextColour(sysWindowText_);
        cell->SetBackColour(sysFace_);
    }
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(bool fixedRow, bool fixedCol) const {
    // The default cells are members, and callers receive them as modifiable from this const
    // method.
    CGridCtrl* self = const_cast<CGridCtrl*>(this);
    if (fixedRow && fixedCol) {
        return &self->defaultFixedBoth_;
    }
    if (fixedRow) {
        return &self->defaultFixedRow_;
    }
    return fixedCol ? &self->defaultFixedCol_ : &self->defaultNormal_;
}

// clang-format off
BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
    on::Message(WM_PAINT, &CGridCtrl::OnPaint),
    on::Message(WM_ERASEBKGND, &CGridCtrl::OnEraseBkgnd),
    on::Message(WM_SIZE, &CGridCtrl::OnSize),
    on::Message(WM_VSCROLL, &CGridCtrl::OnVScroll),
    on::Message(WM_HSCROLL, &CGridCtrl::OnHScroll),
    on::Message(WM_MOUSEWHEEL, &CGridCtrl::OnMouseWheel),
    on::Message(WM_LBUTTONDOWN, &CGridCtrl::OnLButtonDown),
    on::Message(WM_MOUSEMOVE, &CGridCtrl::OnMouseMove),
    on::Message(WM_LBUTTONUP, &CGridCtrl::OnLButtonUp),
    on::Message(WM_LBUTTONDBLCLK, &CGridCtrl::OnLButtonDblClk),
    on::Message(WM_RBUTTONUP, &CGridCtrl::OnRButtonUp),
    on::Message(WM_SETCURSOR, &CGridCtrl::OnSetCursor),
    on::Message(WM_TIMER, &CGridCtrl::OnTimer),
    on::Message(WM_CAPTURECHANGED, &CGridCtrl::OnCaptureChanged),
    on::Message(WM_GETDLGCODE, &CGridCtrl::OnGetDlgCode),
    on::Message(WM_KEYDOWN, &CGridCtrl::OnKeyDown),
    on::Message(WM_CHAR, &CGridCtrl::OnChar),
    on::Message(WM_IME_CHAR, &CGridCtrl::OnImeChar),
    on::Message(WM_NOTIFY, &CGridCtrl::OnNotify),
    on::Message(WM_COMMAND, &CGridCtrl::OnCommand),
    on::Message(WM_SETFONT, &CGridCtrl::OnSetFont),
    on::Message(WM_GETFONT, &CGridCtrl::OnGetFont),
    on::Message(WM_SYSCOLORCHANGE, &CGridCtrl::OnSysColorChange),
    on::Message(WM_DESTROY, &CGridCtrl::OnDestroy),
END_MESSAGE_MAP()
// clang-format on

LRESULT CGridCtrl::OnSize(WPARAM wParam, LPARAM lParam) {
    // A WM_SIZE arriving while one is being handled goes straight to default handling. Any open
    // edit is ended before the size changes, and the scroll bars are recomputed after.
    if (sizing_) {
        return Default(WM_SIZE, wParam, lParam);
    }
    sizing_ = true;
    dropTarget_.Register(this);
    EndEditing();
    const LRESULT result = Default(WM_SIZE, wParam, lParam);
    ResetScrollBars();
    sizing_ = false;
    return result;
}

LRESULT CGridCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_SETFONT, wParam, lParam);
    LOGFONTW font{};
    // A null font handle, or one GetObjectW cannot read, leaves all four default fonts as they
    // were. Each default cell keeps its own copy of the description.
    if (wParam && GetObjectW(reinterpret_cast<HFONT>(wParam), sizeof(font), &font)) {
        defaultNormal_.SetFont(&font);
        defaultFixedCol_.SetFont(&font);
        defaultFixedRow_.SetFont(&font);
        defaultFixedBoth_.SetFont(&font);
    }
    // A non-zero lParam asks for a redraw, as WM_SETFONT callers expect.
    if (lParam) {
        Refresh();
    }
    return result;
}

LRESULT CGridCtrl::OnGetFont(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(defaultNormal_.GetFontObject());
}

LRESULT CGridCtrl::OnSysColorChange(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_SYSCOLORCHANGE, wParam, lParam);
    const COLORREF oldShadow = sysShadow_;
    TakeSystemColours();
    BuildDefaultCells();
    // The background follows the system shadow colour only while it still equals the old shadow. A
    // colour the program set itself is kept.
    if (backColour_ == oldShadow) {
        backColour_ = sysShadow_;
    }
    return result;
}

LRESULT CGridCtrl::OnDestroy(WPARAM wParam, LPARAM lParam) {
    // The edit is cancelled, so nothing is stored or reported while the window goes away.
    CancelEditing();
    dropTarget_.Revoke();
    if (timerId_) {
        KillTimer(GetSafeHwnd(), timerId_);
        timerId_ = 0;
    }
    // Copied rows must outlive the grid, and the program too.
    if (clipboardData_ && OleIsCurrentClipboard(clipboardData_.Get()) == S_OK) {
        OleFlushClipboard();
    }
    clipboardData_.Reset();
    return Default(WM_DESTROY, wParam, lParam);
}

// --- cells ----------------------------------------------------------------------------------

std::unique_ptr<CGridCellBase>& CGridCtrl::OwnedCell(int row, int col) {
    // There is no bounds check here, so callers pass a valid row and shown column. The column is
    // translated through columnOrder_ to its stored slot.
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(columnOrder_[static_cast<size_t>(col)])];
}

CGridCellBase* CGridCtrl::GetCell(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) {
        return nullptr;
    }
    const CellRow& cells = cells_[static_cast<size_t>(row)];
    const size_t stored = static_cast<size_t>(columnOrder_[static_cast<size_t>(col)]);
    // A stored column past the row's length, or an empty slot, both give null.
    return stored < cells.size() ? cells[stored].get() : nullptr;
}

CGridCellBase* CGridCtrl::CreateCell(int row, int col) {
    // The caller owns the returned raw pointer. Null is returned when cellClass_ cannot be created
    // as a cell.
    CGridCellBase* cell = CreateObjectAs<CGridCellBase>(cellClass_).release();
    if (!cell) {
        return nullptr;
    }
    cell->SetGrid(this);
    cell->SetCoords(row, col);
    DWORD state = cell->GetState();
    if (col < fixedCols_) {
        state |= GVIS_FIXED | GVIS_FIXEDCOL;
    }
    if (row < fixedRows_) {
        state |= GVIS_FIXED | GVIS_FIXEDROW;
    }
    cell->SetState(state);
    // GetDefaultCell reads the fixed bits just set, so the state must be set before the format is
    // taken.
    CGridDefaultCell* defaults = cell->GetDefaultCell();
    cell->SetFormat(defaults ? defaults->GetFormat() : 0);
    return cell;
}

void CGridCtrl::DestroyCell(int row, int col) {
    if (editCell_ == CCellID(row, col)) {
        CancelEditing();
    }
    // Clearing the state first removes the cell from selectedCells_ before the cell is deleted.
    SetItemState(row, col, 0);
    OwnedCell(row, col).reset();
}

bool CGridCtrl::SetCellType(int row, int col, const CRuntimeClass* cellClass) {
    // The new cell copies the old one's contents through Assign, then gets this grid and its
    // coordinates. Assigning to the owning slot deletes the old cell, so an edit on it is
    // cancelled first.
    std::unique_ptr<CGridCellBase> cell = CreateObjectAs<CGridCellBase>(cellClass);
    if (!IsValid(row, col) || !cell) {
        return false;
    }
    if (editCell_ == CCellID(row, col)) {
        CancelEditing();
    }
    CGridCellBase* old = GetCell(row, col);
    if (old) {
        cell->Assign(*old);
    }
    cell->SetGrid(this);
    cell->SetCoords(row, col);
    OwnedCell(row, col) = std::move(cell);
    return true;
}

bool CGridCtrl::IsValid(int row, int col) const {
    return row >= 0 && row < rows_ && col >= 0 && col < cols_;
}

bool CGridCtrl::IsValid(const CCellRange& range) const {
    // All four bounds must be non-negative, the maxima must lie inside the grid, and each minimum
    // must not pass its maximum.
    return range.GetMinRow() >= 0 && range.GetMinCol() >= 0 && range.GetMaxRow() >= 0 &&
           range.GetMaxCol() >= 0 && range.GetMaxRow() < rows_ && range.GetMaxCol() < cols_ &&
           range.GetMinRow() <= range.GetMaxRow() && range.GetMinCol() <= range.GetMaxCol();
}

std::wstring CGridCtrl::GetItemText(int row, int col) const {
    CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetText() : std::wstring();
}

bool CGridCtrl::SetItemText(int row, int col, const std::wstring& text) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    cell->SetText(text);
    // Marks both the cell and the grid modified, and forgets the sort order if this is the sort
    // column.
    SetModified(true, row, col);
    return true;
}

LPARAM CGridCtrl::GetItemData(int row, int col) const {
    CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetData() : 0;
}

bool CGridCtrl::SetItemData(int row, int col, LPARAM data) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    cell->SetData(data);
    SetModified(true, row, col);
    return true;
}

DWORD CGridCtrl::GetItemState(int row, int col) const {
    CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetState() : 0;
}

bool CGridCtrl::SetItemState(int row, int col, DWORD state) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell) {
        return false;
    }
    // The key packs the row into the low 16 bits and the column into the high 16. Example: row 3,
    // column 2 gives 0x20003. An entry is added only when the selected bit turns on and removed
    // only when it turns off.
    const DWORD key = static_cast<DWORD>(row) | (static_cast<DWORD>(col) << 16);
    const bool selected = cell->IsSelected();
    if (!selected && (state & GVIS_SELECTED)) {
        selectedCells_[key] = CCellID(row, col);
    } else if (selected && !(state & GVIS_SELECTED)) {
        selectedCells_.erase(key);
    }
    cell->SetState(state);
    return true;
}

bool CGridCtrl::SetItemFormat(int row, int col, DWORD format) {
    CGridCellBase* cell = GetCell(row, col);
    // The comma expression sets the format and then yields true; a missing cell yields false.
    return cell ? (cell->SetFormat(format), true) : false;
}

bool CGridCtrl::SetItemFgColour(int row, int col, COLORREF colour) {
    CGridCellBase* cell = GetCell(row, col);
    return cell ? (cell->SetTextColour(colour), true) : false;
}

bool CGridCtrl::SetItemBkColour(int row, int col, COLORREF colour) {
    CGridCellBase* cell = GetCell(row, col);
    return cell ? (cell->SetBackColour(colour), true) : false;
}

bool CGridCtrl::SetItemImage(int row, int col, int image) {
    CGridCellBase* cell = GetCell(row, col);
    return cell ? (cell->SetImage(image), true) : false;
}

bool CGridCtrl::SetItemFont(int row, int col, const LOGFONTW* font) {
    CGridCellBase* cell = GetCell(row, col);
    return cell ? (cell->SetFont(font), true) : false;
}

void CGridCtrl::SetModified(bool modified, int row, int col) {
    // A negative column, or the sort column, makes the grid forget its sort column.
    if (col < 0 || col == sortColumn_) {
        sortColumn_ = -1;
    }
    // For one cell, only that cell's bit changes. Setting marks the grid modified, but clearing
    // one cell leaves the grid flag alone. A negative row or column sets the grid flag directly.
    if (row >= 0 && col >= 0) {
        CGridCellBase* cell = GetCell(row, col);
        if (cell) {
            cell->SetState(modified ? cell->GetState() | GVIS_MODIFIED
                                    : cell->GetState() & ~GVIS_MODIFIED);
        }
        if (modified) {
            modified_ = true;
        }
    } else {
        modified_ = modified;
    }
    // Whenever the grid flag is false, every cell's modified bit is cleared. Example:
    // SetModified(false, -1, -1) clears all of them.
    if (!modified_) {
        for (CellRow& cells : cells_) {
            for (auto& cell : cells) {
                if (cell) {
                    cell->SetState(cell->GetState() & ~GVIS_MODIFIED);
                }
            }
        }
    }
}

bool CGridCtrl::GetModified(int row, int col) const {
    // A cell query reads that cell's bit; a negative row or column reads the grid flag.
    if (row >= 0 && col >= 0) {
        return (GetItemState(row, col) & GVIS_MODIFIED) != 0;
    }
    return modified_;
}

void CGridCtrl::ApplyTheme(CGridCellBase* cell) const {
    if (cell) {
        cell->ApplyTheme(theme_);
    }
}

HFONT CGridCtrl::GetThemeFont(const GridFontSpec_s& spec) {
    // A cache hit needs a created font with the same face, size, weight and italic setting. A
    // failed CreateFontW leaves the slot null, so the next call tries again.
    auto same = [&spec](const ThemeFont& cached) {
        return cached.font.get() && cached.spec.Face == spec.Face && cached.spec.Size == spec.Size &&
               cached.spec.Weight == spec.Weight && cached.spec.Italic == spec.Italic;
    };
    for (ThemeFont& cached : themeFonts_) {
        if (same(cached)) {
            return cached.font.get();
        }
    }
    // Two slots: the older one makes room.
    std::swap(themeFonts_[0], themeFonts_[1]);
    ThemeFont& slot = themeFonts_[0];
    slot.spec = spec;
    slot.font.reset(CreateFontW(spec.Size, 0, 0, 0, spec.Weight,
                                static_cast<BYTE>(spec.Italic & 0xFF), FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, spec.Face.c_str()));
    return slot.font.get();
}

// --- notifications ---------------------------------------------------------------------------

LRESULT CGridCtrl::SendMessageToParent(int row, int col, int code) const {
    // Returns 0 when there is no live window or no parent. The notice lives on the stack and is
    // sent synchronously, so the parent must not keep a pointer to it.
    HWND window = GetSafeHwnd();
    if (!window || !IsWindow(window)) {
        return 0;
    }
    HWND owner = GetParent(window);
    if (!owner) {
        return 0;
    }
    GridNotify_s notify{};
    notify.hdr.hwndFrom = window;
    notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    notify.hdr.code = static_cast<UINT>(code);
    notify.iRow = row;
    notify.iColumn = col;
    return SendMessageW(owner, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

LRESULT CGridCtrl::OnNotify(WPARAM wParam, LPARAM lParam) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only the in-place editor's end-of-edit notice is handled here; every other notification gets
    // default handling.
    if (header && header->idFrom == kInPlaceEditorId && header->code == LVN_ENDLABELEDITW) {
        OnEndInPlaceEdit(header);
        return 0;
    }
    return Default(WM_NOTIFY, wParam, lParam);
}

LRESULT CGridCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the command id. The four edit commands are handled; anything else goes to
    // default handling.
    switch (LOWORD(wParam)) {
    case ID_EDIT_COPY:
        OnEditCopy();
        return 0;
    case ID_EDIT_CUT:
        OnEditCut();
        return 0;
    case ID_EDIT_PASTE:
        OnEditPaste();
        return 0;
    case ID_EDIT_SELECT_ALL:
        OnEditSelectAll();
        return 0;
    default:
        return Default(WM_COMMAND, wParam, lParam);
    }
}
