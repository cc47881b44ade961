/*
 * Tests CTavikApp's operation control through CEngineHarness over a scripted port, where no
 * records are read or written. Each test drives the app, and the messages it sends to the main and
 * progress windows are recorded in journal_ and compared in order. StartOperation comes before
 * each run and gives it an empty journal: the state-message test compares the whole journal per
 * case without clearing it. The tests cover progress messages, pause, resume and abort as seen by
 * CheckAbort, and questions sent with their own tickets and withdrawn on abort. They also cover
 * remembered and preset write rules, the loss of the phone, the order of engine exit, and the
 * pause after the last step.
 */
#include "EngineHarness.h"
#include "PumpMessages.h"
#include "TextIds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Only an id that BeginProgressOperation and EndProgressOperation carry, which the journal echoes
// back.
constexpr int kTitleReadPhoneBook = 200;
// On a machine busy with parallel tests a waking thread can be late by hundreds of milliseconds;
// an operation that stopped looking would wait for ever instead.
constexpr long long kTimingSlackMs = 400;

// The tests time with the steady clock, not GetTickCount64: under Wine the tick count is a copy
// that the Wine server refreshes, and a server held up by parallel tests lets it stand still for
// hundreds of milliseconds, so that a wait can look shorter or longer than it was.
using Clock = std::chrono::steady_clock;

// The default argument is evaluated at each call, so the one-argument form measures up to the
// moment of the call.
long long MillisecondsSince(Clock::time_point start, Clock::time_point end = Clock::now()) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count();
}

// The withdrawal of a question is posted as the worker's last word: it may come after the worker.
constexpr DWORD kWithdrawalMs = 5000;

// An operation loop as the engine's storage operations run it on their worker.
int RunFakeOperation(CTavikApp& app, int records) {
    // Sets the range with 0 done, then calls CheckAbort before each record and moves the position
    // only on success. With 3 records and an abort already set, the first check fails, so position
    // 3,0 is the last one sent. End and finish carry the result that stopped the loop.
    app.ShowProgressDialog();
    app.BeginProgressOperation(kTitleReadPhoneBook);
    app.SetProgressStep(kStrReadingRecord);
    app.SetProgress(records, 0);
    int result = kResultSuccess;
    for (int done = 1; done <= records && result == kResultSuccess; ++done) {
        result = app.CheckAbort();
        if (result == kResultSuccess) {
            app.SetProgress(records, done);
        }
    }
    app.EndProgressOperation(kTitleReadPhoneBook, result);
    app.FinishOperation(result, 1);
    return result;
}

// The operation control over a scripted port: nothing here reads or writes records.
class OperationControlTest : public testing::Test,
                             public QuorviScriptHolder,
                             public CEngineHarness {
protected:
    // QuorviScriptHolder is listed before CEngineHarness, and base classes are initialised in that
    // order, so script_ already exists when it is passed to ScriptedFactory here.
    OperationControlTest() : CEngineHarness(ScriptedFactory(script_)) {}

    void SetUp() override { Wire(); }
};

TEST_F(OperationControlTest, OneOperationSendsEveryMessageInItsOrder) {
    StartOperation();
    int result = -1;
    RunWorker([&] { result = RunFakeOperation(app_, 3); });

    EXPECT_EQ(result, kResultSuccess);
    const std::vector<JournalEntry> expected = {
        ToMain(kWmUiDisabled),
        ToProgress(kWmProgressBegin, kTitleReadPhoneBook),
        ToProgress(kWmProgressStep, kStrReadingRecord),
        ToProgress(kWmProgressPosition, 3, 0),
        ToProgress(kWmProgressPosition, 3, 1),
        ToProgress(kWmProgressPosition, 3, 2),
        ToProgress(kWmProgressPosition, 3, 3),
        ToProgress(kWmProgressEnd, kTitleReadPhoneBook, kResultSuccess),
        ToProgress(kWmProgressFinish, 1, kResultSuccess),
        ToMain(kWmUiEnabled),
    };
    // The whole sequence comes out in order: the UI is disabled first, then begin, step, positions
    // 0 to 3, end and finish, and the UI is enabled last.
    EXPECT_EQ(journal_, expected);
    EXPECT_NE(GetWindowLongPtrW(progress_->GetProgressHwnd(), GWL_STYLE) & WS_VISIBLE, 0)
        << "the progress window is shown";
    EXPECT_EQ(app_.IsUiEnabled(), 1);
    EXPECT_EQ(script_->closeCalls, 1) << "the finish closes the phone's port";
}

TEST_F(OperationControlTest, AbortedOperationReportsTheAbortAsItsResult) {
    StartOperation();
    // The abort is set before the worker starts, so the operation ends at its first check.
    app_.AbortOperation();
    int result = -1;
    RunWorker([&] { result = RunFakeOperation(app_, 3); });

    EXPECT_EQ(result, kResultAborted);
    const std::vector<JournalEntry> expected = {
        ToMain(kWmUiDisabled),
        ToProgress(kWmProgressBegin, kTitleReadPhoneBook),
        ToProgress(kWmProgressStep, kStrReadingRecord),
        ToProgress(kWmProgressPosition, 3, 0),
        ToProgress(kWmProgressEnd, kTitleReadPhoneBook, kResultAborted),
        ToProgress(kWmProgressFinish, 1, kResultAborted),
        ToMain(kWmUiEnabled),
    };
    EXPECT_EQ(journal_, expected);
}

TEST_F(OperationControlTest, PausedCheckEndsWithinOnePollOfResumeOrAbort) {
    // act is a pointer to a CTavikApp member function, called on app_ once the worker is known to
    // be waiting.
    struct Case {
        const char* name;
        void (CTavikApp::*act)();
        int result;
    };
    const Case cases[] = {
        {"resume", &CTavikApp::ResumeOperation, kResultSuccess},
        {"abort", &CTavikApp::AbortOperation, kResultAborted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOperation();
        app_.PauseOperation();
        std::atomic<bool> returned = false;
        Clock::time_point returnedAt;
        int result = -1;
        // The worker blocks in CheckAbort while the operation is paused; returnedAt marks the
        // moment it came back.
        std::thread worker([&] {
            result = app_.CheckAbort();
            returnedAt = Clock::now();
            returned = true;
        });
        // Three poll periods, so that a check which merely polls slowly is not taken for one that
        // waits.
        Sleep(3 * kPausePollMilliseconds);
        EXPECT_FALSE(returned) << "a paused operation waits";
        (app_.*c.act)();
        // Taken once the act is done: it goes through the Wine server, which a busy machine can
        // hold up as long as the check it is to end.
        const Clock::time_point actedAt = Clock::now();
        // join makes result and returnedAt, written by the worker, safe to read here.
        worker.join();
        EXPECT_EQ(result, c.result);
        // The check must return within one poll period of the act, plus slack for a busy machine.
        EXPECT_LE(MillisecondsSince(actedAt, returnedAt), kPausePollMilliseconds + kTimingSlackMs);
    }
}

// The second answer in answers_ aborts instead of answering, so the second question must return
// its own kind's cancel answer: No, WriteCancel or ConflictCancel.
TEST_F(OperationControlTest, AbortDuringAQuestionGivesItsCancelAnswerNotTheLastOne) {
    struct Case {
        const char* name;
        std::function<int(CTavikApp&)> ask;
        int firstAnswer;
        int cancelAnswer;
    };
    const Case cases[] = {
        {"yes/no", [](CTavikApp& app) { return app.AskYesNo(L"Clear data in Mobile?"); },
         kAnswerYes, kAnswerNo},
        {"write rule", [](CTavikApp& app) { return app.AskWriteRule(L"Phone Book"); },
         kAnswerOverwrite, kAnswerWriteCancel},
        {"conflict",
         [](CTavikApp& app) {
             return app.AskSyncConflict(RecValue(), RecValue(), RecFieldList(), SyncSetting_s());
         },
         kAnswerConflictReplace, kAnswerConflictCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOperation();
        answers_ = {c.firstAnswer, kAbortInsteadOfAnswer};
        int first = 0;
        int second = 0;
        int check = 0;
        RunWorker([&] {
            first = c.ask(app_);
            second = c.ask(app_);
            check = app_.CheckAbort();
        });
        EXPECT_EQ(first, c.firstAnswer);
        EXPECT_EQ(second, c.cancelAnswer);
        EXPECT_EQ(check, kResultAborted);
        // Each question is posted to the main window, and the one left unanswered withdrawn.
        ASSERT_TRUE(PumpMessagesUntil([&] { return journal_.size() >= 3; }, kWithdrawalMs));
        ASSERT_EQ(journal_.size(), 3u);
        // journal_[1] is the unanswered second question; its wParam is its ticket, and the
        // withdrawal carries the same ticket.
        EXPECT_EQ(journal_[2], ToMain(kWmQuestionWithdrawn, journal_[1].wParam));
        EXPECT_FALSE(app_.IsQuestionOpen(static_cast<uint32_t>(journal_[1].wParam)));
    }
}

// The user answers a question only after its operation was aborted, while the next operation
// waits for its own question: the late answer ("apply to all" and "do not ask again" included)
// reaches nothing, and the next question gets its own answer.
TEST_F(OperationControlTest, ALateAnswerToAnAbortedQuestionReachesNoLaterQuestion) {
    // lateAnswer is aimed at the aborted question's ticket and ownAnswer at the current question's
    // ticket. The case expects the first to be refused and the second accepted.
    struct Case {
        const char* name;
        std::function<int(CTavikApp&)> ask;
        std::function<void(CTavikApp&)> lateAnswer;
        std::function<void(CTavikApp&)> ownAnswer;
        int cancelAnswer;
        int expected;
    };
    const Case cases[] = {
        {"yes/no", [](CTavikApp& app) { return app.AskYesNo(L"Clear data in Mobile?"); },
         [](CTavikApp& app) { app.GetYesNoPrompt().Answer = kAnswerNo; },
         [](CTavikApp& app) { app.GetYesNoPrompt().Answer = kAnswerYes; }, kAnswerNo,
         kAnswerYes},
        {"write rule", [](CTavikApp& app) { return app.AskWriteRule(L"Phone Book"); },
         [](CTavikApp& app) {
             app.GetWritePrompt().Answer = kAnswerOverwrite;
             app.GetWritePrompt().Remember = 1;
         },
         [](CTavikApp& app) { app.GetWritePrompt().Answer = kAnswerAppend; }, kAnswerWriteCancel,
         kAnswerAppend},
        {"conflict",
         [](CTavikApp& app) {
             return app.AskSyncConflict(RecValue(), RecValue(), RecFieldList(), SyncSetting_s());
         },
         [](CTavikApp& app) {
             app.GetConflictPrompt().Answer = kAnswerConflictReplace;
             app.GetConflictPrompt().ApplyToAll = 1;
         },
         [](CTavikApp& app) { app.GetConflictPrompt().Answer = kAnswerConflictDoNothing; },
         kAnswerConflictCancel, kAnswerConflictDoNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t abandoned = 0;
        RecordingWindow user(Receiver::MainWindow, journal_, [&](UINT message) {
            // Messages about UI state and progress also reach this window and are ignored.
            if (!IsWorkerQuestion(message)) {
                return;
            }
            // The message just recorded is the newest journal entry, and its wParam is the
            // question's ticket.
            const auto question = static_cast<uint32_t>(journal_.back().wParam);
            if (abandoned == 0) {
                // Not answered before the operation is aborted.
                abandoned = question;
                // The first question is left unanswered and its operation is aborted, so the first
                // ask returns the cancel answer.
                app_.AbortOperation();
                return;
            }
            // Even a late answer that sets Remember or ApplyToAll is refused for the old ticket,
            // so it cannot answer the third question in advance.
            EXPECT_FALSE(app_.AnswerQuestion(abandoned, [&] { c.lateAnswer(app_); }));
            EXPECT_TRUE(app_.AnswerQuestion(question, [&] { c.ownAnswer(app_); }));
        });
        app_.SetMainWindow(user.Hwnd());
        StartOperation();
        int first = 0;
        RunWorker([&] { first = c.ask(app_); });
        EXPECT_EQ(first, c.cancelAnswer);

        StartOperation();
        int second = 0;
        int third = 0;
        RunWorker([&] {
            app_.ShowProgressDialog();
            second = c.ask(app_);
            third = c.ask(app_);
        });
        EXPECT_EQ(second, c.expected);
        EXPECT_EQ(third, c.expected);
        // Two questions are sent in the second operation, one per ask, so no answer was carried
        // over from the aborted one.
        EXPECT_EQ(CountMessages(kWmAskYesNo) + CountMessages(kWmAskWriteRule) +
                      CountMessages(kWmAskConflict),
                  2)
            << "the next operation asks each of its questions";
    }
}

TEST_F(OperationControlTest, QuestionsCarryTheirTextsToTheMainWindow) {
    StartOperation();
    answers_ = {kAnswerNo, kAnswerAppend};
    RunWorker([&] {
        app_.AskYesNo(L"Load all contacts from mobile?");
        app_.AskWriteRule(L"Phone Book");
    });
    // The prompts keep the texts the worker passed; the write rule keeps its own question and the
    // storage text separately.
    EXPECT_EQ(app_.GetYesNoPrompt().Question, L"Load all contacts from mobile?");
    EXPECT_EQ(app_.GetWritePrompt().Prompt.Question, L"text 474");
    EXPECT_EQ(app_.GetWritePrompt().Prompt.StorageText, L"Phone Book");
    ASSERT_EQ(journal_.size(), 2u);
    EXPECT_EQ(journal_[0], ToMain(kWmAskYesNo, journal_[0].wParam));
    EXPECT_EQ(journal_[1], ToMain(kWmAskWriteRule, journal_[1].wParam));
    // Tickets are nonzero and differ between questions, so a ticket names exactly one question.
    EXPECT_NE(journal_[0].wParam, 0u);
    EXPECT_NE(journal_[0].wParam, journal_[1].wParam) << "each question has its own ticket";
}

TEST_F(OperationControlTest, BackupWriteOptionAnswersTheWriteRuleWithoutAsking) {
    struct Case {
        int option;
        int answer;
    };
    // A backup write option set in the settings answers the write rule directly, and no question
    // is sent.
    for (const Case& c :
         {Case{kBackupWriteAppend, kAnswerAppend}, Case{kBackupWriteOverwrite, kAnswerOverwrite}}) {
        AppSetting_s settings;
        settings.Backup.WriteOption = c.option;
        app_.SetOptions(settings);
        StartOperation();
        int answer = 0;
        RunWorker([&] { answer = app_.AskWriteRule(L"Phone Book"); });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(CountMessages(kWmAskWriteRule), 0);
    }
}

// The harness sets Remember on the first answer, so the second ask in the same operation is not
// sent. The next operation starts with an empty journal and asks again.
TEST_F(OperationControlTest, RememberedWriteRuleHoldsForOneOperation) {
    StartOperation();
    answers_ = {kAnswerAppend};
    rememberWriteRule_ = true;
    int first = 0;
    int second = 0;
    RunWorker([&] {
        app_.ShowProgressDialog();
        first = app_.AskWriteRule(L"Phone Book");
        second = app_.AskWriteRule(L"SMS");
    });
    EXPECT_EQ(first, kAnswerAppend);
    EXPECT_EQ(second, kAnswerAppend);
    EXPECT_EQ(CountMessages(kWmAskWriteRule), 1);

    StartOperation();
    answers_ = {kAnswerOverwrite};
    rememberWriteRule_ = false;
    int next = 0;
    RunWorker([&] {
        app_.ShowProgressDialog();
        next = app_.AskWriteRule(L"Phone Book");
    });
    EXPECT_EQ(next, kAnswerOverwrite);
    EXPECT_EQ(CountMessages(kWmAskWriteRule), 1);
}

TEST_F(OperationControlTest, QuestionWithoutAMainWindowIsCancelledAtOnce) {
    // Without a main window, each question returns its cancel answer straight away on the calling
    // thread.
    app_.SetMainWindow(nullptr);
    StartOperation();
    EXPECT_EQ(app_.AskYesNo(L"Clear data in Mobile?"), kAnswerNo);
    EXPECT_EQ(app_.AskWriteRule(L"Phone Book"), kAnswerWriteCancel);
}

TEST_F(OperationControlTest, StateMessagesGoWhereTheyBelong) {
    struct Case {
        const char* name;
        std::function<void(CTavikApp&)> act;
        std::vector<JournalEntry> expected;
    };
    const Case cases[] = {
        {"wait on",
         [](CTavikApp& app) { app.SetProgressWait(1, 7, 9); },
         {ToProgress(kWmProgressWaitOn, 7, 9)}},
        {"wait off",
         [](CTavikApp& app) { app.SetProgressWait(0); },
         {ToProgress(kWmProgressWaitOff)}},
        {"wait mode 2", [](CTavikApp& app) { app.SetProgressWait(2, 7, 9); }, {}},
        {"message",
         [](CTavikApp& app) { app.ShowProgressMessage(31); },
         {ToProgress(kWmProgressMessage, 31)}},
        {"counts",
         [](CTavikApp& app) {
             app.ReportWrittenCount(12);
             app.ReportUpdatedCount(4);
         },
         {ToProgress(kWmProgressWritten, 12), ToProgress(kWmProgressUpdated, 4)}},
        {"a part begun with the windows told of no operation tells them of one",
         [](CTavikApp& app) {
             app.EnableUi(1);
             app.BeginProgressOperation(kTitleReadPhoneBook);
         },
         {ToMain(kWmUiEnabled), ToProgress(kWmProgressBegin, kTitleReadPhoneBook),
          ToMain(kWmUiDisabled)}},
        {"a part begun while they know of the operation is not told again",
         [](CTavikApp& app) {
             app.EnableUi(0);
             app.BeginProgressOperation(kTitleReadPhoneBook);
         },
         {ToMain(kWmUiDisabled), ToProgress(kWmProgressBegin, kTitleReadPhoneBook)}},
        {"busy", [](CTavikApp& app) { app.SetBusy(1); }, {ToMain(kWmUiDisabled)}},
        {"not busy", [](CTavikApp& app) { app.SetBusy(0); }, {ToMain(kWmUiEnabled)}},
        {"ui state 5 is only stored", [](CTavikApp& app) { app.EnableUi(5); }, {}},
        {"prompt", [](CTavikApp& app) { app.NotifyPromptState(0); }, {ToMain(kWmPromptState, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOperation();
        RunWorker([&] { c.act(app_); });
        EXPECT_EQ(journal_, c.expected);
    }
    // StartOperation leaves the stored UI state alone, so the 5 stored by its case is still there
    // after the loop.
    EXPECT_EQ(app_.IsUiEnabled(), 5);
}

TEST_F(OperationControlTest, WithoutAProgressWindowOnlyTheMainWindowHears) {
    int result = -1;
    // Without StartOperation, no progress window exists, so only the UI state messages of the main
    // window are recorded.
    RunWorker([&] { result = RunFakeOperation(app_, 1); });
    EXPECT_EQ(result, kResultSuccess);
    EXPECT_EQ(journal_,
              (std::vector{ToMain(kWmUiDisabled), ToMain(kWmUiEnabled)}));
}

TEST_F(OperationControlTest, ProgressTitleGoesToTheWarningLine) {
    // A title set before any window exists is shown nowhere; an empty title is still passed on as
    // an empty text.
    app_.SetProgressTitle(L"not shown: no window yet");
    StartOperation();
    app_.SetProgressTitle(L"Warning!! Do not remove USB cable or battery.");
    app_.SetProgressTitle(L"");
    EXPECT_EQ(progress_->messageTexts,
              (std::vector<std::wstring>{L"Warning!! Do not remove USB cable or battery.", L""}));
}

TEST_F(OperationControlTest, LosingThePhoneClosesThePortOrAbortsTheRunningOperation) {
    struct Case {
        const char* name;
        bool running;
        std::vector<JournalEntry> expected;
        int closeCalls;
        int check;
    };
    // While idle, the loss closes the port at once and sends no message. While running, it tells
    // the progress window and sets the abort, and the port is left for the worker's finish to
    // close.
    const Case cases[] = {
        {"idle", false, {}, 1, kResultSuccess},
        // The worker's finish closes the port it owns.
        {"running",
         true,
         {ToProgress(kWmProgressMessage, kStrUsbConnectionLost)},
         0,
         kResultAborted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOperation();
        app_.SetPortName(L"COM3");
        app_.SetConnected();
        // The flags are set to the opposite of what the loss should leave, so the reset to 1 can
        // be seen.
        app_.PhoneBookReadPending() = 0;
        app_.SmsReadPending() = 0;
        app_.SetIdentifyFlag(0);
        app_.EnableUi(c.running ? 0 : 1);
        // The close count and the journal are cleared after the setup calls, so they count only
        // what OnPhoneDisconnected does.
        script_->closeCalls = 0;
        journal_.clear();

        app_.OnPhoneDisconnected();

        EXPECT_EQ(journal_, c.expected);
        EXPECT_EQ(script_->closeCalls, c.closeCalls);
        EXPECT_EQ(app_.CheckAbort(), c.check);
        EXPECT_EQ(app_.IsPhoneConnected(), 0);
        EXPECT_EQ(app_.GetIdentifyFlag(), 1);
        EXPECT_EQ(app_.PhoneBookReadPending(), 1);
        EXPECT_EQ(app_.SmsReadPending(), 1);
    }
}

// The progress window's buttons pause and abort: at the program's end the last window goes while
// the events they set still exist, and then the events close.
TEST_F(OperationControlTest, ExitEngineDestroysTheLastProgressWindowBeforeClosingTheEvents) {
    // The window's destructor aborts and checks the abort, and records both in Seen. Seen is held
    // through a shared_ptr, so the test can still read it after the window is gone.
    struct Seen {
        bool destroyed = false;
        int abortCheck = -1;
    };
    class AbortingAtItsEnd : public IProgressWindow {
    public:
        AbortingAtItsEnd(CTavikApp& app, std::shared_ptr<Seen> seen)
            : app_(app), seen_(std::move(seen)) {}
        ~AbortingAtItsEnd() override {
            app_.AbortOperation();
            seen_->abortCheck = app_.CheckAbort();
            seen_->destroyed = true;
        }
        HWND GetProgressHwnd() const override { return nullptr; }
        void ShowMessageText(const std::wstring&) override {}

    private:
        CTavikApp& app_;
        std::shared_ptr<Seen> seen_;
    };
    auto seen = std::make_shared<Seen>();
    // The factory is called when CreateProgressDialog builds the window, which ExitEngine later
    // destroys.
    app_.SetProgressWindowFactory(
        [&](HWND) { return std::make_unique<AbortingAtItsEnd>(app_, seen); });
    app_.CreateProgressDialog(main_.Hwnd());

    app_.ExitEngine();

    EXPECT_TRUE(seen->destroyed);
    EXPECT_EQ(seen->abortCheck, kResultAborted) << "the abort event still existed";
    // After exit, CheckAbort returns success, because the events it reads have been closed.
    EXPECT_EQ(app_.CheckAbort(), kResultSuccess) << "the events are closed afterwards";
}

// The full bar stays in sight a moment after the last step, and so does the end of the wait
// animation: the application object as the program makes it pauses there (the harness's does
// not, so that the other tests need not wait).
TEST_F(OperationControlTest, LastProgressStepPauses) {
    // Each case builds its own CTavikApp the way the program does, with the last-step pause, and
    // times a single call.
    const struct {
        const char* step;
        std::function<void(CTavikApp&)> take;
    } cases[] = {
        {"the last step", [](CTavikApp& app) { app.SetProgress(0, 0); }},
        {"the wait animation stopped", [](CTavikApp& app) { app.SetProgressWait(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        CTavikApp asInTheProgram(ScriptedFactory(script_));
        const Clock::time_point start = Clock::now();
        c.take(asInTheProgram);
        EXPECT_GE(MillisecondsSince(start), static_cast<long long>(CTavikApp::kLastStepPauseMs));
    }

    StartOperation();
    // The harness's app_ sends only the position for the same step.
    RunWorker([&] { app_.SetProgress(0, 0); });
    EXPECT_EQ(journal_, (std::vector{ToProgress(kWmProgressPosition, 0, 0)}));
}

// The operation goes on while the window's thread brings the progress window up: a thread busy
// elsewhere (drawing, answering the user) does not hold the operation's start.
TEST_F(OperationControlTest, TheProgressWindowComesUpWithoutHoldingTheWorker) {
    // The worker shows the dialog and signals an event, and this thread waits without pumping
    // messages. If showing the window needed this thread, the wait would run out.
    StartOperation();
    // The main window, which the worker tells synchronously, is left out here.
    app_.SetMainWindow(nullptr);
    // A manual-reset event, created unsignalled; it stays set once the worker signals it.
    HANDLE returned = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        app_.ShowProgressDialog();
        SetEvent(returned);
    });
    // This thread takes no message meanwhile.
    EXPECT_EQ(WaitForSingleObject(returned, kPumpDeadlineMs), WAIT_OBJECT_0)
        << "the worker waited for the window's thread";
    // Only once messages are pumped does the window become visible.
    EXPECT_TRUE(PumpMessagesUntil(
        [&] {
            return (GetWindowLongPtrW(progress_->GetProgressHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
        },
        kPumpDeadlineMs))
        << "the progress window is shown";
    worker.join();
    CloseHandle(returned);
}

} // namespace
