// The stand-in's objects of Outlook's object model, each answering by member name what the
// program calls (DispatchObject.h): the application, the "MAPI" namespace, folder collections and
// folders with their ids and paths, a folder's items with Count, Item, Add and Find, contact,
// distribution-list, appointment and other items with their properties, Save and Delete,
// distribution-list members and recurrence patterns.
//
// An item object works on its own copy of the item: what is put into it reaches the store only
// when it is saved, as in Outlook. Items.Add gives an item that is in no folder until saved.
#pragma once

#include "DispatchObject.h"

#include <wrl/client.h>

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

class CItemsObject : public CDispatchObject {
public:
    CItemsObject(std::shared_ptr<CStoreSession> session, StoreFolder* folder);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;

private:
    HRESULT Find(const CallArguments& arguments, VARIANT* result);

    StoreFolder* folder_;
};

class CItemObject : public CDispatchObject {
public:
    // stored is null for a new item, which joins the folder when saved.
    CItemObject(std::shared_ptr<CStoreSession> session, StoreFolder* folder,
                std::shared_ptr<StoreItem> stored, StoreItem working);

    StoreItem& Working() { return working_; }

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
                             Microsoft::WRL::ComPtr<IDispatch> appointment, PropertyMap& pattern);

protected:
    HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                   VARIANT* result) override;

private:
    Microsoft::WRL::ComPtr<IDispatch> appointment_;
    PropertyMap& pattern_;
};

// A property of a stored map read or written as a call asks.
HRESULT AnswerProperty(std::span<const PropertyDef> known, PropertyMap& properties,
                       const std::wstring& member, WORD flags, const CallArguments& arguments,
                       VARIANT* result);

} // namespace standin
