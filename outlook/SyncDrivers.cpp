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
};

constexpr SyncKind kPhoneBookSync = {&CTavikApp::ReadPhoneBookFromPhone,
                                     &CTavikApp::WritePhoneBookWithUpdate, &ReadOutlookContacts,
                                     &WriteOutlookContacts, &AppSetting_s::PhoneBookSync};

constexpr SyncKind kCalendarSync = {&CTavikApp::ReadCalendarFromPhone,
                                    &CTavikApp::WriteCalendarWithUpdate, &ReadOutlookCalendar,
                                    &WriteOutlookCalendar, &AppSetting_s::CalendarSync};

// The merge gives a replaced phone record as the phone's record marked for deletion directly
// followed by the new version marked for addition. The pair becomes the new version alone,
// carrying the phone index of the old one: the phone writer writes it over the old record, so a
// replacement needs no free room and a full phone never ends up with both versions. A second
// new version of a record already replaced stays a new record of its own.
void FoldReplacements(RecordList& merged) {
    std::set<std::wstring> replaced;
    for (auto record = merged.begin(); record != merged.end();) {
        const auto next = std::next(record);
        if (record->GetSyncMark() == kSyncMarkDelete && next != merged.end() &&
            next->GetSyncMark() == kSyncMarkAdd) {
            const std::wstring index = record->GetValue(kIndexFieldId);
            if (replaced.insert(index).second) {
                next->SetValue(kIndexFieldId, index);
            }
            record = merged.erase(record);
        } else {
            ++record;
        }
    }
}

// The merged actions onto the phone; the phone list then shows the phone as written, also after
// a write that failed half-way: the caller's list must never show records the phone does not
// hold (the write's result stays the result).
int ApplyToPhone(CTavikApp& app, const SyncKind& kind, int storage, RecordList& merged,
                 RecordList& phone, RecFieldList& fields) {
    FoldReplacements(merged);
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
        if (setting.Direction == kSyncOutlookToPhone) {
            result = MergeSyncLists(app, outlook, phone, merged, fields, setting);
            if (result == 0) {
                result = ApplyToPhone(app, kind, storage, merged, phone, fields);
            }
        } else {
            // The merge drops the source's exact repeats; the caller still sees every record
            // the phone holds.
            RecordList source = phone;
            result = MergeSyncLists(app, source, outlook, merged, fields, setting);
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
