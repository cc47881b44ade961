#include "QuestionText.h"

#include "DialogLook.h"

#include <richedit.h>

#include <algorithm>

namespace {

RECT RectInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int ClientHeight(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client.bottom - client.top;
}

RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// How much taller the dialog may become on its screen.
int RoomOnScreen(HWND dialog) {
    RECT window{};
    GetWindowRect(dialog, &window);
    const RECT work = WorkArea(dialog);
    return (work.bottom - work.top) - (window.bottom - window.top);
}

void MoveControlDown(HWND control, int distance) {
    const RECT rect = RectInParent(control);
    SetWindowPos(control, nullptr, rect.left, rect.top + distance, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HeightenWindow(HWND window, int growth) {
    RECT rect{};
    GetWindowRect(window, &rect);
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top + growth,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog grows about its middle, as it was centred, and stays inside the work area.
void GrowAboutMiddle(HWND dialog, int growth) {
    RECT rect{};
    GetWindowRect(dialog, &rect);
    const RECT work = WorkArea(dialog);
    const int height = rect.bottom - rect.top + growth;
    const int top = std::max<int>(work.top, std::min<int>(rect.top - growth / 2,
                                                          work.bottom - height));
    SetWindowPos(dialog, nullptr, rect.left, top, rect.right - rect.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// How many pixels the box grows so that a text needing neededHeight shows whole where
// shownHeight shows now, when the dialog may grow by room at most: none when the text fits.
int QuestionBoxGrowth(int shownHeight, int neededHeight, int room) {
    return std::clamp(neededHeight - shownHeight, 0, std::max(room, 0));
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CQuestionText, CWnd)
    on::ReflectedNotify(EN_REQUESTRESIZE, &CQuestionText::OnRequestResize),
END_MESSAGE_MAP()
// clang-format on

void CQuestionText::Show(const std::wstring& question) {
    HWND text = GetSafeHwnd();
    ShowQuestionText(text, question);
    const int growth =
        QuestionBoxGrowth(ClientHeight(text), NeededHeight(), RoomOnScreen(GetParent(text)));
    if (growth > 0) {
        GrowDialog(growth);
    }
}

int CQuestionText::NeededHeight() {
    HWND text = GetSafeHwnd();
    neededHeight_ = 0;
    const LRESULT events = SendMessageW(text, EM_GETEVENTMASK, 0, 0);
    SendMessageW(text, EM_SETEVENTMASK, 0, events | ENM_REQUESTRESIZE);
    SendMessageW(text, EM_REQUESTRESIZE, 0, 0);
    SendMessageW(text, EM_SETEVENTMASK, 0, events);
    return neededHeight_;
}

bool CQuestionText::OnRequestResize(NMHDR& header, LRESULT& result) {
    const RECT& needed = reinterpret_cast<const REQRESIZE&>(header).rc;
    neededHeight_ = needed.bottom - needed.top;
    result = 0;
    return true;
}

// The controls under the text keep their distance to the dialog's bottom.
void CQuestionText::GrowDialog(int growth) {
    HWND text = GetSafeHwnd();
    HWND dialog = GetParent(text);
    const LONG textBottom = RectInParent(text).bottom;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (child != text && RectInParent(child).top >= textBottom) {
            MoveControlDown(child, growth);
        }
    }
    HeightenWindow(text, growth);
    GrowAboutMiddle(dialog, growth);
}
