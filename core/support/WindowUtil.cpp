/*
 * Small wrappers over window calls: one raises a window by passing it through the topmost band,
 * the other reads its text into a std::wstring.
 */
#include "WindowUtil.h"

void BringWindowToFront(HWND window) {
    const UINT keepPlace = SWP_NOMOVE | SWP_NOSIZE;
    // Read before the first SetWindowPos, which makes every window topmost.
    const bool wasTopmost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, keepPlace);
    if (!wasTopmost) {
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, keepPlace);
    }
}

std::wstring GetWindowTextString(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // Resized to the count GetWindowTextW actually copied, which may be shorter than the measured
    // length.
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}
