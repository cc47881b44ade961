/*
 * Tests loading and saving the application settings against a scratch registry key, so no test
 * touches the real settings. The fixture passes the scratch root and path to LoadSettings and
 * SaveSettings, and opens the same key through CRegistryKey so a test can plant or inspect raw
 * values by name. Each test either saves and then loads to check a round trip, or writes raw
 * values first to see how loading treats missing, negative, clear-text, foreign or empty data.
 * While a ProtectionRefused object is alive, the password tests expect protection of the password
 * to fail.
 */
#include "Settings.h"

#include "ProtectionRefused.h"
#include "RegistryKey.h"
#include "ScratchRegistryKey.h"
#include "UserProtectedText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SettingsTest : public testing::Test {
protected:
    // Starts from a default-constructed AppSetting_s, so a value that LoadSettings leaves alone
    // keeps its initial value. FirstStartKeepsTheInitialValues relies on this.
    AppSetting_s Load() {
        AppSetting_s settings;
        LoadSettings(settings, scratch_.Root(), scratch_.Path());
        return settings;
    }
    // Takes the settings by value. SaveSettings can change what it is given (NegativeSyncDirection
    // sees Direction reset to 0), and this way the caller's object stays as it was.
    void Save(AppSetting_s settings) { SaveSettings(settings, scratch_.Root(), scratch_.Path()); }
    // Calls Create on every use, and a failure is recorded without ending the test. Tests call
    // this both before and after saving, so Create must also succeed on a key that already exists.
    CRegistryKey& Key() {
        EXPECT_TRUE(key_.Create(scratch_.Root(), scratch_.Path()));
        return key_;
    }
    // Asks with RRF_RT_ANY and no buffer, so only the value's existence is checked, whatever its
    // type.
    bool HasValue(const wchar_t* name) {
        return RegGetValueW(scratch_.Root(), scratch_.Path().c_str(), name, RRF_RT_ANY, nullptr,
                            nullptr, nullptr) == ERROR_SUCCESS;
    }

    ScratchRegistryKey scratch_;
    CRegistryKey key_;
};

// Compares the fields the tests set, one EXPECT per field, so a failure names the field that
// differs.
void ExpectSame(const AppSetting_s& a, const AppSetting_s& b) {
    EXPECT_EQ(a.Language.LanguageId, b.Language.LanguageId);
    EXPECT_EQ(a.Language.LanguageName, b.Language.LanguageName);
    // Member pointers let one set of checks cover both sync blocks.
    for (auto sync : {&AppSetting_s::PhoneBookSync, &AppSetting_s::CalendarSync}) {
        EXPECT_EQ((a.*sync).Direction, (b.*sync).Direction);
        EXPECT_EQ((a.*sync).ConflictRule, (b.*sync).ConflictRule);
        EXPECT_EQ((a.*sync).Folder.Folder, (b.*sync).Folder.Folder);
        EXPECT_EQ((a.*sync).Folder.EntryId, (b.*sync).Folder.EntryId);
        EXPECT_EQ((a.*sync).Folder.StoreId, (b.*sync).Folder.StoreId);
    }
    EXPECT_EQ(a.Formats.DateFormat, b.Formats.DateFormat);
    EXPECT_EQ(a.Formats.TimeFormat, b.Formats.TimeFormat);
    EXPECT_EQ(a.Backup.WriteOption, b.Backup.WriteOption);
    EXPECT_EQ(a.Backup.SecondValue, b.Backup.SecondValue);
    EXPECT_EQ(a.Dial.Location, b.Dial.Location);
    EXPECT_EQ(a.Dial.Operator, b.Dial.Operator);
    EXPECT_EQ(a.Dial.Apn, b.Dial.Apn);
    EXPECT_EQ(a.Dial.Number, b.Dial.Number);
    EXPECT_EQ(a.Dial.UserId, b.Dial.UserId);
    EXPECT_EQ(a.Dial.Password, b.Dial.Password);
    EXPECT_EQ(a.LogToFile, b.LogToFile);
}

// Fills every group that ExpectSame compares with values chosen to be non-initial. A field that is
// not saved or not loaded then shows up in the round trip.
AppSetting_s EveryValueChanged() {
    AppSetting_s s;
    s.Language = {2052, L"\u4e2d\u6587"};
    s.PhoneBookSync = {1, 2, {L"\\\\Mailbox\\Contacts", L"00EE01", L"00AA02"}};
    s.CalendarSync = {1, 0, {L"\\\\Mailbox\\Calendar", L"00EE03", L"00AA04"}};
    s.Formats = {2, 1};
    s.Backup = {kBackupWriteOverwrite, 1};
    // The password mixes a non-ASCII letter, blanks and double quotes, so the string goes through
    // protection with more than plain ASCII.
    s.Dial = {-1, 4, L"internet.example", L"*99#", L"user", L"p\u00e4ss word \"1\"", false};
    return s;
}

TEST_F(SettingsTest, FirstStartKeepsTheInitialValues) {
    const AppSetting_s settings = Load();
    ExpectSame(settings, AppSetting_s());
    EXPECT_EQ(settings.Language.LanguageId, 1033);
    EXPECT_EQ(settings.Language.LanguageName, L"English");
    EXPECT_EQ(settings.PhoneBookSync.ConflictRule, 1);
    EXPECT_EQ(settings.Backup.WriteOption, kBackupWriteAsk);
}

TEST_F(SettingsTest, EveryValueRoundTrips) {
    const AppSetting_s saved = EveryValueChanged();
    Save(saved);
    ExpectSame(Load(), saved);
}

// Once the key exists, a value missing from it reads as zero or empty and does not keep its
// default. Only Language ID is written here, yet LanguageName becomes empty and both ConflictRule
// fields drop from 1 to 0.
TEST_F(SettingsTest, ValuesMissingFromAnExistingKeyReadAsZeroOrEmpty) {
    Key().SetDword(L"Language ID", 1031);
    AppSetting_s expected;
    expected.Language = {1031, L""};
    expected.PhoneBookSync.ConflictRule = 0;
    expected.CalendarSync.ConflictRule = 0;
    ExpectSame(Load(), expected);
}

TEST_F(SettingsTest, NegativeSyncDirectionIsLoadedAndSavedAsZero) {
    // Stores the bit patterns of -1 and -2 as DWORDs; loading must turn these into 0 and not into
    // negative directions.
    Key().SetDword(L"PB Sync Direction", static_cast<DWORD>(-1));
    Key().SetDword(L"CLD Sync Direction", static_cast<DWORD>(-2));
    const AppSetting_s loaded = Load();
    EXPECT_EQ(loaded.PhoneBookSync.Direction, 0);
    EXPECT_EQ(loaded.CalendarSync.Direction, 0);

    // Checks the save side. A Direction of -1 is rewritten to 0 in the caller's own object,
    // because SaveSettings gets it directly here, and 0 is stored.
    AppSetting_s settings;
    settings.PhoneBookSync.Direction = -1;
    SaveSettings(settings, scratch_.Root(), scratch_.Path());
    EXPECT_EQ(settings.PhoneBookSync.Direction, 0);
    // Seeded with 7 so a GetDword that writes nothing cannot pass as a stored 0.
    DWORD stored = 7;
    EXPECT_TRUE(Key().GetDword(L"PB Sync Direction", stored));
    EXPECT_EQ(stored, 0u);
}

// Saving never creates LogToFile, even when the struct holds 1. Saving defaults also leaves a
// hand-set value in place, so the next load reads 1.
TEST_F(SettingsTest, LogToFileIsOnlyEverSetByHand) {
    AppSetting_s settings;
    settings.LogToFile = 1;
    Save(settings);
    EXPECT_FALSE(HasValue(L"LogToFile"));

    Key().SetDword(L"LogToFile", 1);
    Save(AppSetting_s());
    EXPECT_EQ(Load().LogToFile, 1);
}

TEST_F(SettingsTest, PasswordIsNeverStoredInTheClear) {
    AppSetting_s settings;
    settings.Dial.Password = L"Secret-42";
    Save(settings);

    // GetString must fail because the value is binary, not a string.
    std::wstring asText;
    EXPECT_FALSE(Key().GetString(L"Dial Other Passwd", asText));
    std::vector<BYTE> stored;
    ASSERT_TRUE(Key().GetBinary(L"Dial Other Passwd", stored));
    // The raw UTF-16 bytes of the password: "Secret-42" has 9 characters, so 18 bytes with the
    // 2-byte wchar_t of Windows. std::search returning end means these bytes appear nowhere in the
    // stored data.
    const BYTE* clear = reinterpret_cast<const BYTE*>(settings.Dial.Password.c_str());
    const size_t clearSize = settings.Dial.Password.size() * sizeof(wchar_t);
    EXPECT_EQ(std::search(stored.begin(), stored.end(), clear, clear + clearSize), stored.end());
    EXPECT_EQ(Load().Dial.Password, L"Secret-42");
}

TEST_F(SettingsTest, ClearTextPasswordOfAnOlderVersionIsReadOnceAndStoredProtected) {
    // The first Load reads the clear-text string and replaces it with protected binary data.
    // UnprotectForCurrentUser then confirms the data is sealed for this user, and a second Load
    // reads the protected form.
    Key().SetString(L"Dial Other Passwd", L"legacy");
    EXPECT_EQ(Load().Dial.Password, L"legacy");

    std::wstring asText;
    EXPECT_FALSE(Key().GetString(L"Dial Other Passwd", asText));
    std::vector<BYTE> stored;
    ASSERT_TRUE(Key().GetBinary(L"Dial Other Passwd", stored));
    std::wstring unsealed;
    EXPECT_TRUE(UnprotectForCurrentUser(stored, unsealed));
    EXPECT_EQ(unsealed, L"legacy");
    EXPECT_EQ(Load().Dial.Password, L"legacy");
}

// A password protected by another user or machine cannot be read back: it reads as empty and
// is marked so, and saving the settings keeps it until the user gives a new one.
TEST_F(SettingsTest, AnUnreadablePasswordIsMarkedAndKeptUntilANewOneIsGiven) {
    // Bytes that this user cannot unprotect.
    const std::vector<BYTE> foreign = {1, 2, 3, 4, 5, 6, 7, 8};
    Key().SetBinary(L"Dial Other Passwd", foreign);
    AppSetting_s settings = Load();
    EXPECT_EQ(settings.Dial.Password, L"");
    EXPECT_TRUE(settings.Dial.PasswordUnreadable);

    // Saving with an empty password while PasswordUnreadable is set leaves the foreign bytes as
    // they were. Giving a non-empty password replaces them, and the flag is clear on the next
    // load.
    Save(settings);
    std::vector<BYTE> stored;
    ASSERT_TRUE(Key().GetBinary(L"Dial Other Passwd", stored));
    EXPECT_EQ(stored, foreign);

    settings.Dial.Password = L"given again";
    Save(settings);
    settings = Load();
    EXPECT_EQ(settings.Dial.Password, L"given again");
    EXPECT_FALSE(settings.Dial.PasswordUnreadable);
}

// Where the system cannot protect the password, it is not stored as empty data (which would dial
// as an empty password) nor in the clear: what was stored before stays.
TEST_F(SettingsTest, APasswordTheSystemCannotProtectLeavesTheStoredOneAlone) {
    // Saving once first gives the key a protected password to compare against.
    AppSetting_s settings = EveryValueChanged();
    settings.Dial.Password = L"earlier";
    Save(settings);
    std::vector<BYTE> before;
    ASSERT_TRUE(Key().GetBinary(L"Dial Other Passwd", before));
    {
        // Inside this scope protection is refused. Save must leave before untouched, and the Load
        // after the scope still yields "earlier".
        const ProtectionRefused refused;
        settings.Dial.Password = L"later";
        Save(settings);
    }
    std::vector<BYTE> after;
    ASSERT_TRUE(Key().GetBinary(L"Dial Other Passwd", after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(Load().Dial.Password, L"earlier");

    // A clear-text password of an older version stays as it was rather than being lost.
    Key().SetString(L"Dial Other Passwd", L"legacy");
    {
        // With protection refused, Load still returns the legacy text and leaves the value stored
        // as a string, since it cannot convert it.
        const ProtectionRefused refused;
        EXPECT_EQ(Load().Dial.Password, L"legacy");
    }
    std::wstring asText;
    EXPECT_TRUE(Key().GetString(L"Dial Other Passwd", asText));
    EXPECT_EQ(asText, L"legacy");
}

TEST_F(SettingsTest, AnEmptyPasswordReadsAsEmpty) {
    // Empty binary data is a valid empty password, not an unreadable one. Saving an empty password
    // likewise loads back empty without the flag.
    Key().SetBinary(L"Dial Other Passwd", {});
    EXPECT_EQ(Load().Dial.Password, L"");
    EXPECT_FALSE(Load().Dial.PasswordUnreadable);

    AppSetting_s settings = EveryValueChanged();
    settings.Dial.Password.clear();
    Save(settings);
    EXPECT_EQ(Load().Dial.Password, L"");
    EXPECT_FALSE(Load().Dial.PasswordUnreadable);
}

} // namespace
