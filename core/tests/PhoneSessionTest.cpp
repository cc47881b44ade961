/*
 * Runs CTavikApp's alive check through the engine fixture: with its loaded phone database the
 * usual three commands go out; a fresh app with no database sends nothing and reports the database
 * error to its progress window.
 */
#include "EngineHarness.h"

#include <string>
#include <vector>

namespace {

using PhoneSessionTest = EngineFixture;

TEST_F(PhoneSessionTest, ChecksThePhoneWithTheLoadedDatabase) {
    app_.SetIdentifyFlag(1);
    const int result = RunOperation([&] { return app_.CheckPhoneAlive(); });

    EXPECT_EQ(result, 0);
    const std::vector<std::string> expected = {"ATV1", "ATE0", "AT+CGMR"};
    EXPECT_EQ(phone_.TakeCommands(), expected);
}

TEST_F(PhoneSessionTest, WithoutAPhoneDatabaseNothingReachesThePhone) {
    // A new app built on the same phone has no database loaded, unlike the fixture's own app.
    CTavikApp app(phone_.Factory());
    app.SetPortName(L"COM1");
    app.SetProgressWindowFactory([this](HWND) {
        auto window = std::make_unique<RecordingProgressWindow>(journal_);
        progress_ = window.get();
        return window;
    });
    app.CreateProgressDialog(nullptr);
    // Clears what building the progress dialog logged, so the journal holds only the check's
    // message.
    journal_.clear();
    phone_.TakeCommands();

    EXPECT_EQ(app.CheckPhoneAlive(), kResultDatabaseError);
    EXPECT_TRUE(phone_.TakeCommands().empty());
    const std::vector<JournalEntry> expected = {ToProgress(kWmProgressMessage, kStrDatabaseError)};
    EXPECT_EQ(journal_, expected);
}

} // namespace
