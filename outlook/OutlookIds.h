// The Outlook link's result codes, text ids and Outlook's own numbers, all in one place. The
// engine's shared codes and texts (kResultAborted, kStrReadingRecord, ...) stay in
// ResultCodes.h and TextIds.h.
#pragma once

#include <windows.h>

// ---- Result codes ------------------------------------------------------------------------------

// An operation on Outlook contacts failed: Outlook cannot be reached, its folder is not set or of
// another kind, or a call into it failed. The calendar writer gives it for a folder of another
// kind as well.
constexpr int kResultOutlookContacts = 0xE000;
// The same for an operation on the Outlook calendar.
constexpr int kResultOutlookCalendar = 0xE001;

// ---- Texts -------------------------------------------------------------------------------------

// Operation titles.
constexpr int kStrReadOutlookContacts = 32;  // "Read Outlook Contact"
constexpr int kStrWriteOutlookContacts = 33; // "Sync with Outlook Contact"
constexpr int kStrReadOutlookCalendar = 34;  // "Read Outlook Calendar"
constexpr int kStrWriteOutlookCalendar = 35; // "Sync with Outlook Calendar"
constexpr int kStrMergeRecords = 36;         // "Merge record"
// The progress window's warning line while a synchronisation runs.
constexpr int kStrSyncWarning = 242; // "Warning!! Do not remove USB cable or battery while Sync..."
// The merge's step.
constexpr int kStrMergingRecord = 303; // "Merging record"
// Messages.
constexpr int kStrOutlookConnectFailed = 3003; // "Connect to Outlook fail."
constexpr int kStrCheckPhoneBookFolder = 3004; // "Please check the setting of sync folder for..."
constexpr int kStrCheckCalendarFolder = 3005;  // "Please check the setting of sync folder for..."
// Items of the synchronisation folder could not be read, so nothing was synchronised; %d the
// number of them.
constexpr int kStrOutlookItemsUnread = 3012;
// Outlook refused the operation's calls as busy for longer than it waits (OutlookBusyRetry.h).
constexpr int kStrOutlookBusy = 3013;
// Records whose dates the phone cannot hold (a birthday series of 1965) were left alone.
constexpr int kStrDatesBeyondThePhone = 3014;
// An Outlook series repeats in a way the phone cannot hold, so its schedule was left as it is
// in Outlook; %s its subject.
constexpr int kStrSeriesKeptInOutlook = 3015;

// ---- Outlook's numbers -------------------------------------------------------------------------

// The code Outlook raises for an entry id that names no item (any more).
constexpr HRESULT kOutlookNotFound = static_cast<HRESULT>(0x8004010F);

// Item types (a folder's DefaultItemType).
constexpr int kOlAppointmentItem = 1;
constexpr int kOlContactItem = 2;

// Recurrence types of a RecurrencePattern.
constexpr int kOlRecursDaily = 0;
constexpr int kOlRecursWeekly = 1;
constexpr int kOlRecursMonthly = 2;
constexpr int kOlRecursMonthNth = 3;
constexpr int kOlRecursYearly = 5;
constexpr int kOlRecursYearNth = 6;

// The dual interfaces an item is asked for to learn its kind. Outlook's items answer
// QueryInterface for them; nothing is called through their tables.
constexpr IID kIidContactItem = {
    0x00063021, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIidDistListItem = {
    0x00063081, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIidAppointmentItem = {
    0x00063033, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
