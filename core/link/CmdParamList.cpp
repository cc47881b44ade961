/*
 * Builds the comma-joined parameter text of one command. AddString refuses a value that holds a
 * quote, a comma or a control character and sets a flag that only Clear resets.
 */
#include "CmdParamList.h"

#include <algorithm>

bool IsCommandControlCharacter(wchar_t c) {
    return c < L' ' || c == L'\x7F';
}

bool IsCommandSafeValue(std::wstring_view text) {
    return std::none_of(text.begin(), text.end(), [](wchar_t c) {
        return c == L'"' || c == L',' || IsCommandControlCharacter(c);
    });
}

void CmdParamList::AddInt(int value, int reset) {
    // Only reset 1 empties the list first; any other value appends.
    if (reset == 1) {
        Clear();
    }
    Append(std::to_wstring(value));
}

void CmdParamList::AddString(const std::wstring& value, int reset) {
    if (reset == 1) {
        Clear();
    }
    if (!IsCommandSafeValue(value)) {
        // The refused value adds nothing, and the count stays unchanged.
        refused_ = true;
        return;
    }
    Append(L"\"" + value + L"\"");
}

void CmdParamList::Clear() {
    text_.clear();
    count_ = 0;
    refused_ = false;
}

void CmdParamList::Append(const std::wstring& parameter) {
    if (!text_.empty()) {
        text_ += L',';
    }
    text_ += parameter;
    ++count_;
}
