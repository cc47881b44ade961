// A point in time as the calendar, to-do, call-history and Outlook fields carry it: seconds since
// 1970-01-01 00:00:00 UTC, parsed from and formatted to text in the user's date order.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

// The "Format Date" setting.
constexpr int kDateOrderDayMonthYear = 0; // also every value that is not one of the two below
constexpr int kDateOrderMonthDayYear = 1;
constexpr int kDateOrderYearMonthDay = 2;

// Format string syntaxes.
constexpr int kFormatSyntaxStrftime = 0;   // the C run-time's strftime
constexpr int kFormatSyntaxDatePicker = 1; // the date and time picker control

class CDateTimeValue {
public:
    // The current time.
    CDateTimeValue();
    // From the two 32-bit words of a seconds value.
    CDateTimeValue(DWORD low, DWORD high);

    int64_t GetTime() const { return seconds_; }
    void SetNow();

    // The value's local date and time as an automation date; none when it cannot be represented.
    std::optional<DATE> ToOleDateTime() const;

    // The two-digit-year date pattern of the date order in the given syntax; empty for an unknown
    // syntax.
    static std::wstring GetDateFormat(int order, int syntax);
    // "%H:%M" or "HH:mm" (always 24-hour; the time setting does not change it).
    static std::wstring GetTimeFormat(int timeSetting, int syntax);

    // The local date in the date order with a two-digit year, the local time as "%H:%M"; empty
    // when the value lies outside the run-time's range.
    std::wstring FormatDate(int order) const;
    std::wstring FormatTime(int timeSetting) const;

    // Sets the value from a date text ("/"-separated, in the date order) and a time text
    // (":"-separated hours, minutes, seconds) read as local time. Never fails: two-digit years
    // 70-99 are 19xx and 0-69 are 20xx, out-of-range parts take their smallest valid value, an
    // empty date is today and an empty time is 12:00:00, a day beyond the month's end rolls over.
    // Years outside 1970-3000 (what the run-time's local-time conversion can represent) are
    // clamped into that range.
    void ParseText(const std::wstring& dateText, const std::wstring& timeText, int order);

private:
    int64_t seconds_ = 0;
};
