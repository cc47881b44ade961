#include "ClipboardText.h"

#include <cstring>
#include <cwctype>

namespace {

std::wstring Trimmed(std::wstring_view field) {
    size_t first = 0;
    size_t last = field.size();
    while (first < last && std::iswspace(field[first])) {
        ++first;
    }
    while (last > first && std::iswspace(field[last - 1])) {
        --last;
    }
    return std::wstring(field.substr(first, last - first));
}

std::vector<std::wstring> SplitPastedLine(std::wstring_view line) {
    std::vector<std::wstring> fields;
    while (!line.empty()) {
        const size_t separator = line.find_first_of(L"\t,");
        fields.push_back(Trimmed(line.substr(0, separator)));
        line = separator == std::wstring_view::npos ? std::wstring_view() : line.substr(separator + 1);
    }
    return fields;
}

} // namespace

std::wstring TextOfUnicodeBlock(HGLOBAL block) {
    if (!block) {
        return {};
    }
    const SIZE_T characters = GlobalSize(block) / sizeof(wchar_t);
    const wchar_t* data = static_cast<const wchar_t*>(GlobalLock(block));
    if (!data) {
        return {};
    }
    SIZE_T length = 0;
    while (length < characters && data[length] != L'\0') {
        ++length;
    }
    std::wstring text(data, length);
    GlobalUnlock(block);
    return text;
}

HGLOBAL NewUnicodeBlock(std::wstring_view text) {
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!block) {
        return nullptr;
    }
    void* data = GlobalLock(block);
    if (!data) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(data, text.data(), text.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    return block;
}

std::vector<std::vector<std::wstring>> SplitPastedText(std::wstring_view text) {
    std::vector<std::vector<std::wstring>> lines;
    while (true) {
        const size_t end = text.find(L'\n');
        lines.push_back(SplitPastedLine(text.substr(0, end)));
        if (end == std::wstring_view::npos) {
            break;
        }
        text = text.substr(end + 1);
    }
    return lines;
}
