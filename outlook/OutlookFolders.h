// The Outlook folders a user can choose for synchronisation: every folder of the wanted item
// type that lies directly below the root folder of an Outlook store (the namespace's Folders,
// then each one's Folders). Deeper folders are not offered.
#pragma once

#include "AppSetting.h"

#include <string>
#include <vector>

// One folder on offer.
struct OlFolder_s {
    std::wstring FolderName; // its Name
    std::wstring StoreName;  // the Name of its store's root folder
    std::wstring FolderPath; // its FolderPath, such as "\\Personal Folders\Contacts"
    std::wstring EntryId;
    std::wstring StoreId;

    bool operator==(const OlFolder_s&) const = default;

    // What the settings keep of it.
    OlFolderRef_s ToRef() const { return {FolderName, EntryId, StoreId}; }
};

// UI thread. The folders of the item type (kOlContactItem, kOlAppointmentItem) in store order;
// empty when Outlook cannot be created or has no namespace. A store or folder that Outlook fails
// to show is left out and the walk goes on with the next one.
std::vector<OlFolder_s> ListOutlookFolders(int itemType);
