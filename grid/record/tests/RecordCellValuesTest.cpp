// Stored values to shown texts and back, for every control type and date order, with empty and
// out-of-range values.
#include "RecordCellValues.h"

#include <gtest/gtest.h>

namespace {

// Sets only the control type and leaves every other field default, so a non-combo control here has
// no list texts or data to map through.
FieldControl_s Control(const wchar_t* type) {
    FieldControl_s control;
    control.ControlType = type;
    return control;
}

// Option texts and data pieces pair by position, and "Family" appears twice, at pieces 1 and 3:
// stored "3" shows "Family", and that text reads back as "1", the data of the first matching text.
FieldControl_s GroupCombo() {
    FieldControl_s control = Control(L"COMBOBOX");
    control.ListText = L"No Group|Family|Friends|Family";
    control.ListData = L"0|1|2|3";
    return control;
}

// The current date in the given order, computed when the case table is built; the NOW case expects
// this in order 1 when shown and in order 0 when read back.
std::wstring Today(int order) {
    CDateTimeValue now;
    return now.FormatDate(order);
}

} // namespace

// Each case shows the stored value, then feeds that shown text back, so readBack checks the round
// trip: "1/2/8" in order 2 shows "08/02/01", which reads back padded as "01/02/08".
TEST(RecordCellValues, StoredValuesShowAndReadBack) {
    struct Case {
        const char* what;
        FieldControl_s control;
        int order;
        std::wstring stored;
        std::wstring shown;
        std::wstring readBack;
    };
    // Two cases show that type names match without regard to case. "ComboBox" with no list data
    // shows "" instead of keeping "2", so it is handled as a combo. Lowercase "date" is parsed as
    // a date.
    const Case cases[] = {
        {"plain text", Control(L"EDIT"), 0, L"Anna", L"Anna", L"Anna"},
        {"empty text", Control(L"EDIT"), 0, L"", L"", L""},
        {"any other type keeps the text", Control(L"SPIN"), 0, L"7", L"7", L"7"},
        {"combo piece", GroupCombo(), 0, L"2", L"Friends", L"2"},
        {"combo type without regard to case", Control(L"ComboBox"), 0, L"2", L"", L""},
        {"combo value without a piece", GroupCombo(), 0, L"9", L"", L""},
        {"empty combo value", GroupCombo(), 0, L"", L"", L""},
        {"repeated option reads back its first piece", GroupCombo(), 0, L"3", L"Family", L"1"},
        {"date, day/month/year", Control(L"DATE"), 0, L"31/12/05", L"31/12/05", L"31/12/05"},
        {"date, month/day/year", Control(L"DATE"), 1, L"31/12/05", L"12/31/05", L"31/12/05"},
        {"date, year/month/day", Control(L"DATE"), 2, L"31/12/05", L"05/12/31", L"31/12/05"},
        {"date order out of range acts as day first", Control(L"date"), 5, L"01/02/99",
         L"01/02/99", L"01/02/99"},
        {"date with one-digit parts", Control(L"DATE"), 2, L"1/2/8", L"08/02/01", L"01/02/08"},
        {"date out of range takes the first day and month", Control(L"DATE"), 0, L"45/13/05",
         L"01/01/05", L"01/01/05"},
        {"empty date stays empty", Control(L"DATE"), 1, L"", L"", L""},
        {"NOW date is today", Control(L"DATE"), 1, L"NOW", Today(1), Today(0)},
        {"time", Control(L"TIME"), 2, L"07:30", L"07:30", L"07:30"},
        {"time out of range becomes midnight parts", Control(L"TIME"), 0, L"25:61", L"00:00",
         L"00:00"},
        {"empty time stays empty", Control(L"TIME"), 0, L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring shown = StoredToShown(c.control, c.stored, c.order, 0, nullptr);
        EXPECT_EQ(shown, c.shown);
        // The read-back starts from the shown text, not from c.stored.
        EXPECT_EQ(ShownToStored(c.control, shown, c.order, 0, nullptr), c.readBack);
    }
}

TEST(RecordCellValues, NowCountsOnlyInCapitals) {
    // "now" is read as a date (and so gives the first day of 2000), not as the current date.
    EXPECT_EQ(StoredToShown(Control(L"DATE"), L"now", 0, 0, nullptr), L"01/01/00");
    // Only the first two characters, the hour, are compared, so minutes passing between the two
    // reads don't change the result.
    CDateTimeValue now;
    EXPECT_EQ(StoredToShown(Control(L"TIME"), L"NOW", 0, 0, nullptr).substr(0, 2),
              now.FormatTime(0).substr(0, 2));
}

// Text ids, when given, replace ListText through the lookup: 700 gives "Never" and 701 gives
// "Every day", so "Off|Daily" is never shown. "Never" maps back to data "0". With a null lookup,
// DistinctOptionTexts drops the second "Family", leaving three texts.
TEST(RecordCellValues, OptionTextsComeFromTextIdsWhenGiven) {
    FieldControl_s control = Control(L"COMBOBOX");
    control.ListText = L"Off|Daily";
    control.ListTextId = L"700|701";
    control.ListData = L"0|1";
    const RecordTextLookup texts = [](int id) { return id == 701 ? L"Every day" : L"Never"; };
    EXPECT_EQ(ComboOptionTexts(control, texts), (std::vector<std::wstring>{L"Never", L"Every day"}));
    EXPECT_EQ(ComboDataToText(control, L"1", texts), L"Every day");
    EXPECT_EQ(ComboTextToData(control, L"Never", texts), L"0");
    EXPECT_EQ(DistinctOptionTexts(GroupCombo(), nullptr),
              (std::vector<std::wstring>{L"No Group", L"Family", L"Friends"}));
}

// Entered dates must exist in the calendar in the given order. 29/02/08 is a leap day but 29/02/07
// is not. In month-first order, 31/12/05 fails because it names month 31. A four-digit year is
// taken. Times need both parts, an hour of 0 to 23 and a minute of 0 to 59.
TEST(RecordCellValues, EnteredDatesAndTimesMustBeReal) {
    struct Case {
        std::wstring text;
        int order;
        bool taken;
    };
    const Case cases[] = {
        {L"29/02/08", 0, true},  {L"29/02/07", 0, false}, {L"12/31/05", 1, true},
        {L"31/12/05", 1, false}, {L"05/12/31", 2, true},  {L"", 0, false},
        {L"1/2", 0, false},      {L"a/b/c", 0, false},    {L"01/01/2005", 0, true},
    };
    for (const Case& c : cases) {
        // Each wide character is narrowed to a char for the trace text; the texts here are plain
        // ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(ParseEnteredDate(c.text, c.order).has_value(), c.taken);
    }
    EXPECT_TRUE(ParseEnteredTime(L"7:05"));
    EXPECT_FALSE(ParseEnteredTime(L"24:00"));
    EXPECT_FALSE(ParseEnteredTime(L"12:60"));
    EXPECT_FALSE(ParseEnteredTime(L"12"));
}
