// The simulator behind IQuorviClient, called the way the program's port link calls Quorvi.
#include "QuorviCodes.h"
#include "SimQuorviClient.h"
#include "SimTestPhone.h"
#include "com/ComServer.h"

#include <wrl/client.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Microsoft::WRL::ComPtr;

// Each test gets a fresh test phone and a client whose port name is set but not yet opened.
class SimQuorviClient : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateSimQuorviClient(device_, &client_), S_OK);
        com::Bstr port(L"COM1");
        ASSERT_EQ(client_->SetPort(port.Get()), S_OK);
    }

    // Quorvi methods report their outcome through the last out parameter. Each helper starts it at
    // -1, so a value the call never set shows up.
    long Open() {
        long code = -1;
        client_->OpenPort(&code);
        return code;
    }

    long Send(const wchar_t* text) {
        com::Bstr command(text);
        long code = -1;
        client_->SendCmd(command.Get(), &code);
        return code;
    }

    // RecvCmd hands over all queued text and its length. The helper expects kOk even when nothing
    // was queued.
    std::wstring Receive(long* length = nullptr) {
        com::Bstr text;
        long taken = -1;
        long code = -1;
        client_->RecvCmd(text.Receive(), &taken, &code);
        EXPECT_EQ(code, quorvi::kOk);
        if (length)
            *length = taken;
        return std::wstring(text.View());
    }

    long Waiting() {
        long count = -1;
        client_->DataInQueue(&count);
        return count;
    }

    std::shared_ptr<CSimDevice> device_ = std::make_shared<CSimDevice>(BuildTestPhone());
    ComPtr<IQuorviClient> client_;
};

TEST_F(SimQuorviClient, AnswersTheCommandsThePortLinkSends) {
    ASSERT_EQ(Open(), quorvi::kOk);
    long cleared = -1;
    client_->ClearRx(&cleared);
    EXPECT_EQ(cleared, quorvi::kOk);
    EXPECT_EQ(Send(L"ATE0\r"), quorvi::kOk);
    // Echo is on after opening, so ATE0 is echoed: five bytes of echo and six of OK make 11.
    EXPECT_EQ(Waiting(), 11);
    long length = 0;
    EXPECT_EQ(Receive(&length), L"ATE0\r\r\nOK\r\n");
    EXPECT_EQ(length, 11);
    EXPECT_EQ(Send(L"AT+WCUSTC=\"NP\",1,0,1,2\r"), quorvi::kOk);
    // With echo now off, only the record reply comes. Notepad record 2 reads back with field 0
    // holding "2" and field 1 "Milk".
    EXPECT_EQ(Receive(), L"\r\nAT+WCUSTCR=\"NP\",1,0,0,5,2,0,\"2\",1,\"Milk\"\r\n\r\nOK\r\n");
    EXPECT_EQ(Receive(&length), L"");
    EXPECT_EQ(length, 0);
}

TEST_F(SimQuorviClient, ClosedPortSendsNothingAndHoldsNothing) {
    // Sending before OpenPort fails with kPortNotOpen. Closing discards queued replies, so a
    // reopened port starts empty.
    EXPECT_EQ(Send(L"AT\r"), quorvi::kPortNotOpen);
    ASSERT_EQ(Open(), quorvi::kOk);
    EXPECT_EQ(Send(L"AT\r"), quorvi::kOk);
    long code = -1;
    client_->ClosePort(&code);
    EXPECT_EQ(code, quorvi::kOk);
    EXPECT_EQ(Waiting(), 0);
    long open = -1;
    client_->IsPortOpen(&open);
    EXPECT_EQ(open, 0);
    ASSERT_EQ(Open(), quorvi::kOk);
    EXPECT_EQ(Waiting(), 0) << "a reopened port starts with an empty receive buffer";
}

// An empty port name makes OpenPort fail.
TEST_F(SimQuorviClient, PortWithoutNameCannotOpen) {
    com::Bstr empty(L"");
    client_->SetPort(empty.Get());
    EXPECT_EQ(Open(), quorvi::kOpenFailed);
}

TEST_F(SimQuorviClient, ClearRxDropsOnlyWhatHasArrived) {
    // The AT+CGMR reply, with its echo, is held back by the delay rule. ClearRx drops only the AT
    // exchange already queued.
    device_->Responder().Faults().AddRule({SimFault::kDelay, "AT+CGMR", 0, -1, 100});
    ASSERT_EQ(Open(), quorvi::kOk);
    Send(L"AT\rAT+CGMR\r");
    long code = -1;
    client_->ClearRx(&code);
    EXPECT_EQ(Waiting(), 0);
    // A sleep can end a tick before the due time, so look again until the reply is there.
    std::this_thread::sleep_until(device_->Line().NextDue());
    // Polls for up to two seconds, because the sleep may end before the delayed reply is due.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (Waiting() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Receive(), L"AT+CGMR\r\r\nTVK-PS 2.31.07\r\n\r\nOK\r\n");
}

TEST_F(SimQuorviClient, LineThatGoesAwayFailsTheNextWriteAndClosesThePort) {
    // After a drop on AT+CGMR no reply comes. The next write fails and closes the port, and
    // reopening fails because the line stays down.
    device_->Responder().Faults().AddRule({SimFault::kLineDrop, "AT+CGMR"});
    ASSERT_EQ(Open(), quorvi::kOk);
    EXPECT_EQ(Send(L"AT+CGMR\r"), quorvi::kOk);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(Send(L"AT\r"), quorvi::kWriteFailed);
    long open = -1;
    client_->IsPortOpen(&open);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(Open(), quorvi::kOpenFailed);
}

TEST_F(SimQuorviClient, RawBytesGoBothWays) {
    ASSERT_EQ(Open(), quorvi::kOk);
    // Four bytes go into the array, but SendData sends 3, so the x never reaches the line.
    com::SafeArray array(SafeArrayCreateVector(VT_UI1, 0, 4));
    {
        com::SafeArrayData<uint8_t> bytes(array.Get());
        std::copy_n("AT\rx", 4, bytes.Data());
    }
    VARIANT data;
    VariantInit(&data);
    data.vt = VT_ARRAY | VT_UI1;
    data.parray = array.Get();
    long code = -1;
    client_->SendData(&data, 3, &code);
    EXPECT_EQ(code, quorvi::kOk);
    com::Variant received;
    long length = -1;
    // Asking for four bytes returns the AT echo and the first byte of OK. The other five of OK's
    // six bytes stay queued.
    client_->RecvData(received.Receive(), 4, &length, &code);
    EXPECT_EQ(length, 4);
    ASSERT_EQ(received.Get().vt, VT_ARRAY | VT_UI1);
    com::SafeArrayData<uint8_t> bytes(received.Get().parray);
    EXPECT_EQ(std::string(bytes.Data(), bytes.Data() + 4), "AT\r\r") << "the echo comes first";
    EXPECT_EQ(Waiting(), 5);
}

TEST_F(SimQuorviClient, LineParametersAreKeptAndUnknownOptionsRefused) {
    long code = -1;
    long value = -1;
    // Option 0 keeps the value set. Options 5 and 7 are refused, and the getter zeros its value on
    // refusal.
    client_->SetPortParam(0, 9600, &code);
    EXPECT_EQ(code, quorvi::kOk);
    client_->GetPortParam(0, &value, &code);
    EXPECT_EQ(value, 9600);
    client_->GetPortParam(5, &value, &code);
    EXPECT_EQ(code, quorvi::kUnknownOption);
    EXPECT_EQ(value, 0);
    client_->SetPortParam(7, 1, &code);
    EXPECT_EQ(code, quorvi::kUnknownOption);
}

} // namespace
