#include "SyncDrivers.h"

#include "CalendarReading.h"
#include "ContactReading.h"
#include "OutlookIds.h"
#include "OutlookWriting.h"
#include "SyncMerge.h"

#include <iterator>
#include <set>
#include <string>

namespace {

// The field that holds a record's phone index.
constexpr int kIndexFieldId = 0;

// What differs between the phone book's synchronisation and the calendar's.
struct SyncKind {
    int (CTavikApp::*readPhone)(int, RecordList&, RecFieldList&);
    int (CTavikApp::*writePhone)(int, const RecordList&, RecFieldList&);
    int (*readOutlook)(CTavikApp&, RecordList&, const RecFieldList&);
    int (*writeOutlook)(CTavikApp&, const RecordList&, const RecFieldList&);
    SyncSetting_s AppSetting_s::*setting;
    // Brings a phone record into the form Outlook would keep it in, for the comparison; null
    // when the kind's records need nothing.
    void (*keepAsOutlook)(RecValue& record);
};

constexpr SyncKind kPhoneBookSync = {&CTavikApp::ReadPhoneBookFromPhone,
                                     &CTavikApp::WritePhoneBookWithUpdate,
                                     &ReadOutlookContacts,
                                     &WriteOutlookContacts,
                                     &AppSetting_s::PhoneBookSync,
                                     nullptr};

constexpr SyncKind kCalendarSync = {&CTavikApp::ReadCalendarFromPhone,
                                    &CTavikApp::WriteCalendarWithUpdate,
                                    &ReadOutlookCalendar,
                                    &WriteOutlookCalendar,
                                    &AppSetting_s::CalendarSync,
                                    &KeepAllDayTimes};

// The phone's record (old) with the content fields in which the new version (now) differs taken
// from that version: what the phone holds once the replacement is written.
RecValue WithChangedContent(const RecValue& old, const RecValue& now, const RecFieldList& fields) {
    RecValue replaced = old;
    replaced.SetSyncMark(now.GetSyncMark());
    for (int position = 0; position < fields.GetCount(); ++position) {
        const RecField_s& field = fields[position];
        if (ReplacementChanges(now, old, field)) {
            replaced.SetValue(field.FieldID, now.GetValue(field.FieldID));
        }
    }
    return replaced;
}

// The merge gives a replaced phone record as the phone's record marked for deletion directly
// followed by the new version marked for addition. The pair becomes the new version alone,
// carrying the phone index of the old one: the phone writer writes it over the old record, so a
// replacement needs no free room and a full phone never ends up with both versions. The new
// version takes Outlook's values only in the content fields the comparison found changed
// (ReplacementChanges) and keeps the phone's own everywhere else: in the fields Outlook has no
// property for (the group, picture and ring tone of a contact), which Outlook cannot have
// changed, and in those that take no part in the comparison, whose change raises no conflict
// and so must not be carried over at another field's conflict either. A second new version of
// a record already replaced stays a new record of its own.
void FoldReplacements(RecordList& merged, const RecFieldList& fields) {
    std::set<std::wstring> replaced;
    for (auto record = merged.begin(); record != merged.end();) {
        const auto next = std::next(record);
        if (record->GetSyncMark() == kSyncMarkDelete && next != merged.end() &&
            next->GetSyncMark() == kSyncMarkAdd) {
            if (replaced.insert(record->GetValue(kIndexFieldId)).second) {
                *next = WithChangedContent(*record, *next, fields);
            }
            record = merged.erase(record);
        } else {
            ++record;
        }
    }
}

// The phone's records as the comparison takes them: in the form Outlook would keep them.
RecordList AsOutlookKeepsThem(const SyncKind& kind, const RecordList& phone) {
    RecordList compared = phone;
    if (kind.keepAsOutlook) {
        for (RecValue& record : compared) {
            kind.keepAsOutlook(record);
        }
    }
    return compared;
}

// The merged actions onto the phone; the phone list then shows the phone as written, also after
// a write that failed half-way: the caller's list must never show records the phone does not
// hold (the write's result stays the result).
int ApplyToPhone(CTavikApp& app, const SyncKind& kind, int storage, RecordList& merged,
                 RecordList& phone, RecFieldList& fields) {
    FoldReplacements(merged, fields);
    // Additions before deletions, each in the order of the phone index.
    CTavikApp::SortRecordsForSync(merged, kIndexFieldId);
    const int result = (app.*kind.writePhone)(storage, merged, fields);
    const int reread = (app.*kind.readPhone)(storage, phone, fields);
    return result != 0 ? result : reread;
}

int Synchronise(CTavikApp& app, const SyncKind& kind, int storage, RecordList& records,
                RecFieldList& fields) {
    app.SetProgressTitle(app.GetText(kStrSyncWarning));
    records.clear();
    AppSetting_s settings;
    app.GetOptions(settings);
    const SyncSetting_s& setting = settings.*kind.setting;

    RecordList phone;
    RecordList outlook;
    RecordList merged;
    // The phone reader also marks valid only the fields the phone holds, so the others take
    // no part in the comparison.
    int result = (app.*kind.readPhone)(storage, phone, fields);
    if (result == 0) {
        result = kind.readOutlook(app, outlook, fields);
    }
    if (result == 0) {
        // The caller still sees every record as the phone holds it; the merge drops the source's
        // exact repeats.
        RecordList compared = AsOutlookKeepsThem(kind, phone);
        if (setting.Direction == kSyncOutlookToPhone) {
            result = MergeSyncLists(app, outlook, compared, merged, fields, setting);
            if (result == 0) {
                result = ApplyToPhone(app, kind, storage, merged, phone, fields);
            }
        } else {
            result = MergeSyncLists(app, compared, outlook, merged, fields, setting);
            if (result == 0) {
                result = kind.writeOutlook(app, merged, fields);
            }
        }
    }
    records.splice(records.end(), phone);
    return result;
}

} // namespace

int SyncPhoneBookWithOutlook(CTavikApp& app, int storage, RecordList& records,
                             RecFieldList& fields) {
    return Synchronise(app, kPhoneBookSync, storage, records, fields);
}

int SyncCalendarWithOutlook(CTavikApp& app, RecordList& records, RecFieldList& fields) {
    constexpr int kCalendarStorage = 0;
    return Synchronise(app, kCalendarSync, kCalendarStorage, records, fields);
}

int SyncAllWithOutlook(CTavikApp& app) {
    app.ShowProgressDialog();
    app.FreeRecordLists();
    int result = SyncPhoneBookWithOutlook(app, 0, app.GetRecordList(kStoragePbMe),
                                          app.GetFieldList(kStoragePbMe));
    if (result == 0) {
        result = SyncCalendarWithOutlook(app, app.GetRecordList(kStorageCalendar),
                                         app.GetFieldList(kStorageCalendar));
    }
    return result;
}
