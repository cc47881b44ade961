// A phone-book synchronisation reads, compares and writes each field of a contact through the
// same property, changes only what the comparison found changed, and, run again with nothing
// changed, asks nothing and saves nothing: a contact with a home and an office address, numbers
// and addresses held only in a fallback property, fields that take no part in the comparison
// (the shipped database's work mobile and home address), a note longer than the phone holds,
// and distribution lists among the contacts.
#include "OutlookIds.h"
#include "OutlookSyncFixture.h"
#include "SyncDrivers.h"
#include "SyncMerge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using standin::ItemKind;
using standin::PropertyMap;

// The single phone-book slot each case's phone record is put at, and the only index the phone book
// is expected to hold after the first run.
constexpr int kMemoryIndex = 1;

// A note of 150 characters, of which the phone holds the first 100.
const std::wstring kLongNote = [] {
    std::wstring note;
    for (int sentence = 1; note.size() < 150; ++sentence) {
        note += L"Sentence " + std::to_wstring(sentence) + L" of the note. ";
    }
    return note.substr(0, 150);
}();
// What the phone keeps of the note. The "no change" case puts exactly this prefix on the phone and
// expects a comparison against the 150-character body to find nothing to do.
const std::wstring kNoteOnPhone = kLongNote.substr(0, 100);

// The note with one character of what the phone holds fixed; and with one dropped.
const std::wstring kNoteFixed = L"S" + kNoteOnPhone.substr(1, 9) + L"1" + kNoteOnPhone.substr(11);
// Index 10 is the space after "Sentence 1", so this text has 99 characters and is no longer a
// prefix of kLongNote. The expected body still appends kLongNote from index 100, the part the
// phone never held.
const std::wstring kNoteShortened = kNoteOnPhone.substr(0, 10) + kNoteOnPhone.substr(11);

// One row per parameterised run. An empty phone or outlook means that side starts without the
// contact; an empty phoneAfter or outlookAfter leaves that side unchecked after the first run,
// though the second run still compares it with itself.
struct FieldCase {
    // Printed by PrintTo in gtest's output, since the index-based test name says nothing about the
    // case.
    const char* what;
    // A sync direction given to SetRule together with kConflictPrompt, so every conflict is put as
    // a question and answered from answers_.
    int direction;
    // The contact on the phone and in Outlook before the run; none: that side lacks it.
    std::optional<SimRecord> phone;
    std::optional<PropertyMap> outlook;
    // Each side after the run.
    std::optional<SimRecord> phoneAfter;
    // Compared as the only item of the contacts folder, with the calendar and inbox empty.
    std::optional<PropertyMap> outlookAfter;
};

// gtest prints a parameter through a PrintTo overload found beside its type, so failures show the
// description instead of the struct's bytes.
void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.what;
}

// In each row, phone-to-Outlook runs check only Outlook afterwards and Outlook-to-phone runs check
// only the phone, leaving the other side's after-value empty.
const FieldCase kCases[] = {
    {"the phone's e-mail address reaches Outlook; both addresses stay", kSyncPhoneToOutlook,
     SimRecord{{1, L"Ida Jung"}, {2, L"+4930123"}, {15, L"ida@new.example"}, {18, L"Main St 2"}},
     PropertyMap{{L"FullName", L"Ida Jung"},
                 {L"MobileTelephoneNumber", L"+4930123"},
                 {L"HomeAddress", L"Elm St 1"},
                 {L"BusinessAddress", L"Main St 2"},
                 {L"Email1Address", L"ida@old.example"}},
     std::nullopt,
     PropertyMap{{L"FullName", L"Ida Jung"},
                 {L"MobileTelephoneNumber", L"+4930123"},
                 {L"HomeAddress", L"Elm St 1"},
                 {L"BusinessAddress", L"Main St 2"},
                 {L"Email1Address", L"ida@new.example"}}},
    {"a contact with both addresses reaches the phone with each in its own field",
     kSyncOutlookToPhone, std::nullopt,
     PropertyMap{{L"FullName", L"Ida Jung"},
                 {L"MobileTelephoneNumber", L"+4930123"},
                 {L"HomeAddress", L"Elm St 1"},
                 {L"BusinessAddress", L"Main St 2"}},
     SimRecord{{1, L"Ida Jung"}, {2, L"+4930123"}, {14, L"Elm St 1"}, {18, L"Main St 2"}},
     std::nullopt},
    {"a home number held in the second home number is deleted there", kSyncPhoneToOutlook,
     SimRecord{{1, L"Jan Kurz"}, {2, L"+4930124"}},
     PropertyMap{{L"FullName", L"Jan Kurz"},
                 {L"MobileTelephoneNumber", L"+4930124"},
                 {L"Home2TelephoneNumber", L"0405"}},
     std::nullopt,
     PropertyMap{{L"FullName", L"Jan Kurz"}, {L"MobileTelephoneNumber", L"+4930124"}}},
    {"an office number held in the company's main number is changed there", kSyncPhoneToOutlook,
     SimRecord{{1, L"Kim Lang"}, {2, L"+4930125"}, {5, L"0310"}},
     PropertyMap{{L"FullName", L"Kim Lang"},
                 {L"MobileTelephoneNumber", L"+4930125"},
                 {L"CompanyMainTelephoneNumber", L"030 9"}},
     std::nullopt,
     PropertyMap{{L"FullName", L"Kim Lang"},
                 {L"MobileTelephoneNumber", L"+4930125"},
                 {L"CompanyMainTelephoneNumber", L"0310"}}},
    {"an e-mail address held in the third one is changed there", kSyncPhoneToOutlook,
     SimRecord{{1, L"Lea Mohr"}, {2, L"+4930126"}, {15, L"lea@new.example"}},
     PropertyMap{{L"FullName", L"Lea Mohr"},
                 {L"MobileTelephoneNumber", L"+4930126"},
                 {L"Email3Address", L"lea@old.example"}},
     std::nullopt,
     PropertyMap{{L"FullName", L"Lea Mohr"},
                 {L"MobileTelephoneNumber", L"+4930126"},
                 {L"Email3Address", L"lea@new.example"}}},
    {"a work mobile changed in Outlook is not overwritten at the e-mail's conflict",
     kSyncPhoneToOutlook,
     SimRecord{{1, L"Max Nagel"}, {2, L"+4930127"}, {3, L"0171"}, {15, L"max@new.example"}},
     PropertyMap{{L"FullName", L"Max Nagel"},
                 {L"MobileTelephoneNumber", L"+4930127"},
                 {L"Business2TelephoneNumber", L"0172"},
                 {L"Email1Address", L"max@old.example"}},
     std::nullopt,
     PropertyMap{{L"FullName", L"Max Nagel"},
                 {L"MobileTelephoneNumber", L"+4930127"},
                 {L"Business2TelephoneNumber", L"0172"},
                 {L"Email1Address", L"max@new.example"}}},
    {"a work mobile and a home address changed on the phone stay at Outlook's conflict",
     kSyncOutlookToPhone,
     SimRecord{{1, L"Max Nagel"},
               {2, L"+4930127"},
               {3, L"0172"},
               {14, L"Oak St 4"},
               {15, L"max@old.example"}},
     PropertyMap{{L"FullName", L"Max Nagel"},
                 {L"MobileTelephoneNumber", L"+4930127"},
                 {L"Business2TelephoneNumber", L"0171"},
                 {L"HomeAddress", L"Elm St 1"},
                 {L"Email1Address", L"max@new.example"}},
     SimRecord{{1, L"Max Nagel"},
               {2, L"+4930127"},
               {3, L"0172"},
               {14, L"Oak St 4"},
               {15, L"max@new.example"}},
     std::nullopt},
    {"a character fixed in a note the phone holds cut keeps the rest", kSyncPhoneToOutlook,
     SimRecord{{1, L"Nia Ott"}, {2, L"+4930128"}, {17, kNoteFixed}},
     PropertyMap{
         {L"FullName", L"Nia Ott"}, {L"MobileTelephoneNumber", L"+4930128"}, {L"Body", kLongNote}},
     std::nullopt,
     PropertyMap{{L"FullName", L"Nia Ott"},
                 {L"MobileTelephoneNumber", L"+4930128"},
                 {L"Body", kNoteFixed + kLongNote.substr(100)}}},
    {"a character dropped from a note the phone holds cut keeps the rest", kSyncPhoneToOutlook,
     SimRecord{{1, L"Nia Ott"}, {2, L"+4930128"}, {17, kNoteShortened}},
     PropertyMap{
         {L"FullName", L"Nia Ott"}, {L"MobileTelephoneNumber", L"+4930128"}, {L"Body", kLongNote}},
     std::nullopt,
     PropertyMap{{L"FullName", L"Nia Ott"},
                 {L"MobileTelephoneNumber", L"+4930128"},
                 {L"Body", kNoteShortened + kLongNote.substr(100)}}},
    {"a note the phone holds cut is no change", kSyncOutlookToPhone,
     SimRecord{{1, L"Nia Ott"}, {2, L"+4930128"}, {17, kNoteOnPhone}},
     PropertyMap{
         {L"FullName", L"Nia Ott"}, {L"MobileTelephoneNumber", L"+4930128"}, {L"Body", kLongNote}},
     SimRecord{{1, L"Nia Ott"}, {2, L"+4930128"}, {17, kNoteOnPhone}}, std::nullopt},
};

class ContactFieldsSyncTest : public OutlookSyncFixture,
                              public testing::WithParamInterface<FieldCase> {
protected:
    // An empty phone book with room for 20 records; SetUp puts the case's record in directly,
    // without the engine.
    ContactFieldsSyncTest() : OutlookSyncFixture(PhoneWith({})) {}

    // The base SetUp runs first, setting the Outlook version and choosing the folders. SetRule
    // then reads those settings back and changes only the direction and conflict rule.
    void SetUp() override {
        OutlookSyncFixture::SetUp();
        const FieldCase& c = GetParam();
        if (c.phone) {
            phone_.Phone().Storage(kStoragePbMe).Put(kMemoryIndex, *c.phone);
        }
        if (c.outlook) {
            contacts_->AddItem(ItemKind::Contact, *c.outlook);
        }
        SetRule(c.direction, kConflictPrompt);
    }

    // A run over the store as the last run left it.
    int Sync() {
        return RunOperation([&] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            const int result =
                SyncPhoneBookWithOutlook(app_, 0, List(kStoragePbMe), Fields(kStoragePbMe));
            CoUninitialize();
            return result;
        });
    }

    // The store as a text with the items' entry ids: an item added anew shows.
    std::wstring OutlookNow() const {
        const standin::COutlookStore store = outlook_.Read();
        std::wstring text = store.Dump();
        // Folder 0 of the first store is Contacts, which the fixture adds first. A contact deleted
        // and added again gets a new entry id and so changes this text.
        for (const auto& item : store.stores.at(0).root->folders.at(0)->items) {
            text += item->entryId + L" ";
        }
        return text;
    }
};

TEST_P(ContactFieldsSyncTest, EachFieldGoesWhereItCameFromAndASecondRunAsksNothing) {
    const FieldCase& c = GetParam();
    outlook_.Write(store_);
    // Taken before the run. It is empty when the case starts with no Outlook contact, but it is
    // compared only for rows with outlookAfter, all of which start with one.
    const std::wstring entryId = contacts_->items.empty() ? L"" : contacts_->items[0]->entryId;
    // At the first run's conflict, the chosen direction's side replaces the other.
    answers_ = {kAnswerConflictReplace};

    ASSERT_EQ(Sync(), 0);

    if (c.phoneAfter) {
        // Only non-empty fields are compared, through StoredRecords, and the phone must hold no
        // other index.
        EXPECT_EQ(PhoneBook(), (std::map<int, SimRecord>{{kMemoryIndex, *c.phoneAfter}}));
    }
    if (c.outlookAfter) {
        // The whole store is compared with one rebuilt from scratch. Any write to the calendar or
        // inbox, or an extra contact, would also show.
        EXPECT_EQ(outlook_.Read().Dump(), StoreDump(
                                              [&](standin::StoreFolder& folder) {
                                                  folder.AddItem(ItemKind::Contact,
                                                                 *c.outlookAfter);
                                              },
                                              NoItems));
        // An unchanged entry id means the contact was updated in place, not deleted and added
        // again.
        EXPECT_EQ(outlook_.Read().stores.at(0).root->folders.at(0)->items.at(0)->entryId, entryId);
    }

    const std::wstring outlookBefore = OutlookNow();
    const std::map<int, SimRecord> phoneBefore = PhoneBook();
    // Should the second run still see a conflict, this answer changes nothing, so the count and
    // snapshot checks below show the question on its own.
    answers_ = {kAnswerConflictDoNothing};
    ASSERT_EQ(Sync(), 0);
    EXPECT_EQ(CountMessages(kWmAskConflict), 0);
    EXPECT_EQ(OutlookNow(), outlookBefore);
    EXPECT_EQ(PhoneBook(), phoneBefore);
    EXPECT_TRUE(ProgressMessages(kWmProgressUpdated).empty()) << "nothing is reported saved";
}

INSTANTIATE_TEST_SUITE_P(Contacts, ContactFieldsSyncTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FieldCase>& info) {
                             // Names are Case0 to Case9 by row position, because the descriptions
                             // hold spaces and punctuation that gtest test names do not allow.
                             return "Case" + std::to_string(info.index);
                         });

class ContactListsSyncTest : public OutlookSyncFixture {
protected:
    // The phone holds the same name and number as the contact each pass adds to Outlook, so the
    // two match and neither side has anything to write.
    ContactListsSyncTest()
        : OutlookSyncFixture(PhoneWith({{kMemoryIndex, {{1, L"Ida Jung"}, {2, L"+4930123"}}}})) {}
};

// Distribution lists take no part: they are passed over before their members are read, so a
// member whose address the user declined to let the program read, or one that cannot be had,
// fails nothing.
TEST_F(ContactListsSyncTest, AnUnreadableMemberFailsNothing) {
    const struct {
        const char* what;
        const wchar_t* failing;
    } cases[] = {
        {"the user declined Outlook's prompt for access to addresses", L"Recipient.Address"},
        {"a member that cannot be had", L"DistListItem.GetMember"},
    };
    // Four passes: each failing call in each direction.
    for (const auto& c : cases) {
        for (const int direction : {kSyncOutlookToPhone, kSyncPhoneToOutlook}) {
            // Each pass rebuilds the store from nothing and drops the previous pass's failing
            // call, so no pass sees another's items or failures.
            store_.stores.clear();
            store_.failingCalls.clear();
            // Same ids and item type as the fixture's contacts folder, so the folder chosen in the
            // settings still names it.
            standin::StoreFolder& folder = store_.AddStore(L"Personal Folders", kStoreId)
                                               .AddFolder(L"Contacts", kContactsId, 2);
            folder.AddItem(ItemKind::Contact,
                           {{L"FullName", L"Ida Jung"}, {L"MobileTelephoneNumber", L"+4930123"}});
            folder.AddItem(ItemKind::DistList, {{L"DLName", L"Team"}}).members = {
                {L"Ida Jung", L"ida@example.org"}, {L"Jan Kurz", L"jan@example.org"}};
            store_.FailCall(c.failing, 0);
            // With kConflictReplace no question is asked, and none is answered in this test.
            SetRule(direction, kConflictReplace);
            const std::wstring before = store_.Dump();

            EXPECT_EQ(RunWithOutlook([&] {
                          return SyncPhoneBookWithOutlook(app_, 0, List(kStoragePbMe),
                                                          Fields(kStoragePbMe));
                      }),
                      0)
                << c.what << ", direction " << direction;
            // The store must be exactly as before: the list is skipped, not written back, and the
            // contact needed no change.
            EXPECT_EQ(outlook_.Read().Dump(), before) << c.what << ", direction " << direction;
            EXPECT_EQ(PhoneBook(), (std::map<int, SimRecord>{
                                       {kMemoryIndex, {{1, L"Ida Jung"}, {2, L"+4930123"}}}}))
                << c.what << ", direction " << direction;
        }
    }
}

} // namespace
