// The engine for the tests of its operations: the application object wired as the program's
// start-up wires it (the shipped phone database, the port "COM1", texts "text <id>", the operation
// events, the user interface enabled), over the phone the test chooses, with hidden windows
// standing in for the main window (it answers the worker's questions from answers_) and for the
// progress window. Every engine message lands in one journal, in the order it arrived. The
// application object does not pause after an operation's last step: the pause only keeps the
// full bar in the user's sight, and a test of a whole phone would wait seconds in it.
//
// The phones:
//   EngineFixture     the simulator in process (SimulatedPhone), the sample phone unless the
//                     test gives another; a gtest fixture
//   ScriptedEngine    scripted replies (ScriptedQuorvi): each record command answered with the
//                     reply set for it, every other line with OK
//   CEngineHarness    any serial-port server factory, such as Quorvi itself on a serial pair of
//                     the test session with the console simulator at the other end
//
//     class MyTest : public EngineFixture {};
//     TEST_F(MyTest, ...) {
//         answers_.push_back(kAnswerOverwrite);
//         const int result = RunOperation([&] { return app_.WriteNotepadToPhone(0, list, fields);
//         });
//     }
#pragma once

#include "EngineTestWindows.h"
#include "ScriptedQuorvi.h"
#include "SimDevice.h"
#include "SimulatedPhone.h"
#include "TavikApp.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// The shipped database as a plain file: the decoder of the test copies it.
int CopyPlainDatabase(const std::wstring& coded, const std::wstring& plain);

// A phone with the shipped database's storages and fields, and no records.
CSimPhone BuildEmptyShippedPhone();
// The sample phone that scripts/run serves: contacts, SMS in every box, calendar, to-do,
// notepad and call history.
CSimPhone BuildSamplePhone();

class CEngineHarness {
public:
    explicit CEngineHarness(QuorviFactory phone) : app_(std::move(phone)) {
        app_.SetLastStepPause(0);
    }
    CEngineHarness(const CEngineHarness&) = delete;
    CEngineHarness& operator=(const CEngineHarness&) = delete;

    // Wires the application object; a failure is a test failure.
    void Wire();
    // Loads a copy of the shipped database in which the text `shipped` reads `changed`; a
    // failure (the text not found among them) is a test failure.
    void LoadChangedDatabase(const std::string& shipped, const std::string& changed);
    // What a dialog does on the user-interface thread before it starts its worker: events reset,
    // the progress window created; the journal then holds only the operation's messages.
    void StartOperation();
    // Runs the operation on a worker as a dialog does (StartOperation, the progress window shown)
    // while this thread pumps messages.
    int RunOperation(const std::function<int()>& operation);

    // The engine messages of one kind, in order, to the progress window.
    std::vector<JournalEntry> ProgressMessages(UINT message) const;
    // The engine messages of one kind to either window.
    int CountMessages(UINT message) const;

    // The storage's record list and field definitions of the application object.
    RecordList& List(StorageIndex storage) { return app_.GetRecordList(storage); }
    RecFieldList& Fields(StorageIndex storage) { return app_.GetFieldList(storage); }

    std::vector<JournalEntry> journal_;
    // Answers to the worker's questions, in order; kAbortInsteadOfAnswer aborts instead.
    std::deque<int> answers_;
    // Whether an answered write-rule question asks for its answer to be remembered.
    bool rememberWriteRule_ = false;
    // Whether an answered conflict question applies its answer to the rest of the merge.
    bool applyConflictToAll_ = false;
    RecordingWindow main_{Receiver::MainWindow, journal_, [this](UINT message) {
                              AnswerFromScript(app_, message, journal_.back().wParam, answers_,
                                               rememberWriteRule_, applyConflictToAll_);
                          }};
    CTavikApp app_;
    RecordingProgressWindow* progress_ = nullptr;
};

// The phone comes before the harness, whose application object is handed the phone's factory.
struct SimulatedPhoneHolder {
    SimulatedPhone phone_;
};

class EngineFixture : public testing::Test, public SimulatedPhoneHolder, public CEngineHarness {
protected:
    explicit EngineFixture(CSimPhone phone = BuildSamplePhone())
        : SimulatedPhoneHolder{SimulatedPhone(std::move(phone))}, CEngineHarness(phone_.Factory()) {
    }

    void SetUp() override { Wire(); }

    // The phone's commands seen so far are forgotten: TakeCommands then gives the operation's.
    int RunOperation(const std::function<int()>& operation) {
        phone_.TakeCommands();
        return CEngineHarness::RunOperation(operation);
    }
};

// The two ways phones refuse a command they cannot carry out (such as the selection of a SIM
// slot without its SIM): a status in the reply, or a plain ERROR.
enum class Refusal { kStatus, kPlainError };
inline constexpr Refusal kRefusals[] = {Refusal::kStatus, Refusal::kPlainError};
inline const char* RefusalName(Refusal how) {
    return how == Refusal::kStatus ? "refused by a status" : "refused by a plain ERROR";
}
inline void PrintTo(Refusal how, std::ostream* out) {
    *out << RefusalName(how);
}

struct QuorviScriptHolder {
    std::shared_ptr<QuorviScript> script_ = std::make_shared<QuorviScript>();
};

class ScriptedEngine : public QuorviScriptHolder, public CEngineHarness {
public:
    ScriptedEngine();

    // The reply to the record command (category, kind, sub); any other record command gets
    // status 0 with no parameters.
    void Reply(const std::wstring& category, int kind, int sub, const std::wstring& status,
               const std::vector<std::wstring>& params = {});
    // The record command is refused: with status 1, or with a plain ERROR and no reply line.
    void Refuse(const std::wstring& category, int kind, int sub, Refusal how);
    int Run(const std::function<int(CTavikApp&)>& operation) {
        return RunOperation([&] { return operation(app_); });
    }

    // The record commands sent, without their CR.
    std::vector<std::wstring> RecordCommands() const;
    int CloseCalls() const { return script_->closeCalls; }

private:
    std::vector<std::wstring> Respond(const std::wstring& sent);

    // The whole answer to each scripted record command.
    std::map<std::tuple<std::wstring, int, int>, std::wstring> replies_;
};
