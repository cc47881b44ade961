// The phone database we ship, as the build coded it into the program folder, loaded the way the
// program loads it: decoded by the file coder server through its client.
#include "PhoneDatabase.h"

#include "ui/MessageBoxRecorder.h"
#include "StringUtil.h"
#include "ZentabrelClient.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Loads the shipped database once for the whole suite, since every test only reads it. The static
// members keep the database, Load's result and the number of message boxes seen, for
// LoadsThroughTheFileCoderServer to check.
class ShippedPhoneDatabase : public ::testing::Test {
protected:
    // The recorder and the coder client live only for the load. Load gets a callback that hands
    // each coded and plain string pair to the client's Decode.
    static void SetUpTestSuite() {
        // A missing server would show its message; none may come.
        CMessageBoxRecorder messages;
        CZentabrelClient coder;
        database = new CPhoneDatabase;
        // result starts at -1, so a suite whose load never ran cannot look like a successful load
        // (0).
        result = database->Load(std::wstring(TAVIK_DIST_DIR) + L"\\" + kPhoneDatabaseFileName,
                                [&coder](const std::wstring& coded, const std::wstring& plain) {
                                    return coder.Decode(coded, plain);
                                });
        // Copied while the recorder is alive, since the recorder goes out of scope at the end of
        // this function.
        messageCount = static_cast<int>(messages.Texts().size());
    }
    static void TearDownTestSuite() {
        delete database;
        database = nullptr;
    }

    // Takes an int so tests can loop over plain counters. It returns a reference into the shared
    // database, so a change through it would reach later tests; the tests here only read through
    // const references.
    static RecFieldList& List(int storage) {
        return database->GetFieldList(static_cast<StorageIndex>(storage));
    }

    static CPhoneDatabase* database;
    static int result;
    static int messageCount;
};

// The -1 values mark "not loaded yet" until SetUpTestSuite runs.
CPhoneDatabase* ShippedPhoneDatabase::database = nullptr;
int ShippedPhoneDatabase::result = -1;
int ShippedPhoneDatabase::messageCount = -1;

TEST_F(ShippedPhoneDatabase, LoadsThroughTheFileCoderServer) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(messageCount, 0);
    EXPECT_TRUE(database->IsLoaded());
}

// Readers and grids fetch values by definition position, writers and files by FieldID.
TEST_F(ShippedPhoneDatabase, EveryStorageListsValidFieldsInFieldIdOrderFromZero) {
    // FieldID must equal the position i, so looking a field up by position or by FieldID gives the
    // same definition. More than one field is required, so each storage has something beyond index
    // field 0.
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const RecFieldList& list = List(storage);
        ASSERT_GT(list.GetCount(), 1) << storage;
        for (int i = 0; i < list.GetCount(); ++i) {
            EXPECT_EQ(list[i].FieldID, i) << storage;
            EXPECT_EQ(list[i].ValidField, 1) << storage << "/" << i;
            EXPECT_GT(list[i].FieldWidth, 0) << storage << "/" << i;
        }
        // The index field is the phone's business, not the user's.
        EXPECT_EQ(list[0].Visible, 0) << storage;
        EXPECT_EQ(list[0].CanModify, 0) << storage;
    }
}

TEST_F(ShippedPhoneDatabase, FieldCountsOfEachStorage) {
    // Twelve counts, in StorageIndex order. With fewer than twelve storages the initializer does
    // not compile; with more, the extra storages expect 0 fields.
    const int counts[kStorageCount] = {19, 3, 3, 11, 11, 11, 5, 5, 5, 11, 6, 2};
    for (int storage = 0; storage < kStorageCount; ++storage) {
        EXPECT_EQ(List(storage).GetCount(), counts[storage]) << storage;
    }
}

TEST_F(ShippedPhoneDatabase, FileAndColumnNamesAreUsableAndUnique) {
    // NameID is the storage's base plus the field's position; for example, storage 3's field 2
    // expects 1102. Storages 0-2, 3-5 and 6-8 share bases, so they share name ids.
    const int nameBase[kStorageCount] = {1000, 1000, 1000, 1100, 1100, 1100,
                                         1200, 1200, 1200, 1300, 1400, 1500};
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const RecFieldList& list = List(storage);
        std::set<std::wstring> tags, csvNames;
        for (int i = 0; i < list.GetCount(); ++i) {
            const RecField_s& field = list[i];
            EXPECT_EQ(field.NameID, nameBase[storage] + i) << storage << "/" << i;
            EXPECT_FALSE(field.XmlTagName.empty()) << storage << "/" << i;
            // insert(...).second is false for a duplicate. XML tags must be unique over all fields
            // of a storage, but CSV names only over the visible ones.
            EXPECT_TRUE(tags.insert(field.XmlTagName).second) << field.XmlTagName;
            if (!list.IsFieldVisible(i)) {
                continue;
            }
            // CSV headers are split at blanks.
            EXPECT_FALSE(field.CsvTagName.empty()) << storage << "/" << i;
            EXPECT_EQ(field.CsvTagName.find(L' '), std::wstring::npos) << field.CsvTagName;
            EXPECT_TRUE(csvNames.insert(field.CsvTagName).second) << field.CsvTagName;
        }
    }
}

TEST_F(ShippedPhoneDatabase, FreeTextIsQuotedPrintableAndCodedValuesAreNot) {
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const RecFieldList& list = List(storage);
        // Starts at 1, skipping the index field. A field counts as free text only as a plain EDIT
        // with neither TextPhone nor TextNumber. Exactly these fields need quoted-printable
        // coding, and each must have a positive LimitText.
        for (int i = 1; i < list.GetCount(); ++i) {
            const RecField_s& field = list[i];
            const FieldControl_s& control = field.Control;
            const bool freeText =
                control.ControlType == L"EDIT" && control.TextPhone == 0 && control.TextNumber == 0;
            EXPECT_EQ(field.NeedQpCoding, freeText ? 1 : 0) << storage << "/" << i;
            if (freeText) {
                EXPECT_GT(control.LimitText, 0) << storage << "/" << i;
            }
        }
    }
}

// Splits the pipe-separated list strings of a control. Display texts and data values must pair up
// one to one. Text ids are optional, but when given there must be one per data value. DATE and
// TIME controls are also held to fixed defaults, and DATE to a fixed range.
void ExpectControl(const RecField_s& field, const wchar_t* type) {
    EXPECT_EQ(field.Control.ControlType, type) << field.XmlTagName;
    std::vector<std::wstring> texts, data, ids;
    SplitString(field.Control.ListText, texts, L"|");
    SplitString(field.Control.ListData, data, L"|");
    SplitString(field.Control.ListTextId, ids, L"|");
    EXPECT_EQ(texts.size(), data.size()) << field.XmlTagName;
    if (!ids.empty()) {
        EXPECT_EQ(ids.size(), data.size()) << field.XmlTagName;
    }
    if (field.Control.ControlType == L"DATE") {
        EXPECT_EQ(field.Control.DefaultValue, L"NOW");
        EXPECT_EQ(field.Control.DateLimitMin, L"1980/01/01");
        EXPECT_EQ(field.Control.DateLimitMax, L"2037/12/31");
    }
    if (field.Control.ControlType == L"TIME") {
        EXPECT_EQ(field.Control.DefaultValue, L"NOW");
    }
}

TEST_F(ShippedPhoneDatabase, CalendarFieldsHaveTheirDateTimeAndListControls) {
    const RecFieldList& calendar = List(kStorageCalendar);
    // One expected control type per calendar field, by position.
    const wchar_t* types[] = {L"EDIT", L"EDIT", L"EDIT",     L"COMBOBOX", L"DATE",    L"TIME",
                              L"DATE", L"TIME", L"COMBOBOX", L"EDIT",     L"COMBOBOX"};
    for (int i = 0; i < calendar.GetCount(); ++i) {
        ExpectControl(calendar[i], types[i]);
    }
    // Each list pairs its data values with text ids in order: five values with ids 700-704, and
    // eight with 710-717.
    EXPECT_EQ(calendar[3].Control.ListData, L"0|1|2|3|4");
    EXPECT_EQ(calendar[3].Control.ListTextId, L"700|701|702|703|704");
    EXPECT_EQ(calendar[8].Control.ListData, L"0|1|2|3|4|5|6|7");
    EXPECT_EQ(calendar[8].Control.ListTextId, L"710|711|712|713|714|715|716|717");
    // Event kinds: 1 timed, 10 all day.
    EXPECT_EQ(calendar[10].Control.ListData, L"1|10");
}

TEST_F(ShippedPhoneDatabase, SmsStatusFieldsAreKeptButNotShownOrEdited) {
    const RecFieldList& sms = List(kStorageSmsMe);
    // In the SMS storage, fields 1-4 are shown and fields 5-10 are hidden and read-only. Field 4
    // carries the message text under the tag "Message".
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(sms[i].Visible, 1) << i;
    }
    for (int i = 5; i <= 10; ++i) {
        EXPECT_EQ(sms[i].Visible, 0) << i;
        EXPECT_EQ(sms[i].CanModify, 0) << i;
    }
    EXPECT_EQ(sms[4].XmlTagName, L"Message");
}

TEST_F(ShippedPhoneDatabase, OtherControlsAreConsistent) {
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const RecFieldList& list = List(storage);
        for (int i = 0; i < list.GetCount(); ++i) {
            const std::wstring& type = list[i].Control.ControlType;
            EXPECT_TRUE(type == L"EDIT" || type == L"COMBOBOX" || type == L"DATE" ||
                        type == L"TIME")
                << storage << "/" << i;
            ExpectControl(list[i], type.c_str());
        }
    }
}

// Outlook synchronisation matches records by their key fields and finds items by their names.
TEST_F(ShippedPhoneDatabase, SynchronisedKindsHaveNamedKeyFields) {
    // Each synchronised storage needs at least one SyncKey field, and every key field needs an
    // OutlookItemName to match on.
    for (int storage : {kStoragePbMe, kStoragePbSim1, kStoragePbSim2, kStorageCalendar}) {
        const RecFieldList& list = List(storage);
        int keys = 0;
        for (int i = 0; i < list.GetCount(); ++i) {
            if (list[i].SyncKey == 0) {
                continue;
            }
            ++keys;
            EXPECT_FALSE(list[i].OutlookItemName.empty()) << storage << "/" << i;
        }
        EXPECT_GT(keys, 0) << storage;
    }
    const RecFieldList& me = List(kStoragePbMe);
    EXPECT_EQ(me[1].OutlookItemName, L"FullName");
    EXPECT_EQ(me[2].OutlookItemName, L"MobileTelephoneNumber");
}

TEST_F(ShippedPhoneDatabase, EveryKindHasItsCommandDefinitions) {
    // Walks every SystemDefKind and checks minimum command numbers: 3000 for query, read and
    // clear, and 5000 for write and send. SMS sending is pinned to exactly 60000, and
    // AllFieldVisible must be 0 for every kind.
    for (int kind = 0; kind < kSystemDefCount; ++kind) {
        const SystemDef_s& def = database->GetSystemDef(static_cast<SystemDefKind>(kind));
        EXPECT_GE(def.QueryCmd, 3000) << kind;
        EXPECT_GE(def.ReadCmd, 3000) << kind;
        EXPECT_GE(def.WriteCmd, 5000) << kind;
        EXPECT_GE(def.ClearCmd, 3000) << kind;
        EXPECT_GE(def.SendCmd, 5000) << kind;
        EXPECT_GT(def.ClearAllOneRecord, 0) << kind;
        EXPECT_EQ(def.AllFieldVisible, 0) << kind;
    }
    EXPECT_EQ(database->GetSystemDef(kSystemDefSms).SendCmd, 60000);
}

} // namespace
