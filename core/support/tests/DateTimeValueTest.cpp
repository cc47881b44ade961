/*
 * Tests how CDateTimeValue parses date and time texts in each date order, how it formats them and
 * which patterns it gives. It also tests construction from two 32-bit words and the OLE date.
 * Expected values are compared as local calendar fields, which LocalOf derives from the value's
 * seconds, so the expectations do not depend on the machine's time zone.
 */
#include "DateTimeValue.h"

#include <gtest/gtest.h>

#include <ctime>
#include <tuple>

namespace {

struct LocalTime {
    int year, month, day, hour, minute, second;
    bool operator==(const LocalTime&) const = default;
};

// gtest calls PrintTo to show a LocalTime in a failure message instead of its raw bytes.
void PrintTo(const LocalTime& t, std::ostream* os) {
    *os << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute << ":"
        << t.second;
}

// When _localtime64_s fails, the failure is reported and the fields keep their zero
// initialisation.
LocalTime LocalOf(int64_t seconds) {
    const __time64_t time = seconds;
    std::tm local = {};
    EXPECT_EQ(_localtime64_s(&local, &time), 0);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

struct ParseCase {
    int order;
    const wchar_t* date;
    const wchar_t* time;
    LocalTime expected;
};

// An invalid day rolls over (2008/2/30 is 1 March), and two-digit years 0 to 69 mean 2000 to 2069,
// 70 to 99 the 1900s. Years below 1970 become 1970, years above 3000 become 3000. An empty time is
// 12:00. Out-of-range fields fall back (month 13 to 1, 24:60:60 to 0:00:00). A missing day is 1.
// Order 7 reads day before month.
const ParseCase kParseCases[] = {
    {kDateOrderDayMonthYear, L"31/12/99", L"23:59", {1999, 12, 31, 23, 59, 0}},
    {kDateOrderMonthDayYear, L"12/31/05", L"", {2005, 12, 31, 12, 0, 0}},
    {kDateOrderYearMonthDay, L"2008/2/30", L"12:00", {2008, 3, 1, 12, 0, 0}},
    {kDateOrderDayMonthYear, L"13/13/13", L"12:00", {2013, 1, 13, 12, 0, 0}},
    {kDateOrderDayMonthYear, L"x", L"", {2000, 1, 1, 12, 0, 0}},
    {7, L"1/2/70", L"8:05:09", {1970, 2, 1, 8, 5, 9}},
    {kDateOrderYearMonthDay, L" 69 / 7 / 4 ", L" 1 : 2 : 3 ", {2069, 7, 4, 1, 2, 3}},
    {kDateOrderYearMonthDay, L"0/1/1", L"24:60:60", {2000, 1, 1, 0, 0, 0}},
    {kDateOrderYearMonthDay, L"-5/0/32", L"-1:-1:-1", {2000, 1, 1, 0, 0, 0}},
    {kDateOrderYearMonthDay, L"2100/1/1", L"0:00", {2100, 1, 1, 0, 0, 0}},
    {kDateOrderYearMonthDay, L"1900/6/15", L"10:00", {1970, 6, 15, 10, 0, 0}},
    {kDateOrderYearMonthDay, L"4501/1/1", L"10:00", {3000, 1, 1, 10, 0, 0}},
    {kDateOrderYearMonthDay, L"99999999999/1/1", L"10:00", {3000, 1, 1, 10, 0, 0}},
    {kDateOrderYearMonthDay, L"2008/2", L"12:00", {2008, 2, 1, 12, 0, 0}},
};

TEST(DateTimeParse, TableOfTexts) {
    for (const ParseCase& c : kParseCases) {
        CDateTimeValue value;
        value.ParseText(c.date, c.time, c.order);
        // One test runs the whole table, so each failure names its order and texts.
        EXPECT_EQ(LocalOf(value.GetTime()), c.expected)
            << "order " << c.order << " date " << testing::PrintToString(std::wstring(c.date))
            << " time " << testing::PrintToString(std::wstring(c.time));
    }
}

TEST(DateTimeParse, EmptyDateIsToday) {
    // Reading the clock before and after the parse shows whether the day changed meanwhile.
    const LocalTime before = LocalOf(_time64(nullptr));
    CDateTimeValue value;
    value.ParseText(L"", L"7:30", kDateOrderDayMonthYear);
    const LocalTime after = LocalOf(_time64(nullptr));
    // Only the clock passing midnight makes "today" ambiguous; a parsed day other than today is
    // the fault this looks for, so it must never be the reason to skip.
    const auto dayOf = [](const LocalTime& t) { return std::tuple(t.year, t.month, t.day); };
    if (dayOf(before) != dayOf(after)) {
        GTEST_SKIP() << "midnight passed during the test";
    }
    EXPECT_EQ(LocalOf(value.GetTime()),
              (LocalTime{before.year, before.month, before.day, 7, 30, 0}));
}

TEST(DateTimeFormat, RoundTripsThroughEveryDateOrder) {
    for (int order : {kDateOrderDayMonthYear, kDateOrderMonthDayYear, kDateOrderYearMonthDay}) {
        CDateTimeValue value;
        // FormatTime drops the 44 seconds, so the round trip expects 21:05:00.
        value.ParseText(L"2009/03/07", L"21:05:44", kDateOrderYearMonthDay);
        const std::wstring date = value.FormatDate(order);
        const std::wstring time = value.FormatTime(0);
        EXPECT_EQ(time, L"21:05");
        CDateTimeValue back;
        // Parsing in the order the date was formatted in must give the same day back, whatever
        // that order puts first.
        back.ParseText(date, time, order);
        EXPECT_EQ(LocalOf(back.GetTime()), (LocalTime{2009, 3, 7, 21, 5, 0})) << order;
    }
}

TEST(DateTimeFormat, PatternsOfEveryOrderAndSyntax) {
    struct {
        int order;
        const wchar_t* strftime;
        const wchar_t* picker;
        const wchar_t* text;
    } const cases[] = {
        {kDateOrderMonthDayYear, L"%m/%d/%y", L"MM/dd/yy", L"03/07/09"},
        {kDateOrderYearMonthDay, L"%y/%m/%d", L"yy/MM/dd", L"09/03/07"},
        {kDateOrderDayMonthYear, L"%d/%m/%y", L"dd/MM/yy", L"07/03/09"},
        {-3, L"%d/%m/%y", L"dd/MM/yy", L"07/03/09"},
    };
    CDateTimeValue value;
    // The empty time reads as noon, hence the 12:00 expected from FormatTime below.
    value.ParseText(L"7/3/2009", L"", kDateOrderDayMonthYear);
    for (const auto& c : cases) {
        EXPECT_EQ(CDateTimeValue::GetDateFormat(c.order, kFormatSyntaxStrftime), c.strftime);
        EXPECT_EQ(CDateTimeValue::GetDateFormat(c.order, kFormatSyntaxDatePicker), c.picker);
        // Syntax 2 is neither of the two named syntaxes and yields an empty pattern.
        EXPECT_EQ(CDateTimeValue::GetDateFormat(c.order, 2), L"");
        EXPECT_EQ(value.FormatDate(c.order), c.text);
    }
    for (int timeSetting : {0, 1, 5}) {
        // Settings 0, 1 and 5 all give the same 24-hour pattern.
        EXPECT_EQ(CDateTimeValue::GetTimeFormat(timeSetting, kFormatSyntaxStrftime), L"%H:%M");
        EXPECT_EQ(CDateTimeValue::GetTimeFormat(timeSetting, kFormatSyntaxDatePicker), L"HH:mm");
        EXPECT_EQ(CDateTimeValue::GetTimeFormat(timeSetting, 2), L"");
        EXPECT_EQ(value.FormatTime(timeSetting), L"12:00");
    }
}

TEST(DateTimeValue, WordsAndValuesOutsideTheRunTimesRange) {
    // The second word supplies the high 32 bits of the seconds: 0x1 and 0x12345678 make
    // 0x112345678.
    const CDateTimeValue value(0x12345678u, 0x1u);
    EXPECT_EQ(value.GetTime(), 0x112345678LL);

    // Both words all ones make -1, which formats as empty and gives no OLE date.
    const CDateTimeValue negative(0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(negative.GetTime(), -1);
    EXPECT_EQ(negative.FormatDate(kDateOrderDayMonthYear), L"");
    EXPECT_EQ(negative.FormatTime(0), L"");
    EXPECT_FALSE(negative.ToOleDateTime().has_value());
}

TEST(DateTimeValue, OleDateOfTheLocalTime) {
    CDateTimeValue value;
    value.ParseText(L"2000/1/1", L"18:00", kDateOrderYearMonthDay);
    const std::optional<DATE> date = value.ToOleDateTime();
    ASSERT_TRUE(date.has_value());
    // 36526 is the OLE day number of 2000-01-01, and 18:00 is three quarters of a day, giving .75.
    EXPECT_DOUBLE_EQ(*date, 36526.75);
}

TEST(DateTimeValue, SetNowFollowsTheClock) {
    // Starting from 0 makes a SetNow that changed nothing fail the lower bound.
    CDateTimeValue value(0, 0);
    const int64_t before = _time64(nullptr);
    value.SetNow();
    EXPECT_GE(value.GetTime(), before);
    EXPECT_LE(value.GetTime(), _time64(nullptr));
}

} // namespace
