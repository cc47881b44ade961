// A small window for the driver's own tests: an edit, a button that shows the edit's text in a
// message box, a check box, and a menu command that ends the program with exit code 7.
#include "DriverTargetIds.h"

#include <windows.h>

namespace {

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kTargetShowButton) {
        wchar_t text[128] = {};
        GetDlgItemTextW(window, kTargetEdit, text, 128);
        MessageBoxW(window, text, L"Target", MB_OKCANCEL);
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kTargetQuitCommand) {
        PostQuitMessage(kTargetQuitExitCode);
        return 0;
    }
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND AddChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int id,
              int top) {
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, top, 200, 24,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TargetProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kTargetClass;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, kTargetClass, kTargetTitle, WS_OVERLAPPEDWINDOW, 40, 40, 240,
                                  160, nullptr, nullptr, instance, nullptr);
    AddChild(window, L"EDIT", L"", WS_BORDER, kTargetEdit, 10);
    AddChild(window, L"BUTTON", L"Show", BS_PUSHBUTTON, kTargetShowButton, 40);
    AddChild(window, L"BUTTON", L"Remember", BS_AUTOCHECKBOX, kTargetCheckBox, 70);
    ShowWindow(window, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
