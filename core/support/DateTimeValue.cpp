/*
 * Keeps one 64-bit seconds count and converts it through the C run-time's local-time functions.
 * Parsing splits the date and time texts into numbers and repairs each part to a valid value. It
 * then hands them to _mktime64, which settles daylight saving time and rolls over days past the
 * month's end. Formatting turns the count into local broken-down time and applies a strftime
 * pattern from GetDateFormat or GetTimeFormat.
 */
#include "DateTimeValue.h"

#include "StringUtil.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

const int kFirstYear = 1970;
const int kLastYear = 3000; // the run-time's local-time conversion ends with this year
const int64_t kLatestSeconds = 32535215999; // 3000-12-31 23:59:59 UTC
const int kTmYearBase = 1900;
const int kNoonHour = 12;

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Two-digit years pivot at 70, so 24 gives 2024 and 85 gives 1985. Longer years are kept, and
// anything below 1 becomes 2000.
int FullYear(int year) {
    if (year < 1) {
        return 2000;
    }
    if (year < 70) {
        return 2000 + year;
    }
    if (year < 100) {
        return 1900 + year;
    }
    return year;
}

int InRangeOr(int value, int low, int high, int fallback) {
    return value >= low && value <= high ? value : fallback;
}

bool ToLocalTm(int64_t seconds, std::tm& local) {
    const __time64_t time = seconds;
    return _localtime64_s(&local, &time) == 0;
}

DateParts Today() {
    std::tm local = {};
    ToLocalTm(_time64(nullptr), local);
    return {local.tm_year + kTmYearBase, local.tm_mon + 1, local.tm_mday};
}

// An unknown order reads as day/month/year. For example, "5/3/24" in month-day-year order gives 3
// May 2024. Days are checked against 1-31 whatever the month, so a day past the month's end is
// left for _mktime64 to roll over.
DateParts ReadDate(const std::wstring& dateText, int order) {
    std::vector<std::wstring> pieces;
    SplitString(dateText, pieces, L"/");
    auto piece = [&pieces](int index) { return ParseDecimal(GetAtSafe(pieces, index)); };
    DateParts date;
    if (order == kDateOrderMonthDayYear) {
        date = {piece(2), piece(0), piece(1)};
    } else if (order == kDateOrderYearMonthDay) {
        date = {piece(0), piece(1), piece(2)};
    } else {
        date = {piece(2), piece(1), piece(0)};
    }
    date.year = FullYear(date.year);
    date.month = InRangeOr(date.month, 1, 12, 1);
    date.day = InRangeOr(date.day, 1, 31, 1);
    return date;
}

std::wstring FormatLocal(int64_t seconds, const std::wstring& pattern) {
    std::tm local = {};
    if (pattern.empty() || !ToLocalTm(seconds, local)) {
        return {};
    }
    wchar_t text[64];
    // wcsftime returns 0 when the result does not fit the 64 characters, so an overlong result
    // comes back empty.
    const size_t length = wcsftime(text, sizeof(text) / sizeof(text[0]), pattern.c_str(), &local);
    return std::wstring(text, length);
}

} // namespace

CDateTimeValue::CDateTimeValue() {
    SetNow();
}

CDateTimeValue::CDateTimeValue(DWORD low, DWORD high)
    : seconds_(static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low)) {}

void CDateTimeValue::SetNow() {
    seconds_ = _time64(nullptr);
}

std::optional<DATE> CDateTimeValue::ToOleDateTime() const {
    std::tm local = {};
    if (!ToLocalTm(seconds_, local)) {
        return std::nullopt;
    }
    SYSTEMTIME time = {};
    // tm counts years from 1900 and months from 0, hence the additions; tm_year 124 with tm_mon 0
    // gives January 2024.
    time.wYear = static_cast<WORD>(local.tm_year + kTmYearBase);
    time.wMonth = static_cast<WORD>(local.tm_mon + 1);
    time.wDay = static_cast<WORD>(local.tm_mday);
    time.wHour = static_cast<WORD>(local.tm_hour);
    time.wMinute = static_cast<WORD>(local.tm_min);
    time.wSecond = static_cast<WORD>(local.tm_sec);
    DATE date = 0;
    if (!SystemTimeToVariantTime(&time, &date)) {
        return std::nullopt;
    }
    return date;
}

std::wstring CDateTimeValue::GetDateFormat(int order, int syntax) {
    if (syntax == kFormatSyntaxStrftime) {
        if (order == kDateOrderMonthDayYear) {
            return L"%m/%d/%y";
        }
        return order == kDateOrderYearMonthDay ? L"%y/%m/%d" : L"%d/%m/%y";
    }
    if (syntax == kFormatSyntaxDatePicker) {
        if (order == kDateOrderMonthDayYear) {
            return L"MM/dd/yy";
        }
        return order == kDateOrderYearMonthDay ? L"yy/MM/dd" : L"dd/MM/yy";
    }
    return {};
}

std::wstring CDateTimeValue::GetTimeFormat(int /*timeSetting*/, int syntax) {
    if (syntax == kFormatSyntaxStrftime) {
        return L"%H:%M";
    }
    return syntax == kFormatSyntaxDatePicker ? L"HH:mm" : L"";
}

std::wstring CDateTimeValue::FormatDate(int order) const {
    return FormatLocal(seconds_, GetDateFormat(order, kFormatSyntaxStrftime));
}

std::wstring CDateTimeValue::FormatTime(int timeSetting) const {
    return FormatLocal(seconds_, GetTimeFormat(timeSetting, kFormatSyntaxStrftime));
}

void CDateTimeValue::ParseText(const std::wstring& dateText, const std::wstring& timeText,
                               int order) {
    const DateParts date = dateText.empty() ? Today() : ReadDate(dateText, order);
    std::vector<std::wstring> pieces;
    SplitString(timeText, pieces, L":");
    std::tm local = {};
    // The clamp comes after FullYear, so "1/1/1965" starts from 1970. Likewise "31/2/23" becomes 3
    // March 2023 once _mktime64 normalizes the day.
    local.tm_year = std::min(std::max(date.year, kFirstYear), kLastYear) - kTmYearBase;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    if (timeText.empty()) {
        // Only the hour is set; minutes and seconds keep the zeros of the initialized tm.
        local.tm_hour = kNoonHour;
    } else {
        // Each bad part falls back to 0 on its own, so "25:30" reads as 00:30:00.
        local.tm_hour = InRangeOr(ParseDecimal(GetAtSafe(pieces, 0)), 0, 23, 0);
        local.tm_min = InRangeOr(ParseDecimal(GetAtSafe(pieces, 1)), 0, 59, 0);
        local.tm_sec = InRangeOr(ParseDecimal(GetAtSafe(pieces, 2)), 0, 59, 0);
    }
    local.tm_isdst = -1; // the system decides whether daylight saving time applies
    const __time64_t seconds = _mktime64(&local);
    if (seconds != -1) {
        seconds_ = seconds;
        return;
    }
    // Only the very edges of the range fail: the first hours of 1970 east of Greenwich and the last
    // hours of 3000 west of it. They become the nearest representable second.
    seconds_ = date.year <= kFirstYear ? 0 : kLatestSeconds;
}
