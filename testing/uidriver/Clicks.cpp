// Clicks as the user makes them: real mouse input at a point of the window that the user sees
// (Sight.cpp), once the window can be used, its top-level window brought to the front as the
// click brings it there.
#include "UiDriver.h"

#include "DriverSteps.h"

#include <commctrl.h>

namespace uidriver {
namespace {

// A real mouse event that carries its point itself. The test desktop's cursor also follows the
// display's one pointer: Wine's shell of that desktop moves it to wherever any program on the
// display last put the pointer, at a time of its own (another test moving it on the shared
// desktop, or this test's previous click seen late on a busy machine), and a press or a rest
// that took the cursor's place as it stood then would land there.
INPUT MouseInputAt(POINT screenPoint, DWORD buttons) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screenPoint.x - left, 65535, width - 1);
    input.mi.dy = MulDiv(screenPoint.y - top, 65535, height - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | buttons;
    return input;
}

std::function<void()>& StepBeforePress() {
    static std::function<void()> step;
    return step;
}

// When the driver last pressed a button of the mouse.
ULONGLONG& LastPressTick() {
    static ULONGLONG tick = 0;
    return tick;
}

// Waits until a press is a click of its own: a second press within the double-click time is a
// double click, which a window takes for another command (a grid opens its cell's editor), where
// the user meant two clicks. Under Wine even a press some way from the one before is taken so
// (a click on a grid's column title, then one on a cell below it, opens the cell's editor).
void WaitUntilNoDoubleClick() {
    const ULONGLONG apart = GetDoubleClickTime() + kPollMs;
    const ULONGLONG since = GetTickCount64() - LastPressTick();
    if (since < apart) {
        Sleep(static_cast<DWORD>(apart - since));
    }
}

// Whether the window's top-level window is in front, or a window that owns it: an owned window
// lies over its owner, and the click brings it to the front as the user's does (a combo box's
// list that drops down takes no activation of its own, and would close on one).
bool InFrontForAClick(HWND window) {
    HWND front = GetForegroundWindow();
    for (HWND top = GetAncestor(window, GA_ROOT); top != nullptr; top = GetWindow(top, GW_OWNER)) {
        if (top == front) {
            return true;
        }
    }
    return false;
}

// Why the user could not click the window now (see WhyNotUsable), or where on the screen a click
// on the area (the window's client coordinates) reaches it.
std::wstring AimAtArea(HWND window, const RECT& clientArea, POINT& screenPoint) {
    const std::wstring whyNot = WhyNotUsable(window);
    return whyNot.empty() ? WhyNoPointInSight(window, clientArea, screenPoint) : whyNot;
}

// A check box or radio button: a click on it changes its state, which the button does itself
// (or its parent, told of the click) as under the mouse.
bool IsCheckOrRadioButton(HWND button) {
    if (lstrcmpiW(ClassOf(button).c_str(), L"Button") != 0) {
        return false;
    }
    switch (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

} // namespace

void SetStepBeforePress(std::function<void()> step) {
    StepBeforePress() = std::move(step);
}

void ClickAtScreenPoint(POINT screenPoint, MouseButton button) {
    WaitUntilNoDoubleClick();
    SetCursorPos(screenPoint.x, screenPoint.y);
    if (StepBeforePress()) {
        StepBeforePress()();
    }
    const bool left = button == MouseButton::kLeft;
    INPUT clicks[2] = {
        MouseInputAt(screenPoint, left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN),
        MouseInputAt(screenPoint, left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP)};
    SendInput(2, clicks, sizeof(INPUT));
    LastPressTick() = GetTickCount64();
}

void MoveMouseTo(POINT screenPoint) {
    INPUT move = MouseInputAt(screenPoint, 0);
    SendInput(1, &move, sizeof(INPUT));
}

bool BringToFront(HWND window, DWORD timeoutMs, Where where) {
    HWND topLevel = GetAncestor(window, GA_ROOT);
    // Another process's window is activated by its own thread, after this call has returned.
    SetForegroundWindow(topLevel);
    return WaitUntil([topLevel] { return GetForegroundWindow() == topLevel; }, timeoutMs,
                     where);
}

bool ClickWhere(HWND window, const std::wstring& doing,
                const std::function<std::wstring(POINT&)>& aim, const Where& where,
                MouseButton button) {
    const std::wstring clicking = doing + L" " + Describe(window) + L": ";
    POINT point{};
    if (const std::wstring whyNot = WaitUntilUsable(window, [&] { return aim(point); }, where);
        !whyNot.empty()) {
        Fail(where, clicking + whyNot);
        return false;
    }
    if (!InFrontForAClick(window) && !BringToFront(window, AnswerMs(), where)) {
        Fail(where, clicking + L"its window did not come to the front");
        return false;
    }
    // Aimed again just before the press: the windows that its window owns came to the front with
    // it, and a window may have come or gone while a click before it was let pass. Neither this
    // aim nor the first is one look: the order of the windows is read one window at a time while
    // the program may move them, and the system moves an owner over its owned window for a moment
    // as it raises the two, so that a window can seem to lie over the target for one reading.
    WaitUntilNoDoubleClick();
    if (const std::wstring whyNot = WaitUntilUsable(window, [&] { return aim(point); }, where);
        !whyNot.empty()) {
        Fail(where, clicking + whyNot);
        return false;
    }
    ClickAtScreenPoint(point, button);
    return true;
}

bool ClickArea(HWND window, const RECT& clientArea, const std::wstring& doing, const Where& where,
               MouseButton button) {
    return ClickWhere(
        window, doing, [&](POINT& point) { return AimAtArea(window, clientArea, point); }, where,
        button);
}

bool Click(HWND window, Where where) {
    RECT client{};
    GetClientRect(window, &client);
    return ClickArea(window, client, L"clicking", where);
}

bool ClickWithMouseAt(HWND window, POINT clientPoint, Where where) {
    return ClickWhere(
        window, L"clicking with the mouse",
        [&](POINT& point) {
            point = clientPoint;
            ClientToScreen(window, &point);
            const std::wstring whyNot = WhyNotUsable(window);
            return whyNot.empty() ? WhyPointNotInSight(window, point) : whyNot;
        },
        where);
}

bool RightClick(HWND window, Where where) {
    RECT client{};
    GetClientRect(window, &client);
    return ClickArea(window, client, L"right-clicking", where, MouseButton::kRight);
}

bool PostButtonClick(HWND button, Where where) {
    const std::wstring whyNot = WaitUntilUsable(button, [button] { return WhyNotUsable(button); }, where);
    if (!whyNot.empty()) {
        Fail(where, L"clicking " + Describe(button) + L": " + whyNot);
        return false;
    }
    if (IsCheckOrRadioButton(button)) {
        PostMessageW(button, BM_CLICK, 0, 0);
    } else {
        PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }
    return true;
}

bool ClickTab(HWND tabControl, int index, Where where) {
    const std::wstring clicking = L"clicking tab " + std::to_wstring(index) + L" of";
    const std::wstring whyNot =
        WaitUntilUsable(tabControl, [tabControl] { return WhyNotUsable(tabControl); }, where);
    RECT item{};
    if (!whyNot.empty() ||
        !AskWithBuffer({L"finding a tab", tabControl, where}, TCM_GETITEMRECT, index, item)) {
        Fail(where, clicking + L" " + Describe(tabControl) + L": " +
                        (whyNot.empty() ? L"there is no such tab" : whyNot));
        return false;
    }
    return ClickArea(tabControl, item, clicking, where);
}

namespace {

// Why the user could not click the tool bar's button now, or where on the screen a click on it
// lands.
std::wstring AimAtToolBarButton(HWND toolBar, int commandId, const Where& where, POINT& point) {
    std::wstring whyNot = WhyNotUsable(toolBar);
    if (!whyNot.empty()) {
        return L"the tool bar: " + whyNot;
    }
    const Step step{L"reading a tool-bar button's state", toolBar, where};
    const LRESULT index = Ask(step, TB_COMMANDTOINDEX, commandId, 0);
    if (index < 0) {
        return L"the tool bar has no such button";
    }
    if (Ask(step, TB_ISBUTTONHIDDEN, commandId, 0) != 0) {
        return L"the button is hidden";
    }
    if (Ask(step, TB_ISBUTTONENABLED, commandId, 0) == 0) {
        return L"the button is disabled";
    }
    RECT button{};
    AskWithBuffer(step, TB_GETITEMRECT, index, button);
    return WhyNoPointInSight(toolBar, button, point);
}

} // namespace

bool ClickToolBarButton(HWND toolBar, int commandId, Where where) {
    return ClickWhere(
        toolBar, L"clicking the button of command " + std::to_wstring(commandId) + L" on",
        [&](POINT& point) { return AimAtToolBarButton(toolBar, commandId, where, point); }, where);
}

} // namespace uidriver
