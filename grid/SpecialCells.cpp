/*
 * Implements the combo, check, numeric and link cells on top of CGridCell; each overrides drawing,
 * sizing, editing or clicks and otherwise relies on the base class. The combo cell opens a
 * CInPlaceList over itself and keeps the editor pointer to reach its edit field and to end it. The
 * check and link cells store the rectangle of their last Draw, which their click and cursor tests
 * need to turn cell-relative points into grid coordinates. The registration macros and
 * OfferSpecialCellsByName let each class be found by name.
 */
#include "SpecialCells.h"

#include "CellRules.h"
#include "GridCtrl.h"
#include "InPlaceEdit.h"
#include "InPlaceList.h"

#include <shellapi.h>

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CGridCellCombo, CGridCell)
IMPLEMENT_RUNTIME_CLASS(CGridCellCheck, CGridCell)
IMPLEMENT_RUNTIME_CLASS(CGridCellNumeric, CGridCell)
IMPLEMENT_RUNTIME_CLASS(CGridURLCell, CGridCell)

namespace {

// The extent of cells that show a drop-down or spin button beside their text.
SIZE WithButtonRoom(SIZE size) {
    // Adds a scroll bar's width for the button and raises the height to at least a scroll bar's
    // height.
    size.cx += GetSystemMetrics(SM_CXVSCROLL);
    size.cy = std::max<LONG>(size.cy, GetSystemMetrics(SM_CYHSCROLL));
    return size;
}

HCURSOR HandCursor() {
    // Loaded once, on the first call, and shared by all link cells.
    static const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    return hand;
}

} // namespace

// --- combo -----------------------------------------------------------------------------------

CWnd* CGridCellCombo::GetEditWnd() const {
    // Null in the drop-down list style or while no editor is open.
    if ((style_ & 0x3) == CBS_DROPDOWNLIST || !editor_) {
        return nullptr;
    }
    return static_cast<CInPlaceList*>(editor_)->GetEditField();
}

SIZE CGridCellCombo::GetCellExtent(HDC dc) {
    return WithButtonRoom(CGridCell::GetCellExtent(dc));
}

bool CGridCellCombo::Edit(int row, int col, const RECT& rect, POINT, UINT id, UINT firstChar) {
    CGridCtrl* grid = GetGrid();
    if (!grid || !grid->GetSafeHwnd()) {
        return false;
    }
    editor_ = CInPlaceList::Open(grid->GetSafeHwnd(), rect, style_, id, row, col, GetTextColour(),
                                 GetBackColour(), options_, GetText(), firstChar);
    // editing_ follows whether the list window was actually created.
    editing_ = editor_ != nullptr;
    return true;
}

void CGridCellCombo::EndEdit() {
    if (editor_) {
        editor_->EndEdit();
    }
}

bool CGridCellCombo::Draw(HDC dc, int row, int col, RECT rect, bool erase, bool) {
    CGridCtrl* grid = GetGrid();
    RECT button{};
    // The drop-down button is drawn only for an editable cell that is not being edited and is
    // large enough; the text area is then narrowed by the button's width.
    if (grid && grid->IsCellEditable(row, col) && !IsEditing()) {
        const int width = GetSystemMetrics(SM_CXVSCROLL);
        const int height = GetSystemMetrics(SM_CYHSCROLL);
        if (height < rect.right - rect.left && height < rect.bottom - rect.top) {
            button = {rect.right - width, rect.top, rect.right, rect.top + height};
            rect.right -= width;
        }
    }
    bool drawn;
    // While editing, the text is blanked for this paint so only the background is drawn under the
    // editor, and then restored.
    if (IsEditing()) {
        const std::wstring text = GetText();
        SetText(L"");
        drawn = DrawPlain(dc, row, col, rect, erase);
        SetText(text);
    } else {
        drawn = DrawPlain(dc, row, col, rect, erase);
    }
    if (!IsRectEmpty(&button)) {
        DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLDOWN);
    }
    return drawn;
}

// --- check -----------------------------------------------------------------------------------

RECT CGridCellCheck::GetCheckPlacement() const {
    // The box is a scroll bar's width square set in by the margin. When the cell is shorter than
    // the box plus both margins, the box is centred vertically instead; for example, a 16-pixel
    // box with a margin of 4 in a 20-pixel cell starts 2 pixels below the top.
    const int side = GetSystemMetrics(SM_CXHSCROLL);
    const int margin = static_cast<int>(GetMargin());
    RECT box{lastRect_.left + margin, lastRect_.top + margin, 0, 0};
    if (lastRect_.bottom - lastRect_.top < side + 2 * margin) {
        box.top = lastRect_.top + (lastRect_.bottom - lastRect_.top - side) / 2;
    }
    box.right = box.left + side;
    box.bottom = box.top + side;
    return box;
}

bool CGridCellCheck::GetTextRect(RECT& rect) {
    const bool result = CGridCell::GetTextRect(rect);
    const int room = GetSystemMetrics(SM_CXHSCROLL) + 2 * static_cast<int>(GetMargin());
    // The text starts after the box and both margins, but never past the right edge.
    rect.left = std::min(rect.left + room, rect.right);
    return result;
}

SIZE CGridCellCheck::GetCellExtent(HDC dc) {
    const int room = GetSystemMetrics(SM_CXHSCROLL) + 2 * static_cast<int>(GetMargin());
    SIZE size = CGridCell::GetCellExtent(dc);
    size.cx += room;
    size.cy = std::max<LONG>(size.cy, room);
    return size;
}

bool CGridCellCheck::Draw(HDC dc, int row, int col, RECT rect, bool erase, bool) {
    const bool drawn = DrawPlain(dc, row, col, rect, erase);
    // The rectangle is stored so that GetCheckPlacement and OnClick test against where the box was
    // actually drawn.
    lastRect_ = rect;
    RECT box = GetCheckPlacement();
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (checked_ ? DFCS_CHECKED : 0));
    return drawn;
}

void CGridCellCheck::OnClick(POINT point) {
    CGridCtrl* grid = GetGrid();
    if (!grid) {
        return;
    }
    // The point is relative to the last drawn rectangle, so adding its corner gives grid
    // coordinates for the cell lookup and the box test.
    POINT gridPoint{point.x + lastRect_.left, point.y + lastRect_.top};
    const CCellID cell = grid->GetCellFromPt(gridPoint, true);
    RECT box = GetCheckPlacement();
    if (grid->IsCellEditable(cell) && PtInRect(&box, gridPoint)) {
        checked_ = !checked_;
        // Only this cell is repainted, without erasing its background.
        InvalidateRect(grid->GetSafeHwnd(), &lastRect_, FALSE);
    }
}

// --- numeric ---------------------------------------------------------------------------------

bool CGridCellNumeric::Edit(int row, int col, const RECT& rect, POINT, UINT id, UINT firstChar) {
    // ES_NUMBER makes the text box accept digits only.
    return OpenTextEditor(row, col, rect, id, firstChar, ES_NUMBER);
}

// --- link ------------------------------------------------------------------------------------

CGridURLCell::CGridURLCell() : linkColour_(GetSysColor(COLOR_HIGHLIGHT)) {}

bool CGridURLCell::Draw(HDC dc, int row, int col, RECT rect, bool erase, bool) {
    // The link colour is swapped in only for this paint, so the colour set on the cell is kept.
    const COLORREF own = GetTextColour();
    const bool link = TextHasLink(GetText());
    if (link) {
        SetTextColour(linkColour_);
    }
    lastRect_ = rect;
    const bool drawn = DrawPlain(dc, row, col, rect, erase);
    if (link) {
        SetTextColour(own);
    }
    return drawn;
}

bool CGridURLCell::OverURL(POINT point, std::wstring& link) {
    const std::wstring text = GetText();
    if (text.empty()) {
        return false;
    }
    const SIZE size = GetTextExtent(&text, nullptr);
    const DWORD format = GetFormat();
    const int width = lastRect_.right - lastRect_.left;
    const int centre = (lastRect_.left + lastRect_.right) / 2;
    double x = point.x + lastRect_.left;
    const bool overText = ((format & DT_RIGHT) && x >= lastRect_.right - size.cx) ||
                          ((format & DT_CENTER) && centre - size.cx / 2 <= x &&
                           x <= centre + size.cx / 2) ||
                          x <= lastRect_.left + size.cx;
    if (!overText) {
        return false;
    }
    // The average character width turns x into a character index; for example, 10 characters over
    // 80 pixels are 8 pixels each, so a left-aligned x of 20 gives index 2.
    const double charWidth = static_cast<double>(size.cx) / static_cast<double>(text.size());
    x -= lastRect_.left;
    if (format & DT_RIGHT) {
        // For right-aligned text, the empty space to its left is removed first, so x counts from
        // the first character.
        x -= width - size.cx;
        if (x <= 0) {
            return false;
        }
    } else if (format & DT_CENTER) {
        x -= (width - size.cx) / 2;
        if (x <= 0 || x > (width - size.cx) / 2 + size.cx) {
            return false;
        }
    }
    link = LinkWordAt(text, static_cast<size_t>(x / charWidth));
    return !link.empty();
}

bool CGridURLCell::OnSetCursor() {
    CGridCtrl* grid = GetGrid();
    if (grid) {
        const DWORD position = GetMessagePos();
        // GetMessagePos packs screen coordinates into two signed 16-bit halves; the casts keep
        // negative positions on monitors left of or above the primary one.
        POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
        ScreenToClient(grid->GetSafeHwnd(), &point);
        // OverURL expects a point relative to the last drawn rectangle.
        point.x -= lastRect_.left;
        point.y -= lastRect_.top;
        std::wstring link;
        if (OverURL(point, link)) {
            SetCursor(HandCursor());
            return true;
        }
    }
    return CGridCell::OnSetCursor();
}

void CGridURLCell::OnClick(POINT point) {
    std::wstring link;
    // When auto-launch is off, a click on a link does nothing.
    if (autoLaunch_ && OverURL(point, link)) {
        ShellExecuteW(nullptr, L"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}

void OfferSpecialCellsByName() {
    // Naming each class's runtime class object keeps it linked into the program; the array itself
    // is never read.
    static const CRuntimeClass* const classes[] = {
        CGridCell::ThisClass(),          CGridCellCombo::ThisClass(),
        CGridCellCheck::ThisClass(),     CGridCellNumeric::ThisClass(),
        CGridURLCell::ThisClass(),       CGridCellDateTime::ThisClass(),
        CGridCellTavikEdit::ThisClass(), CGridCellTavikDateTime::ThisClass(),
    };
    static_cast<void>(classes);
}
