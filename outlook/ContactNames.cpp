#include "ContactNames.h"

#include <cwctype>
#include <vector>

namespace {

std::vector<std::wstring> NameWords(const std::wstring& text) {
    std::vector<std::wstring> words;
    std::wstring word;
    for (const wchar_t c : text + L" ") {
        if (!std::iswspace(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

std::wstring JoinedNameWords(const std::vector<std::wstring>& words, size_t from, size_t to) {
    std::wstring text;
    for (size_t i = from; i < to; ++i) {
        text += (text.empty() ? L"" : L" ") + words[i];
    }
    return text;
}

} // namespace

NameParts_s ParseFullName(const std::wstring& fullName) {
    NameParts_s parts;
    const size_t comma = fullName.find(L',');
    if (comma != std::wstring::npos) {
        const std::vector<std::wstring> last = NameWords(fullName.substr(0, comma));
        parts.Last = JoinedNameWords(last, 0, last.size());
        const std::vector<std::wstring> given = NameWords(fullName.substr(comma + 1));
        if (!given.empty()) {
            parts.First = given.front();
            parts.Middle = JoinedNameWords(given, 1, given.size());
        }
        return parts;
    }
    const std::vector<std::wstring> words = NameWords(fullName);
    if (!words.empty()) {
        parts.First = words.front();
    }
    if (words.size() > 1) {
        parts.Last = words.back();
        parts.Middle = JoinedNameWords(words, 1, words.size() - 1);
    }
    return parts;
}

std::wstring ComposeFullName(const NameParts_s& parts) {
    std::wstring name;
    for (const std::wstring* part : {&parts.First, &parts.Middle, &parts.Last}) {
        if (!part->empty()) {
            name += (name.empty() ? L"" : L" ") + *part;
        }
    }
    return name;
}
