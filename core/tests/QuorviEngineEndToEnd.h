// The application object as the program runs it, for end-to-end tests: Quorvi created by its
// ProgID on a serial line of the test session (a pseudo-terminal pair), the console phone
// simulator serving the other end, and the phone database decoded from the shipped file by the
// file coder server.
#pragma once

#include "EngineHarness.h"
#include "ScratchFolder.h"
#include "SerialPairLease.h"
#include "SimProcess.h"
#include "ZentabrelClient.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class QuorviEngineEndToEnd : public testing::Test {
protected:
    // As at the program's start, the file coder server is loaded before the port is first
    // opened.
    void SetUp() override {
        ASSERT_TRUE(lease_.IsHeld()) << testing::PrintToString(lease_.Problem());
        const auto decode = [this](const std::wstring& coded, const std::wstring& plain) {
            return coder_.Decode(coded, plain);
        };
        ASSERT_EQ(app_.GetPhoneDatabase().Load(
                      std::wstring(TAVIK_DIST_DIR) + L"\\" + kPhoneDatabaseFileName, decode),
                  0);
        app_.SetPortName(lease_.PortName());
        app_.SetConnected();
        ASSERT_TRUE(app_.CreateOperationEvents());
    }

    // The simulator takes a while to start under Wine; until then nothing answers.
    bool WaitUntilServing() {
        const ULONGLONG deadline = GetTickCount64() + kStartMs;
        while (GetTickCount64() < deadline) {
            const int alive = app_.CheckPhoneAlive();
            app_.ClosePhonePort();
            if (alive == 0) {
                return true;
            }
        }
        return false;
    }

    SerialPairLease lease_;
    CMessageBoxRecorder messages_;
    CZentabrelClient coder_;
    ScratchFolder scratch_;
    // Last, so that the application object and its port go first.
    CEngineHarness engine_{CreateQuorviServer};
    // The messages of a progress window a test gives the application; it outlives the window.
    std::vector<JournalEntry>& journal_ = engine_.journal_;
    CTavikApp& app_ = engine_.app_;
};
