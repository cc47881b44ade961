#include "FindFilter.h"

#include "PropertyTable.h"

#include <cwchar>
#include <cwctype>

namespace standin {
namespace {

class CFilterScanner {
public:
    explicit CFilterScanner(const std::wstring& text) : text_(text) {}

    void SkipBlanks() {
        while (at_ < text_.size() && std::iswspace(text_[at_])) {
            ++at_;
        }
    }
    bool AtEnd() {
        SkipBlanks();
        return at_ == text_.size();
    }
    bool Take(wchar_t c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool TakeWord(const wchar_t* word) {
        SkipBlanks();
        const size_t length = std::wcslen(word);
        if (_wcsnicmp(text_.c_str() + at_, word, length) == 0 && at_ + length < text_.size() &&
            std::iswspace(text_[at_ + length])) {
            at_ += length;
            return true;
        }
        return false;
    }
    std::optional<std::wstring> Property() {
        if (!Take(L'[')) {
            return std::nullopt;
        }
        const size_t end = text_.find(L']', at_);
        if (end == std::wstring::npos || end == at_) {
            return std::nullopt;
        }
        std::wstring name = text_.substr(at_, end - at_);
        at_ = end + 1;
        return name;
    }
    std::optional<std::wstring> QuotedValue() {
        if (!Take(L'"')) {
            return std::nullopt;
        }
        std::wstring value;
        while (at_ < text_.size()) {
            const wchar_t c = text_[at_++];
            if (c != L'"') {
                value += c;
            } else if (at_ < text_.size() && text_[at_] == L'"') {
                value += L'"';
                ++at_;
            } else {
                return value;
            }
        }
        return std::nullopt; // no closing quote
    }

private:
    const std::wstring& text_;
    size_t at_ = 0;
};

} // namespace

std::optional<std::vector<FilterCondition>> ParseFindFilter(const std::wstring& filter) {
    CFilterScanner scanner(filter);
    std::vector<FilterCondition> conditions;
    do {
        std::optional<std::wstring> property = scanner.Property();
        if (!property || !scanner.Take(L'=')) {
            return std::nullopt;
        }
        std::optional<std::wstring> value = scanner.QuotedValue();
        if (!value) {
            return std::nullopt;
        }
        conditions.push_back({*property, *value});
    } while (scanner.TakeWord(L"and"));
    if (!scanner.AtEnd()) {
        return std::nullopt;
    }
    return conditions;
}

std::optional<std::wstring> FilterDateToText(const std::wstring& value) {
    unsigned day = 0;
    unsigned month = 0;
    unsigned year = 0;
    unsigned hour = 0;
    unsigned minute = 0;
    wchar_t rest = 0;
    const int read = std::swscanf(value.c_str(), L"%u/%u/%u %u:%u%lc", &day, &month, &year, &hour,
                                  &minute, &rest);
    if (read != 3 && read != 5) {
        return std::nullopt;
    }
    year += year >= 70 && year <= 99 ? 1900 : year < 70 ? 2000 : 0;
    wchar_t text[32];
    std::swprintf(text, 32, L"%04u-%02u-%02u %02u:%02u:00", year, month, day, hour, minute);
    // Only a real day and time passes.
    const std::optional<double> date = TextToDate(text);
    if (!date || DateToText(*date) != text) {
        return std::nullopt;
    }
    return std::wstring(text);
}

} // namespace standin
