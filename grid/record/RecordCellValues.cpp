/*
 * Converts a field's value between its stored form and the text a grid cell shows, choosing by the
 * field's control type. Combo values map by index between the ListData pieces and the option
 * texts. Dates and times go through CDateTimeValue, with the stored date always in day/month/year
 * order and the shown one in the caller's order. Typed dates and times are checked for digits and
 * real calendar values before ParseText sees them. Field date limits are read into a range.
 */
#include "RecordCellValues.h"

#include "StringUtil.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

// Splits ListText, ListTextId and ListData alike, so their pieces pair by index.
constexpr wchar_t kListSeparator[] = L"|";
constexpr wchar_t kDateSeparator = L'/';
constexpr wchar_t kTimeSeparator = L':';
// The times given to a field's lower and upper date limits when the range is parsed.
constexpr wchar_t kRangeStartTime[] = L"12:00";
constexpr wchar_t kRangeEndTime[] = L"23:59";

// The "/"- or ":"-separated pieces of a text when each is a non-empty run of digits.
std::optional<std::vector<int>> NumberPieces(const std::wstring& text, wchar_t separator,
                                             size_t count) {
    std::vector<int> numbers;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // When no separator is left, end is npos and substr takes the rest of the text as the last
        // piece.
        const std::wstring piece = text.substr(start, end == std::wstring::npos ? end : end - start);
        // At most four digits per piece keeps std::stoi well inside int; "1//2" fails on its empty
        // piece.
        if (piece.empty() || piece.size() > 4 ||
            !std::all_of(piece.begin(), piece.end(), [](wchar_t c) { return std::iswdigit(c); })) {
            return std::nullopt;
        }
        numbers.push_back(std::stoi(piece));
        if (end == std::wstring::npos) {
            break;
        }
        start = end + 1;
    }
    // The count is checked only after all pieces are read: "1/2" asked for 3 pieces fails here.
    if (numbers.size() != count) {
        return std::nullopt;
    }
    return numbers;
}

// Indexing needs a month from 1 to 12; ParseEnteredDate checks the month before calling. Leap
// example: 2000 and 2024 give 29 for February, 1900 gives 28.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// A two-digit year pivots at 70: 70 gives 1970, 69 gives 2069, 5 gives 2005. Values of 100 or more
// pass unchanged, and "0070" reads as 70, so it gives 1970.
int FullYear(int year) {
    if (year >= 100) {
        return year;
    }
    return year >= 70 ? 1900 + year : 2000 + year;
}

} // namespace

std::wstring TextById(const RecordTextLookup& texts, int textId) {
    // An empty std::function is tested first, since calling one throws std::bad_function_call.
    return texts ? texts(textId) : std::wstring();
}

bool IsControlType(const FieldControl_s& control, const wchar_t* type) {
    return _wcsicmp(control.ControlType.c_str(), type) == 0;
}

std::vector<std::wstring> ComboOptionTexts(const FieldControl_s& control,
                                           const RecordTextLookup& texts) {
    std::vector<std::wstring> options;
    // ListTextId wins over ListText whenever it is set.
    if (control.ListTextId.empty()) {
        SplitString(control.ListText, options, kListSeparator);
        return options;
    }
    std::vector<std::wstring> ids;
    SplitString(control.ListTextId, ids, kListSeparator);
    for (const std::wstring& id : ids) {
        // Each id gets a place even when its text is empty, so the option count still matches
        // ListData.
        options.push_back(TextById(texts, ParseDecimal(id)));
    }
    return options;
}

std::vector<std::wstring> DistinctOptionTexts(const FieldControl_s& control,
                                              const RecordTextLookup& texts) {
    std::vector<std::wstring> distinct;
    for (const std::wstring& option : ComboOptionTexts(control, texts)) {
        // Keeps the first occurrence and the original order: "A|B|A" offers "A", "B".
        if (std::find(distinct.begin(), distinct.end(), option) == distinct.end()) {
            distinct.push_back(option);
        }
    }
    return distinct;
}

std::wstring ComboDataToText(const FieldControl_s& control, const std::wstring& value,
                             const RecordTextLookup& texts) {
    if (control.ListData.empty()) {
        return {};
    }
    std::vector<std::wstring> data;
    SplitString(control.ListData, data, kListSeparator);
    // Example: with ListData "a|b|c" and options "Red|Green|Blue", the value "b" is index 1 and
    // shows as "Green".
    const auto found = std::find(data.begin(), data.end(), value);
    if (found == data.end()) {
        return {};
    }
    return GetAtSafe(ComboOptionTexts(control, texts), static_cast<int>(found - data.begin()));
}

std::wstring ComboTextToData(const FieldControl_s& control, const std::wstring& text,
                             const RecordTextLookup& texts) {
    if (control.ListData.empty()) {
        return {};
    }
    const std::vector<std::wstring> options = ComboOptionTexts(control, texts);
    // The reverse: "Green" gives index 1 and so "b"; with repeated option texts the first match's
    // index is used.
    const auto found = std::find(options.begin(), options.end(), text);
    if (found == options.end()) {
        return {};
    }
    std::vector<std::wstring> data;
    SplitString(control.ListData, data, kListSeparator);
    return GetAtSafe(data, static_cast<int>(found - options.begin()));
}

std::wstring StoredToShown(const FieldControl_s& control, const std::wstring& value,
                           int dateOrder, int timeFormat, const RecordTextLookup& texts) {
    const bool date = IsControlType(control, kControlDate);
    // Combo is tested before date and time, and any other type passes the value through unchanged.
    if (IsControlType(control, kControlComboBox)) {
        return ComboDataToText(control, value, texts);
    }
    if (!date && !IsControlType(control, kControlTime)) {
        return value;
    }
    if (value.empty()) {
        return {};
    }
    CDateTimeValue time;
    // "NOW" is not parsed, so the value is formatted from a freshly constructed CDateTimeValue.
    if (value != kStoredNow) {
        if (date) {
            time.ParseText(value, L"", kDateOrderDayMonthYear);
        } else {
            time.ParseText(L"", value, kDateOrderDayMonthYear);
        }
    }
    return date ? time.FormatDate(dateOrder) : time.FormatTime(timeFormat);
}

std::wstring ShownToStored(const FieldControl_s& control, const std::wstring& text,
                           int dateOrder, int timeFormat, const RecordTextLookup& texts) {
    const bool date = IsControlType(control, kControlDate);
    if (IsControlType(control, kControlComboBox)) {
        return ComboTextToData(control, text, texts);
    }
    if (!date && !IsControlType(control, kControlTime)) {
        return text;
    }
    if (text.empty()) {
        return {};
    }
    CDateTimeValue time;
    if (date) {
        // The text is parsed in the user's order and written in day/month/year, the stored order
        // StoredToShown reads.
        time.ParseText(text, L"", dateOrder);
        return time.FormatDate(kDateOrderDayMonthYear);
    }
    time.ParseText(L"", text, dateOrder);
    return time.FormatTime(timeFormat);
}

std::optional<CDateTimeValue> ParseEnteredDate(const std::wstring& text, int dateOrder) {
    const std::optional<std::vector<int>> pieces = NumberPieces(text, kDateSeparator, 3);
    if (!pieces) {
        return std::nullopt;
    }
    const std::vector<int>& p = *pieces;
    int day = p[0];
    int month = p[1];
    int year = p[2];
    // Pieces default to day/month/year; month/day/year swaps the first two, and year/month/day
    // reverses them. For example, "02/03/24" in month/day/year is 3 February 2024.
    if (dateOrder == kDateOrderMonthDayYear) {
        month = p[0];
        day = p[1];
    } else if (dateOrder == kDateOrderYearMonthDay) {
        year = p[0];
        month = p[1];
        day = p[2];
    }
    year = FullYear(year);
    // Month is checked before DaysInMonth is called, so its table index stays in range;
    // "31/2/2024" fails since February 2024 has 29 days.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || year < 1970 ||
        year > 3000) {
        return std::nullopt;
    }
    CDateTimeValue value;
    // The checked numbers are rebuilt as day/month/year text, so ParseText only ever sees a real
    // date.
    value.ParseText(FormatString(L"%d/%d/%d", day, month, year), L"", kDateOrderDayMonthYear);
    return value;
}

std::optional<CDateTimeValue> ParseEnteredTime(const std::wstring& text) {
    const std::optional<std::vector<int>> pieces = NumberPieces(text, kTimeSeparator, 2);
    // "24:00" and "7:60" fail; "7:5" passes, and the original text is then parsed as given.
    if (!pieces || (*pieces)[0] > 23 || (*pieces)[1] > 59) {
        return std::nullopt;
    }
    CDateTimeValue value;
    value.ParseText(L"", text, kDateOrderDayMonthYear);
    return value;
}

std::optional<DateRange_s> FieldDateRange(const FieldControl_s& control) {
    // Both limits are needed; with only one set there is no range, so any date passes.
    if (control.DateLimitMin.empty() || control.DateLimitMax.empty()) {
        return std::nullopt;
    }
    DateRange_s range;
    range.minimum.ParseText(control.DateLimitMin, kRangeStartTime, kDateOrderYearMonthDay);
    range.maximum.ParseText(control.DateLimitMax, kRangeEndTime, kDateOrderYearMonthDay);
    return range;
}
