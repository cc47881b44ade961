// One application object's view of the stand-in's store: loaded from the store file when the
// application object is created, written back when the last object made from it is released,
// if anything changed. It keeps the counts of calls for the failure switches and the indexes
// through which Items.Find looks items up by property value (so a find costs no walk over the
// folder).
#pragma once

#include "FindFilter.h"
#include "OutlookStore.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace standin {

class CStoreSession {
public:
    // The store of the file named by kStoreFileVariable; REGDB_E_CLASSNOTREG when none is
    // named (no Outlook on this machine), E_FAIL when it cannot be read.
    static HRESULT Open(std::shared_ptr<CStoreSession>& session);

    CStoreSession(std::wstring path, COutlookStore store)
        : path_(std::move(path)), store_(std::move(store)) {}
    ~CStoreSession();
    CStoreSession(const CStoreSession&) = delete;
    CStoreSession& operator=(const CStoreSession&) = delete;

    COutlookStore& Store() { return store_; }

    // Counts a call of "Class.Member": S_OK, or the failure a switch of the store asks for.
    HRESULT CountCall(const std::wstring& member);

    // The item's new contents into the folder: appended when it is not in it yet.
    void SaveItem(StoreFolder& folder, std::shared_ptr<StoreItem>& stored, const StoreItem& item);
    void DeleteItem(StoreFolder& folder, const std::shared_ptr<StoreItem>& stored);

    // The first item of the folder, in folder order, that meets every condition; null when none
    // does. False when a condition names a property the folder's items do not have or a date
    // that is no date.
    bool Find(StoreFolder& folder, const std::vector<FilterCondition>& conditions,
              std::shared_ptr<StoreItem>& found);

private:
    // Items by the compared text of one property.
    using ValueIndex = std::unordered_multimap<std::wstring, std::shared_ptr<StoreItem>>;
    using FolderIndex = std::map<std::wstring, ValueIndex, NoCaseLess>;

    ValueIndex& IndexOf(StoreFolder& folder, const std::wstring& property);
    void Unindex(StoreFolder& folder, const std::shared_ptr<StoreItem>& item);
    void Index(StoreFolder& folder, const std::shared_ptr<StoreItem>& item);

    std::wstring path_;
    COutlookStore store_;
    bool changed_ = false;
    std::map<std::wstring, int, NoCaseLess> calls_;
    std::unordered_map<const StoreFolder*, FolderIndex> indexes_;
};

} // namespace standin
