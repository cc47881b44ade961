// What every Outlook operation of a synchronisation shares: opening Outlook and the folder the
// settings name for its kind, walking that folder's items, and the guard that turns a failing
// Outlook call into the operation's result code.
//
// A reader, in this order:
//     app.BeginProgressOperation(title);
//     const int result = ReadFolderItems(app, kContactFolder, [&](const COlObject& item) {
//         ...                                  // true: report the item's progress
//     });
//     app.EndProgressOperation(title, result);
#pragma once

#include "OutlookObject.h"
#include "TavikApp.h"

#include <functional>

// What differs between Outlook's contacts and its calendar.
struct OutlookFolderKind {
    int itemType;       // the folder's DefaultItemType: kOlContactItem or kOlAppointmentItem
    const IID* itemIid; // the interface the kind's items answer to
    // The kind's code for every failure: no Outlook, no folder, a failing call.
    int failureCode;
    int folderMessage; // shown by the reader when the folder is not set or of another kind
    SyncSetting_s AppSetting_s::*setting;
};

extern const OutlookFolderKind kContactFolder;
extern const OutlookFolderKind kCalendarFolder;

// Outlook's objects down to the synchronisation folder, released together when it goes.
struct OutlookFolderSession {
    COlObject application;
    COlObject nameSpace;
    COlObject folder;
};

// The "MAPI" namespace of Outlook's application object, logged on with Outlook's current logon
// or its default profile and without a logon dialog; empty when Outlook has none.
COlObject OpenMapiNamespace(const COlObject& application);

// The reader's way in: Outlook's application object, the "MAPI" namespace logged on with the
// current profile and no dialog, and the folder of the kind's stored entry id and store id,
// which must be of the kind's item type. 0 with the folder, or the kind's failure code: with
// message 3003 when Outlook cannot be created, with the kind's folder message when no folder is
// set, the stored one is gone or it holds other items, silently when there is no namespace.
int OpenFolderForReading(CTavikApp& app, const OutlookFolderKind& kind,
                         OutlookFolderSession& session);

// The writer's way in, without messages: the kind's failure code when Outlook cannot be
// created; 0 and no folder (nothing is to be written) when there is no namespace;
// kResultOutlookContacts when the folder holds other items; else 0 with the folder.
int OpenFolderForWriting(CTavikApp& app, const OutlookFolderKind& kind,
                         OutlookFolderSession& session);

// Handles one item of a walk; true when the item's progress is to be reported, false for an
// item passed over without it.
using ItemHandler = std::function<bool(const COlObject& item)>;

// A reader's whole part in Outlook, guarded (GuardOutlookCalls): opens the kind's folder for
// reading and walks its items with step "Reading record" and progress: the abort check before
// each item (kResultAborted ends the walk after the progress of the item reached), then the item
// is fetched and handled. A failure while an item is fetched or handled drops that item without
// its progress and the walk goes on; a failure of the walk itself (the items, their count), and
// Outlook refusing a call as busy beyond the bound, end it. A walk that left items unread fails
// with the kind's code and shows, in the progress window's warning line, how many could not be
// read: a synchronisation must not add what might be one of them a second time, nor go on without
// them as if Outlook had nothing more.
int ReadFolderItems(CTavikApp& app, const OutlookFolderKind& kind, const ItemHandler& handle);

// Runs the Outlook calls of an operation, with a message filter on the thread that tries calls
// again while Outlook is busy (OutlookBusyRetry.h): their result, or failureCode when a call
// failed outside any item guard (the failure goes to the process log; an Outlook that stayed
// busy beyond the bound also gets its message), or kResultAborted when the user aborted while
// a call waited for a busy Outlook. Nothing of Outlook's failures gets past this.
int GuardOutlookCalls(CTavikApp& app, int failureCode, const std::function<int()>& calls);
