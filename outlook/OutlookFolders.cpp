#include "OutlookFolders.h"

#include "OutlookBusyRetry.h"
#include "OutlookFolderAccess.h"

namespace {

// The folders of a collection, 1 to its Count.
std::vector<COlObject> FoldersOf(const COlObject& parent) {
    const COlObject folders = parent.GetObject(L"Folders");
    std::vector<COlObject> found;
    const int count = folders.GetInt(L"Count");
    for (int i = 1; i <= count; ++i) {
        found.push_back(folders.CallForObject(L"Item", com::Variant::Int(i)));
    }
    return found;
}

void AddFoldersOfStore(const COlObject& store, int itemType, std::vector<OlFolder_s>& list) {
    const std::wstring storeName = store.GetText(L"Name");
    for (const COlObject& folder : FoldersOf(store)) {
        try {
            if (folder.GetInt(L"DefaultItemType") == itemType) {
                list.push_back({folder.GetText(L"Name"), storeName, folder.GetText(L"FolderPath"),
                                folder.GetText(L"EntryID"), folder.GetText(L"StoreID")});
            }
        } catch (const COutlookError&) {
            // A folder Outlook cannot describe is not offered; the others still are.
        }
    }
}

} // namespace

std::vector<OlFolder_s> ListOutlookFolders(int itemType) {
    std::vector<OlFolder_s> list;
    const CRetryWhileOutlookBusy retry;
    try {
        COlObject application;
        if (FAILED(COlObject::CreateApplication(application))) {
            return list;
        }
        const COlObject nameSpace = OpenMapiNamespace(application);
        if (nameSpace.IsEmpty()) {
            return list;
        }
        for (const COlObject& store : FoldersOf(nameSpace)) {
            try {
                AddFoldersOfStore(store, itemType, list);
            } catch (const COutlookError&) {
                // A store that cannot be opened (a closed archive, a server out of reach)
                // offers nothing; the next one may.
            }
        }
    } catch (const COutlookError&) {
        // Outlook failed before or between the stores: what was found stands.
    }
    return list;
}
