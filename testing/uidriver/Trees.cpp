// Trees with check boxes, read and clicked as the user sees them.
#include "UiDriver.h"

#include "DriverSteps.h"

#include <commctrl.h>

#include <cstring>

namespace uidriver {
namespace {

// From the right edge of a check box to its middle, in pixels (the boxes are 16 wide or more).
constexpr int kCheckBoxMiddle = 6;

} // namespace

std::vector<TreeItemState> TreeItems(HWND tree, Where where) {
    const Step step{L"reading the tree's items", tree, where};
    std::vector<TreeItemState> items;
    auto next = [&step](HTREEITEM item, UINT relation) {
        return reinterpret_cast<HTREEITEM>(
            Ask(step, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    };
    std::vector<HTREEITEM> pending = {next(nullptr, TVGN_ROOT)};
    std::vector<int> depths = {0};
    while (!pending.empty()) {
        HTREEITEM item = pending.back();
        const int depth = depths.back();
        pending.pop_back();
        depths.pop_back();
        if (item == nullptr) {
            continue;
        }
        const auto state = static_cast<UINT>(Ask(
            step, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK));
        // State image 2 is the ticked box.
        items.push_back({item, depth, (state >> 12) == 2});
        pending.push_back(next(item, TVGN_NEXT));
        depths.push_back(depth);
        pending.push_back(next(item, TVGN_CHILD));
        depths.push_back(depth + 1);
    }
    return items;
}

HTREEITEM TreeSelection(HWND tree, Where where) {
    return reinterpret_cast<HTREEITEM>(
        Ask({L"reading the tree's selection", tree, where}, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

namespace {

// Where the item's label stands in the tree; false when the tree shows no part of it.
bool TreeItemLabel(HWND tree, HTREEITEM item, RECT& label, const Where& where) {
    // The message takes the item in the rectangle's place.
    label = {};
    std::memcpy(&label, &item, sizeof(item));
    return AskWithBuffer({L"finding a tree item", tree, where}, TVM_GETITEMRECT, TRUE, label) != 0;
}

} // namespace

// A tree just shown may not have laid its items out yet: the click waits until the label is
// in sight, as the user waits to see it.
bool ClickTreeItemLabel(HWND tree, HTREEITEM item, Where where) {
    Ask({L"scrolling to a tree item", tree, where}, TVM_ENSUREVISIBLE, 0,
        reinterpret_cast<LPARAM>(item));
    POINT middle{};
    const bool inSight = WaitUntil(
        [&] {
            RECT label{};
            RECT client{};
            if (!TreeItemLabel(tree, item, label, where) || !GetClientRect(tree, &client)) {
                return false;
            }
            middle = {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
            return PtInRect(&client, middle) != FALSE;
        },
        AnswerMs());
    if (!inSight) {
        Fail(where, L"clicking a tree item of " + Describe(tree) + L": its label is not in sight");
        return false;
    }
    return ClickWithMouseAt(tree, middle, where);
}

bool ClickTreeCheckBox(HWND tree, HTREEITEM item, Where where) {
    RECT label{};
    if (!TreeItemLabel(tree, item, label, where)) {
        return false;
    }
    // The check box stands left of the label: the first point there that the tree says is on it.
    const int middle = (label.top + label.bottom) / 2;
    for (int x = label.left - 1; x >= 0; --x) {
        TVHITTESTINFO hit{};
        hit.pt = {x, middle};
        AskWithBuffer({L"finding a tree item's check box", tree, where}, TVM_HITTEST, 0, hit);
        if (hit.hItem == item && (hit.flags & TVHT_ONITEMSTATEICON) != 0) {
            return ClickWithMouseAt(tree, {x - kCheckBoxMiddle, middle}, where);
        }
    }
    return false;
}

} // namespace uidriver
