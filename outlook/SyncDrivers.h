// Synchronising the phone book and the calendar with Outlook: the operations the phone-book
// editor (operation 8), the calendar editor (310) and the synchrony page (600) run on their
// workers.
//
// They live here, above the application object, and take it as their first argument: the
// engine's layers below know nothing of Outlook, and a window that offers synchronisation calls
// these functions from its worker as it calls the engine's other operations:
//
//     // worker of the phone-book editor, operation 8
//     app.ShowProgressDialog();
//     const int result = SyncPhoneBookWithOutlook(app, storage, app.GetRecordList(list),
//                                                 app.GetFieldList(list));
//     app.FinishOperation(result, 1);
//
// Each run reads the phone's storage and the Outlook folder the settings name for its kind,
// merges the two in the settings' direction (0: Outlook to phone, 1: phone to Outlook) with the
// settings' conflict rule (SyncMerge.h), writes the merged actions to the target side and
// leaves in the caller's list the phone's records as they are after the run (for direction 0
// read again after the write, also after a write that failed). Every step runs only while the
// earlier ones gave 0, and the caller's list gets the phone's records also after a failure.
// Only Outlook's own items take part (no member of a distribution list), and an all-day record
// of the phone is compared by its days, whatever times it holds. Onto the phone, a replaced
// record is written over the old one and needs no room, and takes Outlook's values only in the
// content fields found changed: the phone keeps its own in the others (a contact's group,
// picture and ring tone, which Outlook has no property for, and the fields that take no part
// in the comparison); new records
// that do not fit the free room stop the run before anything is written, with the storage's
// full message and code. In Outlook, a replaced record changes its item in place
// (OutlookWriting.h). The progress window shows the steps' own operations under the
// synchronisation warning; the drivers report no end of their own.
#pragma once

#include "RecordModel.h"
#include "TavikApp.h"

// Synchronisation directions of a SyncSetting_s.
constexpr int kSyncOutlookToPhone = 0;
constexpr int kSyncPhoneToOutlook = 1;

// storage: 0 ME, 1 SIM1, 2 SIM2. 0, or the first step's failure: a phone reader's or writer's
// code, kResultOutlookContacts or kResultAborted.
int SyncPhoneBookWithOutlook(CTavikApp& app, int storage, RecordList& records,
                             RecFieldList& fields);

// The calendar (storage 0): 0, or a phone reader's or writer's code, kResultOutlookCalendar,
// kResultOutlookContacts or kResultAborted.
int SyncCalendarWithOutlook(CTavikApp& app, RecordList& records, RecFieldList& fields);

// The synchrony page's run: the progress window shown and every record list emptied, then the
// phone book (ME) and, when that gave 0, the calendar; the first failure is the result.
int SyncAllWithOutlook(CTavikApp& app);
