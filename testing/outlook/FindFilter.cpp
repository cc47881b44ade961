/*
 * Parses Outlook's Jet-style filter text into property and value pairs, checks property names
 * against a refusal list, and reads a filter's date value in a locale's order of day, month and
 * year. CFilterScanner moves one cursor through the filter and skips blanks before each token, and
 * ParseFindFilter drives it one condition at a time. CNumberReader never skips blanks by itself,
 * so ReadFilterDate allows blanks only where it asks for them. A date ends as "YYYY-MM-DD HH:MM",
 * checked by a round trip through TextToDate and DateToText.
 */
#include "FindFilter.h"

#include "PropertyTable.h"

#include <windows.h>

#include <array>
#include <cwchar>
#include <cwctype>

namespace standin {
namespace {

// Outlook raises an error for a filter on any of these.
constexpr const wchar_t* kRefusedProperties[] = {
    L"Body",         L"HTMLBody",     L"EntryID",      L"Email1EntryID", L"Email2EntryID",
    L"Email3EntryID", L"Class",       L"Children",     L"Companies",     L"Contacts",
    L"ContactNames", L"DLName",       L"MemberCount",  L"Saved",         L"Sent",
    L"Submitted",
};

// Windows' default window for two-digit years: 1930 to 2029.
constexpr unsigned kTwoDigitYearMax = 2029;

// Holds a reference to the text, so the text must outlive the scanner; every reading method skips
// leading blanks first.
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
    // Matches without regard to case and needs a blank right after the word, so "andy", or an
    // "and" that ends the text, is not taken.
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
    // The name is everything between "[" and the next "]", blanks included, and must not be empty:
    // "[Subject]" gives Subject, while "[]" or a missing "]" gives none.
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
    // Either quote kind opens the value and only the same kind closes it; inside, that quote
    // written twice gives one, so 'it''s' gives it's.
    std::optional<std::wstring> QuotedValue() {
        SkipBlanks();
        if (at_ == text_.size() || (text_[at_] != L'"' && text_[at_] != L'\'')) {
            return std::nullopt;
        }
        const wchar_t quote = text_[at_++];
        std::wstring value;
        while (at_ < text_.size()) {
            const wchar_t c = text_[at_++];
            if (c != quote) {
                value += c;
            } else if (at_ < text_.size() && text_[at_] == quote) {
                value += quote;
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

// Reads a date and time text piece by piece.
class CNumberReader {
public:
    explicit CNumberReader(const std::wstring& text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    // True when there were blanks.
    bool SkipBlanks() {
        const size_t from = at_;
        while (!AtEnd() && std::iswspace(text_[at_])) {
            ++at_;
        }
        return at_ > from;
    }
    // Reads one to four digits; a fifth digit makes it fail, so "12345" is refused rather than
    // read as 1234.
    bool Number(unsigned& number) {
        const size_t from = at_;
        number = 0;
        while (!AtEnd() && std::iswdigit(text_[at_]) && at_ - from < 4) {
            number = number * 10 + (text_[at_++] - L'0');
        }
        return at_ > from && (AtEnd() || !std::iswdigit(text_[at_]));
    }
    bool Take(wchar_t c) {
        if (!AtEnd() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // One character between the numbers of a date: "/", ".", "-" and the like.
    bool SkipSeparator() {
        // Digits and blanks never count as separators, so "3 7 2024" is refused while "3-7-2024"
        // passes.
        if (AtEnd() || std::iswdigit(text_[at_]) || std::iswspace(text_[at_])) {
            return false;
        }
        ++at_;
        return true;
    }

private:
    const std::wstring& text_;
    size_t at_ = 0;
};

// Century is 2000, so 29 gives 2029, and 30, which would pass 2029, gives 1930. Values of 100 or
// more stay as they are.
unsigned FullYear(unsigned year) {
    if (year >= 100) {
        return year;
    }
    const unsigned century = kTwoDigitYearMax / 100 * 100;
    return century + year > kTwoDigitYearMax ? century - 100 + year : century + year;
}

} // namespace

// The do-while needs at least one condition, so empty text or "@SQL=..." fails at the first "[".
// After the last condition only blanks may remain. Example: [Subject] = "Plan" and
// [Categories]='x' gives two conditions.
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

bool IsRefusedInFilter(const std::wstring& property) {
    for (const wchar_t* refused : kRefusedProperties) {
        if (_wcsicmp(refused, property.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

// If GetLocaleInfoEx fails, the zeroed buffer yields nothing and the result is MonthDayYear.
// Example: "dd.MM.yyyy" gives DayMonthYear and "yyyy/MM/dd" gives YearMonthDay.
DateOrder ShortDateOrderOf(const std::wstring& localeName) {
    wchar_t format[80] = {};
    // No name: the user's own locale.
    GetLocaleInfoEx(localeName.empty() ? nullptr : localeName.c_str(),
                    LOCALE_SSHORTDATE, format, 80);
    // Which of day, month and year comes first decides; the short formats have the year either
    // first or last.
    for (const wchar_t* c = format; *c; ++c) {
        if (*c == L'y') {
            return DateOrder::YearMonthDay;
        }
        if (*c == L'M') {
            return DateOrder::MonthDayYear;
        }
        if (*c == L'd') {
            return DateOrder::DayMonthYear;
        }
    }
    return DateOrder::MonthDayYear;
}

// Example with DayMonthYear: "3.7.24 9:05" reads 3, 7 and 24 and then 9:05, builds "2024-07-03
// 09:05:00" and returns "2024-07-03 09:05".
std::optional<FilterDate> ReadFilterDate(const std::wstring& value, DateOrder order) {
    CNumberReader reader(value);
    std::array<unsigned, 3> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        if ((i > 0 && !reader.SkipSeparator()) || !reader.Number(numbers[i])) {
            return std::nullopt;
        }
    }
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    bool withSeconds = false;
    // Trailing blanks with nothing after them mean a date alone, at midnight.
    if (reader.SkipBlanks() && !reader.AtEnd()) {
        if (!reader.Number(hour) || !reader.Take(L':') || !reader.Number(minute)) {
            return std::nullopt;
        }
        withSeconds = reader.Take(L':');
        if (withSeconds && !reader.Number(second)) {
            return std::nullopt;
        }
    }
    reader.SkipBlanks();
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    switch (order) {
    case DateOrder::DayMonthYear:
        day = numbers[0], month = numbers[1], year = numbers[2];
        break;
    case DateOrder::MonthDayYear:
        month = numbers[0], day = numbers[1], year = numbers[2];
        break;
    case DateOrder::YearMonthDay:
        year = numbers[0], month = numbers[1], day = numbers[2];
        break;
    }
    // Each number has at most four digits, so the longest text is 29 characters and fits in 32.
    wchar_t text[32];
    std::swprintf(text, 32, L"%04u-%02u-%02u %02u:%02u:%02u", FullYear(year), month, day, hour,
                  minute, second);
    // Only a real day and time passes.
    const std::optional<double> date = TextToDate(text);
    if (!date || DateToText(*date) != text) {
        return std::nullopt;
    }
    return FilterDate{std::wstring(text).substr(0, 16), withSeconds};
}

} // namespace standin
