// The linked properties of the stand-in's items, kept as Outlook keeps them: a contact's name
// and its parts, an appointment's start, end and duration, a series' dates and its pattern.
#include "ItemProperties.h"

#include <gtest/gtest.h>

namespace standin {
namespace {

TEST(FullName, IsParsedIntoItsPartsAndReadBackFromThem) {
    const struct {
        const wchar_t* written;
        NameParts parts;
        const wchar_t* readBack;
    } cases[] = {
        {L"Anna Berg", {L"Anna", L"", L"Berg"}, L"Anna Berg"},
        {L"Berg, Anna", {L"Anna", L"", L"Berg"}, L"Anna Berg"},
        {L"Berg, Anna Maria", {L"Anna", L"Maria", L"Berg"}, L"Anna Maria Berg"},
        {L"Anna Maria Berg", {L"Anna", L"Maria", L"Berg"}, L"Anna Maria Berg"},
        {L"  Anna   Berg ", {L"Anna", L"", L"Berg"}, L"Anna Berg"},
        {L"Mama", {L"Mama", L"", L""}, L"Mama"},
        {L"JOHN SMITH", {L"JOHN", L"", L"SMITH"}, L"JOHN SMITH"},
        {L"", {}, L""},
    };
    for (const auto& c : cases) {
        StoreItem contact;
        WriteItemProperty(contact, L"FullName", c.written);
        EXPECT_EQ((NameParts{contact.properties[L"FirstName"], contact.properties[L"MiddleName"],
                             contact.properties[L"LastName"]}),
                  c.parts)
            << testing::PrintToString(c.written);
        EXPECT_EQ(ReadItemProperty(contact, L"FullName"), c.readBack)
            << testing::PrintToString(c.written);
    }
}

TEST(FullName, FollowsAPartWrittenOnItsOwn) {
    StoreFolder folder;
    StoreItem& contact = folder.AddItem(ItemKind::Contact, {{L"FullName", L"Berg, Anna"}});
    EXPECT_EQ(contact.properties[L"FullName"], L"Anna Berg");
    WriteItemProperty(contact, L"LastName", L"Cole");
    EXPECT_EQ(ReadItemProperty(contact, L"FullName"), L"Anna Cole");
}

StoreItem Appointment(const wchar_t* start, const wchar_t* end) {
    StoreItem item;
    item.kind = ItemKind::Appointment;
    item.properties = {{L"Start", start}, {L"End", end}};
    return item;
}

TEST(AppointmentDates, StartEndAndDurationHangTogether) {
    StoreItem item = Appointment(L"2008-03-05 09:30:00", L"2008-03-05 10:15:00");
    EXPECT_EQ(ReadItemProperty(item, L"Duration"), L"45");

    WriteItemProperty(item, L"Start", L"2008-03-06 14:00:00");
    EXPECT_EQ(item.properties[L"End"], L"2008-03-06 14:45:00") << "a new start keeps the length";

    WriteItemProperty(item, L"End", L"2008-03-06 16:00:00");
    EXPECT_EQ(ReadItemProperty(item, L"Duration"), L"120") << "a new end changes the length";

    WriteItemProperty(item, L"Duration", L"30");
    EXPECT_EQ(item.properties[L"End"], L"2008-03-06 14:30:00");
    EXPECT_EQ(item.properties[L"Start"], L"2008-03-06 14:00:00");
}

TEST(AppointmentDates, ASeriesTakesThemFromItsPattern) {
    StoreItem item = Appointment(L"2008-03-05 09:30:00", L"2008-03-05 10:15:00");
    MakeSeries(item);
    EXPECT_EQ(item.recurrence->at(L"RecurrenceType"), L"1") << "weekly, as Outlook makes it";
    EXPECT_EQ(item.recurrence->at(L"PatternStartDate"), L"2008-03-05 00:00:00");

    WriteRecurrenceProperty(item, L"PatternStartDate", L"2008-03-07 00:00:00");
    WriteRecurrenceProperty(item, L"StartTime", L"1899-12-30 22:00:00");
    WriteRecurrenceProperty(item, L"EndTime", L"1899-12-30 06:00:00");
    EXPECT_EQ(ReadItemProperty(item, L"Start"), L"2008-03-07 22:00:00");
    EXPECT_EQ(ReadItemProperty(item, L"End"), L"2008-03-08 06:00:00") << "over midnight";

    // A start written to the series goes into its pattern.
    WriteItemProperty(item, L"Start", L"2008-04-01 21:00:00");
    EXPECT_EQ(item.recurrence->at(L"PatternStartDate"), L"2008-04-01 00:00:00");
    EXPECT_EQ(ReadItemProperty(item, L"Start"), L"2008-04-01 21:00:00");
    EXPECT_EQ(ReadItemProperty(item, L"End"), L"2008-04-02 06:00:00");
}

TEST(ItemProperties, OnlyThoseOfTheItemsKind) {
    StoreItem contact;
    EXPECT_EQ(ReadItemProperty(contact, L"Subject"), std::nullopt);
    EXPECT_EQ(ReadItemProperty(contact, L"FullName"), L"");
    EXPECT_EQ(ReadItemProperty(Appointment(L"", L""), L"FullName"), std::nullopt);
}

} // namespace
} // namespace standin
