// Trees, read and clicked as the user sees them: a closed branch opened with a click on its
// button, the tree scrolled with its scroll bar, a check box clicked where the tree draws it.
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

// Where the item's label stands in the tree's client area, in sight or scrolled away; false
// where the tree lays out no place for it (a closed branch holds it).
bool TreeItemLabel(HWND tree, HTREEITEM item, RECT& label, const Where& where) {
    // The message takes the item in the rectangle's place.
    label = {};
    std::memcpy(&label, &item, sizeof(item));
    return AskWithBuffer({L"finding a tree item", tree, where}, TVM_GETITEMRECT, TRUE, label) != 0;
}

// The item scrolled into the tree's sight, as the user scrolls it.
bool ScrollToItem(HWND tree, HTREEITEM item, const std::wstring& doing, const Where& where) {
    return ScrollIntoSight(
        tree, tree, [&](RECT& label) { return TreeItemLabel(tree, item, label, where); }, doing,
        where);
}

// The branches that hold the item, the outermost first.
std::vector<HTREEITEM> BranchesHolding(HWND tree, HTREEITEM item, const Where& where) {
    std::vector<HTREEITEM> branches;
    const Step step{L"finding a tree item's branch", tree, where};
    for (auto parent = reinterpret_cast<HTREEITEM>(
             Ask(step, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
         parent != nullptr;
         parent = reinterpret_cast<HTREEITEM>(
             Ask(step, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(parent)))) {
        branches.insert(branches.begin(), parent);
    }
    return branches;
}

bool IsOpen(HWND tree, HTREEITEM branch, const Where& where) {
    return (Ask({L"reading whether a branch is open", tree, where}, TVM_GETITEMSTATE,
                reinterpret_cast<WPARAM>(branch), TVIS_EXPANDED) &
            TVIS_EXPANDED) != 0;
}

// The first point left of the item's label (client coordinates) that the tree says is on the
// part of the item asked for (a TVHT_ONITEM... flag); false where there is none.
bool PointOnItemPart(HWND tree, HTREEITEM item, UINT part, POINT& point, const Where& where) {
    RECT label{};
    if (!TreeItemLabel(tree, item, label, where)) {
        return false;
    }
    const int middle = (label.top + label.bottom) / 2;
    for (int x = label.left - 1; x >= 0; --x) {
        TVHITTESTINFO hit{};
        hit.pt = {x, middle};
        AskWithBuffer({L"finding a part of a tree item", tree, where}, TVM_HITTEST, 0, hit);
        if (hit.hItem == item && (hit.flags & part) != 0) {
            point = hit.pt;
            return true;
        }
    }
    return false;
}

// Each closed branch on the way to the item opened as the user opens it, the outermost first:
// scrolled into sight, a click on its button.
bool OpenBranchesTo(HWND tree, HTREEITEM item, const std::wstring& doing, const Where& where) {
    for (HTREEITEM branch : BranchesHolding(tree, item, where)) {
        if (IsOpen(tree, branch, where)) {
            continue;
        }
        POINT button{};
        if (!ScrollToItem(tree, branch, doing, where)) {
            return false;
        }
        if (!PointOnItemPart(tree, branch, TVHT_ONITEMBUTTON, button, where)) {
            Fail(where, doing + L" " + Describe(tree) +
                            L": a closed branch on its way shows no button to open it");
            return false;
        }
        if (!ClickWithMouseAt(tree, button, where)) {
            return false;
        }
        if (!WaitUntil([&] { return IsOpen(tree, branch, where); }, AnswerMs(), where)) {
            Fail(where, doing + L" " + Describe(tree) +
                            L": a click on a branch's button did not open it");
            return false;
        }
    }
    return true;
}

} // namespace

// A tree just shown may not have laid its items out yet: the click waits until the label has a
// place, as the user waits to see it.
bool ClickTreeItemLabel(HWND tree, HTREEITEM item, Where where) {
    const std::wstring doing = L"clicking a tree item of";
    if (!OpenBranchesTo(tree, item, doing, where)) {
        return false;
    }
    RECT label{};
    if (!WaitUntil([&] { return TreeItemLabel(tree, item, label, where); }, AnswerMs(), where)) {
        Fail(where, doing + L" " + Describe(tree) + L": its label is not in sight");
        return false;
    }
    if (!ScrollToItem(tree, item, doing, where)) {
        return false;
    }
    RECT client{};
    RECT shown{};
    if (!TreeItemLabel(tree, item, label, where) || !GetClientRect(tree, &client) ||
        !IntersectRect(&shown, &label, &client)) {
        Fail(where, doing + L" " + Describe(tree) + L": its label is not in sight");
        return false;
    }
    return ClickWithMouseAt(
        tree, {(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2}, where);
}

// The check box stands left of the label: the first point there that the tree says is on it is
// its right edge.
bool ClickTreeCheckBox(HWND tree, HTREEITEM item, Where where) {
    POINT box{};
    if (!PointOnItemPart(tree, item, TVHT_ONITEMSTATEICON, box, where)) {
        return false;
    }
    return ClickWithMouseAt(tree, {box.x - kCheckBoxMiddle, box.y}, where);
}

} // namespace uidriver
