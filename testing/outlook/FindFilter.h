// The filters the stand-in's Items.Find and Items.Restrict understand, read as Outlook reads a
// filter of its Jet syntax: conditions "[Property] = value" joined by "and", the value in a pair
// of double or of single quotes, a quote of the delimiting kind inside it written twice. Dates
// in a filter are read in the order of the user's short date format. Anything else, the DASL
// syntax ("@SQL=...") among it, is refused, as Outlook refuses a filter it cannot parse.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace standin {

struct FilterCondition {
    std::wstring property;
    std::wstring value;

    bool operator==(const FilterCondition&) const = default;
};

// The conditions in order; none when the text is no such filter.
std::optional<std::vector<FilterCondition>> ParseFindFilter(const std::wstring& filter);

// The properties Find and Restrict refuse to filter on (Body, EntryID, ...).
bool IsRefusedInFilter(const std::wstring& property);

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// The order of day, month and year in the short date format of the locale ("en-US", "de-DE";
// empty: the user's own).
DateOrder ShortDateOrderOf(const std::wstring& localeName);

// A date value of a filter: "date" or "date hours:minutes", the date's three numbers in the
// given order with any separator, two-digit years 30-99 in the 1900s and 00-29 in the 2000s.
struct FilterDate {
    std::wstring minute; // "YYYY-MM-DD HH:MM", as the store's dates begin
    // A time with seconds: Outlook then does not compare as expected; the stand-in lets such a
    // condition match nothing.
    bool withSeconds = false;

    bool operator==(const FilterDate&) const = default;
};
// None when the value names no real day and time in that order.
std::optional<FilterDate> ReadFilterDate(const std::wstring& value, DateOrder order);

} // namespace standin
