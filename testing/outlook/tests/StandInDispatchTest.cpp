// The stand-in as the program meets it, through IDispatch by member name: as strict as Outlook
// about the kind of a call, its filters (case, unset properties, dates in the user's locale,
// properties it refuses), items found by entry id (in the default store without a store id),
// items it cannot open, deleted items kept in Deleted Items, properties kept by an update,
// recurrence patterns made from an appointment's start, calls it refuses while busy, and calls
// after it has closed. It needs the stand-in registered in the test session's prefix.
#include "OutlookIds.h"
#include "PropertyTable.h"
#include "TestOutlook.h"

#include "com/Automation.h"
#include "com/LateBinding.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <wrl/client.h>

#include <atomic>
#include <list>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace standin {
namespace {

// Created in process by Reopened as Outlook's application object.
const CLSID kOutlookClsid = {
    0x0006F03A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// What a call gave: its HRESULT, the code of an error Outlook raised, and its value.
struct Answer {
    // Stays E_FAIL until a call sets it, so an Answer never filled reads as a failure.
    HRESULT hr = E_FAIL;
    // Set only when Invoke returns DISP_E_EXCEPTION, from the EXCEPINFO's scode.
    HRESULT raised = S_OK;
    com::Variant value;

    // No reference is added; a caller that needs the object longer than the Answer passes it to
    // Keep.
    IDispatch* Object() const {
        return value.Get().vt == VT_DISPATCH ? value.Get().pdispVal : nullptr;
    }
    // Any non-string value reads as "", so a failed call compares equal to an empty text.
    std::wstring Text() const {
        return value.Get().vt == VT_BSTR ? std::wstring(com::ViewOf(value.Get().bstrVal)) : L"";
    }
};

// Arguments in their declared order.
Answer CallByName(IDispatch* object, const wchar_t* name, WORD flags,
                  std::vector<VARIANT> arguments = {}) {
    // The name is looked up first, as a late-bound caller does, so a refused lookup shows in hr
    // and Invoke is never reached.
    Answer answer;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    answer.hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(answer.hr)) {
        return answer;
    }
    EXCEPINFO exception{};
    answer.hr = com::InvokeById(object, id, flags, arguments, answer.value.Receive(), &exception);
    // Only DISP_E_EXCEPTION fills the EXCEPINFO; its strings are freed because only the code is
    // kept.
    if (answer.hr == DISP_E_EXCEPTION) {
        answer.raised = exception.scode;
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
    }
    return answer;
}

// A VT_I4 owns nothing, so these VARIANTs need no VariantClear.
VARIANT Int(long number) {
    VARIANT value;
    value.vt = VT_I4;
    value.lVal = number;
    return value;
}

// A message filter that answers every refused call alike and counts the questions.
class CFixedFilter : public IMessageFilter {
public:
    // The answer is what RetryRejectedCall returns: (DWORD)-1 makes COM cancel the call, and a
    // value of 100 or more is the milliseconds to wait before trying again.
    explicit CFixedFilter(DWORD answer) : answer_(answer) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override {
        *ppv = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMessageFilter)
                   ? static_cast<IMessageFilter*>(this)
                   : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    // The filters live on the test's stack and outlast their registration, so reference counts are
    // not kept and Release never frees them.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Every incoming call is accepted; only retries of outgoing calls matter to these tests.
    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override {
        return SERVERCALL_ISHANDLED;
    }
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD, DWORD) override {
        ++asked_;
        return answer_;
    }
    // Lets COM process waiting messages its default way while a call is pending.
    DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override {
        return PENDINGMSG_WAITDEFPROCESS;
    }
    int Asked() const { return asked_; }

private:
    DWORD answer_;
    std::atomic<int> asked_ = 0;
};

// A message filter that tries a refused call again so many times, then gives up, and keeps the
// times it was told the call had been refused for.
class CTryingFilter : public CFixedFilter {
public:
    // tries is how many refusals get the wait answer; the next one gets -1. With 3 tries, four
    // refusals are recorded and the fourth gives up.
    CTryingFilter(int tries, DWORD wait) : CFixedFilter(wait), tries_(tries) {}
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK task, DWORD refusedFor,
                                              DWORD rejectType) override {
        // COM passes the milliseconds since the call was first refused.
        refusedFor_.push_back(refusedFor);
        const DWORD answer = CFixedFilter::RetryRejectedCall(task, refusedFor, rejectType);
        // The base call runs first, so Asked also counts the refusal that gives up.
        return --tries_ >= 0 ? answer : static_cast<DWORD>(-1);
    }
    const std::vector<DWORD>& RefusedFor() const { return refusedFor_; }

private:
    int tries_;
    std::vector<DWORD> refusedFor_;
};

class StandInDispatchTest : public testing::Test {
protected:
    // Contacts is added before Calendar, so a store read back has them as folders[0] and
    // folders[1], which the tests index by.
    StandInDispatchTest() {
        StoreFolder& root = store_.AddStore(L"Personal Folders", L"S1");
        contacts_ = &root.AddFolder(L"Contacts", L"F-CONTACTS", kOlContactItem);
        calendar_ = &root.AddFolder(L"Calendar", L"F-CALENDAR", kOlAppointmentItem);
    }
    // A single-threaded apartment, which CoRegisterMessageFilter needs.
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

    // A text argument; the test keeps its string.
    VARIANT Text(const wchar_t* text) {
        VARIANT value;
        value.vt = VT_BSTR;
        // A std::list keeps each Bstr at a fixed address as more are added, so the BSTR handed out
        // stays valid until the fixture is destroyed.
        value.bstrVal = texts_.emplace_back(text).Get();
        return value;
    }
    void TearDown() override {
        // Every object must be released before CoUninitialize. Releasing the last one also lets
        // the session write its store back.
        kept_.clear();
        application_.Reset();
        CoUninitialize();
    }

    // Outlook's application object over the store as the test built it.
    IDispatch* Application() {
        // Writes the test's store each time, over whatever a previous application object left.
        // Write also gives store_'s new folders and items their entry ids.
        outlook_.Write(store_);
        return Reopened();
    }
    // A new application object over the store as the last one left it.
    IDispatch* Reopened() {
        // Releasing the old object first lets its session, when nothing else holds it, write the
        // file before the new one reads it.
        application_.Reset();
        EXPECT_HRESULT_SUCCEEDED(CoCreateInstance(kOutlookClsid, nullptr, CLSCTX_INPROC_SERVER,
                                                  IID_PPV_ARGS(&application_)));
        return application_.Get();
    }
    // An object kept for the rest of the test.
    IDispatch* Keep(const Answer& answer) {
        EXPECT_HRESULT_SUCCEEDED(answer.hr);
        // ComPtr adds a reference so the object outlives the Answer. A failed call keeps and
        // returns null.
        kept_.emplace_back(answer.Object());
        return kept_.back().Get();
    }
    IDispatch* NameSpace() {
        // Each call makes a new application object from store_ as it is now.
        return Keep(CallByName(Application(), L"GetNamespace", DISPATCH_METHOD, {Text(L"MAPI")}));
    }
    IDispatch* ItemsOf(const wchar_t* folderId) {
        // All folders are looked up in store S1.
        IDispatch* folder = Keep(CallByName(NameSpace(), L"GetFolderFromID", DISPATCH_METHOD,
                                            {Text(folderId), Text(L"S1")}));
        return Keep(CallByName(folder, L"Items", DISPATCH_PROPERTYGET));
    }
    // Gives "(nothing)" when Find returns no object, including after a failed Find, whose
    // expectation reports it.
    std::wstring FoundName(IDispatch* items, const wchar_t* filter, const wchar_t* property) {
        const Answer found = CallByName(items, L"Find", DISPATCH_METHOD, {Text(filter)});
        EXPECT_HRESULT_SUCCEEDED(found.hr) << testing::PrintToString(filter);
        if (!found.Object()) {
            return L"(nothing)";
        }
        return CallByName(found.Object(), property, DISPATCH_PROPERTYGET).Text();
    }

    CTestOutlook outlook_;
    COutlookStore store_;
    StoreFolder* contacts_ = nullptr;
    StoreFolder* calendar_ = nullptr;
    ComPtr<IDispatch> application_;
    std::vector<ComPtr<IDispatch>> kept_;
    std::list<com::Bstr> texts_;
};

TEST_F(StandInDispatchTest, ACallOfTheWrongKindFailsAsIDispatchDoes) {
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Anna Berg"}});
    IDispatch* items = ItemsOf(L"F-CONTACTS");
    IDispatch* contact = Keep(CallByName(items, L"Item", DISPATCH_METHOD, {Int(1)}));
    // application_ rather than Application(), which would write the store and make a new object.
    IDispatch* application = application_.Get();
    const struct {
        const char* what;
        IDispatch* object;
        const wchar_t* member;
        WORD flags;
        std::vector<VARIANT> arguments;
        HRESULT hr;
    } cases[] = {
        {"a property read", contact, L"FullName", DISPATCH_PROPERTYGET, {}, S_OK},
        {"a property read as a method", contact, L"FullName", DISPATCH_METHOD, {},
         DISP_E_MEMBERNOTFOUND},
        {"a read-only property written", contact, L"EntryID", DISPATCH_PROPERTYPUT,
         {Text(L"E9")}, DISP_E_MEMBERNOTFOUND},
        {"a read-only property read as a method", application, L"Version", DISPATCH_METHOD, {},
         DISP_E_MEMBERNOTFOUND},
        {"a method read as a property", application, L"GetNamespace", DISPATCH_PROPERTYGET,
         {Text(L"MAPI")}, DISP_E_MEMBERNOTFOUND},
        {"a method without its argument", application, L"GetNamespace", DISPATCH_METHOD, {},
         DISP_E_BADPARAMCOUNT},
        {"a method with one argument too many", items, L"Item", DISPATCH_METHOD,
         {Int(1), Int(2)}, DISP_E_BADPARAMCOUNT},
        {"a property read with an argument", contact, L"FullName", DISPATCH_PROPERTYGET,
         {Int(1)}, DISP_E_BADPARAMCOUNT},
        {"a name of another kind of object", application, L"FullName", DISPATCH_PROPERTYGET, {},
         DISP_E_UNKNOWNNAME},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CallByName(c.object, c.member, c.flags, c.arguments).hr, c.hr) << c.what;
    }
    // A member's id means something only to its own kind of object.
    LPOLESTR name[] = {const_cast<LPOLESTR>(L"FullName")};
    DISPID id = DISPID_UNKNOWN;
    // The contact's DISPID is then passed to the application's Invoke.
    ASSERT_HRESULT_SUCCEEDED(contact->GetIDsOfNames(IID_NULL, name, 1, 0, &id));
    DISPPARAMS none{};
    com::Variant result;
    EXPECT_EQ(application->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.Receive(),
                                  nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

// Matching ignores case, and "" never matches an unset CompanyName. Restrict counts all three
// items, because "Berg, Anna" is compared in its composed form.
TEST_F(StandInDispatchTest, FiltersIgnoreCaseAndNeverMatchAnUnsetProperty) {
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"ANNA BERG"}});
    contacts_->AddItem(ItemKind::Contact,
                       {{L"FullName", L"Anna Berg"}, {L"CompanyName", L"Berg & Co"}});
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Berg, Anna"}, {L"JobTitle", L"x"}});
    IDispatch* items = ItemsOf(L"F-CONTACTS");

    // Find returns the first match in folder order, the uppercase one.
    EXPECT_EQ(FoundName(items, L"[FullName] = 'anna berg'", L"FullName"), L"ANNA BERG");
    EXPECT_EQ(FoundName(items, L"[CompanyName] = \"\"", L"FullName"), L"(nothing)");
    EXPECT_EQ(FoundName(items, L"[CompanyName] = \"BERG & CO\"", L"FullName"), L"Anna Berg");
    const Answer restricted =
        CallByName(items, L"Restrict", DISPATCH_METHOD, {Text(L"[FullName] = \"anna BERG\"")});
    ASSERT_HRESULT_SUCCEEDED(restricted.hr);
    EXPECT_EQ(CallByName(restricted.Object(), L"Count", DISPATCH_PROPERTYGET).value.Get().lVal, 3)
        << "\"Berg, Anna\" reads back as Anna Berg";

    // Body and EntryID are refused properties, a contact has no Subject, and "or" is not parsed,
    // so each Find raises.
    for (const wchar_t* refused : {L"[Body] = \"x\"", L"[EntryID] = \"E1\"",
                                   L"[Subject] = \"x\"", L"[FullName] = \"Anna\" or [x] = \"y\""}) {
        const Answer answer = CallByName(items, L"Find", DISPATCH_METHOD, {Text(refused)});
        EXPECT_EQ(answer.hr, DISP_E_EXCEPTION) << testing::PrintToString(refused);
    }
}

// The same "05/03/08 09:30" is 5 March in en-GB and 3 May in en-US. In en-US, 25 cannot be a
// month, so Find raises. A filter with seconds is read but matches nothing.
TEST_F(StandInDispatchTest, DatesInAFilterAreReadInTheUsersLocale) {
    calendar_->AddItem(ItemKind::Appointment, {{L"Subject", L"Dentist"},
                                               {L"Location", L"March"},
                                               {L"Start", L"2008-03-05 09:30:00"},
                                               {L"End", L"2008-03-05 10:00:00"}});
    calendar_->AddItem(ItemKind::Appointment, {{L"Subject", L"Dentist"},
                                               {L"Location", L"May"},
                                               {L"Start", L"2008-05-03 09:30:00"},
                                               {L"End", L"2008-05-03 10:00:00"}});
    const struct {
        const wchar_t* locale;
        const wchar_t* filter;
        const wchar_t* found; // null: Outlook raises an error
    } cases[] = {
        {L"en-GB", L"[Start] = \"05/03/08 09:30\"", L"March"},
        {L"en-US", L"[Start] = \"05/03/08 09:30\"", L"May"},
        {L"de-DE", L"[Start] = \"03.05.2008 09:30\"", L"May"},
        {L"en-US", L"[Start] = \"25/03/08 09:30\"", nullptr},
        {L"en-GB", L"[Start] = \"05/03/08 09:30:00\"", L"(nothing)"},
    };
    for (const auto& c : cases) {
        // The locale travels with store_, which ItemsOf writes through Application(), so each case
        // runs on a new application object.
        store_.userLocale = c.locale;
        IDispatch* items = ItemsOf(L"F-CALENDAR");
        if (c.found) {
            EXPECT_EQ(FoundName(items, c.filter, L"Location"), c.found) << c.locale;
        } else {
            EXPECT_EQ(CallByName(items, L"Find", DISPATCH_METHOD, {Text(c.filter)}).hr,
                      DISP_E_EXCEPTION)
                << c.locale;
        }
    }
}

// The two Annas are told apart by JobTitle. An empty store id means the default store S1, and the
// archived item is found only in S2. The archived item has no JobTitle, so it reads as "".
TEST_F(StandInDispatchTest, AnItemIsFoundByItsEntryIdAndOnlyInItsStore) {
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Anna Berg"}});
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Anna Berg"}, {L"JobTitle", L"Second"}});
    store_.AddStore(L"Archive", L"S2")
        .AddFolder(L"Old Contacts", L"F-OLD", kOlContactItem)
        .AddItem(ItemKind::Contact, {{L"FullName", L"Archived"}});
    IDispatch* nameSpace = NameSpace();
    // Entry ids exist only after NameSpace() has written store_.
    const std::wstring second = contacts_->items[1]->entryId; // given by Write
    const std::wstring archived = store_.stores[1].root->folders[0]->items[0]->entryId;
    const struct {
        std::wstring entryId;
        const wchar_t* storeId;
        const wchar_t* jobTitle; // null: not found
    } cases[] = {
        {second, L"S1", L"Second"}, {second, L"", L"Second"}, // the default store
        {L"E999", L"S1", nullptr},  {second, L"S2", nullptr},
        {archived, L"S2", L""},     {archived, L"", nullptr}, // not in the default store
    };
    for (const auto& c : cases) {
        const Answer found = CallByName(nameSpace, L"GetItemFromID", DISPATCH_METHOD,
                                        {Text(c.entryId.c_str()), Text(c.storeId)});
        // "Not found" reaches the caller as DISP_E_EXCEPTION carrying kOutlookNotFound.
        if (!c.jobTitle) {
            EXPECT_EQ(found.hr, DISP_E_EXCEPTION) << c.entryId << " in " << c.storeId;
            EXPECT_EQ(found.raised, kOutlookNotFound) << c.entryId << " in " << c.storeId;
            continue;
        }
        ASSERT_HRESULT_SUCCEEDED(found.hr) << c.entryId << " in " << c.storeId;
        EXPECT_EQ(CallByName(found.Object(), L"JobTitle", DISPATCH_PROPERTYGET).Text(), c.jobTitle);
        EXPECT_EQ(CallByName(found.Object(), L"EntryID", DISPATCH_PROPERTYGET).Text(), c.entryId);
    }
}

// Outlook moves a deleted item to Deleted Items, where it keeps its entry id: found by it, the
// item names that folder as its Parent. Deleted there, it is gone.
TEST_F(StandInDispatchTest, ADeletedItemLiesInDeletedItemsUntilDeletedThere) {
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Anna Berg"}});
    IDispatch* nameSpace = NameSpace();
    const std::wstring anna = contacts_->items[0]->entryId;
    // Each lookup makes a new item object, so one found after a deletion shows where the item lies
    // then.
    const auto fromId = [&] {
        return CallByName(nameSpace, L"GetItemFromID", DISPATCH_METHOD,
                          {Text(anna.c_str()), Text(L"S1")});
    };
    const auto parentName = [&](IDispatch* item) {
        const Answer parent = CallByName(item, L"Parent", DISPATCH_PROPERTYGET);
        return parent.Object() ? CallByName(parent.Object(), L"Name", DISPATCH_PROPERTYGET).Text()
                               : L"(none)";
    };
    IDispatch* found = Keep(fromId());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(parentName(found), L"Contacts");
    // This Delete moves the item; the lookup after it finds the item in Deleted Items, with the
    // same id and contents.
    ASSERT_HRESULT_SUCCEEDED(CallByName(found, L"Delete", DISPATCH_METHOD).hr);

    IDispatch* deleted = Keep(fromId());
    ASSERT_NE(deleted, nullptr) << "gone for good at its first deletion";
    EXPECT_EQ(parentName(deleted), kDeletedItemsName);
    EXPECT_EQ(CallByName(deleted, L"FullName", DISPATCH_PROPERTYGET).Text(), L"Anna Berg");
    // Deleting it from Deleted Items removes it, and the lookup then raises not found.
    ASSERT_HRESULT_SUCCEEDED(CallByName(deleted, L"Delete", DISPATCH_METHOD).hr);
    EXPECT_EQ(fromId().raised, kOutlookNotFound);

    // Releasing every object writes the store back. Deleted Items, added to the root by the move,
    // is its last folder, and both it and Contacts are now empty.
    application_.Reset();
    kept_.clear();
    const COutlookStore after = outlook_.Read();
    const StoreFolder& bin = *after.stores[0].root->folders.back();
    EXPECT_EQ(bin.name, kDeletedItemsName);
    EXPECT_TRUE(bin.items.empty());
    EXPECT_TRUE(after.stores[0].root->folders[0]->items.empty());
}

// Outlook closing fails the call it closes at and every later one of that application object,
// name lookups too, as a server that has gone does; a new application object starts it again.
TEST_F(StandInDispatchTest, AnOutlookThatClosesFailsEveryLaterCall) {
    // The second Application.Version call closes Outlook; the first succeeds.
    store_.FailCall(L"Application.Version", 2, CallFailure::Close);
    IDispatch* application = Application();
    EXPECT_HRESULT_SUCCEEDED(CallByName(application, L"Version", DISPATCH_PROPERTYGET).hr);
    EXPECT_EQ(CallByName(application, L"Version", DISPATCH_PROPERTYGET).hr, RPC_E_DISCONNECTED);
    // After closing, other members fail too, their name lookup included.
    EXPECT_EQ(CallByName(application, L"GetNamespace", DISPATCH_METHOD, {Text(L"MAPI")}).hr,
              RPC_E_DISCONNECTED);
    // A new application object gets a new session, whose first Version call succeeds.
    EXPECT_HRESULT_SUCCEEDED(CallByName(Reopened(), L"Version", DISPATCH_PROPERTYGET).hr);
}

// The unopenable item is still counted, but every way of opening it raises: Item(2), a Find that
// matches it, and GetItemFromID.
TEST_F(StandInDispatchTest, AnItemThatCannotBeOpenedFailsWhereverItIsOpened) {
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Anna Berg"}});
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Ben Cole"}}).cannotOpen = true;
    IDispatch* items = ItemsOf(L"F-CONTACTS");
    EXPECT_EQ(CallByName(items, L"Count", DISPATCH_PROPERTYGET).value.Get().lVal, 2);
    EXPECT_HRESULT_SUCCEEDED(CallByName(items, L"Item", DISPATCH_METHOD, {Int(1)}).hr);
    EXPECT_EQ(CallByName(items, L"Item", DISPATCH_METHOD, {Int(2)}).hr, DISP_E_EXCEPTION);
    EXPECT_EQ(CallByName(items, L"Find", DISPATCH_METHOD, {Text(L"[FullName] = \"Ben Cole\"")}).hr,
              DISP_E_EXCEPTION);
    // Looked up by entry id alone, in the default store.
    EXPECT_EQ(CallByName(NameSpace(), L"GetItemFromID", DISPATCH_METHOD,
                         {Text(contacts_->items[1]->entryId.c_str())})
                  .hr,
              DISP_E_EXCEPTION);
}

// FirstName is "Anna" under either switch, since the parts are split when the item is stored.
TEST_F(StandInDispatchTest, AContactsFullNameReadsBackAsTheSwitchSays) {
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Berg,  Anna"}});
    const std::pair<FullNameReading, const wchar_t*> cases[] = {
        {FullNameReading::Composed, L"Anna Berg"},
        {FullNameReading::AsWritten, L"Berg,  Anna"},
    };
    for (const auto& [reading, fullName] : cases) {
        // Set before ItemsOf writes store_, so each reading gets its own application object.
        store_.fullNameReading = reading;
        IDispatch* contact =
            Keep(CallByName(ItemsOf(L"F-CONTACTS"), L"Item", DISPATCH_METHOD, {Int(1)}));
        EXPECT_EQ(CallByName(contact, L"FullName", DISPATCH_PROPERTYGET).Text(), fullName);
        EXPECT_EQ(CallByName(contact, L"FirstName", DISPATCH_PROPERTYGET).Text(), L"Anna");
    }
}

// An item opened and saved keeps every property that was not written, and its entry id.
TEST_F(StandInDispatchTest, AnUpdateKeepsEveryPropertyItDoesNotSet) {
    // Properties beyond the one written must all survive Save and the write-back unchanged.
    const PropertyMap hans = {{L"FullName", L"Hans Ilg"},
                              {L"Email1Address", L"hans@old.example"},
                              {L"Email2Address", L"hans@home.example"},
                              {L"Birthday", L"1970-04-02 00:00:00"},
                              {L"Categories", L"Friends"}};
    contacts_->AddItem(ItemKind::Contact, hans);
    IDispatch* nameSpace = NameSpace();
    const std::wstring entryId = contacts_->items[0]->entryId;
    IDispatch* contact = Keep(CallByName(nameSpace, L"GetItemFromID", DISPATCH_METHOD,
                                         {Text(entryId.c_str()), Text(L"S1")}));
    CallByName(contact, L"Email1Address", DISPATCH_PROPERTYPUT, {Text(L"hans@new.example")});
    ASSERT_HRESULT_SUCCEEDED(CallByName(contact, L"Save", DISPATCH_METHOD).hr);
    kept_.clear();
    application_.Reset();

    const COutlookStore after = outlook_.Read();
    ASSERT_EQ(after.stores[0].root->folders[0]->items.size(), 1u);
    const StoreItem& saved = *after.stores[0].root->folders[0]->items[0];
    // The expectation starts from store_'s item after Write, so the name parts AddItem split off
    // are included. Empty ones are then dropped, as the saved item holds none.
    PropertyMap expected = contacts_->items[0]->properties;
    expected[L"Email1Address"] = L"hans@new.example";
    std::erase_if(expected, [](const auto& property) { return property.second.empty(); });
    EXPECT_EQ(saved.properties, expected);
    EXPECT_EQ(saved.entryId, entryId);
}

// A new appointment starts at the half hour after Outlook's clock; a pattern made from it recurs
// on its day of the week, day of the month and month, and keeps them when the start is written
// later, so that the saved series begins on the first of those days; a pattern cleared leaves a
// one-off appointment.
TEST_F(StandInDispatchTest, APatternKeepsTheDaysOfTheStartItWasMadeFrom) {
    // A fixed clock: 10:07 gives a new appointment's Start of 10:30.
    store_.now = L"2008-02-21 10:07:00"; // a Thursday
    const auto number = [](IDispatch* object, const wchar_t* property) {
        const Answer answer = CallByName(object, property, DISPATCH_PROPERTYGET);
        // Turned to text so that numbers of any VARIANT type compare as strings.
        com::Variant text;
        // The headers declare the source non-const; VariantChangeType only reads it.
        VariantChangeType(text.Receive(), const_cast<VARIANT*>(&answer.value.Get()), 0, VT_BSTR);
        return text.Get().vt == VT_BSTR ? std::wstring(com::ViewOf(text.Get().bstrVal)) : L"";
    };
    IDispatch* appointment = Keep(CallByName(ItemsOf(L"F-CALENDAR"), L"Add", DISPATCH_METHOD));
    const Answer start = CallByName(appointment, L"Start", DISPATCH_PROPERTYGET);
    ASSERT_EQ(start.value.Get().vt, VT_DATE);
    EXPECT_EQ(DateToText(start.value.Get().date), L"2008-02-21 10:30:00");
    EXPECT_EQ(number(appointment, L"Duration"), L"30");

    // The pattern is made while Start is Thursday 21 February, giving mask 16, day 21 and month 2.
    // Start is then written as Tuesday 4 March, and the pattern keeps the Thursday's days.
    IDispatch* pattern = Keep(CallByName(appointment, L"GetRecurrencePattern", DISPATCH_METHOD));
    VARIANT tuesday;
    tuesday.vt = VT_DATE;
    tuesday.date = *TextToDate(L"2008-03-04 10:00:00");
    CallByName(appointment, L"Start", DISPATCH_PROPERTYPUT, {tuesday});
    const std::pair<const wchar_t*, const wchar_t*> days[] = {{L"RecurrenceType", L"1"},
                                                              {L"DayOfWeekMask", L"16"},
                                                              {L"DayOfMonth", L"21"},
                                                              {L"MonthOfYear", L"2"}};
    for (const auto& [name, value] : days) {
        EXPECT_EQ(number(pattern, name), value) << testing::PrintToString(name);
    }
    CallByName(appointment, L"Subject", DISPATCH_PROPERTYPUT, {Text(L"Team call")});
    // On Save the series begins on the first Thursday on or after 4 March: 6 March, at the written
    // time of 10:00.
    ASSERT_HRESULT_SUCCEEDED(CallByName(appointment, L"Save", DISPATCH_METHOD).hr);
    EXPECT_EQ(DateToText(CallByName(appointment, L"Start", DISPATCH_PROPERTYGET).value.Get().date),
              L"2008-03-06 10:00:00")
        << "the first Thursday";

    // The one-off appointment left behind keeps the saved 6 March start, not 4 March.
    ASSERT_HRESULT_SUCCEEDED(
        CallByName(appointment, L"ClearRecurrencePattern", DISPATCH_METHOD).hr);
    const Answer recurring = CallByName(appointment, L"IsRecurring", DISPATCH_PROPERTYGET);
    EXPECT_EQ(recurring.value.Get().vt, VT_BOOL);
    EXPECT_EQ(recurring.value.Get().boolVal, VARIANT_FALSE);
    ASSERT_HRESULT_SUCCEEDED(CallByName(appointment, L"Save", DISPATCH_METHOD).hr);
    kept_.clear();
    application_.Reset();
    const COutlookStore after = outlook_.Read();
    // folders[1] is Calendar.
    const StoreItem& saved = *after.stores[0].root->folders[1]->items.at(0);
    EXPECT_FALSE(saved.recurrence);
    EXPECT_EQ(saved.properties.at(L"Start"), L"2008-03-06 10:00:00");
}

// Outlook refuses to save an appointment that ends before it starts, or a series whose pattern
// ends before it begins; nothing of it reaches the folder.
TEST_F(StandInDispatchTest, SaveRefusesWhatEndsBeforeItBegins) {
    // A DATE's whole part counts days and its fraction the time, so +0.5 is noon and +0.25 is
    // 06:00.
    const auto date = [](DATE when) {
        VARIANT value;
        value.vt = VT_DATE;
        value.date = when;
        return value;
    };
    constexpr DATE kFifthOfMarch = 39512; // 2008-03-05
    const struct {
        const char* what;
        DATE start;
        DATE end;
        DATE patternEnd; // 0: no series
    } cases[] = {
        {"an end before the start", kFifthOfMarch + 0.5, kFifthOfMarch + 0.25, 0},
        {"a series ending before it begins", kFifthOfMarch + 0.25, kFifthOfMarch + 0.5,
         kFifthOfMarch - 7},
    };
    for (const auto& c : cases) {
        IDispatch* items = ItemsOf(L"F-CALENDAR");
        IDispatch* appointment = Keep(CallByName(items, L"Add", DISPATCH_METHOD));
        CallByName(appointment, L"Subject", DISPATCH_PROPERTYPUT, {Text(L"Dentist")});
        // The pattern is made before the times are written, so the later Start and End writes land
        // on a series.
        if (c.patternEnd != 0) {
            IDispatch* pattern =
                Keep(CallByName(appointment, L"GetRecurrencePattern", DISPATCH_METHOD));
            CallByName(pattern, L"PatternEndDate", DISPATCH_PROPERTYPUT, {date(c.patternEnd)});
        }
        CallByName(appointment, L"Start", DISPATCH_PROPERTYPUT, {date(c.start)});
        CallByName(appointment, L"End", DISPATCH_PROPERTYPUT, {date(c.end)});
        // Save raises in both cases: an end at 06:00 before a noon start, and a pattern ending a
        // week before the series' first day.
        EXPECT_EQ(CallByName(appointment, L"Save", DISPATCH_METHOD).hr, DISP_E_EXCEPTION)
            << c.what;
        // Both releases come before Read, so the session has written back and the empty Calendar
        // is what it saved.
        kept_.clear();
        application_.Reset();
        EXPECT_TRUE(outlook_.Read().stores[0].root->folders[1]->items.empty()) << c.what;
    }
}

// Outlook busy for a moment refuses calls; COM asks the caller's message filter whether to try
// again, and without one the call fails.
TEST_F(StandInDispatchTest, ABusyOutlookRefusesCallsUnlessTheCallersFilterTriesAgain) {
    // Every write of store_ makes the next application object busy for 300 ms from its start.
    store_.busyMs = 300;
    // -1 gives up at the first refusal; 100 waits 100 ms and tries again until Outlook is no
    // longer busy.
    CFixedFilter giveUp(static_cast<DWORD>(-1));
    CFixedFilter tryAgain(100);
    const struct {
        const char* what;
        IMessageFilter* filter;
        HRESULT hr;
    } cases[] = {
        {"no message filter", nullptr, RPC_E_SERVERCALL_RETRYLATER},
        {"a filter that gives up", &giveUp, RPC_E_CALL_REJECTED},
        {"a filter that tries again", &tryAgain, S_OK},
    };
    for (const auto& c : cases) {
        IMessageFilter* previous = nullptr;
        // The filter registered before is handed back and restored after each case.
        ASSERT_HRESULT_SUCCEEDED(CoRegisterMessageFilter(c.filter, &previous));
        EXPECT_EQ(CallByName(Application(), L"GetNamespace", DISPATCH_METHOD, {Text(L"MAPI")}).hr,
                  c.hr)
            << c.what;
        CoRegisterMessageFilter(previous, nullptr);
    }
    EXPECT_EQ(giveUp.Asked(), 1);
    EXPECT_GE(tryAgain.Asked(), 1);
    application_.Reset();
    // The write-back records busyMs as 0 once Outlook has been busy and started.
    EXPECT_EQ(outlook_.Read().busyMs, 0) << "Outlook has started";
}

// An Outlook that turns busy for good refuses every later call; the waits the caller's filter
// asks for are counted, not waited, until the filter gives up.
TEST_F(StandInDispatchTest, AnOutlookThatTurnsBusyStaysBusy) {
    // The second Version call turns Outlook busy and keeps it busy.
    store_.FailCall(L"Application.Version", 2, CallFailure::Busy);
    CTryingFilter filter(3, 100);
    IMessageFilter* previous = nullptr;
    ASSERT_HRESULT_SUCCEEDED(CoRegisterMessageFilter(&filter, &previous));
    IDispatch* application = Application();
    EXPECT_HRESULT_SUCCEEDED(CallByName(application, L"Version", DISPATCH_PROPERTYGET).hr);
    EXPECT_EQ(CallByName(application, L"Version", DISPATCH_PROPERTYGET).hr, RPC_E_CALL_REJECTED);
    // Three waits of 100 ms each: the refusals are reported at 0, 100, 200 and 300 ms, counted
    // rather than waited, and the fourth answer gives up.
    EXPECT_EQ(filter.RefusedFor(), (std::vector<DWORD>{0, 100, 200, 300}));
    CoRegisterMessageFilter(previous, nullptr);
    // With no filter registered, a refused call fails at once.
    EXPECT_EQ(CallByName(application, L"GetNamespace", DISPATCH_METHOD, {Text(L"MAPI")}).hr,
              RPC_E_SERVERCALL_RETRYLATER);
}

TEST_F(StandInDispatchTest, CallsAreCountedAcrossApplicationObjects) {
    // Counting makes each session write back even when nothing changed, so counts add up across
    // application objects.
    store_.countCalls = true;
    outlook_.Write(store_);
    for (int run = 0; run < 2; ++run) {
        IDispatch* application = Reopened();
        CallByName(application, L"Version", DISPATCH_PROPERTYGET);
        CallByName(application, L"Version", DISPATCH_PROPERTYGET);
        application_.Reset();
    }
    // Two calls in each of two runs: both members of CallCount reach 4.
    EXPECT_EQ(outlook_.Read().calls.at(L"Application.Version"), (CallCount{4, 4}));
}

} // namespace
} // namespace standin
