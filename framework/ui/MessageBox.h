// Every message box of the program goes through ShowMessageBox, so that a test can answer it
// instead of a user: SetMessageBoxHook routes the boxes to a function that records the text and
// returns a preset button.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The caption of the program's message boxes.
inline constexpr wchar_t kMessageBoxCaption[] = L"Tavik";

struct MessageBoxRequest {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type; // MB_OK, MB_YESNO | MB_ICONHAND, ...
};

// Answers a message box in place of the user: returns the button (IDOK, IDYES, IDNO, ...).
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Shows text in a modal message box captioned with the program's name and returns the button
// chosen. Safe to call from any thread.
int ShowMessageBox(const std::wstring& text, UINT type = MB_OK, HWND owner = nullptr);

// Routes every later message box to hook; an empty hook brings back the real box. Returns the
// hook it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
