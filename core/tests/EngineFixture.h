// A whole engine for the tests of its operations: the application object with the shipped phone
// database, talking to a simulated phone in process, with hidden windows standing in for the main
// window (it answers the worker's questions from a script) and for the progress window. Every
// engine message lands in one journal, in the order it arrived.
//
//     class MyTest : public EngineFixture {};
//     TEST_F(MyTest, ...) {
//         answers_.push_back(kAnswerOverwrite);
//         const int result = RunOperation([&] { return app_.WriteNotepadToPhone(0, list, fields);
//         });
//     }
#pragma once

#include "EngineTestWindows.h"
#include "SimDatabase.h"
#include "SimContents.h"
#include "SimulatedPhone.h"
#include "TavikApp.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The shipped database as a plain file: the decoder of the test copies it.
inline int CopyPlainDatabase(const std::wstring& coded, const std::wstring& plain) {
    return CopyFileW(coded.c_str(), plain.c_str(), FALSE) ? 0 : 4099;
}

// A phone with the shipped database's storages and fields, and no records.
inline CSimPhone BuildEmptyShippedPhone() {
    CSimPhone phone;
    std::wstring error;
    if (LoadSimDatabase(PHONESIM_DATABASE, phone, error) != 0) {
        ADD_FAILURE() << "phone database: " << testing::PrintToString(error);
    }
    return phone;
}

// The sample phone that scripts/run serves: contacts, SMS in every box, calendar, to-do,
// notepad and call history.
inline CSimPhone BuildSamplePhone() {
    CSimPhone phone = BuildEmptyShippedPhone();
    std::wstring error;
    if (!LoadSimContents(PHONESIM_SAMPLE, phone, error)) {
        ADD_FAILURE() << "sample phone: " << testing::PrintToString(error);
    }
    return phone;
}

class EngineFixture : public testing::Test {
protected:
    explicit EngineFixture(CSimPhone phone = BuildSamplePhone()) : phone_(std::move(phone)) {}

    void SetUp() override {
        ASSERT_EQ(app_.GetPhoneDatabase().Load(PHONESIM_DATABASE, CopyPlainDatabase), 0);
        app_.SetPortName(L"COM1");
        app_.SetConnected();
        app_.SetMainWindow(main_.Hwnd());
        app_.SetTextLookup([](int id) { return L"text " + std::to_wstring(id); });
        app_.SetProgressWindowFactory([this](HWND) {
            auto window = std::make_unique<RecordingProgressWindow>(journal_);
            progress_ = window.get();
            return window;
        });
        ASSERT_TRUE(app_.CreateOperationEvents());
        app_.EnableUi(1);
    }

    // Runs the operation on a worker as a dialog does (events reset, progress window created
    // and shown) while this thread pumps messages; the journal then holds only its messages.
    int RunOperation(const std::function<int()>& operation) {
        app_.ResetOperationEvents();
        app_.CreateProgressDialog(main_.Hwnd());
        journal_.clear();
        phone_.TakeCommands();
        int result = -1;
        RunWorker([&] {
            app_.ShowProgressDialog();
            result = operation();
        });
        return result;
    }

    // The engine messages of one kind, in order, to the progress window.
    std::vector<JournalEntry> ProgressMessages(UINT message) const {
        std::vector<JournalEntry> found;
        for (const JournalEntry& entry : journal_) {
            if (entry.to == Receiver::ProgressWindow && entry.message == message) {
                found.push_back(entry);
            }
        }
        return found;
    }

    // The storage's record list and field definitions of the application object.
    RecordList& List(StorageIndex storage) { return app_.GetRecordList(storage); }
    RecFieldList& Fields(StorageIndex storage) { return app_.GetFieldList(storage); }

    SimulatedPhone phone_;
    std::vector<JournalEntry> journal_;
    // Answers to the worker's questions, in order; kAbortInsteadOfAnswer aborts instead.
    std::deque<int> answers_;
    RecordingWindow main_{Receiver::MainWindow, journal_,
                          [this](UINT message) { AnswerFromScript(app_, message, answers_); }};
    CTavikApp app_{phone_.Factory()};
    RecordingProgressWindow* progress_ = nullptr;
};
