#include "OutlookWriting.h"

#include "CalendarReading.h"
#include "ContactReading.h"
#include "OutlookBusyRetry.h"
#include "OutlookFolderAccess.h"
#include "OutlookIds.h"
#include "RecordToOutlook.h"
#include "SyncMerge.h"

#include <iterator>

namespace {

using ItemFiller = void (*)(const COlObject& item, const RecValue& record);
using ItemReader = RecValue (*)(const COlObject& item, const RecFieldList& fields);

struct WriterKind {
    const OutlookFolderKind& folder;
    int title;
    ItemFiller fill;
    // The record an item of the kind gives, as the kind's reader makes it.
    ItemReader read;
    StoredTextField storedText;
};

void FillContact(const COlObject& contact, const RecValue& record) {
    for (const ContactProperty_s& property : ContactPropertiesOf(record)) {
        contact.Put(property.property, com::Variant::Text(property.value));
    }
}

void PutDate(const COlObject& object, const wchar_t* property, std::optional<DATE> date) {
    if (date) {
        object.Put(property, com::Variant::Date(*date));
    }
}

void FillAppointment(const COlObject& appointment, const RecValue& record) {
    const AppointmentWrite_s values = AppointmentOf(record);
    appointment.Put(L"Subject", com::Variant::Text(values.subject));
    appointment.Put(L"Location", com::Variant::Text(values.location));
    if (values.recurrence) {
        const COlObject pattern = appointment.CallForObject(L"GetRecurrencePattern");
        pattern.Put(L"RecurrenceType", com::Variant::Int(values.recurrence->recurrenceType));
        PutDate(pattern, L"StartTime", values.recurrence->startTime);
        PutDate(pattern, L"EndTime", values.recurrence->endTime);
        pattern.Put(L"NoEndDate", com::Variant::Bool(false));
        PutDate(pattern, L"PatternStartDate", values.recurrence->patternStart);
        PutDate(pattern, L"PatternEndDate", values.recurrence->patternEnd);
    }
    appointment.Put(L"ReminderSet", com::Variant::Bool(values.reminderSet));
    if (values.reminderSet) {
        appointment.Put(L"ReminderMinutesBeforeStart", com::Variant::Int(values.reminderMinutes));
    }
    PutDate(appointment, L"Start", values.start);
    PutDate(appointment, L"End", values.end);
    if (values.allDay) {
        // After Start and End: Outlook keeps an all-day appointment in whole days, which these
        // already are. A new appointment is a timed one.
        appointment.Put(L"AllDayEvent", com::Variant::Bool(true));
    }
    appointment.Put(L"Body", com::Variant::Text(values.body));
    appointment.Put(L"Categories", com::Variant::Text(values.categories));
}

RecValue ReadContact(const COlObject& contact, const RecFieldList&) {
    return ContactItemToRecord(contact);
}

const WriterKind kContactWriter = {kContactFolder, kStrWriteOutlookContacts, &FillContact,
                                   &ReadContact, &ContactFieldIsStoredText};
const WriterKind kCalendarWriter = {kCalendarFolder, kStrWriteOutlookCalendar, &FillAppointment,
                                    &AppointmentItemToRecord, &AppointmentFieldIsStoredText};

// What a writer works on: the namespace, the folder's items, the folder's own entry id and its
// store's.
struct WriterTarget {
    COlObject nameSpace;
    COlObject items;
    std::wstring folderId;
    std::wstring storeId;
};

// Whether the item lies in the synchronisation folder. In a personal folders file an item keeps
// its entry id when the user moves it to another folder or deletes it into Deleted Items; the
// id found by the reader then reaches it there, and a deletion from there would be for good.
bool LiesInSyncFolder(const WriterTarget& target, const COlObject& item) {
    const COlObject folder = item.GetObject(L"Parent");
    return !folder.IsEmpty() && folder.GetText(L"EntryID") == target.folderId;
}

// The item the record was read from, by its entry id: the very item, whatever its texts look
// like to a filter. Empty when it is gone (the user deleted it meanwhile) or no longer lies in
// the synchronisation folder.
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
    return item.IsEmpty() || LiesInSyncFolder(target, item) ? item : COlObject();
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

// The item a record marked for deletion names: the item it was read from, or, for a record
// without its entry id (a member of a distribution list), the first item that is the same entry.
// Empty when there is none of the kind in the folder.
COlObject ItemToDelete(const WriterTarget& target, const WriterKind& kind, const RecValue& record,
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
    int added = 0;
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
                // The old item is found before the new one exists and goes only once the new
                // one is saved: a failure in between (a property, Save, Outlook closing) leaves
                // the old item, never neither.
                const COlObject old = ItemToDelete(target, kind, *record, fields);
                ++record;
                ++done;
                const int saved = AddItem(target.items, kind, *record);
                added += saved;
                if (saved == 1 && !old.IsEmpty()) {
                    old.Call(L"Delete");
                }
            } else if (record->GetSyncMark() == kSyncMarkDelete) {
                const COlObject item = ItemToDelete(target, kind, *record, fields);
                if (!item.IsEmpty()) {
                    item.Call(L"Delete");
                }
            } else if (record->GetSyncMark() == kSyncMarkAdd) {
                added += AddItem(target.items, kind, *record);
            }
            app.SetProgress(total, done);
        }
        return 0;
    });
    if (total > 0) {
        app.ReportUpdatedCount(added);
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
