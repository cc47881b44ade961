// End to end as the program will run: the serial-port server Quorvi, created by its ProgID, on
// one end of a serial line and the console simulator on the other, polled the way the program's
// port link polls (send, then read until a final token or the time-out).
#include "Quorvi.h"
#include "QuorviCodes.h"
#include "SimProcess.h"
#include "com/ComServer.h"

#include <wrl/client.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Microsoft::WRL::ComPtr;

constexpr DWORD kPollMs = 10;
constexpr DWORD kReadyAskMs = 500;

class SimThroughQuorvi : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lease_.IsHeld());
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        CLSID clsid;
        ASSERT_EQ(CLSIDFromProgID(L"Quorvi.QuorviClient", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&port_)),
                  S_OK);
        port_->SetPort(com::Bstr(lease_.PortName()).Get());
        long code = -1;
        port_->OpenPort(&code);
        ASSERT_EQ(code, quorvi::kOk);
    }
    void TearDown() override {
        long code = 0;
        if (port_) {
            port_->ClosePort(&code);
        }
        port_.Reset();
        CoUninitialize();
    }

    // Sends the command and collects the reply until the token or the time-out; the reply text
    // up to and with the token, or all that came.
    std::wstring Transact(const std::wstring& command, const std::wstring& token, DWORD timeoutMs) {
        long code = -1;
        port_->ClearRx(&code);
        port_->SendCmd(com::Bstr(command + L"\r").Get(), &code);
        EXPECT_EQ(code, quorvi::kOk);
        std::wstring received;
        ULONGLONG deadline = GetTickCount64() + timeoutMs;
        while (received.find(token) == std::wstring::npos && GetTickCount64() <= deadline) {
            long waiting = 0;
            port_->DataInQueue(&waiting);
            if (waiting < 1) {
                Sleep(kPollMs);
                continue;
            }
            com::Bstr text;
            long length = 0;
            port_->RecvCmd(text.Receive(), &length, &code);
            received += text.View();
        }
        return received;
    }

    bool WaitUntilServing() {
        ULONGLONG deadline = GetTickCount64() + kStartMs;
        while (GetTickCount64() < deadline) {
            if (Transact(L"AT", L"\r\nOK\r\n", kReadyAskMs).find(L"OK") != std::wstring::npos) {
                Sleep(kReadyAskMs);
                return true;
            }
        }
        return false;
    }

    SerialPairLease lease_;
    ComPtr<IQuorviClient> port_;
};

TEST_F(SimThroughQuorvi, ProbesAndReadsARecordOfTheSamplePhone) {
    CSimProcess sim(ServeArguments(lease_));
    ASSERT_TRUE(WaitUntilServing()) << sim.Problem();
    EXPECT_EQ(Transact(L"ATV1", L"\r\nOK\r\n", kReplyMs), L"ATV1\r\r\nOK\r\n");
    EXPECT_EQ(Transact(L"ATE0", L"\r\nOK\r\n", kReplyMs), L"ATE0\r\r\nOK\r\n");
    EXPECT_EQ(Transact(L"AT+CGMR", L"\r\nOK\r\n", kReplyMs),
              L"\r\nTVK-PS 2.31.07 (simulated)\r\n\r\nOK\r\n");
    EXPECT_EQ(Transact(L"AT+WCUSTC=\"PB\",0,1,1,0", L"\r\nOK\r\n", kReplyMs),
              L"\r\nAT+WCUSTCR=\"PB\",0,1,0,0\r\n\r\nOK\r\n");
    EXPECT_EQ(Transact(L"AT+WCUSTC=\"PB\",2,0,1,1", L"\r\nOK\r\n", kReplyMs),
              L"\r\nAT+WCUSTCR=\"PB\",2,0,0,15,1,0,\"1\",1,\"Zo=C3=AB=20Brandt\",2,"
              L"\"+4915112345601\",4,\"+49301234501\",8,\"3\",11,\"Brandt=20&=20S=C3=B6hne\","
              L"15,\"zoe=2Ebrandt@example=2Ede\"\r\n\r\nOK\r\n");
}

TEST_F(SimThroughQuorvi, SilentPhoneLetsTheTimeOutPass) {
    std::vector<std::wstring> arguments = ServeArguments(lease_);
    arguments.insert(arguments.end(), {L"--silent", L"ATE0"});
    CSimProcess sim(arguments);
    ASSERT_TRUE(WaitUntilServing()) << sim.Problem();
    EXPECT_EQ(Transact(L"ATE0", L"\r\nOK\r\n", kSilenceMs), L"");
    EXPECT_EQ(Transact(L"AT", L"\r\nOK\r\n", kReplyMs), L"AT\r\r\nOK\r\n");
}

} // namespace
