/*
 * Turns phone records into what is written to Outlook, with no state of its own. AppointmentOf
 * builds an appointment's values from the calendar fields through DateOf, OccurrenceEnd,
 * SetRecurrenceDays and, for all-day events, KeepWholeDays. For a replaced record, ChangedFields
 * names the fields the phone changed, and ReplacementOf gives the phone's values with the Outlook
 * properties the old record was read from and each cut text continued. ChangedContactProperties
 * then turns those fields into property writes. BuildFindFilter joins quoted key conditions for
 * Outlook's Restrict when a record has no entry id.
 */
#include "RecordToOutlook.h"

#include "CalendarFields.h"
#include "ContactFields.h"
#include "OutlookIds.h"
#include "RecordDates.h"
#include "StringUtil.h"
#include "SyncMerge.h"
#include "TavikApp.h"

#include <array>

namespace {

// Recurrence types by repeat code 1 to 4.
constexpr std::array<int, 4> kRecurrenceOfRepeat = {kOlRecursDaily, kOlRecursWeekly,
                                                    kOlRecursMonthly, kOlRecursYearly};
constexpr int kRecurrenceOtherwise = kOlRecursDaily;
// Reminder minutes by alarm code 1 to 7.
constexpr std::array<int, 7> kMinutesOfAlarm = {0, 5, 10, 15, 30, 60, 1440};
constexpr int kMinutesOtherwise = 0;

using namespace calendar_fields;

// What separates the names of an appointment's categories, by the user's list separator.
constexpr wchar_t kCategorySeparators[] = L",;";
// The phone's category codes as earlier versions wrote them into the categories.
constexpr wchar_t kCategoryTimedCode[] = L"1";
constexpr wchar_t kCategoryAllDayCode[] = L"10";

std::optional<DATE> DateOf(const std::wstring& dateText, const std::wstring& timeText) {
    return ParseRecordDate(dateText, timeText, kRecordDateOrder);
}

// The end of a series' first occurrence: its start day at the end time.
std::optional<DATE> OccurrenceEnd(const RecValue& record, std::optional<DATE> start) {
    // The end time is put on the start's day. A start of 22:00 with an end of 01:00 gives an end
    // earlier than the start, so one day (DATE counts days) is added, making the end 01:00 the
    // next day.
    std::optional<DATE> end = DateOf(record.GetValue(kStartDate), record.GetValue(kEndTime));
    if (start && end && *end < *start) {
        *end += 1.0;
    }
    return end;
}

// An all-day event's first day and the midnight after its last day.
void KeepWholeDays(AppointmentWrite_s& appointment, const RecValue& record) {
    // The day alone is taken, with no time. A date that names no real day leaves start unset and
    // end as the timed value set before.
    appointment.start = DateOf(record.GetValue(kStartDate), L"");
    if (!appointment.start) {
        return;
    }
    const DATE firstDay = *appointment.start;
    // Each occurrence of a series covers exactly its first day, from its midnight to the next.
    if (appointment.recurrence) {
        appointment.recurrence->startTime = firstDay;
        appointment.recurrence->endTime = firstDay + 1;
        appointment.end = firstDay + 1;
        return;
    }
    const std::optional<DATE> lastDay = DateOf(record.GetValue(kEndDate), L"");
    // The end is the midnight after the last day. With first day D and last day D+2 the end is
    // D+3; a missing last day, or one not after D, gives D+1, so the event lasts at least one day.
    appointment.end = (lastDay && *lastDay > firstDay ? *lastDay : firstDay) + 1;
}

void SetRecurrenceDays(RecurrenceWrite_s& pattern, DATE firstDay) {
    SYSTEMTIME day{};
    // A date that cannot be converted leaves the days unset, so Outlook keeps those it takes from
    // the appointment's start.
    if (!VariantTimeToSystemTime(firstDay, &day)) {
        return;
    }
    switch (pattern.recurrenceType) {
    case kOlRecursWeekly:
        // Outlook's days of the week are the bits 1 << wDayOfWeek, Sunday the lowest.
        pattern.dayOfWeekMask = 1 << day.wDayOfWeek;
        break;
    case kOlRecursMonthly:
        pattern.dayOfMonth = day.wDay;
        break;
    case kOlRecursYearly:
        pattern.dayOfMonth = day.wDay;
        pattern.monthOfYear = day.wMonth;
        break;
    default:
        break;
    }
}

// The phone's text of a field as it replaces Outlook's: where Outlook's is longer than the field
// holds, the phone's change applies to the beginning it showed and the rest stays.
std::wstring ContinuedText(const std::wstring& outlooks, const std::wstring& phones,
                           const RecField_s& field) {
    // An emptied field is emptied whole, and a field with no limit is replaced as the phone gives
    // it.
    if (phones.empty() || field.Control.LimitText <= 0) {
        return phones;
    }
    // The rest is taken after as many characters as the cut text has. With a limit of 5, Outlook's
    // "Hello world" and the phone's "Howdy", the result is "Howdy world".
    const std::wstring shown =
        CTavikApp::LimitFieldText(outlooks, field.Control.LimitText, field.Control.LimitTextUcs2);
    return phones + outlooks.substr(shown.size());
}

// The property of the row that the record's field was read from, else the row's first.
const wchar_t* PropertyReadFrom(const RecValue& record, const ContactFieldSource& source) {
    // If the record names none of the row's properties, for example because the field had no value
    // when read, the row's first property is used.
    const std::wstring readFrom = record.GetOutlookProperty(source.fieldId);
    for (const wchar_t* property : source.properties) {
        if (readFrom == property) {
            return property;
        }
    }
    return source.properties.front();
}

std::wstring Quoted(const std::wstring& value) {
    // Each double quote is doubled, so a"b becomes "a""b".
    std::wstring quoted = L"\"";
    for (const wchar_t c : value) {
        quoted += c;
        if (c == L'"') {
            quoted += L'"';
        }
    }
    return quoted + L"\"";
}

} // namespace

int RepeatCodeToRecurrenceType(int repeatCode) {
    // Codes outside 1 to 4, zero and negatives included, fall back to daily.
    if (repeatCode < 1 || repeatCode > static_cast<int>(kRecurrenceOfRepeat.size())) {
        return kRecurrenceOtherwise;
    }
    return kRecurrenceOfRepeat[repeatCode - 1];
}

int ReminderCodeToMinutes(int alarmCode) {
    if (alarmCode < 1 || alarmCode > static_cast<int>(kMinutesOfAlarm.size())) {
        return kMinutesOtherwise;
    }
    return kMinutesOfAlarm[alarmCode - 1];
}

std::vector<ContactProperty_s> ContactPropertiesOf(const RecValue& record) {
    std::vector<ContactProperty_s> properties;
    for (const ContactFieldSource& source : ContactFieldSources()) {
        const std::wstring value = record.GetValue(source.fieldId);
        if (!value.empty()) {
            properties.push_back({source.properties.front(), value});
        }
    }
    return properties;
}

std::set<int> ChangedFields(const RecValue& old, const RecValue& now, const RecFieldList& fields) {
    std::set<int> changed;
    // Fields are checked in list order, but the set holds them sorted by field id.
    for (int position = 0; position < fields.GetCount(); ++position) {
        const RecField_s& field = fields[position];
        if (ReplacementChanges(old, now, field)) {
            changed.insert(field.FieldID);
        }
    }
    return changed;
}

RecValue ReplacementOf(const RecValue& old, const RecValue& now, const RecFieldList& fields) {
    RecValue replacement = now;
    // Old's source properties go onto the copy first, so each changed field is written back to the
    // property it came from. Unchanged fields keep now's values.
    for (const auto& [fieldId, property] : old.GetOutlookProperties()) {
        replacement.SetOutlookProperty(fieldId, property);
    }
    for (const int fieldId : ChangedFields(old, now, fields)) {
        replacement.SetValue(fieldId, ContinuedText(old.GetValue(fieldId), now.GetValue(fieldId),
                                                    fields[fields.FindField(fieldId)]));
    }
    return replacement;
}

std::vector<ContactProperty_s> ChangedContactProperties(const RecValue& replacement,
                                                        const std::set<int>& changed) {
    std::vector<ContactProperty_s> properties;
    for (const ContactFieldSource& source : ContactFieldSources()) {
        if (changed.contains(source.fieldId)) {
            properties.push_back(
                {PropertyReadFrom(replacement, source), replacement.GetValue(source.fieldId)});
        }
    }
    return properties;
}

bool ChangesSchedule(const std::set<int>& changed) {
    for (const int fieldId : kScheduleFields) {
        if (changed.contains(fieldId)) {
            return true;
        }
    }
    return false;
}

std::wstring WithoutPhoneCategoryCodes(const std::wstring& categories) {
    const size_t firstSeparator = categories.find_first_of(kCategorySeparators);
    // The first separator found, followed by a space, joins the kept names. For example,
    // "Work;10;Home" gives "Work; Home". With no separator there is at most one name, so ", " is
    // never used between two names.
    const std::wstring separator =
        firstSeparator == std::wstring::npos ? L", " : categories.substr(firstSeparator, 1) + L" ";
    std::vector<std::wstring> names;
    SplitString(categories, names, kCategorySeparators);
    std::wstring kept;
    bool removed = false;
    for (const std::wstring& name : names) {
        // Empty names are dropped as well, but only matter when a code is removed.
        if (name == kCategoryTimedCode || name == kCategoryAllDayCode) {
            removed = true;
        } else if (!name.empty()) {
            kept += (kept.empty() ? L"" : separator) + name;
        }
    }
    // The text is returned unchanged when no code was found, which lets the caller skip writing
    // Categories.
    return removed ? kept : categories;
}

AppointmentWrite_s AppointmentOf(const RecValue& record) {
    AppointmentWrite_s appointment;
    appointment.subject = record.GetValue(kSubject);
    appointment.location = record.GetValue(kLocation);
    // A repeat code above 0 makes a series, and an alarm code above 0 sets a reminder.
    const int repeat = ParseDecimal(record.GetValue(kRepeat));
    const int alarm = ParseDecimal(record.GetValue(kAlarm));
    appointment.start = DateOf(record.GetValue(kStartDate), record.GetValue(kStartTime));
    if (repeat > 0) {
        RecurrenceWrite_s pattern;
        pattern.recurrenceType = RepeatCodeToRecurrenceType(repeat);
        pattern.startTime = appointment.start;
        pattern.endTime = OccurrenceEnd(record, appointment.start);
        // The pattern's first and last days are day-only dates from fields 4 and 6. Its times come
        // from the first occurrence.
        pattern.patternStart = DateOf(record.GetValue(kStartDate), L"");
        pattern.patternEnd = DateOf(record.GetValue(kEndDate), L"");
        if (pattern.patternStart) {
            SetRecurrenceDays(pattern, *pattern.patternStart);
        }
        appointment.recurrence = pattern;
        appointment.end = pattern.endTime;
    } else {
        appointment.end = DateOf(record.GetValue(kEndDate), record.GetValue(kEndTime));
    }
    // All-day handling comes last and replaces the timed start and end computed above.
    appointment.allDay = ParseDecimal(record.GetValue(kCategory)) == kAllDayEventCategory;
    if (appointment.allDay) {
        KeepWholeDays(appointment, record);
    }
    appointment.reminderSet = alarm > 0;
    appointment.reminderMinutes = alarm > 0 ? ReminderCodeToMinutes(alarm) : 0;
    appointment.body = record.GetValue(kDescription);
    return appointment;
}

std::wstring BuildFindFilter(const RecValue& record, const RecFieldList& fields,
                             StoredTextField storedText) {
    std::wstring filter;
    for (int position = 0; position < fields.GetCount(); ++position) {
        const RecField_s& field = fields[position];
        const std::wstring value = record.GetValue(field.FieldID);
        // Outlook refuses a filter on the item's body, and an unset property never equals "".
        if (field.SyncKey != 1 || field.ValidField != 1 || value.empty() ||
            field.OutlookItemName == L"Body" ||
            !storedText(field.FieldID, field.OutlookItemName)) {
            continue;
        }
        if (!filter.empty()) {
            filter += L" and ";
        }
        filter += L"[" + field.OutlookItemName + L"] = " + Quoted(value);
    }
    return filter;
}
