#include "SmsMessageEdit.h"

#include <richedit.h>

#include <algorithm>

namespace {

// The rich edit's own timers have small ids.
constexpr UINT_PTR kSyncTimer = 0x534D;
constexpr UINT kStillMs = 100;

// Messages after which the text or the part in sight may have changed.
bool MayMoveText(UINT message) {
    switch (message) {
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_MOUSEWHEEL:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_SETTEXT:
    case EM_REPLACESEL:
    case EM_SETSEL:
    case EM_EXSETSEL:
    case EM_SETTEXTEX:
    case EM_SCROLLCARET:
        return true;
    default:
        return false;
    }
}

bool SameBar(const SCROLLINFO& a, const SCROLLINFO& b) {
    return a.nMin == b.nMin && a.nMax == b.nMax && a.nPage == b.nPage && a.nPos == b.nPos;
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CSmsMessageEdit, CWnd)
    on::Message(WM_VSCROLL, &CSmsMessageEdit::OnScroll),
    on::Message(WM_TIMER, &CSmsMessageEdit::OnTimer),
    on::Message(WM_SIZE, &CSmsMessageEdit::OnSize),
END_MESSAGE_MAP()
// clang-format on

bool CSmsMessageEdit::Attach(HWND richEdit) {
    if (!SubclassWindow(richEdit)) {
        return false;
    }
    // The box paints its whole client area; the bar inside it keeps its own picture.
    SetWindowLongPtrW(richEdit, GWL_STYLE,
                      GetWindowLongPtrW(richEdit, GWL_STYLE) | WS_CLIPCHILDREN);
    scrollBar_ = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0,
                                 0, 0, richEdit, nullptr, GetModuleHandleW(nullptr), nullptr);
    shown_ = SCROLLINFO{};
    PlaceScrollBar();
    SyncScrollBar();
    return true;
}

LRESULT CSmsMessageEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (MayMoveText(message) && (message != WM_MOUSEMOVE || (wParam & MK_LBUTTON) != 0)) {
        ScheduleSync();
    }
    return result;
}

void CSmsMessageEdit::RedrawScrollBar() {
    InvalidateRect(scrollBar_, nullptr, TRUE);
}

// The bar at the right inside the border, and the text kept to the left of it.
void CSmsMessageEdit::PlaceScrollBar() {
    HWND edit = GetSafeHwnd();
    RECT client{};
    GetClientRect(edit, &client);
    const int width = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), client.right);
    MoveWindow(scrollBar_, client.right - width, 0, width, client.bottom, TRUE);
    RECT text = client;
    text.right -= width;
    SendMessageW(edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&text));
}

LRESULT CSmsMessageEdit::OnSize(WPARAM type, LPARAM size) {
    const LRESULT result = Default(WM_SIZE, type, size);
    PlaceScrollBar();
    SyncScrollBar();
    return result;
}

void CSmsMessageEdit::ScheduleSync() {
    // Each change puts the drawing off again: a typing burst draws the bar once, after it.
    SetTimer(GetSafeHwnd(), kSyncTimer, kStillMs, nullptr);
}

LRESULT CSmsMessageEdit::OnTimer(WPARAM timerId, LPARAM lParam) {
    if (timerId != kSyncTimer) {
        return Default(WM_TIMER, timerId, lParam);
    }
    KillTimer(GetSafeHwnd(), kSyncTimer);
    SyncScrollBar();
    return 0;
}

SCROLLINFO CSmsMessageEdit::LinesInSight() const {
    HWND edit = GetSafeHwnd();
    const int lines = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    const int first = static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    RECT text{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    POINTL bottom{text.left, text.bottom - 1};
    const LRESULT lastCharacter =
        SendMessageW(edit, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&bottom));
    const int last = static_cast<int>(SendMessageW(edit, EM_EXLINEFROMCHAR, 0, lastCharacter));
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = std::max(lines - 1, 0);
    info.nPage = static_cast<UINT>(std::max(last - first + 1, 1));
    info.nPos = first;
    return info;
}

void CSmsMessageEdit::SyncScrollBar() {
    const SCROLLINFO info = LinesInSight();
    if (!SameBar(info, shown_)) {
        shown_ = info;
        SetScrollInfo(scrollBar_, SB_CTL, &info, TRUE);
    }
}

// The bar's requests scroll the box by lines; the bar then shows where it went.
LRESULT CSmsMessageEdit::OnScroll(WPARAM request, LPARAM) {
    HWND edit = GetSafeHwnd();
    const SCROLLINFO sight = LinesInSight();
    const int page = static_cast<int>(sight.nPage);
    int lines = 0;
    switch (LOWORD(request)) {
    case SB_LINEUP:
        lines = -1;
        break;
    case SB_LINEDOWN:
        lines = 1;
        break;
    case SB_PAGEUP:
        lines = -page;
        break;
    case SB_PAGEDOWN:
        lines = page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb's line in 16 bits: a message that fits nine parts has far fewer lines.
        lines = HIWORD(request) - sight.nPos;
        break;
    case SB_TOP:
        lines = -sight.nPos;
        break;
    case SB_BOTTOM:
        lines = sight.nMax - sight.nPos;
        break;
    default:
        break;
    }
    if (lines != 0) {
        SendMessageW(edit, EM_LINESCROLL, 0, lines);
    }
    SyncScrollBar();
    return 0;
}
