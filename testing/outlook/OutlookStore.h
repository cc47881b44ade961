// The Outlook stand-in's data: stores with their folders, the items in them and what the
// stand-in is told to do wrong, kept in an XML file that tests write before and read after the
// program has worked on it.
//
//     standin::COutlookStore store;
//     standin::StoreFolder& contacts = store.AddStore(L"Personal Folders", L"S1")
//                                           .AddFolder(L"Contacts", L"F-CONTACTS", 2);
//     contacts.AddItem(standin::ItemKind::Contact, {{L"FullName", L"Anna"}});
//     store.FailCall(L"Items.Item", 3);             // the third Items.Item fails
//     store.FailCall(L"ContactItem.Save", 1, standin::CallFailure::Close); // Outlook closes there
//     store.userLocale = L"en-US";                  // dates in filters read month/day/year
//     store.fullNameReading = standin::FullNameReading::AsWritten;
//     store.now = L"2008-02-20 10:07:00";          // new appointments start at 10:30
//     ASSERT_TRUE(store.Save(path));
//     ... the program synchronises with the file named by TAVIK_OUTLOOK_STORE ...
//     standin::COutlookStore after;
//     ASSERT_TRUE(after.Load(path, error));
//     EXPECT_EQ(after.Dump(), expected);
//
// Property values are kept as text: dates as "YYYY-MM-DD HH:MM:SS", truth values as "0" and "1",
// numbers in decimal. Which properties an item kind has, and of which type, is
// PropertyTable.h's; a property a file names that its kind does not have is not loaded. Items
// are kept as Outlook keeps them (ItemProperties.h): a contact's FullName as written with the
// name parts it was parsed into, an all-day appointment in whole days, a series' start and end
// as its pattern gives them, its exceptions only while it is a series.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// The environment variable that names the stand-in's store file; without it the stand-in
// cannot be created, as if Outlook were not installed.
constexpr wchar_t kStoreFileVariable[] = L"TAVIK_OUTLOOK_STORE";

struct NoCaseLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};
using PropertyMap = std::map<std::wstring, std::wstring, NoCaseLess>;

// How a contact's FullName reads back: composed from the name parts Outlook parsed it into
// ("Berg, Anna" as "Anna Berg"), or as it was written. Which of the two a real Outlook does
// depends on its name settings and on how the contact was made or edited since.
enum class FullNameReading { Composed, AsWritten };

// Note: an item of a kind the program does not synchronise.
enum class ItemKind { Contact, DistList, Appointment, Note };

struct DistListMember {
    std::wstring name;
    std::wstring address;
};

struct StoreItem {
    ItemKind kind = ItemKind::Contact;
    std::wstring entryId;
    PropertyMap properties;
    std::optional<PropertyMap> recurrence; // appointments: set for a series
    // A series' exceptions: occurrences deleted or moved one by one (ExceptionProperties).
    std::vector<PropertyMap> exceptions;
    std::vector<DistListMember> members;   // distribution lists
    uint64_t order = 0;                    // its place in the folder
    // True: Outlook cannot open the item (a damaged item): fetching it fails.
    bool cannotOpen = false;
};

struct StoreFolder {
    std::wstring name;
    std::wstring entryId;
    int defaultItemType = 0; // 1 appointments, 2 contacts, 0 (mail) and others
    std::vector<std::shared_ptr<StoreItem>> items;
    std::vector<std::shared_ptr<StoreFolder>> folders;

    // Builders for tests; entry ids are made by the store when the file is saved.
    StoreFolder& AddFolder(const std::wstring& folderName, const std::wstring& id, int itemType);
    StoreItem& AddItem(ItemKind itemKind, PropertyMap itemProperties);
};

struct Store {
    std::wstring storeId;
    std::shared_ptr<StoreFolder> root; // its Name is the store's name
};

// The folder of each store into which Outlook moves the items deleted elsewhere; the stand-in
// makes it when a store without one first deletes an item.
constexpr wchar_t kDeletedItemsName[] = L"Deleted Items";

// How a call the store names fails.
enum class CallFailure {
    // Outlook raises an error of the call (E_FAIL).
    Raise,
    // Outlook turns busy at the call and stays busy: it refuses the call and every later one of
    // the application object as busy, asking the caller's message filter as COM does; the waits
    // the filter asks for pass at once, so that a caller who would wait minutes takes none.
    Busy,
    // Outlook closes at the call: the call and every later one of the application object fail
    // with RPC_E_DISCONNECTED, as calls to a server that has gone do. What was saved stays.
    Close,
};

// A call the stand-in answers with a failure: "Class.Member" (Items.Item, ContactItem.Save, ...)
// at its n-th call within one application object, or at every call when n is 0.
struct FailingCall {
    std::wstring member;
    int call = 0;
    CallFailure how = CallFailure::Raise;
};

// The calls of one "Class.Member" that reached the stand-in, over every application object made
// while the store counts calls: name lookups (GetIDsOfNames) and calls (Invoke, or
// QueryInterface for an item's kind).
struct CallCount {
    int64_t names = 0;
    int64_t invokes = 0;

    bool operator==(const CallCount&) const = default;
};

class COutlookStore {
public:
    std::wstring version = L"12.0.6423.1000";
    // True: GetNamespace answers Nothing.
    bool noNamespace = false;
    std::vector<Store> stores;
    std::vector<FailingCall> failingCalls;
    // The user's locale, by whose short date format Outlook reads the dates of a filter
    // ("en-US", "de-DE", ...); empty: the locale of the user the stand-in runs as.
    std::wstring userLocale;
    FullNameReading fullNameReading = FullNameReading::Composed;
    // The time Outlook takes for now, "YYYY-MM-DD HH:MM:SS", from which a new appointment
    // takes its start; empty: the machine's clock.
    std::wstring now;
    // Outlook is busy starting for so many milliseconds after an application object is made: it
    // refuses every call as busy, and the caller's message filter decides whether to try again,
    // as COM lets a caller decide. Once such a time has passed, Outlook has started: the store
    // forgets it.
    int busyMs = 0;
    // True: every call is counted into calls, which the file keeps across application objects.
    bool countCalls = false;
    std::map<std::wstring, CallCount> calls;

    StoreFolder& AddStore(const std::wstring& name, const std::wstring& storeId);
    void FailCall(const std::wstring& member, int call, CallFailure how = CallFailure::Raise) {
        failingCalls.push_back({member, call, how});
    }

    // False with the reason when the file cannot be read or is not a store.
    bool Load(const std::wstring& path, std::wstring& error);
    // Items and folders without an entry id get one first.
    bool Save(const std::wstring& path);

    // The whole store as text, one line per store, folder and item in their order, properties
    // sorted by name, empty ones and entry ids left out, each item as Outlook keeps it
    // (ItemProperties.h): what tests compare.
    std::wstring Dump() const;

    // A new entry id, never given before in this store.
    std::wstring NewEntryId();
    // The next place at the end of a folder.
    uint64_t NextOrder() { return ++lastOrder_; }

private:
    uint64_t lastEntry_ = 0;
    uint64_t lastOrder_ = 0;
};

// The folder with the entry id in the store with the store id; null when there is none.
StoreFolder* FindFolder(const COutlookStore& store, const std::wstring& storeId,
                        const std::wstring& entryId, std::wstring* path = nullptr);

} // namespace standin
