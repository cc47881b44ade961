#include "StoreSession.h"

#include "PropertyTable.h"

#include <algorithm>

namespace standin {
namespace {

// The text a property value is compared by: dates to the minute, every other value as it is.
std::optional<std::wstring> ComparedText(PropertyType type, const std::wstring& value,
                                         bool fromFilter) {
    if (type != PropertyType::Date) {
        return value;
    }
    std::optional<std::wstring> text = fromFilter ? FilterDateToText(value) : value;
    if (!text || text->size() < 16) {
        return std::nullopt;
    }
    return text->substr(0, 16);
}

std::optional<PropertyType> TypeIn(const StoreItem& item, const std::wstring& property) {
    return FindProperty(PropertiesOf(item.kind), property);
}

// The compared text of the item's property; none when its kind has no such property.
std::optional<std::wstring> ItemText(const StoreItem& item, const std::wstring& property) {
    const std::optional<PropertyType> type = TypeIn(item, property);
    if (!type) {
        return std::nullopt;
    }
    const auto value = item.properties.find(property);
    return ComparedText(*type, value == item.properties.end() ? L"" : value->second, false);
}

} // namespace

HRESULT CStoreSession::Open(std::shared_ptr<CStoreSession>& session) {
    wchar_t path[MAX_PATH] = {};
    if (GetEnvironmentVariableW(kStoreFileVariable, path, MAX_PATH) == 0) {
        return REGDB_E_CLASSNOTREG;
    }
    COutlookStore store;
    std::wstring error;
    if (!store.Load(path, error)) {
        return E_FAIL;
    }
    session = std::make_shared<CStoreSession>(path, std::move(store));
    return S_OK;
}

CStoreSession::~CStoreSession() {
    if (changed_) {
        store_.Save(path_);
    }
}

HRESULT CStoreSession::CountCall(const std::wstring& member) {
    const int call = ++calls_[member];
    for (const FailingCall& failing : store_.failingCalls) {
        if (_wcsicmp(failing.member.c_str(), member.c_str()) == 0 &&
            (failing.call == 0 || failing.call == call)) {
            return E_FAIL;
        }
    }
    return S_OK;
}

CStoreSession::ValueIndex& CStoreSession::IndexOf(StoreFolder& folder,
                                                  const std::wstring& property) {
    FolderIndex& folderIndex = indexes_[&folder];
    auto found = folderIndex.find(property);
    if (found != folderIndex.end()) {
        return found->second;
    }
    ValueIndex& index = folderIndex[property];
    for (const auto& item : folder.items) {
        if (std::optional<std::wstring> text = ItemText(*item, property)) {
            index.emplace(*text, item);
        }
    }
    return index;
}

void CStoreSession::Unindex(StoreFolder& folder, const std::shared_ptr<StoreItem>& item) {
    for (auto& [property, index] : indexes_[&folder]) {
        if (std::optional<std::wstring> text = ItemText(*item, property)) {
            auto [entry, last] = index.equal_range(*text);
            while (entry != last) {
                entry = entry->second == item ? index.erase(entry) : std::next(entry);
            }
        }
    }
}

void CStoreSession::Index(StoreFolder& folder, const std::shared_ptr<StoreItem>& item) {
    for (auto& [property, index] : indexes_[&folder]) {
        if (std::optional<std::wstring> text = ItemText(*item, property)) {
            index.emplace(*text, item);
        }
    }
}

void CStoreSession::SaveItem(StoreFolder& folder, std::shared_ptr<StoreItem>& stored,
                             const StoreItem& item) {
    if (!stored) {
        stored = std::make_shared<StoreItem>(item);
        stored->entryId = store_.NewEntryId();
        stored->order = store_.NextOrder();
        folder.items.push_back(stored);
    } else {
        Unindex(folder, stored);
        const std::wstring entryId = stored->entryId;
        const uint64_t order = stored->order;
        *stored = item;
        stored->entryId = entryId;
        stored->order = order;
    }
    Index(folder, stored);
    changed_ = true;
}

void CStoreSession::DeleteItem(StoreFolder& folder, const std::shared_ptr<StoreItem>& stored) {
    Unindex(folder, stored);
    folder.items.erase(std::remove(folder.items.begin(), folder.items.end(), stored),
                       folder.items.end());
    changed_ = true;
}

bool CStoreSession::Find(StoreFolder& folder, const std::vector<FilterCondition>& conditions,
                         std::shared_ptr<StoreItem>& found) {
    found.reset();
    // Each condition's property with the text it looks for.
    std::vector<std::pair<std::wstring, std::wstring>> wanted;
    for (const FilterCondition& condition : conditions) {
        std::optional<PropertyType> type;
        for (const auto& item : folder.items) {
            if ((type = TypeIn(*item, condition.property))) {
                break;
            }
        }
        if (!type) {
            // No item has the property: an empty folder finds nothing, any other refuses.
            return folder.items.empty();
        }
        const std::optional<std::wstring> text = ComparedText(*type, condition.value, true);
        if (!text) {
            return false;
        }
        wanted.emplace_back(condition.property, *text);
    }
    if (wanted.empty()) {
        return false;
    }
    const auto [first, last] =
        IndexOf(folder, wanted.front().first).equal_range(wanted.front().second);
    for (auto candidate = first; candidate != last; ++candidate) {
        const std::shared_ptr<StoreItem>& item = candidate->second;
        const bool meetsAll = std::all_of(wanted.begin() + 1, wanted.end(), [&](const auto& w) {
            return ItemText(*item, w.first) == w.second;
        });
        if (meetsAll && (!found || item->order < found->order)) {
            found = item;
        }
    }
    return true;
}

} // namespace standin
