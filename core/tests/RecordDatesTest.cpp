/*
 * Checks how the application turns a record's date and time texts into automation dates, decides
 * whether a calendar record may be saved, and sets the end and read-only flags of a calendar
 * record's date fields. Records come from CalendarRecord, which writes texts into the fixed
 * calendar field ids. Expected dates come from SystemDate, so they follow the system's own
 * conversion. The fixture writes the date order into its application before each parse, because
 * the cases whose third argument is 1 depend on it.
 */
#include "ScriptedQuorvi.h"
#include "TavikApp.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Calendar field ids.
constexpr int kSubject = 1;
constexpr int kRepeat = 3;
constexpr int kStartDate = 4;
constexpr int kStartTime = 5;
constexpr int kEndDate = 6;
constexpr int kEndTime = 7;
constexpr int kEventKind = 10;

// The automation date of a date and time, by the system's own conversion.
DATE SystemDate(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second = 0) {
    // The fields are year, month, day of week, day, hour, minute, second and milliseconds, with
    // the day of week left 0; a refused conversion fails the check and returns 0.
    SYSTEMTIME time{year, month, 0, day, hour, minute, second, 0};
    DATE date = 0;
    EXPECT_TRUE(SystemTimeToVariantTime(&time, &date));
    return date;
}

RecValue CalendarRecord(const wchar_t* subject, const wchar_t* kind, const wchar_t* startDate,
                        const wchar_t* startTime, const wchar_t* endDate, const wchar_t* endTime,
                        const wchar_t* repeat = L"0") {
    RecValue record;
    // Eleven entries cover ids 0 to 10, so every id below up to kEventKind has an entry.
    record.ReserveValues(11);
    record.SetValue(kSubject, subject);
    record.SetValue(kRepeat, repeat);
    record.SetValue(kStartDate, startDate);
    record.SetValue(kStartTime, startTime);
    record.SetValue(kEndDate, endDate);
    record.SetValue(kEndTime, endTime);
    record.SetValue(kEventKind, kind);
    return record;
}

class RecordDatesTest : public testing::Test {
protected:
    // Passes a default settings block with only the date order changed.
    void SetDateFormat(int order) {
        AppSetting_s settings;
        settings.Formats.DateFormat = order;
        app_.SetOptions(settings);
    }

    CTavikApp app_{ScriptedFactory(std::make_shared<QuorviScript>())};
};

TEST_F(RecordDatesTest, ParsesRecordDatesAndRejectsWhatIsNoDate) {
    struct Case {
        const wchar_t* date;
        const wchar_t* time;
        int dateFormat;
        int useFormat;
        std::optional<DATE> expected;
    };
    // Order 0 reads day/month/year. With a third argument of 1, order 1 reads month/day/year and
    // order 2 reads year/month/day. Under order 1 with argument 0, 12/31/05 is refused, because it
    // is read with 31 as the month. Two-digit years give 1999 for 99 and 2024 for 24. An empty
    // time is midnight. 29/2 passes only in a leap year, and hour 24 or month 13 are refused.
    const Case cases[] = {
        {L"31/12/99", L"23:59", 0, 0, SystemDate(1999, 12, 31, 23, 59)},
        {L"1/1/70", L"08:30", 0, 0, SystemDate(1970, 1, 1, 12, 0)},
        {L"1/1/70", L"13:00", 0, 0, SystemDate(1970, 1, 1, 13, 0)},
        {L" 5 / 3 / 24 ", L"7:05:09", 0, 0, SystemDate(2024, 3, 5, 7, 5, 9)},
        {L"12/31/05", L"", 1, 1, SystemDate(2005, 12, 31, 0, 0)},
        {L"05/12/31", L"10:00", 2, 1, SystemDate(2005, 12, 31, 10, 0)},
        {L"12/31/05", L"", 1, 0, std::nullopt},
        {L"", L"", 0, 0, std::nullopt},
        {L"29/2/01", L"", 0, 0, std::nullopt},
        {L"29/2/2000", L"", 0, 0, SystemDate(2000, 2, 29, 0, 0)},
        {L"1/1/10", L"24:00", 0, 0, std::nullopt},
        {L"1/13/10", L"", 0, 0, std::nullopt},
        // Before the automation dates' day 0 the time of day counts up from the day.
        {L"29/12/1899", L"06:00", 0, 0, -1.25},
    };
    for (const Case& c : cases) {
        SetDateFormat(c.dateFormat);
        const std::optional<DATE> parsed = app_.ParseRecordDate(c.date, c.time, c.useFormat);
        // The first wrong presence ends the test, because the check below dereferences the
        // expected value.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << "\"" << c.date << "\"";
        if (parsed) {
            // The tolerance is in days: 1e-9 of a day is about 86 microseconds. For 29/12/1899
            // 06:00 the expected value is day -1 with a quarter day added away from day 0, giving
            // -1.25 rather than -0.75.
            EXPECT_NEAR(*parsed, *c.expected, 1e-9) << "\"" << c.date << "\"";
        }
    }
}

TEST_F(RecordDatesTest, CalendarRecordNeedsASubjectAndATimedEventItsEndAfterItsStart) {
    struct Case {
        RecValue record;
        int valid;
    };
    // Kind 1 must end at or after its start, and an equal start and end passes. Kind 10 is not
    // checked for this. An empty subject fails either kind. 2/1/24 reads as the day after 1/1/24.
    const Case cases[] = {
        {CalendarRecord(L"", L"10", L"1/1/24", L"", L"1/1/24", L""), 0},
        {CalendarRecord(L"Dentist", L"1", L"2/1/24", L"10:00", L"1/1/24", L"11:00"), 0},
        {CalendarRecord(L"Dentist", L"1", L"1/1/24", L"11:00", L"1/1/24", L"10:00"), 0},
        {CalendarRecord(L"Dentist", L"1", L"1/1/24", L"10:00", L"1/1/24", L"10:00"), 1},
        {CalendarRecord(L"Holiday", L"10", L"2/1/24", L"", L"1/1/24", L""), 1},
        // A damaged date is not taken for an end before the start.
        {CalendarRecord(L"Dentist", L"1", L"x", L"10:00", L"1/1/24", L"11:00"), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTavikApp::CheckCalendarRecord(c.record), c.valid)
            << "\"" << c.record.GetValue(kSubject) << "\" from " << c.record.GetValue(kStartDate);
    }
}

TEST_F(RecordDatesTest, AllDayEventGetsItsTimesReadOnlyAndKeepsItsTexts) {
    struct Case {
        const wchar_t* repeat;
        int endDateFlag;
    };
    // The start date flag is set beforehand to show that it gets cleared. The end date becomes
    // read-only only for repeat 0, and the end texts stay even though they lie before the start.
    for (const Case& c : {Case{L"0", 1}, Case{L"2", 0}}) {
        RecValue record =
            CalendarRecord(L"Holiday", L"10", L"2/1/24", L"09:00", L"1/1/24", L"08:00", c.repeat);
        record.SetValueFlag(kStartDate, 1);
        CTavikApp::ValidateRecordDates(record);
        EXPECT_EQ(record.GetValueFlag(kStartDate), 0);
        EXPECT_EQ(record.GetValueFlag(kStartTime), 1);
        EXPECT_EQ(record.GetValueFlag(kEndDate), c.endDateFlag);
        EXPECT_EQ(record.GetValueFlag(kEndTime), 1);
        EXPECT_EQ(record.GetValue(kEndDate), L"1/1/24");
        EXPECT_EQ(record.GetValue(kEndTime), L"08:00");
    }
}

TEST_F(RecordDatesTest, TimedEventEndingBeforeItStartsEndsWhenItStarts) {
    RecValue record = CalendarRecord(L"Dentist", L"1", L"2/1/24", L"10:00", L"1/1/24", L"11:00");
    // Fields 4 to 7 are marked read-only first, so the checks below show that a timed event gets
    // all four cleared.
    for (int field = kStartDate; field <= kEndTime; ++field) {
        record.SetValueFlag(field, 1);
    }
    CTavikApp::ValidateRecordDates(record);
    EXPECT_EQ(record.GetValue(kEndDate), L"2/1/24");
    EXPECT_EQ(record.GetValue(kEndTime), L"10:00");
    for (int field = kStartDate; field <= kEndTime; ++field) {
        EXPECT_EQ(record.GetValueFlag(field), 0) << "field " << field;
    }

    // An end already after its start is left as written.
    RecValue inOrder = CalendarRecord(L"Dentist", L"1", L"1/1/24", L"10:00", L"1/1/24", L"11:00");
    CTavikApp::ValidateRecordDates(inOrder);
    EXPECT_EQ(inOrder.GetValue(kEndTime), L"11:00");
}

} // namespace
