/*
 * Reads one item's text from a list or combo box in two sends: first its length, then the text
 * itself.
 */
#include "ControlText.h"

std::wstring ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
    const LRESULT length = SendMessageW(control, lengthMessage, index, 0);
    if (length <= 0) {
        return {};
    }
    // One extra character leaves room for the terminating null that the control writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(control, textMessage, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}
