// Applying a merged list to Outlook (phone to PC): a record marked 1 becomes a new contact or
// appointment (RecordToOutlook.h says with which properties), saved at once. A replaced record
// comes as the record read from Outlook marked 0 directly followed by the phone's version marked
// 1: the item the first was read from, found by its entry id (or, for a record without one, the
// first item whose own record has the same key fields, compared exactly as the merge compares
// them), is changed in place and saved. Only the properties of the content fields the phone's
// version changes are set (RecordToOutlook.h: each in the property it was read from, a text the
// phone holds cut keeping its rest); everything the phone has no field for, or does not compare,
// stays, and the item keeps its entry id. An item gone meanwhile, or no longer in the
// synchronised folder (moved, or deleted into Deleted Items), is left where it lies and the
// record is added anew. A record marked 0 alone and records of other marks
// are passed over: a synchronisation deletes nothing in Outlook. There is no transaction: a run
// that fails half-way leaves the items handled so far changed, and the item it failed on as it
// was. No abort check is made between the records; an abort ends a wait for a busy Outlook.
#pragma once

#include "RecordModel.h"
#include "TavikApp.h"

// Worker, as operation "Sync with Outlook Contact" with step "Update record" and progress per
// record, then the count of contacts saved, added or replaced ("Total update %d record."), when
// the list is not empty. 0 (also when Outlook has no namespace: nothing is written) or
// kResultOutlookContacts.
int WriteOutlookContacts(CTavikApp& app, const RecordList& records, const RecFieldList& fields);

// The same for appointments, as operation "Sync with Outlook Calendar": 0,
// kResultOutlookCalendar (Outlook cannot be reached, a call failed) or kResultOutlookContacts
// (the folder holds other items).
int WriteOutlookCalendar(CTavikApp& app, const RecordList& records, const RecFieldList& fields);
