#include "StandInObjects.h"

#include "ItemProperties.h"
#include "OutlookIds.h"

#include <algorithm>
#include <functional>

using Microsoft::WRL::ComPtr;

namespace standin {
namespace {

// Outlook's code for an item it cannot open.
constexpr HRESULT kCorruptData = static_cast<HRESULT>(0x8004011B); // MAPI_E_CORRUPT_DATA
// Outlook's item types, as Items.Add takes them.
constexpr long kAddAppointment = 1;
constexpr long kAddContact = 2;
constexpr long kAddDistList = 7;

// Every answer goes through AnswerStored as stored text, so a number such as a count is first
// written out in decimal.
HRESULT AnswerText(const std::wstring& text, VARIANT* result) {
    return AnswerStored(PropertyType::Text, text, result);
}

HRESULT AnswerInt(long value, VARIANT* result) {
    return AnswerStored(PropertyType::Int, std::to_wstring(value), result);
}

bool IsGet(WORD flags) {
    return (flags & DISPATCH_PROPERTYGET) != 0;
}

// Raises Outlook's not-found error with a message naming what is missing, such as "The folder
// could not be found.".
[[noreturn]] void RaiseNotFound(const std::wstring& what) {
    throw OutlookRaise{kOutlookNotFound, L"The " + what + L" could not be found."};
}

// What an item object of a kind is called, the interface id that ItemIids passes on, and the
// members it has besides the ones every kind shares.
struct KindFacts {
    const wchar_t* className;
    IID iid;
    std::vector<Member> extraMembers;
};

KindFacts FactsOf(ItemKind kind) {
    switch (kind) {
    case ItemKind::Contact:
        return {L"ContactItem", kIidContactItem, {}};
    case ItemKind::DistList:
        return {L"DistListItem", kIidDistListItem, {Get(L"MemberCount"), Method(L"GetMember", 1)}};
    case ItemKind::Appointment:
        return {L"AppointmentItem",
                kIidAppointmentItem,
                {Get(L"IsRecurring"), Method(L"GetRecurrencePattern"),
                 Method(L"ClearRecurrencePattern")}};
    // A note has no interface id of its own: IID_NULL, which ItemIids turns into an empty list.
    case ItemKind::Note:
        break;
    }
    return {L"NoteItem", IID_NULL, {}};
}

// Appends a get/put member for each property after the given members, in table order.
std::vector<Member> PropertyMembers(std::span<const PropertyDef> properties,
                                    std::vector<Member> more) {
    for (const PropertyDef& property : properties) {
        more.push_back(GetPut(property.name));
    }
    return more;
}

// The kind's extras come first, then the four members every kind shares, then its properties; a
// contact has no extras, so it begins with EntryID, Parent, Save and Delete.
std::vector<Member> ItemMembers(ItemKind kind) {
    std::vector<Member> members = FactsOf(kind).extraMembers;
    members.insert(members.end(),
                   {Get(L"EntryID"), Get(L"Parent"), Method(L"Save"), Method(L"Delete")});
    return PropertyMembers(PropertiesOf(kind), members);
}

std::vector<IID> ItemIids(ItemKind kind) {
    const IID iid = FactsOf(kind).iid;
    return IsEqualIID(iid, IID_NULL) ? std::vector<IID>{} : std::vector<IID>{iid};
}

// type starts as the folder's default item type and gives way to the first argument where Int
// reads one. A contacts folder (type 2) with no argument makes a Contact, Add(7) a DistList, and
// any type not listed, such as mail's 0, a Note.
ItemKind KindOfNewItem(const StoreFolder& folder, const CallArguments& arguments) {
    long type = folder.defaultItemType;
    arguments.Int(0, type);
    switch (type) {
    case kAddAppointment:
        return ItemKind::Appointment;
    case kAddContact:
        return ItemKind::Contact;
    case kAddDistList:
        return ItemKind::DistList;
    default:
        return ItemKind::Note;
    }
}

// A property read or written as the call asks; DISP_E_MEMBERNOTFOUND when there is none, as the
// member tables already make sure there is.
HRESULT AnswerProperty(std::span<const PropertyDef> known, const std::wstring& member, WORD flags,
                       const CallArguments& arguments, VARIANT* result,
                       const std::function<std::wstring()>& read,
                       const std::function<void(const std::wstring&)>& write) {
    const std::optional<PropertyType> type = FindProperty(known, member);
    if (!type) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // Any call that carries the get flag is a read, even when other flags come with it.
    if (IsGet(flags)) {
        return AnswerStored(*type, read(), result);
    }
    // A put converts argument 0 into stored text by the property's type; a value that StoredTextOf
    // cannot convert is a type mismatch, and write is never called.
    std::wstring text;
    if (!StoredTextOf(*type, *arguments.At(0), text)) {
        return DISP_E_TYPEMISMATCH;
    }
    write(text);
    return S_OK;
}

// The folder as a folder object reaches it: with its store and its path.
FolderRef RefOf(const COutlookStore& store, StoreFolder* folder) {
    // Searches every store for a folder with this entry id and takes the store whose match is this
    // very object, by pointer; when none is, the store id and path stay empty.
    FolderRef ref{folder, L"", L""};
    for (const Store& candidate : store.stores) {
        if (FindFolder(store, candidate.storeId, folder->entryId, &ref.path) == folder) {
            ref.storeId = candidate.storeId;
            break;
        }
    }
    return ref;
}

} // namespace

HRESULT AnswerOpenedItem(const std::shared_ptr<CStoreSession>& session, StoreFolder* folder,
                         const std::shared_ptr<StoreItem>& item, VARIANT* result) {
    // A damaged item fails with MAPI_E_CORRUPT_DATA wherever it is fetched, since Items.Item, Find
    // and GetItemFromID all open items through here.
    if (item->cannotOpen) {
        throw OutlookRaise{kCorruptData, L"Cannot open the item."};
    }
    // The item object gets the shared stored item and a copy of it to work on, because the
    // constructor takes the working item by value.
    return NewObject<CItemObject>(result, session, folder, item, *item);
}

// ---- Application and namespace -----------------------------------------------------------------

CApplicationObject::CApplicationObject(std::shared_ptr<CStoreSession> session)
    : CDispatchObject(std::move(session), L"Application",
                      {Get(L"Version"), Method(L"GetNamespace", 1)}) {}

HRESULT CApplicationObject::Answer(const std::wstring& member, WORD, const CallArguments& arguments,
                                   VARIANT* result) {
    // The member table holds only Version and GetNamespace, so everything past this point is
    // GetNamespace.
    if (member == L"Version") {
        return AnswerText(Session().Store().version, result);
    }
    std::wstring type;
    // The namespace type is matched without regard to case: "mapi" passes, while any other type,
    // or none, raises E_INVALIDARG.
    if (!arguments.Text(0, type) || _wcsicmp(type.c_str(), L"MAPI") != 0) {
        throw OutlookRaise{E_INVALIDARG, L"Only the MAPI namespace is known."};
    }
    // With noNamespace set, GetNamespace still checks its argument before it answers Nothing.
    if (Session().Store().noNamespace) {
        return AnswerNothing(result);
    }
    return NewObject<CNameSpaceObject>(result, SessionPointer());
}

CNameSpaceObject::CNameSpaceObject(std::shared_ptr<CStoreSession> session)
    : CDispatchObject(std::move(session), L"NameSpace",
                      {Get(L"Folders"), Method(L"GetFolderFromID", 1, 2),
                       Method(L"GetItemFromID", 1, 2), Method(L"Logon", 0, 4)}) {}

HRESULT CNameSpaceObject::Answer(const std::wstring& member, WORD, const CallArguments& arguments,
                                 VARIANT* result) {
    // Logon takes up to four arguments and ignores them all.
    if (member == L"Logon") {
        return S_OK;
    }
    if (member == L"Folders") {
        std::vector<FolderRef> roots;
        for (const Store& store : Session().Store().stores) {
            // Root paths begin with two backslashes: a store whose root is "Personal Folders"
            // gives "\\Personal Folders".
            roots.push_back({store.root.get(), store.storeId, L"\\\\" + store.root->name});
        }
        return NewObject<CFoldersObject>(result, SessionPointer(), std::move(roots));
    }
    std::wstring entryId;
    std::wstring storeId;
    if (!arguments.Text(0, entryId)) {
        return DISP_E_TYPEMISMATCH;
    }
    // The store id argument is optional, and whether it was read is not checked.
    arguments.Text(1, storeId);
    if (member == L"GetItemFromID") {
        const FoundItem found = Session().FindItem(storeId, entryId);
        if (!found.item) {
            RaiseNotFound(L"item");
        }
        return AnswerOpenedItem(SessionPointer(), found.folder, found.item, result);
    }
    // Only GetFolderFromID is left; FindFolder supplies the folder's path.
    FolderRef found{nullptr, storeId, L""};
    found.folder = FindFolder(Session().Store(), storeId, entryId, &found.path);
    if (!found.folder) {
        RaiseNotFound(L"folder");
    }
    return NewObject<CFolderObject>(result, SessionPointer(), found);
}

// ---- Folders -----------------------------------------------------------------------------------

CFoldersObject::CFoldersObject(std::shared_ptr<CStoreSession> session,
                               std::vector<FolderRef> folders)
    : CDispatchObject(std::move(session), L"Folders", {Get(L"Count"), Method(L"Item", 1)}),
      folders_(std::move(folders)) {}

HRESULT CFoldersObject::Answer(const std::wstring& member, WORD, const CallArguments& arguments,
                               VARIANT* result) {
    if (member == L"Count") {
        return AnswerInt(static_cast<long>(folders_.size()), result);
    }
    long index = 0;
    // The index is one-based: with two folders, Item(1) is folders_[0], while Item(0) and Item(3)
    // answer DISP_E_BADINDEX.
    if (!arguments.Int(0, index) || index < 1 || static_cast<size_t>(index) > folders_.size()) {
        return DISP_E_BADINDEX;
    }
    return NewObject<CFolderObject>(result, SessionPointer(), folders_[index - 1]);
}

CFolderObject::CFolderObject(std::shared_ptr<CStoreSession> session, FolderRef folder)
    : CDispatchObject(std::move(session), L"MAPIFolder",
                      {Get(L"Name"), Get(L"EntryID"), Get(L"StoreID"), Get(L"DefaultItemType"),
                       Get(L"FolderPath"), Get(L"Folders"), Get(L"Items")}),
      folder_(std::move(folder)) {}

HRESULT CFolderObject::Answer(const std::wstring& member, WORD, const CallArguments&,
                              VARIANT* result) {
    StoreFolder& folder = *folder_.folder;
    if (member == L"Name") {
        return AnswerText(folder.name, result);
    }
    if (member == L"EntryID") {
        return AnswerText(folder.entryId, result);
    }
    if (member == L"StoreID") {
        return AnswerText(folder_.storeId, result);
    }
    if (member == L"DefaultItemType") {
        return AnswerInt(folder.defaultItemType, result);
    }
    if (member == L"FolderPath") {
        return AnswerText(folder_.path, result);
    }
    if (member == L"Folders") {
        std::vector<FolderRef> children;
        for (const auto& child : folder.folders) {
            // A child's path extends this one: "\\Personal Folders" with a child "Contacts" gives
            // "\\Personal Folders\Contacts".
            children.push_back({child.get(), folder_.storeId, folder_.path + L"\\" + child->name});
        }
        return NewObject<CFoldersObject>(result, SessionPointer(), std::move(children));
    }
    // Items is all that is left, and it gets the folder itself, so its Count and Item follow items
    // that are added or deleted later.
    return NewObject<CItemsObject>(result, SessionPointer(), &folder);
}

// ---- Items -------------------------------------------------------------------------------------

namespace {

std::vector<Member> ItemsMembers() {
    return {Get(L"Count"), Method(L"Item", 1), Method(L"Add", 0, 1), Method(L"Find", 1),
            Method(L"Restrict", 1)};
}

} // namespace

// An Items object over the whole folder, with chosen_ left unset.
CItemsObject::CItemsObject(std::shared_ptr<CStoreSession> session, StoreFolder* folder)
    : CDispatchObject(std::move(session), L"Items", ItemsMembers()), folder_(folder) {}

// An Items object over a fixed list, as Restrict makes one; it keeps those items even when the
// folder changes afterwards.
CItemsObject::CItemsObject(std::shared_ptr<CStoreSession> session, StoreFolder* folder,
                           std::vector<std::shared_ptr<StoreItem>> chosen)
    : CDispatchObject(std::move(session), L"Items", ItemsMembers()), folder_(folder),
      chosen_(std::move(chosen)) {}

// Once chosen_ is set it wins even when empty, so a Restrict that matched nothing has Count 0 and
// not the folder's count.
const std::vector<std::shared_ptr<StoreItem>>& CItemsObject::Items() const {
    return chosen_ ? *chosen_ : folder_->items;
}

// Used by both Find and Restrict. A missing or non-text filter raises E_INVALIDARG. The session
// matches over the whole folder, and a restricted collection then drops what it did not hold, so a
// Restrict on a Restrict narrows further.
std::vector<std::shared_ptr<StoreItem>> CItemsObject::Matching(const CallArguments& arguments) {
    std::wstring filter;
    if (!arguments.Text(0, filter)) {
        throw OutlookRaise{E_INVALIDARG, L"No filter."};
    }
    std::vector<std::shared_ptr<StoreItem>> matches = Session().Matching(*folder_, filter);
    if (chosen_) {
        std::erase_if(matches, [&](const auto& item) {
            return std::find(chosen_->begin(), chosen_->end(), item) == chosen_->end();
        });
    }
    return matches;
}

HRESULT CItemsObject::Answer(const std::wstring& member, WORD, const CallArguments& arguments,
                             VARIANT* result) {
    if (member == L"Count") {
        return AnswerInt(static_cast<long>(Items().size()), result);
    }
    // Item indexes Items(), so on a restricted collection Item(1) is the first match, not the
    // folder's first item.
    if (member == L"Item") {
        long index = 0;
        if (!arguments.Int(0, index) || index < 1 ||
            static_cast<size_t>(index) > Items().size()) {
            return DISP_E_BADINDEX;
        }
        return AnswerOpenedItem(SessionPointer(), folder_, Items()[index - 1], result);
    }
    if (member == L"Add") {
        // Add makes an unsaved item with no stored counterpart, so its EntryID reads empty until
        // it is saved.
        StoreItem item;
        item.kind = KindOfNewItem(*folder_, arguments);
        if (item.kind == ItemKind::Appointment) {
            // A new appointment takes its start from the session's now, which the store's now
            // field can fix for a test.
            GiveNewAppointmentDefaults(item, Session().Now());
        }
        return NewObject<CItemObject>(result, SessionPointer(), folder_, nullptr, item);
    }
    // Only Find and Restrict are left, and both need the filter matched first.
    std::vector<std::shared_ptr<StoreItem>> matches = Matching(arguments);
    if (member == L"Restrict") {
        return NewObject<CItemsObject>(result, SessionPointer(), folder_, std::move(matches));
    }
    // Find answers Nothing when nothing matches; otherwise it opens the first match, which can
    // still fail as damaged.
    if (matches.empty()) {
        return AnswerNothing(result);
    }
    return AnswerOpenedItem(SessionPointer(), folder_, matches.front(), result);
}

// The class name, members and interface ids all follow the working copy's kind, which is fixed
// when the object is made.
CItemObject::CItemObject(std::shared_ptr<CStoreSession> session, StoreFolder* folder,
                         std::shared_ptr<StoreItem> stored, StoreItem working)
    : CDispatchObject(std::move(session), FactsOf(working.kind).className,
                      ItemMembers(working.kind), ItemIids(working.kind)),
      folder_(folder), stored_(std::move(stored)), working_(std::move(working)) {}

HRESULT CItemObject::Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                            VARIANT* result) {
    if (member == L"EntryID") {
        // Empty while there is no stored counterpart: for an item fresh from Add, and after
        // Delete.
        return AnswerText(stored_ ? stored_->entryId : L"", result);
    }
    if (member == L"Parent") {
        // Where the item lies now: the user may have moved it, or it was deleted.
        StoreFolder* folder = stored_ ? Session().FolderOf(*stored_) : folder_;
        if (!folder) {
            RaiseNotFound(L"item");
        }
        return NewObject<CFolderObject>(result, SessionPointer(), RefOf(Session().Store(), folder));
    }
    if (member == L"Save") {
        // Normalising first means the refusal check and the save both see the normalised item; a
        // refusal raises E_INVALIDARG with its reason, and nothing is saved.
        NormaliseItem(working_);
        if (const std::optional<std::wstring> refusal = RefusalToSave(working_)) {
            throw OutlookRaise{E_INVALIDARG, *refusal};
        }
        Session().SaveItem(*folder_, stored_, working_);
        return S_OK;
    }
    if (member == L"Delete") {
        // Deleting an unsaved item, or deleting a second time, does nothing, since only a stored
        // counterpart is handed to the session and the link to it is dropped afterwards.
        if (stored_) {
            Session().DeleteItem(*folder_, stored_);
            stored_.reset();
        }
        return S_OK;
    }
    // MemberCount and GetMember read the working copy, so they count the members as this object
    // holds them.
    if (member == L"MemberCount") {
        return AnswerInt(static_cast<long>(working_.members.size()), result);
    }
    if (member == L"GetMember") {
        long index = 0;
        if (!arguments.Int(0, index) || index < 1 ||
            static_cast<size_t>(index) > working_.members.size()) {
            return DISP_E_BADINDEX;
        }
        return NewObject<CRecipientObject>(result, SessionPointer(), working_.members[index - 1]);
    }
    if (member == L"IsRecurring") {
        // IsRecurring is true when the working copy has a recurrence pattern.
        return AnswerStored(PropertyType::Bool, working_.recurrence ? L"1" : L"0", result);
    }
    if (member == L"ClearRecurrencePattern") {
        ClearSeries(working_);
        return S_OK;
    }
    if (member == L"GetRecurrencePattern") {
        // Asking for the pattern makes the appointment a weekly series, as in Outlook.
        MakeSeries(working_);
        // The pattern object edits working_ through a reference and holds this item object, which
        // keeps that working copy alive while the pattern is in use.
        return NewObject<CRecurrencePatternObject>(result, SessionPointer(),
                                                   ComPtr<IDispatch>(this), working_);
    }
    // Any other member is a property of the kind. A property with no value reads as empty text,
    // and the store's fullNameReading is passed to ReadItemProperty.
    return AnswerProperty(
        PropertiesOf(working_.kind), member, flags, arguments, result,
        [&] {
            return ReadItemProperty(working_, member, Session().Store().fullNameReading)
                .value_or(L"");
        },
        [&](const std::wstring& text) { WriteItemProperty(working_, member, text); });
}

CRecipientObject::CRecipientObject(std::shared_ptr<CStoreSession> session, DistListMember member)
    : CDispatchObject(std::move(session), L"Recipient", {Get(L"Name"), Get(L"Address")}),
      member_(std::move(member)) {}

HRESULT CRecipientObject::Answer(const std::wstring& member, WORD, const CallArguments&,
                                 VARIANT* result) {
    // The member table lists only Name and Address, so any member other than Name is Address.
    return AnswerText(member == L"Name" ? member_.name : member_.address, result);
}

CRecurrencePatternObject::CRecurrencePatternObject(std::shared_ptr<CStoreSession> session,
                                                   ComPtr<IDispatch> appointment, StoreItem& series)
    : CDispatchObject(std::move(session), L"RecurrencePattern",
                      PropertyMembers(RecurrenceProperties(), {Get(L"Exceptions")})),
      appointment_(std::move(appointment)), series_(series) {}

HRESULT CRecurrencePatternObject::Answer(const std::wstring& member, WORD flags,
                                         const CallArguments& arguments, VARIANT* result) {
    if (member == L"Exceptions") {
        // Exceptions gets a copy of the series' list as it stands at the call, so later changes do
        // not show in an Exceptions object already made.
        return NewObject<CExceptionsObject>(result, SessionPointer(), series_.exceptions);
    }
    return AnswerProperty(
        RecurrenceProperties(), member, flags, arguments, result,
        [&] { return ReadRecurrenceProperty(series_, member); },
        [&](const std::wstring& text) { WriteRecurrenceProperty(series_, member, text); });
}

CExceptionsObject::CExceptionsObject(std::shared_ptr<CStoreSession> session,
                                     std::vector<PropertyMap> exceptions)
    : CDispatchObject(std::move(session), L"Exceptions", {Get(L"Count"), Method(L"Item", 1)}),
      exceptions_(std::move(exceptions)) {}

HRESULT CExceptionsObject::Answer(const std::wstring& member, WORD, const CallArguments& arguments,
                                  VARIANT* result) {
    if (member == L"Count") {
        return AnswerInt(static_cast<long>(exceptions_.size()), result);
    }
    long index = 0;
    if (!arguments.Int(0, index) || index < 1 || static_cast<size_t>(index) > exceptions_.size()) {
        return DISP_E_BADINDEX;
    }
    // Each Exception object holds its own copy of the map.
    return NewObject<CExceptionObject>(result, SessionPointer(), exceptions_[index - 1]);
}

CExceptionObject::CExceptionObject(std::shared_ptr<CStoreSession> session, PropertyMap exception)
    : CDispatchObject(std::move(session), L"Exception", {Get(L"OriginalDate"), Get(L"Deleted")}),
      exception_(std::move(exception)) {}

HRESULT CExceptionObject::Answer(const std::wstring& member, WORD, const CallArguments&,
                                 VARIANT* result) {
    // The value's type comes from ExceptionProperties, and is text for a name not found there; a
    // value missing from the map, such as an exception with no Deleted entry, is answered from
    // empty text.
    const std::optional<PropertyType> type = FindProperty(ExceptionProperties(), member);
    const auto found = exception_.find(member);
    return AnswerStored(type.value_or(PropertyType::Text),
                        found == exception_.end() ? std::wstring() : found->second, result);
}

} // namespace standin
