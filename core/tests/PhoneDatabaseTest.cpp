/*
 * Tests how CPhoneDatabase::Load reads fixture XML files through a decoder callable, here a
 * functor that copies the fixture to the plain path the loader picks and records that path. The
 * tests check the field lists of each storage, control attributes and their defaults, and the
 * command definitions. They check that the temporary plain file is gone after success and after
 * failure, and that any failed load leaves nothing defined. FieldID ordering is checked by
 * rewriting one attribute in a copy of the minimal fixture placed in a scratch folder.
 */
#include "PhoneDatabase.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Plain concatenation: the name is appended to the TAVIK_CORE_FIXTURES prefix with no separator
// added.
std::wstring Fixture(const wchar_t* name) {
    return std::wstring(TAVIK_CORE_FIXTURES) + name;
}

// True for any existing path, folder or file, since only the attribute lookup's failure is tested.
bool FileIsThere(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Stands in for the file coder: "decodes" by copying the plain fixture, and remembers where the
// loader asked it to write.
struct CopyingDecoder {
    // Points at the fixture's string, so copies of the functor handed to Load still report into
    // the test.
    std::wstring* plainPath;
    // Returns 0 when the copy succeeds and a nonzero code otherwise; the decoding test further
    // down shows that a decoder's nonzero code becomes Load's result.
    int operator()(const std::wstring& coded, const std::wstring& plain) const {
        *plainPath = plain;
        // FALSE lets the copy overwrite a plain file the loader may already have created at that
        // path.
        return CopyFileW(coded.c_str(), plain.c_str(), FALSE) ? 0 : 4099;
    }
};

class PhoneDatabaseLoad : public ::testing::Test {
protected:
    // Every load through the fixture reuses the same database object, so a test can load twice and
    // see what a second load keeps.
    int Load(const wchar_t* fixture) {
        return database.Load(Fixture(fixture), CopyingDecoder{&plainPath});
    }

    CPhoneDatabase database;
    std::wstring plainPath;
    // Only the FieldID test writes here, putting its altered fixtures where the fixture folder
    // stays untouched.
    ScratchFolder scratch_;
};

TEST_F(PhoneDatabaseLoad, ReadsEveryAttributeOfAFieldAndItsControl) {
    ASSERT_EQ(Load(L"PhoneDbMinimal.xml"), 0);
    EXPECT_TRUE(database.IsLoaded());
    EXPECT_EQ(database.CheckLoaded(), 0);
    const RecFieldList& me = database.GetFieldList(kStoragePbMe);
    EXPECT_EQ(me.GetName(), L"PB/ME");
    ASSERT_EQ(me.GetCount(), 3);
    // Fields are indexed by position; here position 1 also holds FieldID 1.
    const RecField_s& name = me[1];
    EXPECT_EQ(name.FieldID, 1);
    EXPECT_EQ(name.NameID, 1001);
    EXPECT_EQ(name.XmlTagName, L"Name");
    EXPECT_EQ(name.CsvTagName, L"Name");
    EXPECT_EQ(name.CsvGbTagName, L"\x59D3\x540D");
    EXPECT_EQ(name.ValidField, 1);
    EXPECT_EQ(name.FieldWidth, 120);
    EXPECT_EQ(name.GridColumn, -1);
    EXPECT_EQ(name.NeedQpCoding, 1);
    EXPECT_EQ(name.Visible, 1);
    EXPECT_EQ(name.CanModify, 1);
    EXPECT_EQ(name.SyncKey, 1);
    EXPECT_EQ(name.SyncItem, 0);
    EXPECT_EQ(name.OutlookItemName, L"FullName");
    EXPECT_EQ(name.Control.ControlType, L"EDIT");
    EXPECT_EQ(name.Control.LimitText, 40);
    EXPECT_EQ(name.Control.LimitTextUcs2, 20);

    // The notepad's second field carries the one combo box control in the minimal fixture, with
    // every list and range attribute set.
    const FieldControl_s& combo = database.GetFieldList(kStorageNotepad)[1].Control;
    EXPECT_EQ(combo.ControlType, L"COMBOBOX");
    EXPECT_EQ(combo.TextNumber, 1);
    EXPECT_EQ(combo.TextNumberMin, L"1");
    EXPECT_EQ(combo.TextNumberMax, L"9");
    EXPECT_EQ(combo.DefaultValue, L"2");
    EXPECT_EQ(combo.ListText, L"A | B|C");
    EXPECT_EQ(combo.ListData, L"1|2|3");
    EXPECT_EQ(combo.ListTextId, L"700|701|702");
    EXPECT_EQ(combo.DefaultTextId, 7);
    EXPECT_EQ(combo.DateLimitMin, L"2000/01/01");
    EXPECT_EQ(combo.DateLimitMax, L"2037/12/31");
    // No limit attribute on this control, so LimitText keeps its default of -1.
    EXPECT_EQ(combo.LimitText, -1);
}

TEST_F(PhoneDatabaseLoad, FieldWithoutControlKeepsTheControlDefaults) {
    ASSERT_EQ(Load(L"PhoneDbMinimal.xml"), 0);
    // Field 0 of the phone book has no control element, so all four values are those of a freshly
    // built control.
    const FieldControl_s& control = database.GetFieldList(kStoragePbMe)[0].Control;
    EXPECT_EQ(control.ControlType, L"EDIT");
    EXPECT_EQ(control.LimitText, -1);
    EXPECT_EQ(control.LimitTextUcs2, -1);
    EXPECT_EQ(control.TextPhone, 0);
}

TEST_F(PhoneDatabaseLoad, EachStorageReadsItsOwnFieldDefName) {
    ASSERT_EQ(Load(L"PhoneDbMinimal.xml"), 0);
    // Both SIM slots read the same PB/SIM definition, and the three call history lists share CH.
    const struct {
        StorageIndex storage;
        const wchar_t* name;
        int count;
    } expected[] = {
        {kStoragePbMe, L"PB/ME", 3},    {kStoragePbSim1, L"PB/SIM", 2},
        {kStoragePbSim2, L"PB/SIM", 2}, {kStorageSmsMe, L"SMS", 0},
        {kStorageSmsSim1, L"SMS", 0},   {kStorageSmsSim2, L"SMS", 0},
        {kStorageChMissed, L"CH", 0},   {kStorageChReceived, L"CH", 0},
        {kStorageChDialed, L"CH", 0},   {kStorageCalendar, L"CLD", 0},
        {kStorageTodo, L"TDL", 0},      {kStorageNotepad, L"NP", 2},
    };
    for (const auto& e : expected) {
        RecFieldList& list = database.GetFieldList(e.storage);
        EXPECT_EQ(list.GetName(), e.name) << e.storage;
        EXPECT_EQ(list.GetCount(), e.count) << e.storage;
    }
    // The two SIM lists are separate copies: a phone that drops a field on SIM1 keeps SIM2.
    database.GetFieldList(kStoragePbSim1).SetValidField(1, 0);
    EXPECT_EQ(database.GetFieldList(kStoragePbSim2)[1].ValidField, 1);
}

TEST_F(PhoneDatabaseLoad, CommandDefinitionsOfAbsentKindsKeepTheirDefaults) {
    ASSERT_EQ(Load(L"PhoneDbMinimal.xml"), 0);
    // Only the phone book kind is defined in the minimal fixture; its values replace the defaults.
    const SystemDef_s& pb = database.GetSystemDef(kSystemDefPb);
    EXPECT_EQ(pb.QueryCmd, 3000);
    EXPECT_EQ(pb.ReadCmd, 3100);
    EXPECT_EQ(pb.WriteCmd, 3200);
    EXPECT_EQ(pb.ClearCmd, 3300);
    EXPECT_EQ(pb.SendCmd, 3400);
    EXPECT_EQ(pb.ClearAllOneRecord, 35);
    EXPECT_EQ(pb.NeedFindEmptyIndex, 1);
    EXPECT_EQ(pb.AllFieldVisible, 0);
    EXPECT_EQ(pb.ClearAllByOneCmd, 1);
    // SMS, calendar, to-do and notepad kinds are absent, so they keep QueryCmd 1000, SendCmd 5000,
    // ClearAllOneRecord 1000 and NeedFindEmptyIndex 0.
    for (SystemDefKind kind : {kSystemDefSms, kSystemDefCld, kSystemDefTdl, kSystemDefNp}) {
        const SystemDef_s& def = database.GetSystemDef(kind);
        EXPECT_EQ(def.QueryCmd, 1000) << kind;
        EXPECT_EQ(def.SendCmd, 5000) << kind;
        EXPECT_EQ(def.ClearAllOneRecord, 1000) << kind;
        EXPECT_EQ(def.NeedFindEmptyIndex, 0) << kind;
    }
}

TEST_F(PhoneDatabaseLoad, AbsentAttributesReadAsZeroAndOnlyFieldElementsCount) {
    ASSERT_EQ(Load(L"PhoneDbMissingAttributes.xml"), 0);
    const RecFieldList& todo = database.GetFieldList(kStorageTodo);
    // Three fields counted even though the fixture holds other elements, since only field elements
    // are read as fields.
    ASSERT_EQ(todo.GetCount(), 3);
    // An absent FieldWidth, Visible or CanModify reads 0, not the 100, 1 and 1 of a fresh one.
    EXPECT_EQ(todo[0].FieldWidth, 0);
    EXPECT_EQ(todo[0].Visible, 0);
    EXPECT_EQ(todo[0].CanModify, 0);
    EXPECT_EQ(todo[0].NameID, 0);
    EXPECT_EQ(todo[0].XmlTagName, L"");
    // Integers are decimal prefixes; entities are resolved.
    EXPECT_EQ(todo[1].FieldID, 1);
    EXPECT_EQ(todo[1].NameID, -1401);
    EXPECT_EQ(todo[1].FieldWidth, 0);
    EXPECT_EQ(todo[1].XmlTagName, L"Sub&ject");
    EXPECT_EQ(todo[2].FieldID, 2);
    EXPECT_EQ(todo[2].CanModify, INT_MAX);
    // An empty or absent limit keeps -1; "0" is a limit of 0.
    EXPECT_EQ(todo[1].Control.LimitText, -1);
    // LimitTextUcs2 of 0 comes from an attribute given as "0", unlike the empty LimitText beside
    // it.
    EXPECT_EQ(todo[1].Control.LimitTextUcs2, 0);
    EXPECT_EQ(todo[1].Control.ControlType, L"");
    EXPECT_EQ(todo[2].Control.LimitText, 0);
    EXPECT_EQ(todo[2].Control.LimitTextUcs2, -1);
}

TEST_F(PhoneDatabaseLoad, TheLastPhoneTypeOneIsUsedAndOtherTypeIdsAreIgnored) {
    ASSERT_EQ(Load(L"PhoneDbPhoneTypes.xml"), 0);
    const RecFieldList& notepad = database.GetFieldList(kStorageNotepad);
    // Only one list survives: the last element of phone type one; elements of other type ids are
    // skipped.
    ASSERT_EQ(notepad.GetCount(), 1);
    EXPECT_EQ(notepad[0].XmlTagName, L"SecondTypeOne");
}

TEST_F(PhoneDatabaseLoad, AllFieldVisibleOfTheKindShowsHiddenValidFieldsExceptCallHistory) {
    // The phone book kind sets AllFieldVisible, so each phone book list shows its hidden but valid
    // field 0.
    ASSERT_EQ(Load(L"PhoneDbAllVisible.xml"), 0);
    for (StorageIndex pb : {kStoragePbMe, kStoragePbSim1, kStoragePbSim2}) {
        RecFieldList& list = database.GetFieldList(pb);
        EXPECT_EQ(list.GetAllVisible(), 1) << pb;
        EXPECT_TRUE(list.IsFieldVisible(0)) << pb;
    }
    // Field 1 of PB/ME stays hidden, and SMS is not affected because its kind does not set the
    // flag.
    EXPECT_FALSE(database.GetFieldList(kStoragePbMe).IsFieldVisible(1));
    EXPECT_FALSE(database.GetFieldList(kStorageSmsMe).IsFieldVisible(0));
    // Call history lists never take the flag, even though they hold phone book records.
    for (StorageIndex ch : {kStorageChMissed, kStorageChReceived, kStorageChDialed}) {
        EXPECT_EQ(database.GetFieldList(ch).GetAllVisible(), 0) << ch;
        EXPECT_FALSE(database.GetFieldList(ch).IsFieldVisible(0)) << ch;
    }
}

TEST_F(PhoneDatabaseLoad, TheDecodedTemporaryFileIsRemovedAfterASuccessfulLoad) {
    ASSERT_EQ(Load(L"PhoneDbMinimal.xml"), 0);
    ASSERT_FALSE(plainPath.empty());
    // The decoder was told a separate plain path, not the coded fixture itself.
    EXPECT_NE(plainPath, Fixture(L"PhoneDbMinimal.xml"));
    EXPECT_FALSE(FileIsThere(plainPath));
    // The stored path is the coded file passed to Load, not the deleted plain copy.
    EXPECT_EQ(database.GetDatabasePath(), Fixture(L"PhoneDbMinimal.xml"));
}

// A database that fails to load defines nothing and keeps every phone operation from running.
void ExpectNothingDefined(CPhoneDatabase& database) {
    // After a failed load, CheckLoaded reports kResultDatabaseError, which callers use to stop
    // phone operations.
    EXPECT_FALSE(database.IsLoaded());
    EXPECT_EQ(database.CheckLoaded(), kResultDatabaseError);
    for (int storage = 0; storage < kStorageCount; ++storage) {
        EXPECT_EQ(database.GetFieldList(static_cast<StorageIndex>(storage)).GetCount(), 0);
    }
    // 1000 is the default, not the 3000 the minimal fixture defines, so a failed load also resets
    // command definitions.
    EXPECT_EQ(database.GetSystemDef(kSystemDefPb).QueryCmd, 1000);
}

TEST_F(PhoneDatabaseLoad, UnparsableTextGivesTheDatabaseErrorAndRemovesTheTemporaryFile) {
    EXPECT_EQ(Load(L"PhoneDbMalformed.xml"), kResultDatabaseError);
    EXPECT_FALSE(plainPath.empty());
    EXPECT_FALSE(FileIsThere(plainPath));
    ExpectNothingDefined(database);
}

TEST_F(PhoneDatabaseLoad, ADatabaseWithoutThePhoneTypeInUseIsADatabaseError) {
    EXPECT_EQ(Load(L"PhoneDbNoPhoneTypeInUse.xml"), kResultDatabaseError);
    ExpectNothingDefined(database);
}

TEST_F(PhoneDatabaseLoad, AFailedLoadForgetsWhatAnEarlierLoadDefined) {
    ASSERT_EQ(Load(L"PhoneDbMinimal.xml"), 0);
    // The same object loaded successfully just before; the failure must clear those lists and
    // definitions too.
    EXPECT_EQ(Load(L"PhoneDbMalformed.xml"), kResultDatabaseError);
    ExpectNothingDefined(database);
}

// Readers and grids find a value by its field's position, writers, data files and CSV by its
// FieldID: a storage whose ids are not 0, 1, 2 ... in order is the database error at start.
TEST_F(PhoneDatabaseLoad, FieldIdsOutOfTheirPlacesAreADatabaseError) {
    std::string minimal;
    {
        // Binary mode keeps the bytes exactly, so the rewritten copy differs from the fixture only
        // in the replaced attribute.
        std::ifstream in(std::filesystem::path(Fixture(L"PhoneDbMinimal.xml")), std::ios::binary);
        minimal.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The phone book's third field, FieldID 2.
    const std::string mobile = "FieldID=\"2\" NameID=\"1002\"";
    // Guards the replacement below: if the fixture text changed, find would give npos.
    ASSERT_NE(minimal.find(mobile), std::string::npos);
    const struct {
        const char* name;
        std::string id;
    } cases[] = {
        {"a gap", "FieldID=\"3\""},
        {"far from its place", "FieldID=\"100000000\""},
        {"twice", "FieldID=\"1\""},
        {"negative", "FieldID=\"-2\""},
        {"absent", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = minimal;
        // Each case changes only FieldID 2 of the phone book's third field, or drops it entirely
        // for "absent", keeping NameID so the rest matches.
        text.replace(text.find(mobile), mobile.size(), c.id + " NameID=\"1002\"");
        scratch_.Put(L"db.xml", text);
        // The database object is reused, so each case also checks a failed load that follows an
        // earlier failed load.
        EXPECT_EQ(database.Load(scratch_.File(L"db.xml"), CopyingDecoder{&plainPath}),
                  kResultDatabaseError);
        ExpectNothingDefined(database);
    }
}

TEST(PhoneDatabaseDecoding, TheDecodersCodeIsTheResultAndItsLeftoverFileIsRemoved) {
    std::wstring plainPath;
    // Creates an empty plain file before failing, so the test can see that Load removes what a
    // failing decoder left behind.
    const auto failingDecoder = [&plainPath](const std::wstring&, const std::wstring& plain) {
        plainPath = plain;
        // CREATE_ALWAYS makes the file exist whether or not the loader already created it.
        HANDLE file = CreateFileW(plain.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        CloseHandle(file);
        return 4097;
    };
    CPhoneDatabase database;
    // Load passes the decoder's own code through unchanged instead of replacing it with the
    // database error.
    EXPECT_EQ(database.Load(Fixture(L"PhoneDbMinimal.xml"), failingDecoder), 4097);
    ASSERT_FALSE(plainPath.empty());
    EXPECT_FALSE(FileIsThere(plainPath));
    ExpectNothingDefined(database);
}

} // namespace
