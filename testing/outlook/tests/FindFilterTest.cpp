// The stand-in's reading of filters, which decides what a filter can match: Outlook's Jet
// syntax with either quote, the properties Outlook refuses, and dates read in the order of the
// user's locale.
#include "FindFilter.h"

#include <gtest/gtest.h>

namespace standin {
namespace {

// Each case pairs a filter with the conditions it parses to, or with nullopt when it is not read
// as a filter. A quote doubled inside a value stands for one quote, "and" joins conditions in
// either case, and single quotes work like double ones. "or", an unclosed or mismatched quote, a
// property without brackets, the @SQL syntax and the empty filter all give nullopt.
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
        {L"[FullName] = 'Anna'", Conditions{{L"FullName", L"Anna"}}},
        {L"[FullName] = 'O''Neill \"Jr\"'", Conditions{{L"FullName", L"O'Neill \"Jr\""}}},
        {L"[FullName] = \"Anna\" or [FullName] = \"Ben\"", std::nullopt},
        {L"[FullName] = \"Anna", std::nullopt},
        {L"[FullName] = 'Anna\"", std::nullopt},
        {L"FullName = \"Anna\"", std::nullopt},
        {L"@SQL=\"urn:schemas:contacts:cn\" = 'Anna'", std::nullopt},
        {L"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFindFilter(c.filter), c.conditions) << testing::PrintToString(c.filter);
    }
}

// Refusal ignores case, as "body" shows; the second list holds properties that a filter may use.
TEST(ParseFindFilter, PropertiesOutlookRefuses) {
    for (const wchar_t* property : {L"EntryID", L"Body", L"body", L"HTMLBody", L"DLName"}) {
        EXPECT_TRUE(IsRefusedInFilter(property)) << testing::PrintToString(property);
    }
    for (const wchar_t* property : {L"FullName", L"Subject", L"Start"}) {
        EXPECT_FALSE(IsRefusedInFilter(property)) << testing::PrintToString(property);
    }
}

// Two-digit years split at 30: 29 reads as 2029 and 30 as 1930. Seconds are cut to the minute and
// marked by the FilterDate's second member. A 31 February, a day above 12 read in month-first
// order, a time alone, trailing text and hour 25 all give nullopt.
TEST(ReadFilterDate, TheUsersOrderDecides) {
    using enum DateOrder;
    const struct {
        const wchar_t* value;
        DateOrder order;
        std::optional<FilterDate> date;
    } cases[] = {
        {L"05/03/08 09:30", DayMonthYear, FilterDate{L"2008-03-05 09:30"}},
        {L"05/03/08 09:30", MonthDayYear, FilterDate{L"2008-05-03 09:30"}},
        {L"05.03.2008", DayMonthYear, FilterDate{L"2008-03-05 00:00"}},
        {L"2008-03-05 9:30", YearMonthDay, FilterDate{L"2008-03-05 09:30"}},
        {L"25/03/08 09:30", DayMonthYear, FilterDate{L"2008-03-25 09:30"}},
        {L"25/03/08 09:30", MonthDayYear, std::nullopt},
        {L"05/03/29", DayMonthYear, FilterDate{L"2029-03-05 00:00"}},
        {L"05/03/30", DayMonthYear, FilterDate{L"1930-03-05 00:00"}},
        {L"05/03/08 09:30:15", DayMonthYear, FilterDate{L"2008-03-05 09:30", true}},
        {L"31/02/08", DayMonthYear, std::nullopt},
        {L"09:30", DayMonthYear, std::nullopt},
        {L"05/03/08 09:30 x", DayMonthYear, std::nullopt},
        {L"05/03/08 25:00", DayMonthYear, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadFilterDate(c.value, c.order), c.date)
            << testing::PrintToString(c.value) << " in order " << static_cast<int>(c.order);
    }
}

// Each locale maps to the order of the short date the system gives it; the four cover all three
// orders.
TEST(ReadFilterDate, TheOrderOfALocalesShortDate) {
    using enum DateOrder;
    const std::pair<const wchar_t*, DateOrder> cases[] = {
        {L"en-US", MonthDayYear},
        {L"en-GB", DayMonthYear},
        {L"de-DE", DayMonthYear},
        {L"ja-JP", YearMonthDay},
    };
    for (const auto& [locale, order] : cases) {
        EXPECT_EQ(ShortDateOrderOf(locale), order) << testing::PrintToString(locale);
    }
}

} // namespace
} // namespace standin
