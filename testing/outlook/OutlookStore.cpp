/*
 * Loads the simulated store from an XML file, saves it back in the same shape, renders a plain
 * text dump, and finds a folder by store and entry id. CStoreReader walks the document's cursor
 * from the OutlookStore element through its settings, its Fail and Calls children and each Store,
 * read as a tree of folders and items, and normalises every item as it builds it. Save gives an id
 * of the form "E<n>" to any folder or item without one before writing it. Load moves the counter
 * behind those ids past the highest such id in the file.
 */
#include "OutlookStore.h"

#include "ItemProperties.h"
#include "PropertyTable.h"
#include "StringUtil.h"
#include "XmlDocument.h"
#include "XmlText.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <utility>

namespace standin {
namespace {

constexpr wchar_t kEntryPrefix[] = L"E";
constexpr wchar_t kFullNameAsWritten[] = L"AsWritten";

std::wstring Escaped(const std::wstring& value) {
    return XmlEscape(value, true, false);
}

std::wstring Attribute(const std::wstring& name, const std::wstring& value) {
    return L" " + name + L"=\"" + Escaped(value) + L"\"";
}

// Empty values are left out, and ReadProperties drops empty attributes as well, so after a save
// and a load an empty property and a missing one look the same.
std::wstring PropertyAttributes(const PropertyMap& properties) {
    std::wstring text;
    for (const auto& [name, value] : properties) {
        if (!value.empty()) {
            text += Attribute(name, value);
        }
    }
    return text;
}

constexpr std::pair<CallFailure, const wchar_t*> kCallFailureNames[] = {
    {CallFailure::Raise, L"Raise"}, {CallFailure::Busy, L"Busy"}, {CallFailure::Close, L"Close"}};

// Raise is the default in both directions: Save leaves out How for it, and CallFailureNamed
// returns it for a missing or unknown name, so each kind survives a round trip.
const wchar_t* NameOf(CallFailure how) {
    for (const auto& [failure, name] : kCallFailureNames) {
        if (failure == how) {
            return name;
        }
    }
    return L"Raise";
}

// Raise for a name that is none of them, as for a file written before failures had kinds.
CallFailure CallFailureNamed(const std::wstring& text) {
    for (const auto& [failure, name] : kCallFailureNames) {
        if (text == name) {
            return failure;
        }
    }
    return CallFailure::Raise;
}

// ---- Reading ---------------------------------------------------------------------------------

class CStoreReader {
public:
    CStoreReader(CXmlDocument& document, COutlookStore& store) : doc_(document), store_(store) {}

    bool Read(std::wstring& error);

private:
    // Callers RestorePos to each listed child in turn, because reading a child, a nested folder
    // above all, moves the cursor.
    std::vector<S_XmlNodeTag> Children() {
        std::vector<S_XmlNodeTag> children;
        doc_.EnumChildren(children);
        return children;
    }
    PropertyMap ReadProperties(std::span<const PropertyDef> known) const;
    std::shared_ptr<StoreFolder> ReadFolder();
    void ReadItem(StoreFolder& folder, ItemKind kind);
    void NoteEntryId(const std::wstring& id);

    CXmlDocument& doc_;
    COutlookStore& store_;
    uint64_t lastEntry_ = 0;
};

// Only properties of the given list that are marked stored are read; other attributes in the file
// are ignored.
PropertyMap CStoreReader::ReadProperties(std::span<const PropertyDef> known) const {
    PropertyMap properties;
    for (const PropertyDef& property : known) {
        std::wstring value = property.stored ? doc_.GetAttrib(property.name) : std::wstring();
        if (!value.empty()) {
            properties[property.name] = std::move(value);
        }
    }
    return properties;
}

// Expects the cursor on a Folder or Store element. Folder children recurse, elements that
// KindOfElement names become items, and any other element is skipped.
std::shared_ptr<StoreFolder> CStoreReader::ReadFolder() {
    auto folder = std::make_shared<StoreFolder>();
    folder->name = doc_.GetAttrib(L"Name");
    folder->entryId = doc_.GetAttrib(L"EntryID");
    folder->defaultItemType = ParseDecimal(doc_.GetAttrib(L"DefaultItemType"));
    for (const S_XmlNodeTag& child : Children()) {
        doc_.RestorePos(child);
        const std::wstring element = doc_.GetNodeName();
        if (element == L"Folder") {
            folder->folders.push_back(ReadFolder());
        } else if (const std::optional<ItemKind> kind = KindOfElement(element)) {
            ReadItem(*folder, *kind);
        }
    }
    return folder;
}

// A child element counts only for the kind that has it: Recurrence and Exception for appointments,
// Member for distribution lists. A second Recurrence replaces the first. NormaliseItem runs before
// the item joins the folder, as in AddItem.
void CStoreReader::ReadItem(StoreFolder& folder, ItemKind kind) {
    auto item = std::make_shared<StoreItem>();
    item->kind = kind;
    item->entryId = doc_.GetAttrib(L"EntryID");
    item->properties = ReadProperties(PropertiesOf(kind));
    item->cannotOpen = doc_.GetAttrib(L"CannotOpen") == L"1";
    item->order = store_.NextOrder();
    for (const S_XmlNodeTag& child : Children()) {
        doc_.RestorePos(child);
        if (doc_.GetNodeName() == L"Recurrence" && kind == ItemKind::Appointment) {
            item->recurrence = ReadProperties(RecurrenceProperties());
        } else if (doc_.GetNodeName() == L"Exception" && kind == ItemKind::Appointment) {
            item->exceptions.push_back(ReadProperties(ExceptionProperties()));
        } else if (doc_.GetNodeName() == L"Member" && kind == ItemKind::DistList) {
            item->members.push_back({doc_.GetAttrib(L"Name"), doc_.GetAttrib(L"Address")});
        }
    }
    NormaliseItem(*item);
    folder.items.push_back(std::move(item));
}

bool CStoreReader::Read(std::wstring& error) {
    if (!doc_.SeekPath(L"/OutlookStore")) {
        error = L"no OutlookStore element";
        return false;
    }
    store_.version = doc_.GetAttrib(L"Version");
    store_.noNamespace = doc_.GetAttrib(L"NoNamespace") == L"1";
    store_.userLocale = doc_.GetAttrib(L"UserLocale");
    // Only the exact text AsWritten gives AsWritten; any other value, or none, gives Composed.
    store_.fullNameReading = doc_.GetAttrib(L"FullNameReading") == kFullNameAsWritten
                                 ? FullNameReading::AsWritten
                                 : FullNameReading::Composed;
    store_.now = doc_.GetAttrib(L"Now");
    store_.busyMs = ParseDecimal(doc_.GetAttrib(L"BusyMs"));
    store_.countCalls = doc_.GetAttrib(L"CountCalls") == L"1";
    for (const S_XmlNodeTag& child : Children()) {
        doc_.RestorePos(child);
        if (doc_.GetNodeName() == L"Fail") {
            store_.FailCall(doc_.GetAttrib(L"Member"), ParseDecimal(doc_.GetAttrib(L"Call")),
                            CallFailureNamed(doc_.GetAttrib(L"How")));
        } else if (doc_.GetNodeName() == L"Calls") {
            // A later Calls element for the same member replaces an earlier one.
            store_.calls[doc_.GetAttrib(L"Member")] = {
                _wtoi64(doc_.GetAttrib(L"Names").c_str()),
                _wtoi64(doc_.GetAttrib(L"Invokes").c_str())};
        } else if (doc_.GetNodeName() == L"Store") {
            Store store;
            store.storeId = doc_.GetAttrib(L"StoreID");
            store.root = ReadFolder(); // the store element holds the root's name and id
            store_.stores.push_back(std::move(store));
        }
    }
    return true;
}

// ---- Writing ---------------------------------------------------------------------------------

void GiveEntryIds(COutlookStore& store, StoreFolder& folder) {
    // Ids go to the folder first, then its items, then its subfolders depth first: a root without
    // an id gets E<n> and its first item E<n+1>.
    if (folder.entryId.empty()) {
        folder.entryId = store.NewEntryId();
    }
    for (const auto& item : folder.items) {
        if (item->entryId.empty()) {
            item->entryId = store.NewEntryId();
        }
    }
    for (const auto& child : folder.folders) {
        GiveEntryIds(store, *child);
    }
}

// An item with no recurrence, exceptions or members is one self-closing element; otherwise its
// children sit two spaces deeper, in the order Recurrence, Exception, Member.
void WriteItem(const StoreItem& item, std::wstring& text, const std::wstring& indent) {
    text += indent + L"<" + ElementOf(item.kind) + Attribute(L"EntryID", item.entryId) +
            PropertyAttributes(item.properties);
    if (item.cannotOpen) {
        text += Attribute(L"CannotOpen", L"1");
    }
    if (!item.recurrence && item.exceptions.empty() && item.members.empty()) {
        text += L"/>\n";
        return;
    }
    text += L">\n";
    if (item.recurrence) {
        text += indent + L"  <Recurrence" + PropertyAttributes(*item.recurrence) + L"/>\n";
    }
    for (const PropertyMap& exception : item.exceptions) {
        text += indent + L"  <Exception" + PropertyAttributes(exception) + L"/>\n";
    }
    for (const DistListMember& member : item.members) {
        text += indent + L"  <Member" + Attribute(L"Name", member.name) +
                Attribute(L"Address", member.address) + L"/>\n";
    }
    text += indent + L"</" + ElementOf(item.kind) + L">\n";
}

// Items are written before subfolders, and reading keeps the order of each list, so both orders
// survive a round trip.
void WriteFolderContents(const StoreFolder& folder, std::wstring& text,
                         const std::wstring& indent) {
    for (const auto& item : folder.items) {
        WriteItem(*item, text, indent);
    }
    for (const auto& child : folder.folders) {
        text += indent + L"<Folder" + Attribute(L"Name", child->name) +
                Attribute(L"EntryID", child->entryId) +
                Attribute(L"DefaultItemType", std::to_wstring(child->defaultItemType)) + L">\n";
        WriteFolderContents(*child, text, indent + L"  ");
        text += indent + L"</Folder>\n";
    }
}

// ---- The dump --------------------------------------------------------------------------------

void DumpProperties(const PropertyMap& properties, std::wstring& text) {
    for (const auto& [name, value] : properties) {
        if (!value.empty()) {
            text += L" " + name + L"=\"" + value + L"\"";
        }
    }
}

void DumpFolder(const StoreFolder& folder, std::wstring& text, const std::wstring& indent) {
    for (const auto& stored : folder.items) {
        // As Outlook would show it, also when a test gave a series its pattern after adding it.
        StoreItem shown = *stored;
        // Normalising a copy leaves the stored item untouched, so Dump stays const and does not
        // change what Save writes.
        NormaliseItem(shown);
        const StoreItem* item = &shown;
        text += indent + ElementOf(item->kind);
        DumpProperties(item->properties, text);
        if (item->recurrence) {
            text += L" Recurrence{";
            DumpProperties(*item->recurrence, text);
            text += L" }";
        }
        for (const PropertyMap& exception : item->exceptions) {
            text += L" Exception{";
            DumpProperties(exception, text);
            text += L" }";
        }
        for (const DistListMember& member : item->members) {
            text += L" Member{" + member.name + L" <" + member.address + L">}";
        }
        text += L"\n";
    }
    for (const auto& child : folder.folders) {
        text += indent + L"Folder \"" + child->name + L"\" type " +
                std::to_wstring(child->defaultItemType) + L"\n";
        DumpFolder(*child, text, indent + L"  ");
    }
}

// A depth-first search that returns the first folder with the id. Each name is added after a
// backslash: from FindFolder's start of one backslash, a root "Mailbox" gives \\Mailbox and its
// child "Inbox" gives \\Mailbox\Inbox.
StoreFolder* FindIn(const std::shared_ptr<StoreFolder>& folder, const std::wstring& entryId,
                    const std::wstring& parentPath, std::wstring* path) {
    const std::wstring here = parentPath + L"\\" + folder->name;
    if (folder->entryId == entryId) {
        if (path) {
            *path = here;
        }
        return folder.get();
    }
    for (const auto& child : folder->folders) {
        if (StoreFolder* found = FindIn(child, entryId, here, path)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// Compares without regard to case, so a map ordered by it treats "Start" and "start" as one key.
bool NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const {
    return _wcsicmp(a.c_str(), b.c_str()) < 0;
}

// The new folder sits behind a shared_ptr in folders, so the returned reference stays valid when
// later additions grow the vector.
StoreFolder& StoreFolder::AddFolder(const std::wstring& folderName, const std::wstring& id,
                                    int itemType) {
    auto folder = std::make_shared<StoreFolder>();
    folder->name = folderName;
    folder->entryId = id;
    folder->defaultItemType = itemType;
    folders.push_back(folder);
    return *folder;
}

StoreItem& StoreFolder::AddItem(ItemKind itemKind, PropertyMap itemProperties) {
    auto item = std::make_shared<StoreItem>();
    item->kind = itemKind;
    item->properties = std::move(itemProperties);
    // The order continues from this folder's last item and starts at 1 for an empty folder.
    item->order = items.empty() ? 1 : items.back()->order + 1;
    NormaliseItem(*item);
    items.push_back(item);
    return *item;
}

// The root gets no entry id here; Save gives it one.
StoreFolder& COutlookStore::AddStore(const std::wstring& name, const std::wstring& storeId) {
    Store store;
    store.storeId = storeId;
    store.root = std::make_shared<StoreFolder>();
    store.root->name = name;
    stores.push_back(store);
    return *stores.back().root;
}

// With lastEntry_ at 41 the next id is E42.
std::wstring COutlookStore::NewEntryId() {
    return kEntryPrefix + std::to_wstring(++lastEntry_);
}

bool COutlookStore::Load(const std::wstring& path, std::wstring& error) {
    CXmlDocument document;
    // The file is parsed before anything is reset, so a file that fails to load leaves the store
    // as it was.
    if (!document.Load(path)) {
        error = document.GetError();
        return false;
    }
    *this = COutlookStore();
    CStoreReader reader(document, *this);
    if (!reader.Read(error)) {
        return false;
    }
    // New entry ids continue after the highest one the file holds.
    const std::function<void(const StoreFolder&)> note = [&](const StoreFolder& folder) {
        // Only ids that begin with E count: E17 raises the counter to at least 17, and an id
        // without the prefix leaves it unchanged.
        const auto take = [&](const std::wstring& id) {
            if (id.rfind(kEntryPrefix, 0) == 0) {
                lastEntry_ = std::max<uint64_t>(lastEntry_, _wtoi64(id.c_str() + 1));
            }
        };
        take(folder.entryId);
        for (const auto& item : folder.items) {
            take(item->entryId);
        }
        for (const auto& child : folder.folders) {
            note(*child);
        }
    };
    for (const Store& store : stores) {
        note(*store.root);
    }
    return true;
}

// Version is always written; each other setting is written only when it differs from what Read
// gives when the attribute is absent.
bool COutlookStore::Save(const std::wstring& path) {
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OutlookStore" +
                        Attribute(L"Version", version);
    if (noNamespace) {
        text += Attribute(L"NoNamespace", L"1");
    }
    if (!userLocale.empty()) {
        text += Attribute(L"UserLocale", userLocale);
    }
    if (fullNameReading == FullNameReading::AsWritten) {
        text += Attribute(L"FullNameReading", kFullNameAsWritten);
    }
    if (!now.empty()) {
        text += Attribute(L"Now", now);
    }
    if (busyMs > 0) {
        text += Attribute(L"BusyMs", std::to_wstring(busyMs));
    }
    if (countCalls) {
        text += Attribute(L"CountCalls", L"1");
    }
    text += L">\n";
    for (const FailingCall& fail : failingCalls) {
        text += L"  <Fail" + Attribute(L"Member", fail.member) +
                Attribute(L"Call", std::to_wstring(fail.call));
        if (fail.how != CallFailure::Raise) {
            text += Attribute(L"How", NameOf(fail.how));
        }
        text += L"/>\n";
    }
    for (const auto& [member, count] : calls) {
        text += L"  <Calls" + Attribute(L"Member", member) +
                Attribute(L"Names", std::to_wstring(count.names)) +
                Attribute(L"Invokes", std::to_wstring(count.invokes)) + L"/>\n";
    }
    for (Store& store : stores) {
        // Save changes the store: folders and items without ids get them here, before their
        // elements are written, so the written ids match the ones kept in memory.
        GiveEntryIds(*this, *store.root);
        text += L"  <Store" + Attribute(L"Name", store.root->name) +
                Attribute(L"StoreID", store.storeId) + Attribute(L"EntryID", store.root->entryId) +
                L">\n";
        WriteFolderContents(*store.root, text, L"    ");
        text += L"  </Store>\n";
    }
    text += L"</OutlookStore>\n";
    CXmlDocument document;
    // Fails when the built text does not parse or the file cannot be written.
    return document.SetDoc(std::move(text)) && document.Save(path);
}

std::wstring COutlookStore::Dump() const {
    std::wstring text;
    for (const Store& store : stores) {
        text += L"Store \"" + store.root->name + L"\"\n";
        DumpFolder(*store.root, text, L"  ");
    }
    return text;
}

// Only the first store with a matching id is searched; if none matches, the result is nullptr.
StoreFolder* FindFolder(const COutlookStore& store, const std::wstring& storeId,
                        const std::wstring& entryId, std::wstring* path) {
    for (const Store& candidate : store.stores) {
        if (candidate.storeId == storeId) {
            return FindIn(candidate.root, entryId, L"\\", path);
        }
    }
    return nullptr;
}

} // namespace standin
