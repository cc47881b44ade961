// The stand-in's objects of Outlook's object model, each answering by member name what the
// program calls (DispatchObject.h): the application, the "MAPI" namespace with folders and items
// found by entry id, folder collections and folders with their ids and paths, a folder's items
// with Count, Item, Add, Find and Restrict, contact, distribution-list, appointment and other
// items with their properties (ItemProperties.h), EntryID, Parent, Save and Delete,
// distribution-list members, and recurrence patterns, which an appointment makes and clears,
// with their exceptions.
//
// An item object works on its own copy of the item: what is put into it reaches the store only
// when it is saved, as in Outlook, and Save refuses what Outlook refuses to save
// (ItemProperties.h); every property not written keeps its value. Items.Add gives an item that
// is in no folder until saved (a new appointment with the start and end Outlook gives one).
// Delete moves an item to its store's Deleted Items, where it keeps its entry id, so that
// GetItemFromID still finds it and its Parent is that folder; deleted there, it is gone. An
// item the store marks as one Outlook cannot open fails wherever it would be opened: Items.Item,
// Items.Find, NameSpace.GetItemFromID.
#pragma once

#include "DispatchObject.h"

#include <wrl/client.h>

#include <optional>

namespace standin {

class CApplicationObject : public CDispatchObject {
public:
    explicit CApplicationObject(std::shared_ptr<CStoreSession> session);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;
};

class CNameSpaceObject : public CDispatchObject {
public:
    explicit CNameSpaceObject(std::shared_ptr<CStoreSession> session);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;
};

// A folder as an object reaches it: the folder, its store and its path.
struct FolderRef {
    StoreFolder* folder = nullptr;
    std::wstring storeId;
    std::wstring path; // "\\Store\Folder\..."
};

class CFoldersObject : public CDispatchObject {
public:
    CFoldersObject(std::shared_ptr<CStoreSession> session, std::vector<FolderRef> folders);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;

private:
    std::vector<FolderRef> folders_;
};

class CFolderObject : public CDispatchObject {
public:
    CFolderObject(std::shared_ptr<CStoreSession> session, FolderRef folder);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;

private:
    FolderRef folder_;
};

// A folder's items, or those of them that a Restrict filter chose.
class CItemsObject : public CDispatchObject {
public:
    CItemsObject(std::shared_ptr<CStoreSession> session, StoreFolder* folder);
    CItemsObject(std::shared_ptr<CStoreSession> session, StoreFolder* folder,
                 std::vector<std::shared_ptr<StoreItem>> chosen);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;

private:
    const std::vector<std::shared_ptr<StoreItem>>& Items() const;
    std::vector<std::shared_ptr<StoreItem>> Matching(const CallArguments& arguments);

    StoreFolder* folder_;
    std::optional<std::vector<std::shared_ptr<StoreItem>>> chosen_;
};

class CItemObject : public CDispatchObject {
public:
    // stored is null for a new item, which joins the folder when saved.
    CItemObject(std::shared_ptr<CStoreSession> session, StoreFolder* folder,
                std::shared_ptr<StoreItem> stored, StoreItem working);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;

private:
    StoreFolder* folder_;
    std::shared_ptr<StoreItem> stored_;
    StoreItem working_;
};

class CRecipientObject : public CDispatchObject {
public:
    CRecipientObject(std::shared_ptr<CStoreSession> session, DistListMember member);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;

private:
    DistListMember member_;
};

// The pattern of an appointment object's own copy; it keeps the appointment object alive.
class CRecurrencePatternObject : public CDispatchObject {
public:
    CRecurrencePatternObject(std::shared_ptr<CStoreSession> session,
                             Microsoft::WRL::ComPtr<IDispatch> appointment, StoreItem& series);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;

private:
    Microsoft::WRL::ComPtr<IDispatch> appointment_;
    StoreItem& series_;
};

// A series' exceptions as they were when its pattern was asked for them, and one of them.
class CExceptionsObject : public CDispatchObject {
public:
    CExceptionsObject(std::shared_ptr<CStoreSession> session, std::vector<PropertyMap> exceptions);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;

private:
    std::vector<PropertyMap> exceptions_;
};

class CExceptionObject : public CDispatchObject {
public:
    CExceptionObject(std::shared_ptr<CStoreSession> session, PropertyMap exception);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;

private:
    PropertyMap exception_;
};

// The item object of a stored item, as the program gets it when it opens the item; raises
// when Outlook cannot open it.
HRESULT AnswerOpenedItem(const std::shared_ptr<CStoreSession>& session, StoreFolder* folder,
                         const std::shared_ptr<StoreItem>& item, VARIANT* result);

} // namespace standin
