#include "PropertyTable.h"

#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cwctype>

namespace standin {
namespace {

// All text but Birthday. Lookups scan every entry, so order does not matter to them, but
// PropertyMembers turns each entry into a get/put member in this order.
constexpr PropertyDef kContactProperties[] = {
    {L"AssistantTelephoneNumber", PropertyType::Text},
    {L"Birthday", PropertyType::Date},
    {L"Body", PropertyType::Text},
    {L"Business2TelephoneNumber", PropertyType::Text},
    {L"BusinessAddress", PropertyType::Text},
    {L"BusinessFaxNumber", PropertyType::Text},
    {L"BusinessTelephoneNumber", PropertyType::Text},
    {L"CallbackTelephoneNumber", PropertyType::Text},
    {L"CarTelephoneNumber", PropertyType::Text},
    {L"Categories", PropertyType::Text},
    {L"CompanyMainTelephoneNumber", PropertyType::Text},
    {L"CompanyName", PropertyType::Text},
    {L"Department", PropertyType::Text},
    {L"Email1Address", PropertyType::Text},
    {L"Email2Address", PropertyType::Text},
    {L"Email3Address", PropertyType::Text},
    {L"FirstName", PropertyType::Text},
    {L"FullName", PropertyType::Text},
    {L"Home2TelephoneNumber", PropertyType::Text},
    {L"HomeAddress", PropertyType::Text},
    {L"HomeTelephoneNumber", PropertyType::Text},
    {L"ISDNNumber", PropertyType::Text},
    {L"JobTitle", PropertyType::Text},
    {L"LastName", PropertyType::Text},
    {L"MiddleName", PropertyType::Text},
    {L"MobileTelephoneNumber", PropertyType::Text},
    {L"OtherAddress", PropertyType::Text},
    {L"OtherFaxNumber", PropertyType::Text},
    {L"OtherTelephoneNumber", PropertyType::Text},
    {L"PagerNumber", PropertyType::Text},
    {L"PrimaryTelephoneNumber", PropertyType::Text},
    {L"RadioTelephoneNumber", PropertyType::Text},
    {L"Suffix", PropertyType::Text},
    {L"TelexNumber", PropertyType::Text},
    {L"Title", PropertyType::Text},
    {L"TTYTDDTelephoneNumber", PropertyType::Text},
    {L"WebPage", PropertyType::Text},
};

constexpr PropertyDef kDistListProperties[] = {
    {L"DLName", PropertyType::Text},
    {L"Body", PropertyType::Text},
};

// Duration is marked not stored, yet PropertyMembers still makes it a get/put member of an
// appointment like the others.
constexpr PropertyDef kAppointmentProperties[] = {
    {L"AllDayEvent", PropertyType::Bool}, {L"Body", PropertyType::Text},
    {L"Categories", PropertyType::Text},  {L"Duration", PropertyType::Int, false},
    {L"End", PropertyType::Date},
    {L"Location", PropertyType::Text},    {L"ReminderMinutesBeforeStart", PropertyType::Int},
    {L"ReminderSet", PropertyType::Bool}, {L"Start", PropertyType::Date},
    {L"Subject", PropertyType::Text},
};

constexpr PropertyDef kNoteProperties[] = {
    {L"Subject", PropertyType::Text},
    {L"Body", PropertyType::Text},
};

// Kept in StoreItem::recurrence and answered by the RecurrencePattern object, which adds
// Exceptions as a get member of its own.
constexpr PropertyDef kRecurrenceProperties[] = {
    {L"DayOfMonth", PropertyType::Int},        {L"DayOfWeekMask", PropertyType::Int},
    {L"EndTime", PropertyType::Date},          {L"Instance", PropertyType::Int},
    {L"Interval", PropertyType::Int},          {L"MonthOfYear", PropertyType::Int},
    {L"NoEndDate", PropertyType::Bool},        {L"PatternEndDate", PropertyType::Date},
    {L"PatternStartDate", PropertyType::Date}, {L"RecurrenceType", PropertyType::Int},
    {L"StartTime", PropertyType::Date},
};

// One map of these for each entry of StoreItem::exceptions. An Exception object has only
// OriginalDate and Deleted as members, but it takes each value's type from here.
constexpr PropertyDef kExceptionProperties[] = {
    {L"Deleted", PropertyType::Bool},
    {L"End", PropertyType::Date},
    {L"OriginalDate", PropertyType::Date},
    {L"Start", PropertyType::Date},
};

// One row per ItemKind, read both ways by ElementOf and KindOfElement; each kind and each name
// appears once, and a lookup takes the first match.
constexpr struct {
    ItemKind kind;
    const wchar_t* element;
} kElements[] = {
    {ItemKind::Contact, L"Contact"},
    {ItemKind::DistList, L"DistList"},
    {ItemKind::Appointment, L"Appointment"},
    {ItemKind::Note, L"Note"},
};

} // namespace

std::span<const PropertyDef> PropertiesOf(ItemKind kind) {
    switch (kind) {
    case ItemKind::Contact:
        return kContactProperties;
    case ItemKind::DistList:
        return kDistListProperties;
    case ItemKind::Appointment:
        return kAppointmentProperties;
    case ItemKind::Note:
        return kNoteProperties;
    }
    // Reached only for a value outside the four kinds; the empty span makes every FindProperty on
    // it give none.
    return {};
}

std::span<const PropertyDef> RecurrenceProperties() {
    return kRecurrenceProperties;
}

std::span<const PropertyDef> ExceptionProperties() {
    return kExceptionProperties;
}

std::optional<PropertyType> FindProperty(std::span<const PropertyDef> properties,
                                         const std::wstring& name) {
    // A linear scan with _wcsicmp, so "fullname" finds FullName; the first match wins, and an
    // empty span gives none.
    for (const PropertyDef& property : properties) {
        if (_wcsicmp(property.name, name.c_str()) == 0) {
            return property.type;
        }
    }
    return std::nullopt;
}

const wchar_t* ElementOf(ItemKind kind) {
    for (const auto& element : kElements) {
        if (element.kind == kind) {
            return element.element;
        }
    }
    // An unknown kind gives an empty name, never null.
    return L"";
}

std::optional<ItemKind> KindOfElement(const std::wstring& element) {
    for (const auto& known : kElements) {
        // An exact, case-sensitive comparison, unlike FindProperty: "contact" is no element.
        if (element == known.element) {
            return known.kind;
        }
    }
    return std::nullopt;
}

std::wstring DateToText(double date) {
    SYSTEMTIME time{};
    // A date the conversion rejects gives empty text.
    if (!VariantTimeToSystemTime(date, &time)) {
        return {};
    }
    wchar_t text[32];
    // Every field is zero-padded to its width, so month 2, day 5 and hour 9 come out as "-02-05
    // 09:"; the whole is 19 characters, well inside the buffer.
    std::swprintf(text, 32, L"%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth, time.wDay,
                  time.wHour, time.wMinute, time.wSecond);
    return text;
}

std::optional<double> TextToDate(const std::wstring& text) {
    SYSTEMTIME time{};
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    // All six fields must be read: a text holding only the date part reads three and gives none.
    if (std::swscanf(text.c_str(), L"%u-%u-%u %u:%u:%u", &year, &month, &day, &hour, &minute,
                     &second) != 6) {
        return std::nullopt;
    }
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    double date = 0;
    // Field values the conversion does not accept also give none.
    if (!SystemTimeToVariantTime(&time, &date)) {
        return std::nullopt;
    }
    return date;
}

} // namespace standin
