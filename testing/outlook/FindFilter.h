// The filters the stand-in's Items.Find understands: conditions "[Property] = "value"" joined
// by "and", a double quote inside a value written twice. Anything else is refused, as Outlook
// refuses a filter it cannot parse.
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

// A date value of a filter, "dd/mm/yy" or "dd/mm/yy hh:mm" (two-digit years 70-99 are 19xx, the
// others 20xx), as the store file writes dates; none when it is no such date.
std::optional<std::wstring> FilterDateToText(const std::wstring& value);

} // namespace standin
