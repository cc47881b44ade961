// Applying a merged list to Outlook (phone to PC): a record marked 1 becomes a new contact or
// appointment (RecordToOutlook.h says with which properties), saved at once; a record marked 0
// names the existing item it was read from, found by its entry id and deleted while it still
// lies in the synchronisation folder (an item gone meanwhile, or moved by the user to another
// folder or to Deleted Items, is left where it is and not looked for elsewhere); a record
// without an entry id names the first item whose own record has the same key fields, compared
// exactly as the merge compares them; other records are passed over. Items are never changed in
// place: a replaced record comes as a deletion directly followed by an addition, and the new
// item is saved before the old one is deleted, so that a failure between them leaves the old
// item. There is no transaction: a run that fails half-way leaves the items handled so far
// changed. No abort check is made between the records; an abort ends a wait for a busy Outlook.
#pragma once

#include "RecordModel.h"
#include "TavikApp.h"

// Worker, as operation "Sync with Outlook Contact" with step "Update record" and progress per
// record, then the count of added contacts ("Total update %d record.") when the list is not
// empty. 0 (also when Outlook has no namespace: nothing is written) or kResultOutlookContacts.
int WriteOutlookContacts(CTavikApp& app, const RecordList& records, const RecFieldList& fields);

// The same for appointments, as operation "Sync with Outlook Calendar": 0,
// kResultOutlookCalendar (Outlook cannot be reached, a call failed) or kResultOutlookContacts
// (the folder holds other items).
int WriteOutlookCalendar(CTavikApp& app, const RecordList& records, const RecFieldList& fields);
