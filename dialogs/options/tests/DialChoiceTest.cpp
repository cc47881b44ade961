// The dial-up page's cascade from location to operator, and what its Apply keeps.
#include "DialChoice.h"

#include "ProtectionRefused.h"
#include "SmallDialCatalogue.h"

#include <gtest/gtest.h>

namespace {

// Two catalogues per test: catalogue_ is filled by LoadSmallDialCatalogue before each test and
// empty_ stays empty, so a case can choose either.
class DialChoiceTest : public testing::Test {
protected:
    void SetUp() override { LoadSmallDialCatalogue(catalogue_); }

    CDialDatabase catalogue_;
    CDialDatabase empty_;
};

TEST_F(DialChoiceTest, StoredChoiceCascadesToWhatThePageShows) {
    struct Case {
        const char* what;
        bool emptyCatalogue;
        int location, op;
        int shownLocation, shownOperator;
    };
    // In these cases -1 stands for Others. For example, stored location 5 lies beyond the small
    // catalogue and shows as location 0, and operator 1 still exists there. Operator 9 at location
    // 0 shows as that location's first operator, 0. With the empty catalogue every location shows
    // as -1, and the stored operator is kept.
    const Case cases[] = {
        {"an operator of the catalogue", false, 0, 1, 0, 1},
        {"a location beyond the catalogue: its first", false, 5, 1, 0, 1},
        {"an operator beyond the location: its first", false, 0, 9, 0, 0},
        {"a location without operators: Others", false, 1, 0, 1, -1},
        {"Others as the location keeps the operator", false, -1, 7, -1, 7},
        {"Others as the operator", false, 0, -1, 0, -1},
        {"no catalogue: Others", true, 2, 3, -1, 3},
        {"no catalogue, location 0: Others", true, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CDialDatabase& catalogue = c.emptyCatalogue ? empty_ : catalogue_;
        // The location is resolved first and its result goes into ShownDialOperator. The operator
        // is therefore judged against the location the page shows, not the one stored. In the "no
        // catalogue" case, location 2 becomes -1, and operator 3 then passes through unchanged.
        const int location = ShownDialLocation(catalogue, c.location);
        EXPECT_EQ(location, c.shownLocation);
        EXPECT_EQ(ShownDialOperator(catalogue, location, c.op), c.shownOperator);
    }
}

TEST_F(DialChoiceTest, FindsOnlyOperatorsOfTheCatalogue) {
    // The ASSERT stops the test here if the pointer is null, before the next line dereferences it.
    ASSERT_NE(FindDialOperator(catalogue_, 0, 1), nullptr);
    EXPECT_EQ(FindDialOperator(catalogue_, 0, 1)->Apn, L"polar.net");
    // Only index 1 exists at location 0 besides 0, and location 1 has no operators. Negative
    // indices and the empty catalogue give null as well.
    EXPECT_EQ(FindDialOperator(catalogue_, 0, 2), nullptr);
    EXPECT_EQ(FindDialOperator(catalogue_, 1, 0), nullptr);
    EXPECT_EQ(FindDialOperator(catalogue_, -1, 0), nullptr);
    EXPECT_EQ(FindDialOperator(catalogue_, 0, -1), nullptr);
    EXPECT_EQ(FindDialOperator(empty_, 0, 0), nullptr);
}

TEST_F(DialChoiceTest, APasswordIsAskedForOnlyWhenTheOwnValuesDialWithAnUnreadableOne) {
    struct Case {
        const char* what;
        int location, op;
        bool unreadable;
        const wchar_t* password;
        bool missing;
    };
    // A password counts as missing only when the dial would use the own values and the held
    // password is flagged unreadable and still empty. The own values are used under Others, for an
    // operator beyond the catalogue, and for a location without operators. A catalogue operator
    // supplies its own password, and anything typed since clears the need.
    const Case cases[] = {
        {"own values with an unreadable password", -1, -1, true, L"", true},
        {"an operator beyond the catalogue dials with the own values", 0, 9, true, L"", true},
        {"a location without operators dials with the own values", 1, 0, true, L"", true},
        {"a catalogue operator brings its own password", 0, 0, true, L"", false},
        {"a readable password", -1, -1, false, L"secret", false},
        {"an empty password that was stored empty", -1, -1, false, L"", false},
        {"a password typed since", -1, -1, true, L"fresh", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a default DialSetting_s, so only the location, operator, password
        // and unreadable flag differ between cases.
        DialSetting_s setting;
        setting.Location = c.location;
        setting.Operator = c.op;
        setting.Password = c.password;
        setting.PasswordUnreadable = c.unreadable;
        EXPECT_EQ(DialPasswordMissing(catalogue_, setting), c.missing);
    }
}

TEST(StoreDialChoice, CatalogueOperatorKeepsTheUsersOwnValues) {
    struct Case {
        const char* what;
        int location, op;
        bool unreadable;
        DialOwnValues_s typed;
        DialOwnValues_s stored; // afterwards
        bool unreadableAfter;
    };
    // own holds the values before the store; typed is what the page's fields hold when Apply runs.
    const DialOwnValues_s own{L"my.apn", L"*99#", L"me", L"secret"};
    const DialOwnValues_s typed{L"new.apn", L"*98#", L"you", L"fresh"};
    const DialOwnValues_s typedWithoutPassword{L"new.apn", L"*98#", L"you", L""};
    // Under a catalogue operator the typed values are dropped and own stays. With an unreadable
    // password and nothing typed, the password stays empty and the flag stays set. A typed
    // password clears the flag.
    const Case cases[] = {
        {"a catalogue operator", 0, 1, false, typed, own, false},
        {"Others takes what was typed", -1, -1, false, typed, typed, false},
        {"Others as the operator of a location", 0, -1, false, typed, typed, false},
        {"an empty password under Others is empty", -1, 0, false, typedWithoutPassword,
         typedWithoutPassword, false},
        {"an unreadable password is kept while none is typed", -1, 0, true, typedWithoutPassword,
         {L"new.apn", L"*98#", L"you", L""}, true},
        {"a password typed replaces an unreadable one", -1, 0, true, typed, typed, false},
        {"a catalogue operator leaves an unreadable password alone", 0, 0, true, typed,
         {L"my.apn", L"*99#", L"me", L""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from location 3, operator 4 and the own values. When the case marks
        // the password unreadable, the held password is empty.
        DialSetting_s setting;
        setting.Location = 3;
        setting.Operator = 4;
        setting.Apn = own.Apn;
        setting.Number = own.Number;
        setting.UserId = own.UserId;
        setting.Password = c.unreadable ? L"" : own.Password;
        setting.PasswordUnreadable = c.unreadable;
        StoreDialChoice(setting, c.location, c.op, c.typed);
        // Whatever else happens, the chosen location and operator are always stored as given.
        EXPECT_EQ(setting.Location, c.location);
        EXPECT_EQ(setting.Operator, c.op);
        EXPECT_EQ(setting.Apn, c.stored.Apn);
        EXPECT_EQ(setting.Number, c.stored.Number);
        EXPECT_EQ(setting.UserId, c.stored.UserId);
        EXPECT_EQ(setting.Password, c.stored.Password);
        EXPECT_EQ(setting.PasswordUnreadable, c.unreadableAfter);
    }
}

// A password the system cannot protect could be stored only as empty data and would dial as an
// empty one: it is not taken, and the one held before stays.
TEST(StoreDialChoice, APasswordTheSystemCannotProtectIsNotTaken) {
    // It lives across the whole loop, so every case runs under it. A new non-empty password is
    // then not taken, while the held one typed again, or an empty one, still is.
    const ProtectionRefused refused;
    struct Case {
        const char* what;
        bool unreadable;
        const wchar_t* typed;
        bool taken;
        const wchar_t* passwordAfter;
        bool unreadableAfter;
    };
    const Case cases[] = {
        {"a new password", false, L"fresh", false, L"secret", false},
        {"the password held, typed again", false, L"secret", true, L"secret", false},
        {"an empty password needs no protection", false, L"", true, L"", false},
        {"a new one for an unreadable password", true, L"fresh", false, L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialSetting_s setting;
        setting.Password = c.unreadable ? L"" : L"secret";
        setting.PasswordUnreadable = c.unreadable;
        // The return value tells whether the typed password was taken. "secret" typed again
        // matches the held one, and "" needs no protection, so both count as taken.
        EXPECT_EQ(StoreDialChoice(setting, -1, -1, {L"new.apn", L"*98#", L"you", c.typed}),
                  c.taken);
        // A refused password affects only the password: the APN and the other values are stored
        // all the same.
        EXPECT_EQ(setting.Apn, L"new.apn") << "the other values are taken";
        EXPECT_EQ(setting.Password, c.passwordAfter);
        EXPECT_EQ(setting.PasswordUnreadable, c.unreadableAfter);
    }
}

} // namespace
