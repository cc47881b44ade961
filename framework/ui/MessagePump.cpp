#include "MessagePump.h"

#include "Dialog.h"

bool PreTranslateThreadMessage(MSG& msg) {
    if (!msg.hwnd) {
        return false;
    }
    HWND topLevel = GetAncestor(msg.hwnd, GA_ROOT);
    for (HWND window = msg.hwnd; window; window = GetAncestor(window, GA_PARENT)) {
        CWnd* object = CWnd::FromHandle(window);
        if (object && object->PreTranslateMessage(msg)) {
            return true;
        }
        if (window == topLevel) {
            break;
        }
    }
    return dynamic_cast<CDialog*>(CWnd::FromHandle(topLevel)) && IsDialogMessageW(topLevel, &msg);
}
