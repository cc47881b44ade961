#include "OutlookWriting.h"

#include "OutlookFolderAccess.h"
#include "OutlookIds.h"
#include "RecordToOutlook.h"

namespace {

using ItemFiller = void (*)(const COlObject& item, const RecValue& record);

struct WriterKind {
    const OutlookFolderKind& folder;
    int title;
    ItemFiller fill;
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
    appointment.Put(L"Body", com::Variant::Text(values.body));
    appointment.Put(L"Categories", com::Variant::Text(values.categories));
}

const WriterKind kContactWriter = {kContactFolder, kStrWriteOutlookContacts, &FillContact};
const WriterKind kCalendarWriter = {kCalendarFolder, kStrWriteOutlookCalendar, &FillAppointment};

void DeleteNamedItem(const COlObject& items, const WriterKind& kind, const RecValue& record,
                     const RecFieldList& fields) {
    const std::wstring filter = BuildFindFilter(record, fields);
    if (filter.empty()) {
        return; // no key to find the item by
    }
    const COlObject found = items.CallForObject(L"Find", com::Variant::Text(filter));
    if (found.IsEmpty()) {
        return;
    }
    const COlObject item = found.As(*kind.folder.itemIid);
    if (!item.IsEmpty()) {
        item.Call(L"Delete");
    }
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
        const COlObject items = session.folder.GetObject(L"Items");
        int done = 0;
        for (const RecValue& record : records) {
            ++done;
            if (record.GetSyncMark() == kSyncMarkDelete) {
                DeleteNamedItem(items, kind, record, fields);
            } else if (record.GetSyncMark() == kSyncMarkAdd) {
                added += AddItem(items, kind, record);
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
