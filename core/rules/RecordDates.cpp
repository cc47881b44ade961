// The date rules of calendar records: their date and time texts as dates, and the checks of
// their start and end.
#include "RecordDates.h"

#include "DateTimeValue.h"
#include "StringUtil.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <string_view>
#include <vector>

namespace {

// Field ids of a calendar record.
constexpr int kCalendarSubject = 1;
constexpr int kCalendarRepeat = 3; // 0: not repeating
constexpr int kCalendarStartDate = 4;
constexpr int kCalendarStartTime = 5;
constexpr int kCalendarEndDate = 6;
constexpr int kCalendarEndTime = 7;
constexpr int kCalendarEventKind = 10;

constexpr int kEventTimed = 1;
constexpr int kEventAllDay = 10;

// The range of an automation date.
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
// Days from the automation dates' day 0 (30 December 1899) to 1 January 1970.
constexpr int64_t kOleDaysBefore1970 = 25569;
constexpr double kSecondsPerDay = 86400.0;

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const DateParts&) const = default;
};

int NumberAt(const std::vector<std::wstring>& pieces, int index) {
    return ParseDecimal(GetAtSafe(pieces, index));
}

DateParts SplitRecordDate(const std::wstring& dateText, const std::wstring& timeText, int order) {
    std::vector<std::wstring> date;
    std::vector<std::wstring> time;
    SplitString(dateText, date, L"/");
    SplitString(timeText, time, L":");
    DateParts parts;
    if (order == kDateOrderMonthDayYear) {
        parts = {NumberAt(date, 2), NumberAt(date, 0), NumberAt(date, 1)};
    } else if (order == kDateOrderYearMonthDay) {
        parts = {NumberAt(date, 0), NumberAt(date, 1), NumberAt(date, 2)};
    } else {
        parts = {NumberAt(date, 2), NumberAt(date, 1), NumberAt(date, 0)};
    }
    parts.hour = NumberAt(time, 0);
    parts.minute = NumberAt(time, 1);
    parts.second = NumberAt(time, 2);
    if (parts.year >= 70 && parts.year <= 99) {
        parts.year += 1900;
    } else if (parts.year >= 0 && parts.year <= 69) {
        parts.year += 2000;
    }
    // Phones store a date without a time as the morning of 1 January 1970.
    if (parts.year == 1970 && parts.month == 1 && parts.day == 1 && parts.hour < 12) {
        parts.hour = 12;
        parts.minute = 0;
        parts.second = 0;
    }
    return parts;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsRealDate(const DateParts& p) {
    return p.year >= kFirstYear && p.year <= kLastYear && p.month >= 1 && p.month <= 12 &&
           p.day >= 1 && p.day <= DaysInMonth(p.year, p.month) && p.hour >= 0 && p.hour <= 23 &&
           p.minute >= 0 && p.minute <= 59 && p.second >= 0 && p.second <= 59;
}

// Days from 1 January 1970 to the date of the proleptic Gregorian calendar.
int64_t DaysFrom1970(int year, int month, int day) {
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

DATE ToOleDate(const DateParts& p) {
    const int64_t days = DaysFrom1970(p.year, p.month, p.day) + kOleDaysBefore1970;
    const double dayFraction = (p.hour * 3600 + p.minute * 60 + p.second) / kSecondsPerDay;
    // Before day 0 an automation date counts the day down and the time of day up.
    return days >= 0 ? days + dayFraction : days - dayFraction;
}

// The days a two-digit year of the records can name (70-99 are 19xx, 0-69 are 20xx).
constexpr DateParts kFirstTwoDigitDay = {1970, 1, 1};
constexpr DateParts kLastTwoDigitDay = {2069, 12, 31};

DateParts DayOnly(DateParts parts) {
    parts.hour = parts.minute = parts.second = 0;
    return parts;
}

// A limit of a date field, year/month/day; none when it is empty or names no real day.
std::optional<DateParts> DateLimit(const std::wstring& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const DateParts limit = DayOnly(SplitRecordDate(text, L"", kDateOrderYearMonthDay));
    return IsRealDate(limit) ? std::optional<DateParts>(limit) : std::nullopt;
}

bool IsWithinDateLimits(const DateParts& date, const FieldControl_s& control) {
    if (!IsRealDate(date)) {
        return false;
    }
    const DateParts day = DayOnly(date);
    const std::optional<DateParts> first = DateLimit(control.DateLimitMin);
    const std::optional<DateParts> last = DateLimit(control.DateLimitMax);
    return day >= kFirstTwoDigitDay && day <= kLastTwoDigitDay && (!first || day >= *first) &&
           (!last || day <= *last);
}

// An invalid start or end is not later than the other: such texts come only from damaged
// records, and they are left for the user to see.
bool StartsAfterEnd(const RecValue& record) {
    const DateParts start = SplitRecordDate(record.GetValue(kCalendarStartDate),
                                            record.GetValue(kCalendarStartTime), kRecordDateOrder);
    const DateParts end = SplitRecordDate(record.GetValue(kCalendarEndDate),
                                          record.GetValue(kCalendarEndTime), kRecordDateOrder);
    return IsRealDate(start) && IsRealDate(end) && start > end;
}

bool IsYearShown(const std::wstring& format) {
    std::wstring upper = format;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return upper.find(L"%Y") != std::wstring::npos;
}

// A conversion the run-time does not know goes to its invalid-parameter handler, which may end
// the program: only the conversions it documents pass, each with an optional "#" flag.
bool IsKnownFormat(std::wstring_view format) {
    constexpr std::wstring_view kConversions = L"aAbBcdHIjmMpSUwWxXyYzZ%";
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%') {
            continue;
        }
        if (++i < format.size() && format[i] == L'#') {
            ++i;
        }
        if (i >= format.size() || kConversions.find(format[i]) == std::wstring_view::npos) {
            return false;
        }
    }
    return true;
}

std::tm ToTm(const SYSTEMTIME& time) {
    constexpr std::array<int, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                      181, 212, 243, 273, 304, 334};
    const int year = time.wYear;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    std::tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = time.wMonth - 1;
    tm.tm_mday = time.wDay;
    tm.tm_hour = time.wHour;
    tm.tm_min = time.wMinute;
    tm.tm_sec = time.wSecond;
    tm.tm_wday = time.wDayOfWeek;
    tm.tm_yday = kDaysBeforeMonth[tm.tm_mon] + time.wDay - 1 + (leap && time.wMonth > 2 ? 1 : 0);
    return tm;
}

} // namespace

std::optional<DATE> ParseRecordDate(const std::wstring& dateText, const std::wstring& timeText,
                                    int order) {
    const DateParts parts = SplitRecordDate(dateText, timeText, order);
    if (!IsRealDate(parts)) {
        return std::nullopt;
    }
    return ToOleDate(parts);
}

bool IsDayWithinDateLimits(DATE day, const FieldControl_s& control) {
    SYSTEMTIME time = {};
    if (!VariantTimeToSystemTime(day, &time)) {
        return false;
    }
    return IsWithinDateLimits({time.wYear, time.wMonth, time.wDay}, control);
}

bool IsDateTextWithinDateLimits(const std::wstring& dateText, const FieldControl_s& control) {
    return IsWithinDateLimits(SplitRecordDate(dateText, L"", kRecordDateOrder), control);
}

int CheckCalendarRecord(RecValue record) {
    if (record.GetValue(kCalendarSubject).empty()) {
        return 0;
    }
    if (ParseDecimal(record.GetValue(kCalendarEventKind)) == kEventTimed &&
        StartsAfterEnd(record)) {
        return 0;
    }
    return 1;
}

void ValidateRecordDates(RecValue& record) {
    const int eventKind = ParseDecimal(record.GetValue(kCalendarEventKind));
    const int repeat = ParseDecimal(record.GetValue(kCalendarRepeat));
    if (eventKind == kEventAllDay) {
        record.SetValueFlag(kCalendarStartTime, 1);
        record.SetValueFlag(kCalendarEndTime, 1);
        record.SetValueFlag(kCalendarEndDate, repeat == 0 ? 1 : 0);
        record.SetValueFlag(kCalendarStartDate, 0);
        return;
    }
    if (StartsAfterEnd(record)) {
        record.SetValue(kCalendarEndDate, record.GetValue(kCalendarStartDate));
        record.SetValue(kCalendarEndTime, record.GetValue(kCalendarStartTime));
    }
    for (int field = kCalendarStartDate; field <= kCalendarEndTime; ++field) {
        record.SetValueFlag(field, 0);
    }
}

std::wstring FormatRecordDate(DATE date, const std::wstring& format) {
    constexpr int kFirstShownYear = 1900;
    SYSTEMTIME time = {};
    if (!IsKnownFormat(format) || !VariantTimeToSystemTime(date, &time) ||
        (time.wYear < kFirstShownYear && IsYearShown(format))) {
        return {};
    }
    const std::tm tm = ToTm(time);
    // No conversion gives more than a time-zone name.
    std::wstring text(32 * format.size() + 1, L'\0');
    text.resize(wcsftime(text.data(), text.size(), format.c_str(), &tm));
    return text;
}
