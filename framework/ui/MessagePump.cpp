/*
 * Runs the thread's message loop. PumpMessage fetches each message and offers it to
 * PreTranslateThreadMessage, and dispatches it only when nothing there claimed it. RunMessageLoop
 * repeats this until the pump stops.
 */
#include "MessagePump.h"

#include "Dialog.h"

bool PreTranslateThreadMessage(MSG& msg) {
    if (!msg.hwnd) {
        return false;
    }
    HWND topLevel = GetAncestor(msg.hwnd, GA_ROOT);
    // The root check comes after the offer, so the top-level window still gets its turn, but the
    // walk stops before GetAncestor would climb past it.
    for (HWND window = msg.hwnd; window; window = GetAncestor(window, GA_PARENT)) {
        CWnd* object = CWnd::FromHandle(window);
        if (object && object->PreTranslateMessage(msg)) {
            return true;
        }
        if (window == topLevel) {
            break;
        }
    }
    CWnd* topObject = CWnd::FromHandle(topLevel);
    if (!topObject) {
        return false;
    }
    HACCEL accelerators = topObject->GetAccelerators();
    if (accelerators && TranslateAcceleratorW(topLevel, accelerators, &msg)) {
        return true;
    }
    return dynamic_cast<CDialog*>(topObject) && IsDialogMessageW(topLevel, &msg);
}

bool PumpMessage(MSG& msg) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
        return false;
    }
    if (!PreTranslateThreadMessage(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

int RunMessageLoop() {
    MSG msg{};
    while (PumpMessage(msg)) {
    }
    // When GetMessage fails, msg holds no WM_QUIT, so that case returns -1.
    return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : -1;
}
