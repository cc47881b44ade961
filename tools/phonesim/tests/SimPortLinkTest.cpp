// The program's own phone link, record-command executor, packer and probe against the simulator
// in process: the reply formats are the ones the program parses.
#include "CmdPacker.h"
#include "PhoneProbe.h"
#include "PhoneText.h"
#include "PortLink.h"
#include "RecordCommands.h"
#include "RecordVocabulary.h"
#include "ResultCodes.h"
#include "SimContents.h"
#include "SimDatabase.h"
#include "SimQuorviClient.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMs = 1000;

// Loads the database and sample contents named by the build macros. Failures use EXPECT, so the
// fixture still gets a device, which the fixture and the link then share.
std::shared_ptr<CSimDevice> SamplePhone() {
    CSimPhone phone;
    std::wstring error;
    EXPECT_EQ(LoadSimDatabase(PHONESIM_DATABASE, phone, error), 0);
    EXPECT_TRUE(LoadSimContents(PHONESIM_SAMPLE, phone, error));
    return std::make_shared<CSimDevice>(std::move(phone));
}

class SimPortLink : public testing::Test {
protected:
    // Probes the phone before each test. A non-zero result fails SetUp, and gtest then skips the
    // test body.
    void SetUp() override {
        PhoneLinkSetup setup;
        setup.portName = L"COM7";
        ASSERT_EQ(CheckPhoneAlive(link_, setup, 1), 0);
    }

    // Members initialise in declaration order, so device_ exists before link_'s factory captures a
    // copy of its pointer, and link_ exists before commands_ refers to it.
    std::shared_ptr<CSimDevice> device_ = SamplePhone();
    CPortLink link_{[device = device_](Microsoft::WRL::ComPtr<IQuorviClient>& server) {
        return CreateSimQuorviClient(device, &server);
    }};
    CRecordCommands commands_{link_, [] { return 0; }};
};

TEST_F(SimPortLink, ProbeSelectsSimAndDefinesTheContext) {
    // Selecting SIM 2 sets the data slot to 2. The context command then stores the access point
    // name under context id 1.
    EXPECT_EQ(SelectSim(link_, kSimChoice2), 0);
    EXPECT_EQ(device_->Phone().DataSlot(), 2);
    std::wstring reply;
    EXPECT_EQ(link_.Transact(L"at+cgdcont=1,\"IP\",\"internet\"", L"OK", reply, kTimeoutMs), 0);
    EXPECT_EQ(device_->Phone().Contexts().at(1), "internet");
}

TEST_F(SimPortLink, ReadsARecordThePortLinkParses) {
    CmdParamList params;
    CmdReply reply;
    params.AddInt(0, 1);
    ASSERT_EQ(commands_.RunCustomCommand(kCategoryPb, pb_sms::kSelectStorage.kind,
                                         pb_sms::kSelectStorage.sub, params, reply, kTimeoutMs),
              0);
    params.AddInt(4, 1);
    ASSERT_EQ(commands_.RunCustomCommand(kCategoryPb, pb_sms::kRead.kind, pb_sms::kRead.sub, params,
                                         reply, kTimeoutMs),
              0);
    // Param 0 is the record index 4. Then come field id and value pairs: field 0 holds the index
    // as text, and field 1 holds the encoded name, which DecodePhoneText restores.
    EXPECT_EQ(reply.GetParamInt(0), 4);
    EXPECT_EQ(reply.GetParam(1), L"0");
    EXPECT_EQ(reply.GetParam(2), L"4");
    EXPECT_EQ(reply.GetParam(3), L"1");
    EXPECT_EQ(DecodePhoneText(reply.GetParam(4)), L"Fran\u00e7ois Lef\u00e8vre");
}

TEST_F(SimPortLink, StatusesBecomeTheProgramsResultCodes) {
    // Statuses 2 and 201 on notepad records 1 and 2 become kResultPhoneAbort and
    // kResultPhoneStatus201. Index 40 gives kResultPhoneNotFound.
    device_->Responder().Faults().SetStatusAtRecord(kStorageNotepad, 1, 2);
    device_->Responder().Faults().SetStatusAtRecord(kStorageNotepad, 2, 201);
    CmdParamList params;
    CmdReply reply;
    params.AddInt(1, 1);
    EXPECT_EQ(commands_.RunCustomCommand(kCategoryNp, single_storage::kRead.kind,
                                         single_storage::kRead.sub, params, reply, kTimeoutMs),
              kResultPhoneAbort);
    params.AddInt(2, 1);
    EXPECT_EQ(commands_.RunCustomCommand(kCategoryNp, single_storage::kRead.kind,
                                         single_storage::kRead.sub, params, reply, kTimeoutMs),
              kResultPhoneStatus201);
    params.AddInt(40, 1);
    EXPECT_EQ(commands_.RunCustomCommand(kCategoryNp, single_storage::kRead.kind,
                                         single_storage::kRead.sub, params, reply, kTimeoutMs),
              kResultPhoneNotFound);
    // An ERROR reply to the capacity query is not a record reply line, so the executor reports a
    // bad reply rather than a phone status.
    device_->Responder().Faults().AddRule({SimFault::kError, "AT+WCUSTC=\"NP\",0,0"});
    EXPECT_EQ(commands_.RunCustomCommand(kCategoryNp, single_storage::kCapacity.kind,
                                         single_storage::kCapacity.sub, CmdParamList(), reply,
                                         kTimeoutMs),
              kResultBadReply);
}

TEST_F(SimPortLink, FreeIndexSearchFindsTheSamplesGap) {
    int freeIndex = 0;
    int endReached = 0;
    ASSERT_EQ(commands_.FindFreeIndex(kCategoryPb, pb_sms::kNextUsedIndex.kind,
                                      pb_sms::kNextUsedIndex.sub, 0, 500, kTimeoutMs, freeIndex,
                                      endReached),
              0);
    // Searching indexes 0 to 500 of the sample phonebook finds 8 as the first free index, with
    // endReached left 0.
    EXPECT_EQ(freeIndex, 8);
    EXPECT_EQ(endReached, 0);
}

TEST_F(SimPortLink, SmsStorageOfAnAbsentSimIsNotThere) {
    // With SIM 2 removed, SmsExistsAt still returns 0 for both slots and reports presence 1 for
    // slot 1 and 0 for slot 2.
    device_->Phone().SetSimPresent(2, false);
    SystemDef_s smsDef;
    int present = -1;
    EXPECT_EQ(commands_.SmsExistsAt(1, smsDef, present), 0);
    EXPECT_EQ(present, 1);
    EXPECT_EQ(commands_.SmsExistsAt(2, smsDef, present), 0);
    EXPECT_EQ(present, 0);
}

// The packer cuts a long value over several part writes; the phone joins it back.
TEST_F(SimPortLink, RecordPackedIntoPartsIsStoredWhole) {
    std::wstring note;
    // 120 repetitions of a text with quotes and non-ASCII characters make the note long enough for
    // the packer to need more than two commands.
    for (int i = 0; i < 120; ++i)
        note += L"Z\u00fcrich, \u4e2d\u6587 \"" + std::to_wstring(i) + L"\"; ";
    CmdPacker packer;
    packer.Add(0, L"0");
    packer.Add(1, EncodePhoneText(L"Zo\u00eb"));
    packer.Add(2, L"+4930123456");
    packer.Add(17, EncodePhoneText(note));
    ASSERT_GT(packer.GetCommandCount(), 2);
    CmdReply reply;
    // The packed commands go through the write-parts command in order. Only the reply to the last
    // one is checked.
    for (int j = 0; j < packer.GetCommandCount(); ++j) {
        CmdParamList params;
        BuildPackedParams(packer, j, false, params);
        ASSERT_EQ(commands_.RunCustomCommand(kCategoryPb, pb_sms::kWriteParts.kind,
                                             pb_sms::kWriteParts.sub, params, reply, kTimeoutMs),
                  0);
    }
    EXPECT_EQ(reply.GetStatus(), 0);
    EXPECT_EQ(reply.GetParamInt(0), 8) << "the lowest free index";
    // Index 8 is the sample phonebook's gap, so the joined record lands there with both fields
    // intact.
    const SimRecord* stored = device_->Phone().Storage(kStoragePbMe).Find(8);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->at(1), L"Zo\u00eb");
    EXPECT_EQ(stored->at(17), note);
}

TEST_F(SimPortLink, SilentPhoneIsNoReplyInTime) {
    // Silence on AT+CGMR lets the firmware read run out its time, which the link reports as
    // kResultNoReply.
    device_->Responder().Faults().AddRule({SimFault::kSilence, "AT+CGMR"});
    EXPECT_EQ(ReadFirmwareVersion(link_), kResultNoReply);
}

} // namespace
