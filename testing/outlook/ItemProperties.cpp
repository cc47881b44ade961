#include "ItemProperties.h"

#include "ContactNames.h"
#include "OutlookIds.h"
#include "PropertyTable.h"

#include <windows.h>
#include <oleauto.h>

#include <cmath>

namespace standin {
namespace {

constexpr wchar_t kFullName[] = L"FullName";
constexpr wchar_t kFirstName[] = L"FirstName";
constexpr wchar_t kMiddleName[] = L"MiddleName";
constexpr wchar_t kLastName[] = L"LastName";
constexpr wchar_t kTitle[] = L"Title";
constexpr wchar_t kSuffix[] = L"Suffix";
constexpr wchar_t kStart[] = L"Start";
constexpr wchar_t kEnd[] = L"End";
constexpr wchar_t kDuration[] = L"Duration";
constexpr wchar_t kAllDayEvent[] = L"AllDayEvent";
constexpr wchar_t kPatternStartDate[] = L"PatternStartDate";
constexpr wchar_t kPatternEndDate[] = L"PatternEndDate";
constexpr wchar_t kNoEndDate[] = L"NoEndDate";
constexpr wchar_t kStartTime[] = L"StartTime";
constexpr wchar_t kEndTime[] = L"EndTime";
constexpr wchar_t kRecurrenceType[] = L"RecurrenceType";
constexpr wchar_t kDayOfWeekMask[] = L"DayOfWeekMask";
constexpr wchar_t kDayOfMonth[] = L"DayOfMonth";
constexpr wchar_t kMonthOfYear[] = L"MonthOfYear";
constexpr wchar_t kInstance[] = L"Instance";
constexpr wchar_t kInterval[] = L"Interval";
constexpr wchar_t kTrue[] = L"1";
constexpr wchar_t kFalse[] = L"0";
// A pattern's Interval until one is written: every day, week, month or year.
constexpr wchar_t kEveryTime[] = L"1";
// The Instance of the last week of a month.
constexpr long kLastWeek = 5;
constexpr int kDaysPerWeek = 7;

constexpr double kMinutesPerDay = 24 * 60;
// A new appointment's start is a whole half hour, and it lasts as long.
constexpr long long kNewAppointmentMinutes = 30;
// The longest wait for a day a pattern allows: a yearly series on the 29th of February.
constexpr int kLongestGapDays = 8 * 366;

bool Is(const std::wstring& name, const wchar_t* property) {
    return _wcsicmp(name.c_str(), property) == 0;
}

std::wstring ValueOf(const PropertyMap& properties, const wchar_t* name) {
    const auto found = properties.find(name);
    return found == properties.end() ? std::wstring() : found->second;
}

std::optional<double> DateOf(const PropertyMap& properties, const wchar_t* name) {
    return TextToDate(ValueOf(properties, name));
}

double DayOf(double date) {
    return std::floor(date);
}

double TimeOfDay(double date) {
    return date - std::floor(date);
}

SYSTEMTIME CalendarDayOf(double date) {
    SYSTEMTIME day{};
    VariantTimeToSystemTime(DayOf(date), &day);
    return day;
}

// ---- Contacts ----------------------------------------------------------------------------------

void SetNameParts(PropertyMap& properties, const NameParts_s& parts) {
    properties[kTitle] = parts.Title;
    properties[kFirstName] = parts.First;
    properties[kMiddleName] = parts.Middle;
    properties[kLastName] = parts.Last;
    properties[kSuffix] = parts.Suffix;
}

NameParts_s NamePartsOf(const PropertyMap& properties) {
    return {ValueOf(properties, kTitle), ValueOf(properties, kFirstName),
            ValueOf(properties, kMiddleName), ValueOf(properties, kLastName),
            ValueOf(properties, kSuffix)};
}

bool IsNamePart(const std::wstring& name) {
    for (const wchar_t* part : {kTitle, kFirstName, kMiddleName, kLastName, kSuffix}) {
        if (Is(name, part)) {
            return true;
        }
    }
    return false;
}

// ---- Appointments ------------------------------------------------------------------------------

bool IsAllDay(const StoreItem& item) {
    return ValueOf(item.properties, kAllDayEvent) == kTrue;
}

// The midnight at or after the date.
double DayEndingAt(double date) {
    return TimeOfDay(date) == 0 ? date : DayOf(date) + 1;
}

// An all-day appointment's Start and End as whole days: from the midnight of its first day to
// the midnight after its last, one day at least. An End before the Start stays before it, for
// Save to refuse.
void KeepWholeDays(StoreItem& item) {
    const std::optional<double> start = DateOf(item.properties, kStart);
    const std::optional<double> end = DateOf(item.properties, kEnd);
    if (!start) {
        return;
    }
    const double firstDay = DayOf(*start);
    item.properties[kStart] = DateToText(firstDay);
    if (end) {
        const double afterLastDay = DayEndingAt(*end);
        item.properties[kEnd] = DateToText(afterLastDay == firstDay ? firstDay + 1 : afterLastDay);
    }
}

// How long a series' occurrence lasts: from its StartTime to its EndTime, over midnight when
// the end is the earlier time of day; an all-day series' occurrence lasts whole days.
std::optional<double> OccurrenceLength(const StoreItem& item) {
    const PropertyMap& pattern = *item.recurrence;
    const std::optional<double> start = DateOf(pattern, kStartTime);
    const std::optional<double> end = DateOf(pattern, kEndTime);
    if (!start || !end) {
        return std::nullopt;
    }
    double length = TimeOfDay(*end) - TimeOfDay(*start);
    if (length < 0) {
        length += 1;
    }
    if (IsAllDay(item)) {
        return length == 0 ? 1 : std::ceil(length);
    }
    return length;
}

// A series' Start and End from its pattern, where the pattern says them.
void SeriesDatesFromPattern(StoreItem& item) {
    const PropertyMap& pattern = *item.recurrence;
    const std::optional<double> firstDay = DateOf(pattern, kPatternStartDate);
    const std::optional<double> startTime = DateOf(pattern, kStartTime);
    if (!firstDay || !startTime) {
        return;
    }
    const double start = DayOf(*firstDay) + (IsAllDay(item) ? 0 : TimeOfDay(*startTime));
    item.properties[kStart] = DateToText(start);
    if (const std::optional<double> length = OccurrenceLength(item)) {
        item.properties[kEnd] = DateToText(start + *length);
    }
}

// Start, End and the pattern's dates in the shape Outlook keeps them after a change.
void KeepAppointmentShape(StoreItem& item) {
    if (item.recurrence) {
        SeriesDatesFromPattern(item);
    } else if (IsAllDay(item)) {
        KeepWholeDays(item);
    }
}

bool IsLastDayOfMonth(double day) {
    return CalendarDayOf(day + 1).wDay == 1;
}

long NumberOf(const PropertyMap& pattern, const wchar_t* name) {
    return _wtol(ValueOf(pattern, name).c_str());
}

bool OnDayOfWeek(const PropertyMap& pattern, const SYSTEMTIME& date) {
    const long mask = NumberOf(pattern, kDayOfWeekMask);
    return mask == 0 || (mask & (1L << date.wDayOfWeek)) != 0;
}

// One of the pattern's days of the week in the week of the month its Instance names: the first
// to the fourth, or the last (5).
bool OnNthWeekday(const PropertyMap& pattern, double day) {
    const SYSTEMTIME date = CalendarDayOf(day);
    const long instance = NumberOf(pattern, kInstance);
    const bool inWeek = instance == kLastWeek
                            ? CalendarDayOf(day + kDaysPerWeek).wMonth != date.wMonth
                            : instance == 0 || (date.wDay - 1) / kDaysPerWeek + 1 == instance;
    return OnDayOfWeek(pattern, date) && inWeek;
}

bool InMonthOfYear(const PropertyMap& pattern, const SYSTEMTIME& date) {
    const long month = NumberOf(pattern, kMonthOfYear);
    return month == 0 || date.wMonth == month;
}

// Whether the pattern's days allow the day: a weekly series its days of the week, a monthly one
// its day of the month (the month's last day for a day the month lacks) or its weekday in the
// week of the month, a yearly one that in its month. A pattern without such days allows every
// day, and so does a daily one.
bool RecursOn(const PropertyMap& pattern, double day) {
    const SYSTEMTIME date = CalendarDayOf(day);
    const long dayOfMonth = NumberOf(pattern, kDayOfMonth);
    const bool onDayOfMonth = dayOfMonth == 0 || date.wDay == dayOfMonth ||
                              (dayOfMonth > date.wDay && IsLastDayOfMonth(day));
    switch (NumberOf(pattern, kRecurrenceType)) {
    case kOlRecursWeekly:
        return OnDayOfWeek(pattern, date);
    case kOlRecursMonthly:
        return onDayOfMonth;
    case kOlRecursMonthNth:
        return OnNthWeekday(pattern, day);
    case kOlRecursYearly:
        return onDayOfMonth && InMonthOfYear(pattern, date);
    case kOlRecursYearNth:
        return OnNthWeekday(pattern, day) && InMonthOfYear(pattern, date);
    default:
        return true;
    }
}

// A change of the pattern, the series' times included, loses the series' exceptions.
void ChangePattern(StoreItem& item, const wchar_t* name, const std::wstring& text) {
    if (ReadRecurrenceProperty(item, name) != text) {
        item.exceptions.clear();
    }
    (*item.recurrence)[name] = text;
}

// The pattern's first day moved forward to the first day its days allow.
void StartOnFirstOccurrence(PropertyMap& pattern) {
    const std::optional<double> firstDay = DateOf(pattern, kPatternStartDate);
    if (!firstDay) {
        return;
    }
    double day = DayOf(*firstDay);
    for (int gap = 0; gap < kLongestGapDays && !RecursOn(pattern, day); ++gap) {
        day += 1;
    }
    if (RecursOn(pattern, day)) {
        pattern[kPatternStartDate] = DateToText(day);
    }
}

void WriteSeriesDate(StoreItem& item, const std::wstring& name, const std::wstring& text) {
    const std::optional<double> date = TextToDate(text);
    if (!date) {
        return;
    }
    if (Is(name, kStart)) {
        ChangePattern(item, kPatternStartDate, DateToText(DayOf(*date)));
        ChangePattern(item, kStartTime, text);
    } else {
        ChangePattern(item, kEndTime, text);
    }
    item.properties[name] = text; // stands where the pattern cannot say it yet
    SeriesDatesFromPattern(item);
}

void WriteStart(StoreItem& item, const std::wstring& text) {
    const std::optional<double> oldStart = DateOf(item.properties, kStart);
    const std::optional<double> end = DateOf(item.properties, kEnd);
    const std::optional<double> newStart = TextToDate(text);
    item.properties[kStart] = text;
    if (oldStart && end && newStart) {
        item.properties[kEnd] = DateToText(*newStart + (*end - *oldStart));
    }
}

std::wstring DurationOf(const PropertyMap& properties) {
    const std::optional<double> start = DateOf(properties, kStart);
    const std::optional<double> end = DateOf(properties, kEnd);
    if (!start || !end) {
        return L"0";
    }
    return std::to_wstring(std::lround((*end - *start) * kMinutesPerDay));
}

void WriteDuration(StoreItem& item, const std::wstring& text) {
    if (const std::optional<double> start = DateOf(item.properties, kStart)) {
        WriteItemProperty(item, kEnd, DateToText(*start + _wtol(text.c_str()) / kMinutesPerDay));
    }
}

void WriteAppointmentProperty(StoreItem& item, const std::wstring& name,
                              const std::wstring& text) {
    if (item.recurrence && (Is(name, kStart) || Is(name, kEnd))) {
        WriteSeriesDate(item, name, text);
    } else if (Is(name, kStart)) {
        WriteStart(item, text);
    } else if (Is(name, kDuration)) {
        WriteDuration(item, text);
        return;
    } else {
        item.properties[name] = text;
    }
    KeepAppointmentShape(item);
}

} // namespace

std::optional<std::wstring> ReadItemProperty(const StoreItem& item, const std::wstring& name,
                                             FullNameReading reading) {
    if (!FindProperty(PropertiesOf(item.kind), name)) {
        return std::nullopt;
    }
    if (item.kind == ItemKind::Appointment && Is(name, kDuration)) {
        return DurationOf(item.properties);
    }
    if (item.kind == ItemKind::Contact && Is(name, kFullName) &&
        reading == FullNameReading::Composed) {
        return ComposeFullName(NamePartsOf(item.properties));
    }
    return ValueOf(item.properties, name.c_str());
}

void WriteItemProperty(StoreItem& item, const std::wstring& name, const std::wstring& text) {
    if (item.kind == ItemKind::Contact) {
        if (Is(name, kFullName)) {
            item.properties[kFullName] = text;
            SetNameParts(item.properties, ParseFullName(text));
            return;
        }
        if (IsNamePart(name)) {
            item.properties[name] = text;
            item.properties[kFullName] = ComposeFullName(NamePartsOf(item.properties));
            return;
        }
    }
    if (item.kind == ItemKind::Appointment) {
        WriteAppointmentProperty(item, name, text);
        return;
    }
    item.properties[name] = text;
}

std::wstring ReadRecurrenceProperty(const StoreItem& item, const std::wstring& name) {
    const std::wstring value = ValueOf(*item.recurrence, name.c_str());
    return value.empty() && Is(name, kInterval) ? kEveryTime : value;
}

void WriteRecurrenceProperty(StoreItem& item, const std::wstring& name, const std::wstring& text) {
    MakeSeries(item);
    for (const PropertyDef& property : RecurrenceProperties()) {
        if (Is(name, property.name)) {
            ChangePattern(item, property.name, text);
        }
    }
    if (Is(name, kPatternEndDate)) {
        (*item.recurrence)[kNoEndDate] = kFalse;
    }
    SeriesDatesFromPattern(item);
}

void ClearSeries(StoreItem& item) {
    item.recurrence.reset();
    item.exceptions.clear();
}

void MakeSeries(StoreItem& item) {
    if (item.recurrence) {
        return;
    }
    PropertyMap pattern{{kRecurrenceType, std::to_wstring(kOlRecursWeekly)}};
    if (const std::optional<double> start = DateOf(item.properties, kStart)) {
        const SYSTEMTIME day = CalendarDayOf(*start);
        pattern[kPatternStartDate] = DateToText(DayOf(*start));
        pattern[kStartTime] = DateToText(*start);
        pattern[kDayOfWeekMask] = std::to_wstring(1 << day.wDayOfWeek);
        pattern[kDayOfMonth] = std::to_wstring(day.wDay);
        pattern[kMonthOfYear] = std::to_wstring(day.wMonth);
    }
    if (const std::optional<double> end = DateOf(item.properties, kEnd)) {
        pattern[kEndTime] = DateToText(*end);
    }
    item.recurrence = pattern;
}

void GiveNewAppointmentDefaults(StoreItem& item, double now) {
    const long long minute = std::llround(now * kMinutesPerDay);
    const long long halfHours = (minute + kNewAppointmentMinutes - 1) / kNewAppointmentMinutes;
    const double start = halfHours * kNewAppointmentMinutes / kMinutesPerDay;
    item.properties[kStart] = DateToText(start);
    item.properties[kEnd] = DateToText(start + kNewAppointmentMinutes / kMinutesPerDay);
}

void NormaliseItem(StoreItem& item) {
    if (item.kind == ItemKind::Contact) {
        const NameParts_s parts = NamePartsOf(item.properties);
        const std::wstring fullName = ValueOf(item.properties, kFullName);
        if (parts == NameParts_s{} && !fullName.empty()) {
            SetNameParts(item.properties, ParseFullName(fullName));
        } else if (fullName.empty() && parts != NameParts_s{}) {
            item.properties[kFullName] = ComposeFullName(parts);
        }
    }
    if (item.kind == ItemKind::Appointment) {
        if (item.recurrence) {
            StartOnFirstOccurrence(*item.recurrence);
        } else {
            item.exceptions.clear();
        }
        KeepAppointmentShape(item);
    }
}

std::optional<std::wstring> RefusalToSave(const StoreItem& item) {
    if (item.kind != ItemKind::Appointment) {
        return std::nullopt;
    }
    const std::optional<double> start = DateOf(item.properties, kStart);
    const std::optional<double> end = DateOf(item.properties, kEnd);
    if (start && end && *end < *start) {
        return L"The end date you entered occurs before the start date.";
    }
    if (item.recurrence && ValueOf(*item.recurrence, kNoEndDate) != kTrue) {
        const std::optional<double> firstDay = DateOf(*item.recurrence, kPatternStartDate);
        const std::optional<double> lastDay = DateOf(*item.recurrence, kPatternEndDate);
        if (firstDay && lastDay && DayOf(*lastDay) < DayOf(*firstDay)) {
            return L"The end of the recurrence occurs before its start.";
        }
    }
    return std::nullopt;
}

} // namespace standin
