// The stand-in's reading of find filters, which decides what a filter the program builds can
// match.
#include "FindFilter.h"

#include <gtest/gtest.h>

namespace standin {
namespace {

TEST(ParseFindFilter, ConditionsAndQuotes) {
    using Conditions = std::vector<FilterCondition>;
    const struct {
        std::wstring filter;
        std::optional<Conditions> conditions;
    } cases[] = {
        {L"[FullName] = \"Anna\"", Conditions{{L"FullName", L"Anna"}}},
        {L"[FullName] = \"Anna\" and [MobileTelephoneNumber] = \"+49\"",
         Conditions{{L"FullName", L"Anna"}, {L"MobileTelephoneNumber", L"+49"}}},
        {L"[FullName]=\"A \"\"B\"\" C\" AND [Body] = \"\"",
         Conditions{{L"FullName", L"A \"B\" C"}, {L"Body", L""}}},
        {L"[FullName] = \"Anna\" or [FullName] = \"Ben\"", std::nullopt},
        {L"[FullName] = \"Anna", std::nullopt},
        {L"[FullName] = 'Anna'", std::nullopt},
        {L"FullName = \"Anna\"", std::nullopt},
        {L"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFindFilter(c.filter), c.conditions) << testing::PrintToString(c.filter);
    }
}

TEST(FilterDateToText, DayMonthYearWithOrWithoutTime) {
    const std::pair<const wchar_t*, std::optional<std::wstring>> cases[] = {
        {L"05/03/08 09:30", L"2008-03-05 09:30:00"},
        {L"05/03/08", L"2008-03-05 00:00:00"},
        {L"31/12/99 23:59", L"1999-12-31 23:59:00"},
        {L"31/02/08", std::nullopt},
        {L"09:30", std::nullopt},
        {L"05/03/08 09:30 x", std::nullopt},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FilterDateToText(value), text) << testing::PrintToString(value);
    }
}

} // namespace
} // namespace standin
