// The column tree's drawing over each tree item: the label cut to the first column, the other
// columns' texts in their columns, the grid lines and the selection.
#include "ColumnTreeCtrl.h"

#include "ColumnText.h"

#include "ui/Gdi.h"
#include "ui/UiHandles.h"

#include <algorithm>

namespace {

constexpr UINT kCellTextFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE;
// The selection reaches this far right of the label's text.
constexpr int kHighlightSlack = 4;

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    const COLORREF previous = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

void DrawCellText(HDC dc, const std::wstring& text, RECT rect, UINT alignment) {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, kCellTextFormat | alignment);
}

UINT AlignmentOf(int headerFormat) {
    if (headerFormat & HDF_RIGHT) {
        return DT_RIGHT;
    }
    return (headerFormat & HDF_CENTER) ? DT_CENTER : DT_LEFT;
}

CFont UnderlinedFont(HWND tree) {
    LOGFONTW font{};
    auto treeFont = reinterpret_cast<HGDIOBJ>(SendMessageW(tree, WM_GETFONT, 0, 0));
    if (!treeFont) {
        treeFont = GetStockObject(DEFAULT_GUI_FONT);
    }
    GetObjectW(treeFont, sizeof(font), &font);
    font.lfUnderline = TRUE;
    return CFont(CreateFontIndirectW(&font));
}

} // namespace

LRESULT CColumnTreeCtrl::OnTreeCustomDraw(NMTVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT:
        if (!IsRectEmpty(&draw.nmcd.rc)) {
            DrawItemColumns(draw);
        }
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

void CColumnTreeCtrl::DrawItemColumns(const NMTVCUSTOMDRAW& draw) {
    const auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
    RECT label{};
    if (!tree_.GetItemRect(item, label, true)) {
        return;
    }
    HDC dc = draw.nmcd.hdc;
    // The texts are measured in the tree's font (a column fitted to them, a click on a label);
    // they are drawn in it too, whatever the tree left selected for its custom drawing.
    CSelectObject font(dc, reinterpret_cast<HGDIOBJ>(
                               SendMessageW(tree_.GetSafeHwnd(), WM_GETFONT, 0, 0)));
    const bool enabled = IsWindowEnabled(GetSafeHwnd()) != FALSE;
    const COLORREF background = GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    // The tree drew the whole tab-joined text as its label; the columns are drawn anew over it.
    FillSolid(dc, label, background);
    DrawGridLines(dc, draw.nmcd.rc);

    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(dc, draw.clrText);
    DrawLabel(draw, label, background);
    const bool fullRow =
        (GetWindowLongPtrW(tree_.GetSafeHwnd(), GWL_STYLE) & TVS_FULLROWSELECT) != 0;
    if (enabled && !fullRow) {
        SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
    }
    DrawPieces(dc, item, label);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
}

void CColumnTreeCtrl::DrawGridLines(HDC dc, RECT row) const {
    for (int column = 0, right = 0; column < ColumnCount(); ++column) {
        right += columnWidths_[column];
        RECT cell{row.left, row.top, right, row.bottom};
        DrawEdge(dc, &cell, BDR_SUNKENINNER, BF_RIGHT);
    }
    row.right = totalColumnWidth_;
    DrawEdge(dc, &row, BDR_SUNKENINNER, BF_BOTTOM);
}

void CColumnTreeCtrl::DrawLabel(const NMTVCUSTOMDRAW& draw, const RECT& label,
                                COLORREF background) const {
    HDC dc = draw.nmcd.hdc;
    HWND tree = tree_.GetSafeHwnd();
    const auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
    const std::wstring text = GetItemText(item, 0);
    const LONG_PTR style = GetWindowLongPtrW(tree, GWL_STYLE);
    // The selection covers the label's text, or the row across all columns.
    const int highlightRight =
        (style & TVS_FULLROWSELECT)
            ? totalColumnWidth_ - 1
            : std::min<int>(label.left + TextWidth(dc, text) + kHighlightSlack, LabelRightEdge());
    const COLORREF textBackground = label.right < label.left ? background : draw.clrTextBk;
    if (textBackground != background) {
        const RECT highlight{label.left, label.top, highlightRight, label.bottom};
        FillSolid(dc, highlight, textBackground);
        if (draw.nmcd.uItemState & CDIS_FOCUS) {
            DrawFocusRect(dc, &highlight);
        }
    }
    const bool tracking = (style & TVS_TRACKSELECT) != 0 && draw.nmcd.uItemState != 0;
    const CFont underlined = tracking ? UnderlinedFont(tree) : CFont();
    CSelectObject font(dc, underlined.get());
    // A label wider than its column ends in an ellipsis instead of running into the next.
    DrawCellText(dc, text, CellTextRect(0, label), DT_LEFT);
}

void CColumnTreeCtrl::DrawPieces(HDC dc, HTREEITEM item, const RECT& label) const {
    for (int column = 1; column < ColumnCount(); ++column) {
        const std::wstring text = GetItemText(item, column);
        const RECT cell = CellTextRect(column, label);
        if (!text.empty() && cell.left >= 0 && cell.right >= 0 && cell.left < cell.right) {
            DrawCellText(dc, text, cell, AlignmentOf(columnFormats_[column]));
        }
    }
}
