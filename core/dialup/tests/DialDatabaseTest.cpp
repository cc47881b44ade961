/*
 * Tests for loading the dial-up database from XML written to a scratch folder, choosing display
 * names by language, and filling the dial profile. DialDatabaseTest writes a text as DialDb.xml
 * and loads it. DialProfileTest builds on it with the two-location text already loaded and fixed
 * user values, so each profile test only varies the chosen positions. One test loads the shipped
 * database from TAVIK_DIST_DIR and checks that every operator has an APN and a number.
 */
#include "DialDatabase.h"
#include "DialProfile.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Decimal language ids, as they appear in the Lang_ element names.
constexpr int kEnglish = 1033;
constexpr int kGerman = 1031;
constexpr int kFrench = 1036;

// Two locations; the second has no display names, and its operator skips Command_2.
constexpr char kTwoLocations[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<TavikDialDB Version="2.1">
  <Common EntryName="Tavik GPRS" DefaultNumber="*99#"/>
  <Location_7 DisplayName="Germany">
    <Display><Lang_1033>Germany</Lang_1033><Lang_1031>Deutschland</Lang_1031></Display>
    <Operator_3 DisplayName="Telekom">
      <Display><Lang_1031>Deutsche Telekom</Lang_1031></Display>
      <Setting Phone="*99***1#" APN="internet.telekom" UserName="telekom" Password="tm"/>
      <PreCommand Command_1="AT+CGQREQ=1" Command_2="AT+CGQMIN=1"/>
    </Operator_3>
    <Note>ignored</Note>
    <Operator_1 DisplayName="O2">
      <Setting Phone="*99#" APN="internet"/>
    </Operator_1>
  </Location_7>
  <Location_1 DisplayName="Elsewhere">
    <Operator_1 DisplayName="Any">
      <PreCommand Command_1="AT+A" Command_3="AT+C"/>
    </Operator_1>
  </Location_1>
</TavikDialDB>
)";

class DialDatabaseTest : public testing::Test {
protected:
    // Writes text as DialDb.xml of the scratch folder and loads it.
    int LoadText(const char* text) {
        scratch_.Write(L"DialDb.xml", BytesOf(text));
        return database_.Load(scratch_.File(L"DialDb.xml"));
    }

    ScratchFolder scratch_;
    CDialDatabase database_;
};

TEST_F(DialDatabaseTest, ReadsLocationsAndOperatorsInDocumentOrder) {
    ASSERT_EQ(0, LoadText(kTwoLocations));
    EXPECT_EQ(L"2.1", database_.GetVersion());
    EXPECT_EQ(L"Tavik GPRS", database_.GetEntryName());
    EXPECT_EQ(L"*99#", database_.GetDefaultNumber());
    const auto& locations = database_.GetLocations();
    ASSERT_EQ(2u, locations.size());
    EXPECT_EQ(L"Germany", locations[0].Name);
    EXPECT_EQ(L"Elsewhere", locations[1].Name);
    ASSERT_EQ(2u, locations[0].Operators.size());
    const DialOperator_s& telekom = locations[0].Operators[0];
    EXPECT_EQ(L"Telekom", telekom.Name);
    EXPECT_EQ(L"*99***1#", telekom.PhoneNumber);
    EXPECT_EQ(L"internet.telekom", telekom.Apn);
    EXPECT_EQ(L"telekom", telekom.UserName);
    EXPECT_EQ(L"tm", telekom.Password);
    EXPECT_EQ((std::vector<std::wstring>{L"AT+CGQREQ=1", L"AT+CGQMIN=1"}), telekom.ExtraCommands);
    EXPECT_EQ(L"O2", locations[0].Operators[1].Name);
    EXPECT_EQ(L"", locations[0].Operators[1].UserName);
}

TEST_F(DialDatabaseTest, CommandsEndAtTheFirstMissingNumber) {
    ASSERT_EQ(0, LoadText(kTwoLocations));
    EXPECT_EQ(std::vector<std::wstring>{L"AT+A"},
              database_.GetLocations()[1].Operators[0].ExtraCommands);
}

TEST_F(DialDatabaseTest, DisplayNamesFollowTheLanguage) {
    ASSERT_EQ(0, LoadText(kTwoLocations));
    struct Case {
        int language;
        const wchar_t* location;
        const wchar_t* telekom;
    };
    // French has no Lang_1036 entries, so the names fall back to the DisplayName attributes.
    for (Case c : {Case{kGerman, L"Deutschland", L"Deutsche Telekom"},
                   Case{kEnglish, L"Germany", L"Telekom"}, Case{kFrench, L"Germany", L"Telekom"}}) {
        EXPECT_EQ(2, database_.SetDisplayLanguage(c.language));
        const auto& locations = database_.GetLocations();
        EXPECT_EQ(c.location, locations[0].DisplayName) << c.language;
        EXPECT_EQ(c.telekom, locations[0].Operators[0].DisplayName) << c.language;
        // Without display names a location is its DisplayName in every language.
        EXPECT_EQ(L"Elsewhere", locations[1].DisplayName) << c.language;
    }
}

TEST_F(DialDatabaseTest, BadFilesLeaveAnEmptyDatabase) {
    struct Case {
        const char* text;
        int result;
    };
    // Each case first loads the good text, so an empty result shows that the failed Load forgot
    // it. The first text is not well formed, and the third is well formed but has the wrong root.
    for (Case c :
         {Case{"<TavikDialDB><Location_1 DisplayName=\"x\"></TavikDialDB>", kDialDbNotLoaded},
          Case{"", kDialDbNotLoaded},
          Case{"<OtherDB><Location_1 DisplayName=\"x\"/></OtherDB>", kDialDbNoRoot}}) {
        ASSERT_EQ(0, LoadText(kTwoLocations));
        EXPECT_EQ(c.result, LoadText(c.text)) << c.text;
        EXPECT_TRUE(database_.GetLocations().empty()) << c.text;
        EXPECT_EQ(L"", database_.GetEntryName()) << c.text;
    }
    EXPECT_EQ(kDialDbNotLoaded, database_.Load(scratch_.File(L"Missing.xml")));
}

TEST_F(DialDatabaseTest, LoadsFromTheProgramFolderInTheLanguage) {
    scratch_.Write(L"DialDb.xml", BytesOf(kTwoLocations));
    EXPECT_EQ(0, LoadDialDatabase(database_, scratch_.Path(), kGerman));
    EXPECT_EQ(L"Deutschland", database_.GetLocations()[0].DisplayName);
    ASSERT_TRUE(DeleteFileW(scratch_.File(L"DialDb.xml").c_str()));
    EXPECT_EQ(kDialDbNotLoaded, LoadDialDatabase(database_, scratch_.Path(), kGerman));
    EXPECT_TRUE(database_.GetLocations().empty());
}

TEST(ShippedDialDatabase, LoadsWithEveryOperatorReadyToDial) {
    CDialDatabase database;
    // The program folder gets its trailing separator added here, because LoadDialDatabase appends
    // the file name directly.
    ASSERT_EQ(0, LoadDialDatabase(database, std::wstring(TAVIK_DIST_DIR) + L"\\", kGerman));
    EXPECT_FALSE(database.GetEntryName().empty());
    EXPECT_FALSE(database.GetDefaultNumber().empty());
    ASSERT_FALSE(database.GetLocations().empty());
    for (const DialLocation_s& location : database.GetLocations()) {
        // Every location is named in both languages of the program.
        EXPECT_EQ(2u, location.DisplayNames.size()) << location.Name;
        EXPECT_FALSE(location.DisplayName.empty());
        ASSERT_FALSE(location.Operators.empty()) << location.Name;
        for (const DialOperator_s& dialOperator : location.Operators) {
            EXPECT_FALSE(dialOperator.Apn.empty()) << dialOperator.Name;
            EXPECT_FALSE(dialOperator.PhoneNumber.empty()) << dialOperator.Name;
        }
    }
}

// Reuses DialDatabaseTest's scratch folder and LoadText, with the good text loaded before every
// test.
class DialProfileTest : public DialDatabaseTest {
protected:
    void SetUp() override {
        DialDatabaseTest::SetUp();
        ASSERT_EQ(0, LoadText(kTwoLocations));
        setting_.Apn = L"my.apn";
        setting_.Number = L"*98#";
        setting_.UserId = L"me";
        setting_.Password = L"mine";
        // SimChoice 2 and a stale command show that the selection keeps the SIM choice and
        // replaces the commands.
        profile_.SimChoice = 2;
        profile_.ExtraCommands = {L"AT+OLD"};
    }

    DialSetting_s setting_;
    DialProfile_s profile_;
};

TEST_F(DialProfileTest, AChosenOperatorGivesItsSettings) {
    setting_.Location = 0;
    setting_.Operator = 0;
    SelectDialProfile(setting_, database_, profile_);
    EXPECT_EQ(L"internet.telekom", profile_.Apn);
    EXPECT_EQ(L"*99***1#", profile_.Number);
    EXPECT_EQ(L"telekom", profile_.UserId);
    EXPECT_EQ(L"tm", profile_.Password);
    EXPECT_EQ(2u, profile_.ExtraCommands.size());
    EXPECT_EQ(2, profile_.SimChoice);
}

TEST_F(DialProfileTest, PositionsOutsideTheDatabaseGiveTheUsersOwnValues) {
    for (auto [location, op] :
         {std::pair{2, 0}, std::pair{-1, 0}, std::pair{0, 2}, std::pair{0, -1}, std::pair{1, 1}}) {
        setting_.Location = location;
        setting_.Operator = op;
        // Reset each round, so an empty result comes from this call and not the one before.
        profile_.ExtraCommands = {L"AT+OLD"};
        SelectDialProfile(setting_, database_, profile_);
        EXPECT_EQ(L"my.apn", profile_.Apn) << location << "," << op;
        EXPECT_EQ(L"*98#", profile_.Number);
        EXPECT_EQ(L"me", profile_.UserId);
        EXPECT_EQ(L"mine", profile_.Password);
        EXPECT_TRUE(profile_.ExtraCommands.empty());
        EXPECT_EQ(2, profile_.SimChoice);
    }
}

} // namespace
