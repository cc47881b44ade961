// What one dial uses, gathered from the component's set calls.
#pragma once

#include <windows.h>

#include <string>

struct DialSettings {
    std::wstring entry;  // the dial-up entry
    std::wstring number; // the number to dial
    std::wstring user;
    std::wstring password;
    std::wstring device;  // the modem device the entry dials through
    std::wstring port;    // the phone's port ("COM3") that carries the modem
    HWND owner = nullptr; // receives kHobrineNotifyMessage
};

// Overwrites the characters before the text is emptied, so that a password does not linger in
// freed memory.
inline void SecureClear(std::wstring& text) {
    SecureZeroMemory(text.data(), text.size() * sizeof(wchar_t));
    text.clear();
}
