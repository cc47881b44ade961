/*
 * Splits a FullName into title, first, middle and last name and suffix, and joins such parts back
 * into one name. Both directions work on words split at any white space, so runs of spaces or tabs
 * vanish and words are rejoined with single spaces. A comma switches ParseFullName to "Last, given
 * names"; otherwise the first word is the first name, the last word the last name and the rest the
 * middle. In either form TakeTitleAndSuffix first strips at most one title and one suffix.
 * ComposeFullName works alone, putting one space between the parts that are not empty.
 */
#include "ContactNames.h"

#include <cwctype>
#include <deque>
#include <initializer_list>

namespace {

using NameWordList = std::deque<std::wstring>;

constexpr std::initializer_list<const wchar_t*> kNameTitles = {L"Dr.",  L"Miss", L"Mr.",
                                                               L"Mrs.", L"Ms.",  L"Prof."};
constexpr std::initializer_list<const wchar_t*> kNameSuffixes = {L"I", L"II", L"III", L"Jr.",
                                                                 L"Sr."};

NameWordList NameWords(const std::wstring& text) {
    NameWordList words;
    std::wstring word;
    // The appended space ends the last word too, so "Anna\tBerg" gives {Anna, Berg} and an
    // all-space text gives no words.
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

std::wstring JoinedNameWords(const NameWordList& words) {
    std::wstring text;
    for (const std::wstring& word : words) {
        text += (text.empty() ? L"" : L" ") + word;
    }
    return text;
}

bool IsOneOf(const std::wstring& word, std::initializer_list<const wchar_t*> list) {
    for (const wchar_t* entry : list) {
        // _wcsicmp ignores case, so "dr." and "MR." match.
        if (_wcsicmp(word.c_str(), entry) == 0) {
            return true;
        }
    }
    return false;
}

// Takes a title off the front and a suffix off the end of the given names, each only while a
// name is left beside it.
void TakeTitleAndSuffix(NameWordList& words, NameParts_s& parts) {
    // The size check keeps a lone word as a name: "Mr." alone stays a name, and "Mr. Jr." loses
    // its title but keeps "Jr.", since only one word is left.
    if (words.size() > 1 && IsOneOf(words.front(), kNameTitles)) {
        parts.Title = words.front();
        words.pop_front();
    }
    if (words.size() > 1 && IsOneOf(words.back(), kNameSuffixes)) {
        parts.Suffix = words.back();
        words.pop_back();
    }
}

} // namespace

NameParts_s ParseFullName(const std::wstring& fullName) {
    NameParts_s parts;
    const size_t comma = fullName.find(L',');
    if (comma != std::wstring::npos) {
        // Only the first comma splits; any later comma stays inside the words of the given names.
        parts.Last = JoinedNameWords(NameWords(fullName.substr(0, comma)));
        NameWordList given = NameWords(fullName.substr(comma + 1));
        TakeTitleAndSuffix(given, parts);
        if (!given.empty()) {
            parts.First = given.front();
            given.pop_front();
            parts.Middle = JoinedNameWords(given);
        }
        return parts;
    }
    NameWordList words = NameWords(fullName);
    TakeTitleAndSuffix(words, parts);
    if (!words.empty()) {
        parts.First = words.front();
        words.pop_front();
    }
    // A single remaining word becomes the last name and leaves the middle empty; with "Anna Maria
    // Berg", Maria is the middle.
    if (!words.empty()) {
        parts.Last = words.back();
        words.pop_back();
        parts.Middle = JoinedNameWords(words);
    }
    return parts;
}

std::wstring ComposeFullName(const NameParts_s& parts) {
    std::wstring name;
    for (const std::wstring* part :
         {&parts.Title, &parts.First, &parts.Middle, &parts.Last, &parts.Suffix}) {
        if (!part->empty()) {
            name += (name.empty() ? L"" : L" ") + *part;
        }
    }
    return name;
}
