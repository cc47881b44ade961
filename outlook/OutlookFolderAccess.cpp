/*
 * Opens Outlook's folder of one kind (contacts or calendar) and walks its items under a guard.
 * ReadFolderItems runs inside GuardOutlookCalls, which registers the busy-retry filter for the
 * whole operation and turns an escaping COutlookError into a result code. Inside the guard,
 * OpenFolderForReading connects, resolves the folder stored in the settings and checks its item
 * type, and WalkFolderItems then hands each item to the caller's handler. Every inner catch
 * rethrows busy refusals so that only the guard deals with them.
 */
#include "OutlookFolderAccess.h"

#include "OutlookBusyRetry.h"
#include "OutlookIds.h"
#include "StringUtil.h"

#include <new>

// The two kinds differ only in these fields; setting points to the member of AppSetting_s whose
// Folder names the synchronisation folder.
const OutlookFolderKind kContactFolder = {
    .itemType = kOlContactItem,
    .itemIid = &kIidContactItem,
    .failureCode = kResultOutlookContacts,
    .folderMessage = kStrCheckPhoneBookFolder,
    .setting = &AppSetting_s::PhoneBookSync,
};

const OutlookFolderKind kCalendarFolder = {
    .itemType = kOlAppointmentItem,
    .itemIid = &kIidAppointmentItem,
    .failureCode = kResultOutlookCalendar,
    .folderMessage = kStrCheckCalendarFolder,
    .setting = &AppSetting_s::CalendarSync,
};

namespace {

OlFolderRef_s StoredFolder(const CTavikApp& app, const OutlookFolderKind& kind) {
    // Each call reads a fresh copy of the options, so a folder chosen since the last operation is
    // used.
    AppSetting_s settings;
    app.GetOptions(settings);
    return (settings.*kind.setting).Folder;
}

// The application object and the logged-on namespace; false when Outlook cannot be created.
bool Connect(OutlookFolderSession& session) {
    if (FAILED(COlObject::CreateApplication(session.application))) {
        return false;
    }
    session.nameSpace = OpenMapiNamespace(session.application);
    return true;
}

COlObject FolderFromId(const COlObject& nameSpace, const OlFolderRef_s& folder) {
    return nameSpace.CallForObject(L"GetFolderFromID", com::Variant::Text(folder.EntryId),
                                   com::Variant::Text(folder.StoreId));
}

// The walk of ReadFolderItems; unreadable counts the items dropped.
int WalkFolderItems(CTavikApp& app, const COlObject& folder, const ItemHandler& handle,
                    int& unreadable) {
    const COlObject items = folder.GetObject(L"Items");
    const int count = items.GetInt(L"Count");
    app.SetProgressStep(kStrReadingRecord);
    if (count > 0) {
        app.SetProgress(count, 0);
    }
    unreadable = 0;
    // Outlook's collections are indexed from 1 to Count. For a count of 3, items 1, 2 and 3 are
    // fetched; an abort seen before item 2 reports progress 2 of 3 and returns the abort's code.
    for (int i = 1; i <= count; ++i) {
        const int result = app.CheckAbort();
        if (result != 0) {
            app.SetProgress(count, i);
            return result;
        }
        try {
            // Outlook opens the item here: an item it cannot open fails like one it cannot read.
            if (!handle(items.CallForObject(L"Item", com::Variant::Int(i)))) {
                continue;
            }
        } catch (const COutlookError& error) {
            // Outlook refusing calls as busy, or the user's abort, refuses the next item too.
            if (IsRefusedAsBusy(error.Code())) {
                // Rethrown so that the walk stops and GuardOutlookCalls reports the busy Outlook
                // or the abort, instead of dropping each remaining item one by one.
                throw;
            }
            ++unreadable;
            app.WriteProcessLog(FormatString(L"Outlook item %d dropped: %s failed (0x%08lX)", i,
                                             error.Member().c_str(),
                                             static_cast<unsigned long>(error.Code())));
            continue;
        }
        app.SetProgress(count, i);
    }
    return 0;
}

} // namespace

COlObject OpenMapiNamespace(const COlObject& application) {
    COlObject nameSpace = application.CallForObject(L"GetNamespace", com::Variant::Text(L"MAPI"));
    if (!nameSpace.IsEmpty()) {
        // Outlook's current logon, or its default profile, and never a logon dialog.
        nameSpace.Call(L"Logon", com::Variant::Text(L""), com::Variant::Text(L""),
                       com::Variant::Bool(false), com::Variant::Bool(false));
    }
    return nameSpace;
}

int OpenFolderForReading(CTavikApp& app, const OutlookFolderKind& kind,
                         OutlookFolderSession& session) {
    if (!Connect(session)) {
        app.ShowProgressMessage(kStrOutlookConnectFailed);
        return kind.failureCode;
    }
    if (session.nameSpace.IsEmpty()) {
        return kind.failureCode;
    }
    const OlFolderRef_s stored = StoredFolder(app, kind);
    // Both ids are needed. With either one empty, no lookup is made and the folder stays empty,
    // which leads to the folder message below.
    if (!stored.EntryId.empty() && !stored.StoreId.empty()) {
        try {
            session.folder = FolderFromId(session.nameSpace, stored);
        } catch (const COutlookError& error) {
            if (IsRefusedAsBusy(error.Code())) {
                throw;
            }
            // Ids of a folder that was deleted or of a store no longer open: the user has to
            // choose the folder again, which the folder message asks for.
            session.folder = {};
        }
    }
    // DefaultItemType is read only for a folder that was found; a folder of another kind is
    // rejected like a missing one.
    if (session.folder.IsEmpty() || session.folder.GetInt(L"DefaultItemType") != kind.itemType) {
        app.ShowProgressMessage(kind.folderMessage);
        return kind.failureCode;
    }
    return 0;
}

int OpenFolderForWriting(CTavikApp& app, const OutlookFolderKind& kind,
                         OutlookFolderSession& session) {
    if (!Connect(session)) {
        return kind.failureCode;
    }
    if (session.nameSpace.IsEmpty()) {
        return 0;
    }
    // Unlike the reader, this has no catch. A failing lookup, or reading DefaultItemType of an
    // empty folder (Invoke throws E_POINTER there), throws COutlookError out of this function.
    session.folder = FolderFromId(session.nameSpace, StoredFolder(app, kind));
    if (session.folder.GetInt(L"DefaultItemType") != kind.itemType) {
        return kResultOutlookContacts;
    }
    return 0;
}

int ReadFolderItems(CTavikApp& app, const OutlookFolderKind& kind, const ItemHandler& handle) {
    // The session lives inside the lambda, so Outlook's objects are released before
    // GuardOutlookCalls returns, while the retry filter is still registered.
    return GuardOutlookCalls(app, kind.failureCode, [&] {
        OutlookFolderSession session;
        int result = OpenFolderForReading(app, kind, session);
        int unreadable = 0;
        if (result == 0) {
            result = WalkFolderItems(app, session.folder, handle, unreadable);
        }
        // One unreadable item is enough to fail the whole read, even though every other item was
        // handled.
        if (result == 0 && unreadable > 0) {
            app.SetProgressTitle(WithNumber(app.GetText(kStrOutlookItemsUnread), unreadable));
            result = kind.failureCode;
        }
        return result; // the session's objects go with the lambda
    });
}

int GuardOutlookCalls(CTavikApp& app, int failureCode, const std::function<int()>& calls) {
    // Registered before any call is made and unregistered only when this function returns, after
    // calls() has finished.
    const CRetryWhileOutlookBusy retry([&app] { return app.CheckAbort() != 0; });
    try {
        return calls();
    } catch (const COutlookError& error) {
        app.WriteProcessLog(FormatString(L"Outlook: %s failed (0x%08lX)", error.Member().c_str(),
                                         static_cast<unsigned long>(error.Code())));
        // Tested before the busy check, because a call the filter cancelled on abort also fails
        // with a busy refusal code; the abort must win over the busy message.
        if (retry.GaveUpOnAbort()) {
            return kResultAborted;
        }
        if (IsRefusedAsBusy(error.Code())) {
            app.ShowProgressMessage(kStrOutlookBusy);
        }
    } catch (const std::bad_alloc&) {
        app.WriteProcessLog(L"Outlook: out of memory");
    }
    return failureCode;
}
