/*
 * Holds the loaded store and the state that every call shares. It opens the store file named by
 * the environment and, on destruction, writes it back when something changed or calls are being
 * counted. BeforeCall runs ahead of each call: it counts the call, holds it while the store is
 * busy, and fails it when the store switches that call to fail. Items are saved, moved to Deleted
 * Items and found by entry id through an index that is built on first lookup and that SaveItem and
 * DeleteItem keep current once it exists. Filters are parsed into conditions, and an item matches
 * when it meets all of them.
 */
#include "StoreSession.h"

#include "DispatchObject.h"
#include "ItemProperties.h"
#include "PropertyTable.h"

#include <objbase.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <algorithm>
#include <functional>

using Microsoft::WRL::ComPtr;

namespace standin {
namespace {

// A filter Outlook cannot use: it raises an error of the call.
[[noreturn]] void RefuseFilter(const std::wstring& why) {
    throw OutlookRaise{E_INVALIDARG, why};
}

// The kind of item a folder holds by default, whose properties a filter may name.
ItemKind KindOfFolder(const StoreFolder& folder) {
    // Type 1 reads as appointments and 2 as contacts; any other value, 0 included, gives a filter
    // the properties of notes.
    switch (folder.defaultItemType) {
    case 1:
        return ItemKind::Appointment;
    case 2:
        return ItemKind::Contact;
    default:
        return ItemKind::Note;
    }
}

// The message filter the calling thread has registered, if any: COM asks it whether a refused
// call is to be tried again. It is taken off and put back, which is the only way to see it.
ComPtr<IMessageFilter> CallersMessageFilter() {
    IMessageFilter* current = nullptr;
    if (FAILED(CoRegisterMessageFilter(nullptr, &current))) {
        return {};
    }
    // Registering the same filter again puts it back. Attach takes over the reference the first
    // call returned, so no extra AddRef or Release is needed.
    CoRegisterMessageFilter(current, nullptr);
    ComPtr<IMessageFilter> filter;
    filter.Attach(current);
    return filter;
}

// One condition as the folder's items are compared with it.
class CCondition {
public:
    CCondition(const StoreFolder& folder, const FilterCondition& condition, DateOrder dateOrder,
               FullNameReading nameReading)
        : property_(condition.property), value_(condition.value), nameReading_(nameReading) {
        // The refused list is checked first, so a property that is both refused and known gets the
        // "cannot be used" message.
        if (IsRefusedInFilter(property_)) {
            RefuseFilter(L"The property \"" + property_ + L"\" cannot be used in a filter.");
        }
        // The property must belong to the folder's default kind. In a folder of type 1, only
        // appointment properties are accepted, whatever items the folder holds.
        const std::optional<PropertyType> type =
            FindProperty(PropertiesOf(KindOfFolder(folder)), property_);
        if (!type) {
            RefuseFilter(L"The property \"" + property_ + L"\" in the condition is not valid.");
        }
        type_ = *type;
        // The date is read once, in the session's date order. A malformed date refuses the whole
        // filter before any item is compared.
        if (type_ == PropertyType::Date) {
            const std::optional<FilterDate> date = ReadFilterDate(value_, dateOrder);
            if (!date) {
                RefuseFilter(L"Cannot parse condition. Error at \"" + value_ + L"\".");
            }
            date_ = *date;
        }
    }

    bool Meets(const StoreItem& item) const {
        const std::optional<std::wstring> value = ReadItemProperty(item, property_, nameReading_);
        // An item of another kind, or a property never set, meets no condition.
        if (!value || value->empty()) {
            return false;
        }
        switch (type_) {
        case PropertyType::Text:
            // This compares the whole text, ignoring case: "smith" meets "Smith", but a prefix
            // does not.
            return CompareStringOrdinal(value->c_str(), -1, value_.c_str(), -1, TRUE) ==
                   CSTR_EQUAL;
        case PropertyType::Date:
            // A condition that gives seconds meets no item. Otherwise the item's text need only
            // begin with the condition's minute, so seconds in the item are ignored.
            return !date_.withSeconds && value->compare(0, date_.minute.size(), date_.minute) == 0;
        case PropertyType::Int:
            // Text that is not a number reads as 0, so a condition of "abc" meets an item whose
            // value is "0".
            return _wtol(value->c_str()) == _wtol(value_.c_str());
        case PropertyType::Bool:
            // A stored "1" is true. The condition is true for "True" in any case or any nonzero
            // number, so "-1" means true and "Yes" means false.
            return (*value == L"1") == (_wcsicmp(value_.c_str(), L"True") == 0 ||
                                        _wtol(value_.c_str()) != 0);
        }
        return false;
    }

private:
    std::wstring property_;
    std::wstring value_;
    FullNameReading nameReading_;
    PropertyType type_ = PropertyType::Text;
    FilterDate date_;
};

} // namespace

HRESULT CStoreSession::Open(std::shared_ptr<CStoreSession>& session) {
    wchar_t path[MAX_PATH] = {};
    if (GetEnvironmentVariableW(kStoreFileVariable, path, MAX_PATH) == 0) {
        return REGDB_E_CLASSNOTREG;
    }
    COutlookStore store;
    std::wstring error;
    // The load error text is dropped; the creator only sees E_FAIL.
    if (!store.Load(path, error)) {
        return E_FAIL;
    }
    session = std::make_shared<CStoreSession>(path, std::move(store));
    return S_OK;
}

CStoreSession::CStoreSession(std::wstring path, COutlookStore store)
    : path_(std::move(path)), store_(std::move(store)),
      dateOrder_(ShortDateOrderOf(store_.userLocale)) {
    // The busy time counts from when the session opens. With busyMs of 3000, calls are held until
    // three seconds after that.
    if (store_.busyMs > 0) {
        busyUntil_ = GetTickCount64() + store_.busyMs;
    }
}

CStoreSession::~CStoreSession() {
    // The store is also written when calls are counted, so the counts reach the file even if
    // nothing else changed.
    if (changed_ || store_.countCalls) {
        store_.Save(path_);
    }
}

double CStoreSession::Now() const {
    // A "now" that the store gives and that parses takes the place of the clock.
    if (const std::optional<double> now = TextToDate(store_.now)) {
        return *now;
    }
    SYSTEMTIME local{};
    GetLocalTime(&local);
    double now = 0;
    SystemTimeToVariantTime(&local, &now);
    return now;
}

HRESULT CStoreSession::WaitWhileBusy() {
    const ULONGLONG refusedAt = GetTickCount64();
    // An Outlook that stays busy never answers: the waits the filter asks for are only counted.
    DWORD counted = 0;
    // There are two kinds of busy. A timed one ends at busyUntil_; the one a switched failure sets
    // never ends.
    while (staysBusy_ || busyUntil_ != 0) {
        const ULONGLONG now = GetTickCount64();
        if (!staysBusy_ && now >= busyUntil_) {
            // Outlook has started; it is not busy again.
            busyUntil_ = 0;
            store_.busyMs = 0;
            changed_ = true;
            break;
        }
        const ComPtr<IMessageFilter> filter = CallersMessageFilter();
        if (!filter) {
            // Without a message filter, the refusal is returned at once.
            return RPC_E_SERVERCALL_RETRYLATER;
        }
        // For a busy that stays, the filter sees the sum of its own waits. If it answers 50 and
        // then 200, it is asked with 0, then 50, then 250.
        const DWORD refusedFor = staysBusy_ ? counted : static_cast<DWORD>(now - refusedAt);
        const DWORD wait = filter->RetryRejectedCall(nullptr, refusedFor, SERVERCALL_RETRYLATER);
        if (wait == static_cast<DWORD>(-1)) {
            return RPC_E_CALL_REJECTED;
        }
        // Below 100 the call is tried again at once, else after so many milliseconds.
        if (staysBusy_) {
            // At least 1 is added, so the count grows even when the filter answers 0.
            counted += std::max<DWORD>(wait, 1);
        } else {
            Sleep(wait >= 100 ? wait : 0);
        }
    }
    return S_OK;
}

HRESULT CStoreSession::SwitchedFailure(const std::wstring& member) {
    // Each member's Invoke calls are numbered from 1, and the first entry that matches wins. An
    // entry with call 3 fails only the third call; call 0 fails every call.
    const int call = ++calls_[member];
    for (const FailingCall& failing : store_.failingCalls) {
        if (_wcsicmp(failing.member.c_str(), member.c_str()) != 0 ||
            (failing.call != 0 && failing.call != call)) {
            continue;
        }
        switch (failing.how) {
        case CallFailure::Raise:
            return E_FAIL;
        case CallFailure::Busy:
            staysBusy_ = true;
            return WaitWhileBusy();
        case CallFailure::Close:
            // From here on, every call except QueryInterface gets RPC_E_DISCONNECTED.
            closed_ = true;
            return RPC_E_DISCONNECTED;
        }
    }
    return S_OK;
}

HRESULT CStoreSession::BeforeCall(const std::wstring& member, CallPhase phase) {
    if (store_.countCalls) {
        // The count is taken before any refusal, so refused calls are counted as well.
        CallCount& count = store_.calls[member];
        (phase == CallPhase::NameLookup ? count.names : count.invokes) += 1;
    }
    // QueryInterface is counted but never held or refused.
    if (phase == CallPhase::QueryInterface) {
        return S_OK;
    }
    if (closed_) {
        return RPC_E_DISCONNECTED;
    }
    const HRESULT busy = WaitWhileBusy();
    // Name lookups wait while the store is busy, but switched failures apply only to Invoke.
    if (FAILED(busy) || phase != CallPhase::Invoke) {
        return busy;
    }
    return SwitchedFailure(member);
}

void CStoreSession::SaveItem(StoreFolder& folder, std::shared_ptr<StoreItem>& stored,
                             const StoreItem& item) {
    // A new item gets a fresh entry id and order and joins the end of the folder. The index is
    // updated only if it has been built; a later build picks the item up anyway.
    if (!stored) {
        stored = std::make_shared<StoreItem>(item);
        stored->entryId = store_.NewEntryId();
        stored->order = store_.NextOrder();
        folder.items.push_back(stored);
        if (!byEntryId_.empty()) {
            byEntryId_[stored->entryId] = {&folder, stored};
        }
    } else {
        const std::wstring entryId = stored->entryId;
        const uint64_t order = stored->order;
        *stored = item;
        stored->entryId = entryId;
        stored->order = order;
    }
    changed_ = true;
}

void CStoreSession::DeleteItem(StoreFolder& folder, const std::shared_ptr<StoreItem>& stored) {
    folder.items.erase(std::remove(folder.items.begin(), folder.items.end(), stored),
                       folder.items.end());
    StoreFolder& deletedItems = DeletedItemsOf(folder);
    // Deleting an item that is already in Deleted Items removes it for good. Its index entry is
    // dropped as well, so lookups by entry id no longer find it.
    if (&deletedItems == &folder) {
        byEntryId_.erase(stored->entryId);
    } else {
        // A new order puts the item last in Deleted Items.
        stored->order = store_.NextOrder();
        deletedItems.items.push_back(stored);
        if (!byEntryId_.empty()) {
            byEntryId_[stored->entryId] = {&deletedItems, stored};
        }
    }
    changed_ = true;
}

StoreFolder& CStoreSession::DeletedItemsOf(StoreFolder& folder) {
    // The tree is searched by address to find which store holds the folder.
    const std::function<bool(const StoreFolder&)> holds = [&](const StoreFolder& tree) {
        return &tree == &folder || std::any_of(tree.folders.begin(), tree.folders.end(),
                                               [&](const auto& child) { return holds(*child); });
    };
    // (Store names the member function here.)
    for (standin::Store& store : store_.stores) {
        if (!holds(*store.root)) {
            continue;
        }
        for (const auto& child : store.root->folders) {
            // Deleted Items is looked for by name among the root's direct children only. When it
            // is missing, it is created with a new entry id and type 0.
            if (child->name == kDeletedItemsName) {
                return *child;
            }
        }
        return store.root->AddFolder(kDeletedItemsName, store_.NewEntryId(), 0);
    }
    // A folder of no store cannot be reached; its items go nowhere else.
    return folder;
}

FoundItem CStoreSession::Indexed(const std::wstring& entryId) {
    if (byEntryId_.empty()) {
        const std::function<void(StoreFolder&)> index = [&](StoreFolder& folder) {
            for (const auto& item : folder.items) {
                byEntryId_[item->entryId] = {&folder, item};
            }
            for (const auto& child : folder.folders) {
                index(*child);
            }
        };
        // (Store names the member function here.)
        for (const standin::Store& store : store_.stores) {
            index(*store.root);
        }
    }
    const auto found = byEntryId_.find(entryId);
    return found == byEntryId_.end() ? FoundItem{} : found->second;
}

FoundItem CStoreSession::FindItem(const std::wstring& storeId, const std::wstring& entryId) {
    const FoundItem found = Indexed(entryId);
    // With no stores, nothing can be found.
    if (!found.item || store_.stores.empty()) {
        return {};
    }
    // An id of another store names nothing in this one; without a store id, Outlook looks in
    // its default store only.
    const std::wstring& store = storeId.empty() ? store_.stores.front().storeId : storeId;
    // The item's folder must belong to the chosen store.
    if (!FindFolder(store_, store, found.folder->entryId)) {
        return {};
    }
    return found;
}

StoreFolder* CStoreSession::FolderOf(const StoreItem& item) {
    const FoundItem found = Indexed(item.entryId);
    // If the index holds a different object under the same entry id, such as a copy, the result is
    // null, so only the stored object has a folder.
    return found.item.get() == &item ? found.folder : nullptr;
}

std::vector<std::shared_ptr<StoreItem>> CStoreSession::Matching(const StoreFolder& folder,
                                                                 const std::wstring& filter) {
    const std::optional<std::vector<FilterCondition>> parsed = ParseFindFilter(filter);
    if (!parsed) {
        // The message quotes the whole filter, not the part that failed.
        RefuseFilter(L"Cannot parse condition. Error at \"" + filter + L"\".");
    }
    std::vector<CCondition> conditions;
    for (const FilterCondition& condition : *parsed) {
        // Building a condition may refuse the filter, which stops the search before any item is
        // compared.
        conditions.emplace_back(folder, condition, dateOrder_, store_.fullNameReading);
    }
    std::vector<std::shared_ptr<StoreItem>> matches;
    // Matches keep the folder's order. If the parse gives no conditions, all_of holds for every
    // item, so all of them match.
    for (const auto& item : folder.items) {
        if (std::all_of(conditions.begin(), conditions.end(),
                        [&](const CCondition& condition) { return condition.Meets(*item); })) {
            matches.push_back(item);
        }
    }
    return matches;
}

} // namespace standin
