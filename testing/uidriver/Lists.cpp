// Choices in list boxes and combo boxes, made as the user makes them: the item scrolled into
// sight and clicked, a combo box's list dropped down by a click on its button first.
#include "UiDriver.h"

#include "DriverSteps.h"

#include <algorithm>

namespace uidriver {
namespace {

// Where the list's item stands in the list's client area; false where the list has no such item.
bool ItemPlace(int index, const Step& step, RECT& item) {
    const LRESULT count = Ask(step, LB_GETCOUNT, 0, 0);
    // The system copies a list box's item rectangle between processes itself.
    return index >= 0 && index < count &&
           Ask(step, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) != LB_ERR;
}

// A click on the list's item, scrolled into sight first as the user scrolls to it. The step
// names the control the list belongs to (itself, or the combo box whose list dropped down, a
// window of the desktop's own that is no part of the combo box's window but shows only while
// that is in front).
bool ClickItem(HWND list, int index, const std::wstring& choosing, HWND control,
               const Where& where) {
    const Step finding{L"finding an item", list, where};
    RECT item{};
    if (!ItemPlace(index, finding, item)) {
        Fail(where, choosing + L" " + Describe(control) + L": there is no such item");
        return false;
    }
    if (!ScrollIntoSight(
            list, control, [&](RECT& place) { return ItemPlace(index, finding, place); },
            choosing, where) ||
        !ItemPlace(index, finding, item)) {
        return false;
    }
    return ClickWhere(
        control, choosing,
        [&](POINT& point) {
            std::wstring whyNot = WhyNotUsable(list);
            if (whyNot.empty()) {
                whyNot = WhyNoPointInSight(list, item, point);
            }
            return whyNot.empty() || list == control ? whyNot : L"its list: " + whyNot;
        },
        where);
}

} // namespace

bool SelectListBoxItem(HWND listBox, int index, Where where) {
    const std::wstring choosing = L"choosing item " + std::to_wstring(index) + L" of";
    if (const std::wstring whyNot =
            WaitUntilUsable(listBox, [listBox] { return WhyNotUsable(listBox); }, where);
        !whyNot.empty()) {
        Fail(where, choosing + L" " + Describe(listBox) + L": " + whyNot);
        return false;
    }
    return ClickItem(listBox, index, choosing, listBox, where);
}

bool ChooseComboBoxItem(HWND comboBox, const std::wstring& text, Where where) {
    const std::wstring choosing = L"choosing \"" + text + L"\" in";
    if (const std::wstring whyNot =
            WaitUntilUsable(comboBox, [comboBox] { return WhyNotUsable(comboBox); }, where);
        !whyNot.empty()) {
        Fail(where, choosing + L" " + Describe(comboBox) + L": " + whyNot);
        return false;
    }
    const std::vector<std::wstring> items = ComboBoxItems(comboBox, where);
    const auto found = std::find(items.begin(), items.end(), text);
    if (found == items.end()) {
        return false;
    }
    const int index = static_cast<int>(found - items.begin());
    // The user drops the list of a window that has come up as the active one: a window that the
    // press itself activated is raised after the list has dropped, and a topmost one goes over
    // it (the list is topmost, an ordinary window stays below it).
    const auto isActive = [comboBox] {
        return InputOfThread(comboBox).hwndActive == GetAncestor(comboBox, GA_ROOT);
    };
    if (!BringToFront(comboBox, AnswerMs(), where) || !WaitUntil(isActive, AnswerMs(), where)) {
        Fail(where,
             choosing + L" " + Describe(comboBox) + L": its window did not come to the front");
        return false;
    }
    Ask({L"waiting for the activation of", comboBox, where}, WM_NULL, 0, 0);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof(parts);
    if (!AskWithBuffer({L"finding the combo box's button", comboBox, where}, CB_GETCOMBOBOXINFO, 0,
                       parts) ||
        !ClickArea(comboBox, parts.rcButton, choosing, where)) {
        return false;
    }
    if (!WaitUntil([&] { return IsShown(parts.hwndList); }, AnswerMs(), where)) {
        Fail(where, choosing + L" " + Describe(comboBox) + L": its list did not drop down");
        return false;
    }
    if (!ClickItem(parts.hwndList, index, choosing, comboBox, where)) {
        return false;
    }
    // The user sees the list close with the item chosen in the box, and acts on only then.
    if (!WaitUntil(
            [&] {
                return !IsShown(parts.hwndList) && SelectedComboBoxItem(comboBox, where) == text;
            },
            AnswerMs(), where)) {
        Fail(where, choosing + L" " + Describe(comboBox) + L": the box did not take the item");
        return false;
    }
    return true;
}

} // namespace uidriver
