// The tree inside the column tree (ColumnTreeCtrl.h): a tree view whose item texts hold all
// columns, so that only the first column's piece counts as the label a click may hit; it paints
// through a memory bitmap so that the columns drawn over its items do not flicker, and it tells
// the column tree where the mouse is.
#pragma once

#include "ui/CommonControls.h"

#include <windows.h>

// Sent to the column tree (wParam and lParam 0) after the tree's client area changed its size,
// as it does when the tree's vertical scroll bar comes or goes.
inline constexpr UINT kTreeClientSized = WM_USER + 1;

class CCustomTreeChildCtrl : public CTreeCtrl {
    DECLARE_RUNTIME_CLASS(CCustomTreeChildCtrl)
    DECLARE_MESSAGE_MAP()

public:
    // The ways GetItemInTreeOrder walks from an item.
    enum TreeOrder {
        kNextInTreeOrder = 0,     // first child, else next sibling, else an ancestor's next one
        kPreviousInTreeOrder = 1, // previous sibling's last descendant, else the parent
        kLastDescendant = 2,      // the last child's last child ... (the item itself if none)
        kLastSibling = 3,
    };

    // The item reached from item in that order; null when there is none (or for another order).
    HTREEITEM GetItemInTreeOrder(HTREEITEM item, int order) const;

    // The item's rectangle in the tree (textOnly: its label's); false when the tree gives none,
    // as for an item in a collapsed branch.
    bool GetItemRect(HTREEITEM item, RECT& rect, bool textOnly) const;

    // Width of the first column, in which a click on a label counts (the column tree keeps it).
    void SetFirstColumnWidth(int width) { firstColumnWidth_ = width; }

private:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonDblClk(UINT flags, POINT point);
    // A click on an item's marks or label text selects it and goes on as the tree's own; any
    // other click only gives the tree the focus.
    void OnClick(UINT message, UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);

    // Selects the item a click at point counts on and returns true; false when the click is on
    // no item or beside its label's text.
    bool SelectClickedItem(POINT point);
    bool IsOnLabelText(HTREEITEM item, POINT point) const;
    HTREEITEM Relative(HTREEITEM item, UINT relation) const;

    int firstColumnWidth_ = 0;
};
