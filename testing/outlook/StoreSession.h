// One application object's view of the stand-in's store: loaded from the store file when the
// application object is created, written back when the last object made from it is released,
// if anything changed or the store counts calls. It stands in for what lies between the program
// and Outlook's objects: it lets a busy Outlook refuse calls (asking the caller's message
// filter whether to try again, as COM does), fails the calls the store's switches name (an
// error Outlook raises, Outlook turning busy for good, Outlook closing), counts calls, finds
// items by entry id and by filter, and moves deleted items to the store's Deleted Items.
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

enum class CallPhase { NameLookup, Invoke, QueryInterface };

// An item and the folder it lies in.
struct FoundItem {
    StoreFolder* folder = nullptr;
    std::shared_ptr<StoreItem> item;
};

class CStoreSession {
public:
    // The store of the file named by kStoreFileVariable; REGDB_E_CLASSNOTREG when none is
    // named (no Outlook on this machine), E_FAIL when it cannot be read.
    static HRESULT Open(std::shared_ptr<CStoreSession>& session);

    CStoreSession(std::wstring path, COutlookStore store);
    ~CStoreSession();
    CStoreSession(const CStoreSession&) = delete;
    CStoreSession& operator=(const CStoreSession&) = delete;

    COutlookStore& Store() { return store_; }
    // The store's clock as a date, else the machine's local time.
    double Now() const;

    // Before a call of "Class.Member" is answered: S_OK, the refusal of a busy Outlook
    // (RPC_E_SERVERCALL_RETRYLATER without a message filter, RPC_E_CALL_REJECTED when the
    // filter gives up), RPC_E_DISCONNECTED once Outlook has closed, or E_FAIL for a call a
    // switch of the store fails. Name lookups are refused while busy or closed, as calls are;
    // requests for an item's kind are only counted (the stand-in cannot fail them).
    HRESULT BeforeCall(const std::wstring& member, CallPhase phase);

    // The item's new contents into the folder: appended when it is not in it yet.
    void SaveItem(StoreFolder& folder, std::shared_ptr<StoreItem>& stored, const StoreItem& item);
    // Moves the item into its store's Deleted Items, where it keeps its entry id; an item
    // deleted there is gone for good.
    void DeleteItem(StoreFolder& folder, const std::shared_ptr<StoreItem>& stored);

    // The item with the entry id in the store with the store id (the default store, the first
    // one, when it is empty); no item when there is none.
    FoundItem FindItem(const std::wstring& storeId, const std::wstring& entryId);
    // The folder a stored item lies in now; null when it is gone.
    StoreFolder* FolderOf(const StoreItem& item);

    // The folder's items, in folder order, that meet every condition; raises (OutlookRaise) as
    // Outlook does for a filter it refuses: a property the folder's kind of item does not
    // have, one that cannot be filtered on, a date that the user's locale cannot read.
    std::vector<std::shared_ptr<StoreItem>> Matching(const StoreFolder& folder,
                                                     const std::wstring& filter);

private:
    HRESULT WaitWhileBusy();
    // The failure a switch of the store gives the call, S_OK when none does.
    HRESULT SwitchedFailure(const std::wstring& member);
    FoundItem Indexed(const std::wstring& entryId);
    StoreFolder& DeletedItemsOf(StoreFolder& folder);

    std::wstring path_;
    COutlookStore store_;
    bool changed_ = false;
    ULONGLONG busyUntil_ = 0;
    bool staysBusy_ = false;
    bool closed_ = false;
    DateOrder dateOrder_;
    std::map<std::wstring, int, NoCaseLess> calls_;
    std::unordered_map<std::wstring, FoundItem> byEntryId_;
};

} // namespace standin
