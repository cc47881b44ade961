// End to end as the program runs: the port link creates Quorvi by its ProgID and talks over a
// serial line (a pseudo-terminal pair of the test session) to the console phone simulator
// serving the sample phone.
#include "PhoneProbe.h"
#include "PhoneText.h"
#include "PortLink.h"
#include "RecordCommands.h"
#include "RecordVocabulary.h"
#include "ResultCodes.h"
#include "SerialPairLease.h"
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kTransactTimeoutMs = 3000;
constexpr DWORD kReadyAskMs = 500;

class PhoneLinkEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lease_.IsHeld()) << testing::PrintToString(lease_.Problem());
    }

    // The simulator takes a while to start under Wine; until then nothing answers, and once it
    // serves, it answers every "AT" asked meanwhile: those late answers are let in before the
    // port closes, so that none of them is taken for a later command's answer.
    bool WaitUntilServing() {
        if (OpenPhonePort(link_, setup_) != 0) {
            return false;
        }
        const ULONGLONG deadline = GetTickCount64() + kStartMs;
        std::wstring reply;
        while (GetTickCount64() < deadline) {
            if (link_.Transact(L"AT", L"OK", reply, kReadyAskMs) == 0) {
                Sleep(kReadyAskMs);
                return link_.ClosePort() == 0;
            }
        }
        return false;
    }

    int Run(const wchar_t* category, RecordCommand command, std::vector<int> values,
            CmdReply& reply) {
        CmdParamList params;
        for (int value : values) {
            params.AddInt(value, 0);
        }
        return commands_.RunCustomCommand(category, command.kind, command.sub, params, reply,
                                          kTransactTimeoutMs);
    }

    // The decoded text of a field in a read reply: id and value pairs from the second parameter.
    static std::wstring FieldOf(const CmdReply& reply, int fieldId) {
        for (int i = 1; i + 1 < reply.GetParamCount(); i += 2) {
            if (reply.GetParamInt(i) == fieldId) {
                return DecodePhoneText(reply.GetParam(i + 1));
            }
        }
        return L"(missing)";
    }

    SerialPairLease lease_;
    CPortLink link_;
    PhoneLinkSetup setup_{lease_.PortName(), 0, nullptr};
    CRecordCommands commands_{link_, [] { return 0; }};
};

TEST_F(PhoneLinkEndToEnd, IdentifiesThePhoneAndReadsARecordOfEachKind) {
    CSimProcess sim(ServeArguments(lease_));
    ASSERT_TRUE(sim.IsStarted()) << sim.Problem();
    ASSERT_TRUE(WaitUntilServing()) << sim.Problem();

    ASSERT_EQ(CheckPhoneAlive(link_, setup_, 1), 0);
    std::wstring firmware;
    ASSERT_EQ(link_.Transact(L"AT+CGMR", L"OK", firmware, kTransactTimeoutMs), 0);
    EXPECT_NE(firmware.find(L"\r\nTVK-PS 2.31.07 (simulated)\r\n"), std::wstring::npos);

    CmdReply reply;
    // Phone book and SMS: the phone memory, its first used index, that record.
    for (const wchar_t* category : {kCategoryPb, kCategorySms}) {
        ASSERT_EQ(Run(category, pb_sms::kSelectStorage, {0}, reply), 0);
        ASSERT_EQ(Run(category, pb_sms::kNextUsedIndex, {0}, reply), 0);
        ASSERT_EQ(reply.GetParamInt(0), 1);
        ASSERT_EQ(Run(category, pb_sms::kRead, {1}, reply), 0);
        if (std::wstring(category) == kCategoryPb) {
            EXPECT_EQ(FieldOf(reply, 1), L"Zo\x00EB Brandt");
        } else {
            EXPECT_EQ(FieldOf(reply, 4), L"Guten Morgen! Vergiss den Schl\x00FCssel nicht.");
        }
    }
    // Call history: the newest missed call, by position.
    ASSERT_EQ(Run(kCategoryCh, call_history::kRead, {0, 1}, reply), 0);
    EXPECT_EQ(FieldOf(reply, 1), L"Mama");
    // Calendar, to-do list and notepad.
    const struct {
        const wchar_t* category;
        const wchar_t* subject;
    } organizer[] = {
        {kCategoryCld, L"Zahnarzt \x2013 Dr. Y\x0131lmaz"},
        {kCategoryTdl, L"Steuererkl\x00E4rung abgeben"},
        {kCategoryNp, L"WLAN: G\x00E4ste / Passwort steht am K\x00FChlschrank"},
    };
    for (const auto& kind : organizer) {
        ASSERT_EQ(Run(kind.category, single_storage::kNextUsedIndex, {0}, reply), 0);
        ASSERT_EQ(reply.GetParamInt(0), 1);
        ASSERT_EQ(Run(kind.category, single_storage::kRead, {1}, reply), 0);
        EXPECT_EQ(FieldOf(reply, 1), kind.subject);
    }
    EXPECT_EQ(link_.ClosePort(), 0);
}

} // namespace
