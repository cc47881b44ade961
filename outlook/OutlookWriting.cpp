#include "OutlookWriting.h"

#include "CalendarFields.h"
#include "CalendarReading.h"
#include "ContactFields.h"
#include "ContactReading.h"
#include "OutlookBusyRetry.h"
#include "OutlookFolderAccess.h"
#include "OutlookIds.h"
#include "RecordToOutlook.h"
#include "SyncMerge.h"

#include <iterator>
#include <set>

namespace {

using namespace calendar_fields;

using ItemFiller = void (*)(const COlObject& item, const RecValue& record);
// Changes an item the record replaces: only the properties of the changed fields.
using ItemUpdater = void (*)(const COlObject& item, const RecValue& record,
                             const std::set<int>& changed);
using ItemReader = RecValue (*)(const COlObject& item, const RecFieldList& fields);

struct WriterKind {
    const OutlookFolderKind& folder;
    int title;
    ItemFiller fill;
    ItemUpdater update;
    // The record an item of the kind gives, as the kind's reader makes it.
    ItemReader read;
    StoredTextField storedText;
};

void PutContactProperties(const COlObject& contact,
                          const std::vector<ContactProperty_s>& properties) {
    for (const ContactProperty_s& property : properties) {
        contact.Put(property.property, com::Variant::Text(property.value));
    }
}

void FillContact(const COlObject& contact, const RecValue& record) {
    PutContactProperties(contact, ContactPropertiesOf(record));
}

void UpdateContact(const COlObject& contact, const RecValue& record, const std::set<int>& changed) {
    PutContactProperties(contact, ChangedContactProperties(record, changed));
}

void PutDate(const COlObject& object, const wchar_t* property, std::optional<DATE> date) {
    if (date) {
        object.Put(property, com::Variant::Date(*date));
    }
}

void PutInt(const COlObject& object, const wchar_t* property, std::optional<int> value) {
    if (value) {
        object.Put(property, com::Variant::Int(*value));
    }
}

void PutRecurrenceDays(const COlObject& pattern, const RecurrenceWrite_s& series) {
    pattern.Put(L"RecurrenceType", com::Variant::Int(series.recurrenceType));
    PutInt(pattern, L"DayOfWeekMask", series.dayOfWeekMask);
    PutInt(pattern, L"DayOfMonth", series.dayOfMonth);
    PutInt(pattern, L"MonthOfYear", series.monthOfYear);
}

// The appointment's dates, whether it lasts all day, and its pattern. Start and End come first:
// Outlook makes a pattern from the appointment's start, and the days it recurs on are set from
// the series' first day after that.
void PutSchedule(const COlObject& appointment, const AppointmentWrite_s& values) {
    PutDate(appointment, L"Start", values.start);
    PutDate(appointment, L"End", values.end);
    // After Start and End: Outlook keeps an all-day appointment in whole days, which these
    // already are.
    appointment.Put(L"AllDayEvent", com::Variant::Bool(values.allDay));
    if (values.recurrence) {
        const RecurrenceWrite_s& series = *values.recurrence;
        const COlObject pattern = appointment.CallForObject(L"GetRecurrencePattern");
        PutRecurrenceDays(pattern, series);
        PutDate(pattern, L"StartTime", series.startTime);
        PutDate(pattern, L"EndTime", series.endTime);
        pattern.Put(L"NoEndDate", com::Variant::Bool(false));
        PutDate(pattern, L"PatternStartDate", series.patternStart);
        PutDate(pattern, L"PatternEndDate", series.patternEnd);
    }
}

void PutReminder(const COlObject& appointment, const AppointmentWrite_s& values) {
    appointment.Put(L"ReminderSet", com::Variant::Bool(values.reminderSet));
    if (values.reminderSet) {
        appointment.Put(L"ReminderMinutesBeforeStart", com::Variant::Int(values.reminderMinutes));
    }
}

// The phone's category, all day or timed, is the appointment's AllDayEvent: no category of
// the user's is set.
void FillAppointment(const COlObject& appointment, const RecValue& record) {
    const AppointmentWrite_s values = AppointmentOf(record);
    appointment.Put(L"Subject", com::Variant::Text(values.subject));
    appointment.Put(L"Location", com::Variant::Text(values.location));
    PutSchedule(appointment, values);
    PutReminder(appointment, values);
    appointment.Put(L"Body", com::Variant::Text(values.body));
}

// A series that stays a series keeps its pattern, and with it all the phone cannot say (no end,
// the days it recurs on); only what the phone changed is set on it: its times, its end, or its
// repeat with the days of its first day. The merge hands on only series the phone can repeat
// with a schedule changed (SyncMerge.h), which have no exceptions to lose.
void ChangePattern(const COlObject& appointment, const AppointmentWrite_s& values,
                   const std::set<int>& changed) {
    const RecurrenceWrite_s& series = *values.recurrence;
    const bool timesChanged =
        changed.contains(kStartDate) || changed.contains(kStartTime) || changed.contains(kCategory);
    if (changed.contains(kCategory)) {
        appointment.Put(L"AllDayEvent", com::Variant::Bool(values.allDay));
    }
    const COlObject pattern = appointment.CallForObject(L"GetRecurrencePattern");
    if (changed.contains(kRepeat)) {
        PutRecurrenceDays(pattern, series);
    }
    if (changed.contains(kStartDate)) {
        PutDate(pattern, L"PatternStartDate", series.patternStart);
    }
    if (timesChanged) {
        PutDate(pattern, L"StartTime", series.startTime);
    }
    if (timesChanged || changed.contains(kEndTime)) {
        PutDate(pattern, L"EndTime", series.endTime);
    }
    if (changed.contains(kEndDate)) {
        pattern.Put(L"NoEndDate", com::Variant::Bool(false));
        PutDate(pattern, L"PatternEndDate", series.patternEnd);
    }
}

// A series the phone ends becomes a one-off appointment, and a one-off one the phone repeats
// gets a pattern of its own; a series that stays one is changed where the phone changed it.
void UpdateSchedule(const COlObject& appointment, const AppointmentWrite_s& values,
                    const std::set<int>& changed) {
    const bool wasSeries = appointment.GetBool(L"IsRecurring");
    if (wasSeries && values.recurrence) {
        ChangePattern(appointment, values, changed);
        return;
    }
    if (wasSeries) {
        appointment.Call(L"ClearRecurrencePattern");
    }
    PutSchedule(appointment, values);
}

// The categories stay the user's. Only the phone's code an earlier version wrote there ("1" or
// "10") goes when the phone changes the category, since it would name the other one from then on.
void UpdateAppointment(const COlObject& appointment, const RecValue& record,
                       const std::set<int>& changed) {
    const AppointmentWrite_s values = AppointmentOf(record);
    if (changed.contains(kSubject)) {
        appointment.Put(L"Subject", com::Variant::Text(values.subject));
    }
    if (changed.contains(kLocation)) {
        appointment.Put(L"Location", com::Variant::Text(values.location));
    }
    if (ChangesSchedule(changed)) {
        UpdateSchedule(appointment, values, changed);
    }
    if (changed.contains(kCategory)) {
        const std::wstring categories = appointment.GetText(L"Categories");
        const std::wstring kept = WithoutPhoneCategoryCodes(categories);
        if (kept != categories) {
            appointment.Put(L"Categories", com::Variant::Text(kept));
        }
    }
    if (changed.contains(kAlarm)) {
        PutReminder(appointment, values);
    }
    if (changed.contains(kDescription)) {
        appointment.Put(L"Body", com::Variant::Text(values.body));
    }
}

RecValue ReadContact(const COlObject& contact, const RecFieldList&) {
    return ContactItemToRecord(contact);
}

const WriterKind kContactWriter = {kContactFolder, kStrWriteOutlookContacts,
                                   &FillContact,   &UpdateContact,
                                   &ReadContact,   &ContactFieldIsStoredText};
const WriterKind kCalendarWriter = {kCalendarFolder,          kStrWriteOutlookCalendar,
                                    &FillAppointment,         &UpdateAppointment,
                                    &AppointmentItemToRecord, &AppointmentFieldIsStoredText};

// What a writer works on: the namespace, the folder's items and the folder's ids.
struct WriterTarget {
    COlObject nameSpace;
    COlObject items;
    std::wstring folderId;
    std::wstring storeId;
};

// The item the record was read from, by its entry id: the very item, whatever its texts look
// like to a filter, while it lies in the synchronised folder. Empty when it is gone, or lies
// elsewhere now: Outlook finds an item by its entry id also where the user moved it meanwhile,
// and in Deleted Items, where a synchronisation has nothing to change.
COlObject ItemOfEntryId(const WriterTarget& target, const std::wstring& entryId) {
    COlObject item;
    try {
        item = target.nameSpace.CallForObject(L"GetItemFromID", com::Variant::Text(entryId),
                                              com::Variant::Text(target.storeId));
    } catch (const COutlookError& error) {
        if (error.Code() == kOutlookNotFound) {
            return {};
        }
        throw;
    }
    const COlObject folder = item.IsEmpty() ? item : item.GetObject(L"Parent");
    if (folder.IsEmpty() || folder.GetText(L"EntryID") != target.folderId) {
        return {};
    }
    return item;
}

// The first item of the kind whose record is the same entry as the record, compared as the
// merge compares (every key field exactly); the filter only narrows the search. An item that
// cannot be read cannot be shown to be the record's and is left alone.
COlObject ItemOfSameEntry(const WriterTarget& target, const WriterKind& kind,
                          const RecValue& record, const RecFieldList& fields) {
    const std::wstring filter = BuildFindFilter(record, fields, kind.storedText);
    const COlObject candidates =
        filter.empty() ? target.items
                       : target.items.CallForObject(L"Restrict", com::Variant::Text(filter));
    const int count = candidates.GetInt(L"Count");
    for (int i = 1; i <= count; ++i) {
        try {
            const COlObject item =
                candidates.CallForObject(L"Item", com::Variant::Int(i)).As(*kind.folder.itemIid);
            int same = 0;
            if (!item.IsEmpty()) {
                CompareSyncRecords(record, kind.read(item, fields), fields, same);
            }
            if (same == 1) {
                return item;
            }
        } catch (const COutlookError& error) {
            if (IsRefusedAsBusy(error.Code())) {
                throw;
            }
        }
    }
    return {};
}

// The item a record read from Outlook names: the item it was read from, or, for a record
// without its entry id, the first item in the folder that is the same entry. Empty when there
// is none of the kind.
COlObject ItemOfRecord(const WriterTarget& target, const WriterKind& kind, const RecValue& record,
                       const RecFieldList& fields) {
    const std::wstring& entryId = record.GetOutlookEntryId();
    const COlObject found = entryId.empty() ? ItemOfSameEntry(target, kind, record, fields)
                                            : ItemOfEntryId(target, entryId);
    return found.IsEmpty() ? found : found.As(*kind.folder.itemIid);
}

// 1 when a new item was saved.
int AddItem(const COlObject& items, const WriterKind& kind, const RecValue& record) {
    const COlObject item = items.CallForObject(L"Add").As(*kind.folder.itemIid);
    if (item.IsEmpty()) {
        return 0;
    }
    kind.fill(item, record);
    item.Call(L"Save");
    return 1;
}

// The item the old record was read from becomes the new version in place: the properties of
// the fields the new version changes are set and every other one keeps its value (what the
// phone has no field for: further addresses and numbers, a birthday, categories, a series'
// exceptions), and the item keeps its entry id. Nothing is deleted; until Save, Outlook keeps
// the item as it was. An item gone meanwhile is added anew. 1 when an item was saved.
int ReplaceItem(const WriterTarget& target, const WriterKind& kind, const RecValue& old,
                const RecValue& now, const RecFieldList& fields) {
    const COlObject item = ItemOfRecord(target, kind, old, fields);
    if (item.IsEmpty()) {
        return AddItem(target.items, kind, now);
    }
    kind.update(item, ReplacementOf(old, now, fields), ChangedFields(old, now, fields));
    item.Call(L"Save");
    return 1;
}

// The merge gives a replaced record as the old one marked for deletion directly followed by the
// new one marked for addition.
bool IsReplacement(RecordList::const_iterator record, RecordList::const_iterator end) {
    const auto next = std::next(record);
    return record->GetSyncMark() == kSyncMarkDelete && next != end &&
           next->GetSyncMark() == kSyncMarkAdd;
}

int WriteToOutlook(CTavikApp& app, const WriterKind& kind, const RecordList& records,
                   const RecFieldList& fields) {
    app.BeginProgressOperation(kind.title);
    const int total = static_cast<int>(records.size());
    app.SetProgressStep(kStrUpdatingRecord);
    if (total > 0) {
        app.SetProgress(total, 0);
    }
    int saved = 0;
    const int result = GuardOutlookCalls(app, kind.folder.failureCode, [&] {
        OutlookFolderSession session;
        const int result = OpenFolderForWriting(app, kind.folder, session);
        if (result != 0 || session.folder.IsEmpty()) {
            return result;
        }
        const WriterTarget target = {session.nameSpace, session.folder.GetObject(L"Items"),
                                     session.folder.GetText(L"EntryID"),
                                     session.folder.GetText(L"StoreID")};
        int done = 0;
        for (auto record = records.begin(); record != records.end(); ++record) {
            ++done;
            if (IsReplacement(record, records.end())) {
                const RecValue& old = *record;
                ++record;
                ++done;
                saved += ReplaceItem(target, kind, old, *record, fields);
            } else if (record->GetSyncMark() == kSyncMarkAdd) {
                saved += AddItem(target.items, kind, *record);
            }
            // A record marked for deletion alone is passed over: the merge never asks for one,
            // and a synchronisation deletes nothing in Outlook.
            app.SetProgress(total, done);
        }
        return 0;
    });
    if (total > 0) {
        app.ReportUpdatedCount(saved);
    }
    app.EndProgressOperation(kind.title, result);
    return result;
}

} // namespace

int WriteOutlookContacts(CTavikApp& app, const RecordList& records, const RecFieldList& fields) {
    return WriteToOutlook(app, kContactWriter, records, fields);
}

int WriteOutlookCalendar(CTavikApp& app, const RecordList& records, const RecFieldList& fields) {
    return WriteToOutlook(app, kCalendarWriter, records, fields);
}
