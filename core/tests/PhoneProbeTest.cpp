/*
 * Tests CheckPhoneAlive, OpenPhonePort and SelectSim against an in-process simulated phone whose
 * factory the port link uses. TakeCommands returns the commands the phone received since the
 * previous call, so each check sees only its own traffic. Fault rules make the phone silent to a
 * named command, to exercise time-outs and aborts.
 */
#include "PhoneProbe.h"

#include "DelayedAbort.h"
#include "QuorviCodes.h"
#include "ResultCodes.h"
#include "SimulatedPhone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Commands = std::vector<std::string>;

class PhoneProbeTest : public testing::Test {
protected:
    SimulatedPhone phone_;
    CPortLink link_{phone_.Factory()};
    // The port name, no identify-specific value, and no abort event until a test supplies one.
    PhoneLinkSetup setup_{L"COM104", 0, nullptr};

    // Reaches the responder's fault rules, which stay in force for the rest of the test.
    CSimFaults& Faults() { return phone_.Device().Responder().Faults(); }
};

TEST_F(PhoneProbeTest, TheAliveCheckAsksForVerboseCodesWithoutEchoAndIdentifiesThePhone) {
    EXPECT_EQ(CheckPhoneAlive(link_, setup_, 1), 0);
    EXPECT_EQ(phone_.TakeCommands(), (Commands{"ATV1", "ATE0", "AT+CGMR"}));
    EXPECT_EQ(link_.GetPortName(), L"COM104");
    EXPECT_FALSE(phone_.Device().Responder().IsEchoOn());
    EXPECT_TRUE(phone_.Device().Responder().IsVerbose());

    // With the identify flag 0 the firmware query AT+CGMR is skipped.
    EXPECT_EQ(CheckPhoneAlive(link_, setup_, 0), 0);
    EXPECT_EQ(phone_.TakeCommands(), (Commands{"ATV1", "ATE0"}));
}

TEST_F(PhoneProbeTest, APhoneSilentToATE0FailsTheCheckAfterItsTimeOut) {
    Faults().AddRule({SimFault::kSilence, "ATE0", 0, -1});
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(CheckPhoneAlive(link_, setup_, 1), kResultNoReply);
    const ULONGLONG waited = GetTickCount64() - start;
    // ATE0 is never answered, so the check waits out its whole time-out, about two seconds, before
    // failing, and it never sends AT+CGMR.
    EXPECT_GE(waited, 2000u);
    EXPECT_LT(waited, 2400u);
    EXPECT_EQ(phone_.TakeCommands(), (Commands{"ATV1", "ATE0"}));
}

TEST_F(PhoneProbeTest, AFirmwareQueryWithoutOkFailsTheCheck) {
    Faults().AddRule({SimFault::kSilence, "AT+CGMR", 0, -1});
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(CheckPhoneAlive(link_, setup_, 1), kResultNoReply);
    // The firmware query waits at least three seconds for OK before the check fails.
    EXPECT_GE(GetTickCount64() - start, 3000u);
}

TEST_F(PhoneProbeTest, APortThatCannotBeOpenedSendsNothing) {
    // An empty port name makes opening fail, and the check returns before anything is sent.
    setup_.portName = L"";
    EXPECT_EQ(CheckPhoneAlive(link_, setup_, 1), quorvi::kOpenFailed);
    EXPECT_TRUE(phone_.TakeCommands().empty());
}

TEST_F(PhoneProbeTest, TheAbortEventReachesAWaitingCheck) {
    Faults().AddRule({SimFault::kSilence, "ATV1", 0, -1});
    // The abort event is set 100 ms in, while the check waits on a silent ATV1.
    const DelayedAbort abort(100);
    setup_.abortEvent = abort.Event();
    EXPECT_EQ(CheckPhoneAlive(link_, setup_, 1), kResultAborted);
    EXPECT_LE(abort.SinceSet(), kAbortLatencyLimitMs);
}

TEST_F(PhoneProbeTest, SelectingASimSwitchesDataCallsAndRestoresVerboseCodes) {
    ASSERT_EQ(OpenPhonePort(link_, setup_), 0);
    const struct {
        int simChoice;
        Commands sent;
        int dataSlot;
    } cases[] = {
        {kSimChoice2, {"AT+WTEST=10,1", "ATV1"}, 2},
        {kSimChoice1, {"AT+WTEST=10,0", "ATV1"}, 1},
        {0, {"ATV1"}, 1},
        {3, {"ATV1"}, 1},
    };
    // SIM 2 must be present for the switch to data slot 2 to take effect.
    phone_.Phone().SetSimPresent(2, true);
    // Cases run in order on one phone: choices 0 and 3 send only ATV1, so the slot stays at 1,
    // where the previous case left it.
    for (const auto& c : cases) {
        EXPECT_EQ(SelectSim(link_, c.simChoice), 0) << c.simChoice;
        EXPECT_EQ(phone_.TakeCommands(), c.sent) << c.simChoice;
        EXPECT_EQ(phone_.Phone().DataSlot(), c.dataSlot) << c.simChoice;
    }
}

TEST_F(PhoneProbeTest, ASimSwitchAnsweredWithTheNumericCodeSucceeds) {
    ASSERT_EQ(OpenPhonePort(link_, setup_), 0);
    std::wstring reply;
    ASSERT_EQ(link_.Transact(L"ATE0", L"OK", reply, 1000), 0);
    // Switches the phone to numeric codes, so its answer is "0" rather than OK.
    ASSERT_EQ(link_.Transact(L"ATV0", L"0", reply, 1000), 0);
    phone_.TakeCommands();
    EXPECT_EQ(SelectSim(link_, kSimChoice1), 0);
    // The switch still succeeds, and the closing ATV1 puts the phone back to verbose codes.
    EXPECT_EQ(phone_.TakeCommands(), (Commands{"AT+WTEST=10,0", "ATV1"}));
    EXPECT_TRUE(phone_.Device().Responder().IsVerbose());
}

} // namespace
