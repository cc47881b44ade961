/*
 * Tests CTavikApp::SetupGprs against the fixture's simulated phone. Each run writes the SIM
 * choice, APN and extra commands into the dial profile and runs the setup as an operation. The
 * commands the phone receives are compared in order: the alive check, the SIM selection, the
 * context definition, then the extra commands. The port must be closed afterwards, whether the
 * setup succeeds, fails on a command, or refuses a value. A value containing a character that
 * would end or chain a command, or close the APN's quotes, is refused with kResultUnsafeValue
 * before anything is sent.
 */
#include "CommandLines.h"
#include "EngineHarness.h"

#include <string>
#include <vector>

namespace {

// The APN for every case that is not testing the APN itself.
const std::wstring kApn = L"internet.example";

class GprsSetupTest : public EngineFixture {
protected:
    // Writes all three dial profile fields, overwriting the previous case's values, then runs
    // SetupGprs through RunOperation.
    int Setup(int simChoice, const std::wstring& apn, std::vector<std::wstring> extraCommands) {
        DialProfile_s& profile = app_.GetDialProfile();
        profile.SimChoice = simChoice;
        profile.Apn = apn;
        profile.ExtraCommands = std::move(extraCommands);
        return RunOperation([&] { return app_.SetupGprs(); });
    }

    // A closed port refuses to send, and nothing reaches the phone.
    bool PortIsClosed() {
        // The refusal alone is not enough: TakeCommands must also be empty, so a send that did
        // reach the phone fails the check.
        const bool refused = app_.GetPortLink().SendCmd(L"AT") != 0;
        return refused && phone_.TakeCommands().empty();
    }
};

TEST_F(GprsSetupTest, SelectsTheSimAndDefinesTheContextWithTheExtraCommands) {
    // Traced from the cases: SIM choice 1 adds AT+WTEST=10,0 and leaves data slot 1. Choice 2 adds
    // AT+WTEST=10,1 and moves to data slot 2. Choice 0 sends only ATV1. An empty APN still defines
    // context 1, with empty quotes.
    const struct {
        int simChoice;
        std::wstring apn;
        std::vector<std::wstring> extra;
        Lines simSelection;
        Lines afterContext;
        int dataSlot;
    } cases[] = {
        {1,
         kApn,
         {L"AT+CGQREQ=1,0,0,0,0,0", L"AT+CGATT=1"},
         {"AT+WTEST=10,0", "ATV1"},
         {"AT+CGQREQ=1,0,0,0,0,0", "AT+CGATT=1"},
         1},
        {2, kApn, {L"AT+CGATT=1"}, {"AT+WTEST=10,1", "ATV1"}, {"AT+CGATT=1"}, 2},
        // No SIM choice: the phone keeps the SIM it has.
        {0, kApn, {}, {"ATV1"}, {}, 1},
        {1, L"", {}, {"AT+WTEST=10,0", "ATV1"}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.simChoice);
        // The data slot is reset to 1 before each case, so choice 0 shows that the slot is left as
        // it was.
        phone_.Phone().SetDataSlot(1);
        EXPECT_EQ(Setup(c.simChoice, c.apn, c.extra), 0);
        // A plain widening-to-narrow copy of each character, which works because the APNs here are
        // ASCII.
        const std::string apn(c.apn.begin(), c.apn.end());
        const Lines context = {"at+cgdcont=1,\"IP\",\"" + apn + "\""};
        EXPECT_EQ(phone_.TakeCommands(),
                  Concat({kAliveCheck, c.simSelection, context, c.afterContext}));
        // Besides the command text, the phone's own context 1 must now hold the APN.
        EXPECT_EQ(phone_.Phone().Contexts().at(1), apn);
        EXPECT_EQ(phone_.Phone().DataSlot(), c.dataSlot);
        EXPECT_TRUE(PortIsClosed());
    }
}

TEST_F(GprsSetupTest, AFailingExtraCommandEndsTheSetupAndClosesThePort) {
    // The unknown second extra command ends the setup with kResultNoReply, so the third one is
    // never sent.
    const int result = Setup(1, kApn, {L"AT+CGATT=1", L"AT+UNKNOWN=1", L"AT+CGQMIN=1,0,0,0,0,0"});

    EXPECT_EQ(result, kResultNoReply);
    EXPECT_EQ(phone_.TakeCommands(),
              Concat({kAliveCheck,
                      {"AT+WTEST=10,0", "ATV1", "at+cgdcont=1,\"IP\",\"internet.example\"",
                       "AT+CGATT=1", "AT+UNKNOWN=1"}}));
    EXPECT_TRUE(PortIsClosed());
}

// Extra commands go out as they stand, quoted parameters included; what would end or chain a
// command there, or close the APN's quotes, is refused before anything is sent.
TEST_F(GprsSetupTest, OnlyValuesThatWouldChangeACommandAreRefused) {
    // Quotes and commas pass inside extra commands but not in the APN. Control characters are
    // refused in either. In the CR case, the first extra command is valid, yet nothing at all is
    // sent, which shows every value is checked before the first send.
    const struct {
        const char* name;
        std::wstring apn;
        std::vector<std::wstring> extra;
        bool refused;
    } cases[] = {
        {"quoted extra parameters", kApn, {L"AT+CGAUTH=1,1,\"user\",\"se,cret\""}, false},
        {"commas and equals", kApn, {L"AT+CGQREQ=1,0,0,0,0,0"}, false},
        {"quote in the apn", L"apn\",\"x", {}, true},
        {"comma in the apn", L"apn,x", {}, true},
        {"CR LF in the apn", L"apn\r\nAT+CGATT=0", {}, true},
        {"LF in the apn", L"apn\nATD123", {}, true},
        {"backspace in the apn", L"apn\b\b\bother", {}, true},
        {"Ctrl-Z in the apn", L"apn\x1A", {}, true},
        {"CR chaining a command", kApn, {L"AT+CGATT=1", L"AT+CGATT=1\rATD123"}, true},
        {"trailing LF", kApn, {L"AT+CGATT=1\n"}, true},
        {"Ctrl-Z", kApn, {L"AT+CGATT=1\x1A"}, true},
        {"Escape", kApn, {L"AT+CGAUTH=1,1,\"u\x1B\",\"p\""}, true},
        {"tab", kApn, {L"AT+CGATT=1\t"}, true},
        {"delete", kApn, {L"AT+CGATT=1\x7F"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Context 1 is cleared before each case, so a refused run shows up as the context still
        // being empty.
        phone_.Phone().DefineContext(1, "");
        const int result = Setup(1, c.apn, c.extra);
        const Lines sent = phone_.TakeCommands();
        if (c.refused) {
            EXPECT_EQ(result, kResultUnsafeValue);
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(phone_.Phone().Contexts().at(1), "");
        } else {
            EXPECT_EQ(result, 0);
            // For an accepted case, the last command sent must be the last extra command exactly
            // as given, quotes and commas included.
            const std::wstring& extra = c.extra.back();
            EXPECT_EQ(sent.back(), std::string(extra.begin(), extra.end()));
            EXPECT_EQ(phone_.Phone().Contexts().at(1), "internet.example");
        }
        EXPECT_TRUE(PortIsClosed());
    }
}

} // namespace
