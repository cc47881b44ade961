#include "StandInObjects.h"

#include "OutlookIds.h"

using Microsoft::WRL::ComPtr;

namespace standin {
namespace {

// Outlook's answer to an id that names no folder (MAPI_E_NOT_FOUND).
constexpr HRESULT kNotFound = static_cast<HRESULT>(0x8004010F);
// Outlook's item types, as Items.Add takes them.
constexpr long kAddAppointment = 1;
constexpr long kAddContact = 2;
constexpr long kAddDistList = 7;

// Outlook reports its own failures as exceptions of the call.
HRESULT Refuse() {
    return DISP_E_EXCEPTION;
}

HRESULT AnswerText(const std::wstring& text, VARIANT* result) {
    return AnswerStored(PropertyType::Text, text, result);
}

HRESULT AnswerInt(long value, VARIANT* result) {
    return AnswerStored(PropertyType::Int, std::to_wstring(value), result);
}

bool IsGet(WORD flags) {
    return (flags & DISPATCH_PROPERTYGET) != 0;
}

struct KindFacts {
    const wchar_t* className;
    IID iid;
    std::vector<std::wstring> extraMembers;
};

KindFacts FactsOf(ItemKind kind) {
    switch (kind) {
    case ItemKind::Contact:
        return {L"ContactItem", kIidContactItem, {}};
    case ItemKind::DistList:
        return {L"DistListItem", kIidDistListItem, {L"MemberCount", L"GetMember"}};
    case ItemKind::Appointment:
        return {L"AppointmentItem", kIidAppointmentItem, {L"IsRecurring", L"GetRecurrencePattern"}};
    case ItemKind::Note:
        break;
    }
    return {L"NoteItem", IID_NULL, {}};
}

std::vector<std::wstring> NamesOf(std::span<const PropertyDef> properties,
                                  std::vector<std::wstring> more) {
    for (const PropertyDef& property : properties) {
        more.push_back(property.name);
    }
    return more;
}

std::vector<std::wstring> ItemMembers(ItemKind kind) {
    std::vector<std::wstring> members = FactsOf(kind).extraMembers;
    members.insert(members.end(), {L"EntryID", L"Save", L"Delete"});
    return NamesOf(PropertiesOf(kind), members);
}

std::vector<IID> ItemIids(ItemKind kind) {
    const IID iid = FactsOf(kind).iid;
    return IsEqualIID(iid, IID_NULL) ? std::vector<IID>{} : std::vector<IID>{iid};
}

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

} // namespace

HRESULT AnswerProperty(std::span<const PropertyDef> known, PropertyMap& properties,
                       const std::wstring& member, WORD flags, const CallArguments& arguments,
                       VARIANT* result) {
    const std::optional<PropertyType> type = FindProperty(known, member);
    if (!type) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (IsGet(flags)) {
        const auto value = properties.find(member);
        return AnswerStored(*type, value == properties.end() ? L"" : value->second, result);
    }
    std::wstring text;
    if (arguments.Count() != 1 || !StoredTextOf(*type, *arguments.At(0), text)) {
        return DISP_E_TYPEMISMATCH;
    }
    properties[member] = text;
    return S_OK;
}

// ---- Application and namespace -----------------------------------------------------------------

CApplicationObject::CApplicationObject(std::shared_ptr<CStoreSession> session)
    : CDispatchObject(std::move(session), L"Application", {L"Version", L"GetNamespace"}) {}

HRESULT CApplicationObject::Answer(const std::wstring& member, WORD, const CallArguments& arguments,
                                   VARIANT* result) {
    if (member == L"Version") {
        return AnswerText(Session().Store().version, result);
    }
    std::wstring type;
    if (!arguments.Text(0, type) || _wcsicmp(type.c_str(), L"MAPI") != 0) {
        return Refuse();
    }
    if (Session().Store().noNamespace) {
        return AnswerNothing(result);
    }
    return NewObject<CNameSpaceObject>(result, SessionPointer());
}

CNameSpaceObject::CNameSpaceObject(std::shared_ptr<CStoreSession> session)
    : CDispatchObject(std::move(session), L"NameSpace",
                      {L"Folders", L"GetFolderFromID", L"Logon"}) {}

HRESULT CNameSpaceObject::Answer(const std::wstring& member, WORD, const CallArguments& arguments,
                                 VARIANT* result) {
    if (member == L"Logon") {
        return S_OK;
    }
    if (member == L"Folders") {
        std::vector<FolderRef> roots;
        for (const Store& store : Session().Store().stores) {
            roots.push_back({store.root.get(), store.storeId, L"\\\\" + store.root->name});
        }
        return NewObject<CFoldersObject>(result, SessionPointer(), std::move(roots));
    }
    std::wstring entryId;
    std::wstring storeId;
    if (!arguments.Text(0, entryId) || !arguments.Text(1, storeId)) {
        return DISP_E_PARAMNOTFOUND;
    }
    FolderRef found{nullptr, storeId, L""};
    found.folder = FindFolder(Session().Store(), storeId, entryId, &found.path);
    if (!found.folder) {
        return kNotFound;
    }
    return NewObject<CFolderObject>(result, SessionPointer(), found);
}

// ---- Folders -----------------------------------------------------------------------------------

CFoldersObject::CFoldersObject(std::shared_ptr<CStoreSession> session,
                               std::vector<FolderRef> folders)
    : CDispatchObject(std::move(session), L"Folders", {L"Count", L"Item"}),
      folders_(std::move(folders)) {}

HRESULT CFoldersObject::Answer(const std::wstring& member, WORD, const CallArguments& arguments,
                               VARIANT* result) {
    if (member == L"Count") {
        return AnswerInt(static_cast<long>(folders_.size()), result);
    }
    long index = 0;
    if (!arguments.Int(0, index) || index < 1 || static_cast<size_t>(index) > folders_.size()) {
        return DISP_E_BADINDEX;
    }
    return NewObject<CFolderObject>(result, SessionPointer(), folders_[index - 1]);
}

CFolderObject::CFolderObject(std::shared_ptr<CStoreSession> session, FolderRef folder)
    : CDispatchObject(std::move(session), L"MAPIFolder",
                      {L"Name", L"EntryID", L"StoreID", L"DefaultItemType", L"FolderPath",
                       L"Folders", L"Items"}),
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
            children.push_back({child.get(), folder_.storeId, folder_.path + L"\\" + child->name});
        }
        return NewObject<CFoldersObject>(result, SessionPointer(), std::move(children));
    }
    return NewObject<CItemsObject>(result, SessionPointer(), &folder);
}

// ---- Items -------------------------------------------------------------------------------------

CItemsObject::CItemsObject(std::shared_ptr<CStoreSession> session, StoreFolder* folder)
    : CDispatchObject(std::move(session), L"Items", {L"Count", L"Item", L"Add", L"Find"}),
      folder_(folder) {}

HRESULT CItemsObject::Answer(const std::wstring& member, WORD, const CallArguments& arguments,
                             VARIANT* result) {
    if (member == L"Count") {
        return AnswerInt(static_cast<long>(folder_->items.size()), result);
    }
    if (member == L"Item") {
        long index = 0;
        if (!arguments.Int(0, index) || index < 1 ||
            static_cast<size_t>(index) > folder_->items.size()) {
            return DISP_E_BADINDEX;
        }
        const std::shared_ptr<StoreItem>& item = folder_->items[index - 1];
        return NewObject<CItemObject>(result, SessionPointer(), folder_, item, *item);
    }
    if (member == L"Add") {
        StoreItem item;
        item.kind = KindOfNewItem(*folder_, arguments);
        return NewObject<CItemObject>(result, SessionPointer(), folder_, nullptr, item);
    }
    return Find(arguments, result);
}

HRESULT CItemsObject::Find(const CallArguments& arguments, VARIANT* result) {
    std::wstring filter;
    if (!arguments.Text(0, filter)) {
        return DISP_E_PARAMNOTFOUND;
    }
    const std::optional<std::vector<FilterCondition>> conditions = ParseFindFilter(filter);
    std::shared_ptr<StoreItem> found;
    if (!conditions || !Session().Find(*folder_, *conditions, found)) {
        return Refuse();
    }
    if (!found) {
        return AnswerNothing(result);
    }
    return NewObject<CItemObject>(result, SessionPointer(), folder_, found, *found);
}

CItemObject::CItemObject(std::shared_ptr<CStoreSession> session, StoreFolder* folder,
                         std::shared_ptr<StoreItem> stored, StoreItem working)
    : CDispatchObject(std::move(session), FactsOf(working.kind).className,
                      ItemMembers(working.kind), ItemIids(working.kind)),
      folder_(folder), stored_(std::move(stored)), working_(std::move(working)) {}

HRESULT CItemObject::Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                            VARIANT* result) {
    if (member == L"EntryID") {
        return AnswerText(stored_ ? stored_->entryId : L"", result);
    }
    if (member == L"Save") {
        Session().SaveItem(*folder_, stored_, working_);
        return S_OK;
    }
    if (member == L"Delete") {
        if (stored_) {
            Session().DeleteItem(*folder_, stored_);
            stored_.reset();
        }
        return S_OK;
    }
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
        return AnswerStored(PropertyType::Bool, working_.recurrence ? L"1" : L"0", result);
    }
    if (member == L"GetRecurrencePattern") {
        if (!working_.recurrence) {
            // Asking for the pattern makes the appointment a weekly series, as in Outlook.
            working_.recurrence = PropertyMap{{L"RecurrenceType", L"1"}};
        }
        return NewObject<CRecurrencePatternObject>(result, SessionPointer(),
                                                   ComPtr<IDispatch>(this), *working_.recurrence);
    }
    return AnswerProperty(PropertiesOf(working_.kind), working_.properties, member, flags,
                          arguments, result);
}

CRecipientObject::CRecipientObject(std::shared_ptr<CStoreSession> session, DistListMember member)
    : CDispatchObject(std::move(session), L"Recipient", {L"Name", L"Address"}),
      member_(std::move(member)) {}

HRESULT CRecipientObject::Answer(const std::wstring& member, WORD, const CallArguments&,
                                 VARIANT* result) {
    return AnswerText(member == L"Name" ? member_.name : member_.address, result);
}

CRecurrencePatternObject::CRecurrencePatternObject(std::shared_ptr<CStoreSession> session,
                                                   ComPtr<IDispatch> appointment,
                                                   PropertyMap& pattern)
    : CDispatchObject(std::move(session), L"RecurrencePattern",
                      NamesOf(RecurrenceProperties(), {})),
      appointment_(std::move(appointment)), pattern_(pattern) {}

HRESULT CRecurrencePatternObject::Answer(const std::wstring& member, WORD flags,
                                         const CallArguments& arguments, VARIANT* result) {
    return AnswerProperty(RecurrenceProperties(), pattern_, member, flags, arguments, result);
}

} // namespace standin
