// An engine whose phone is a script, for the replies the phone simulator never gives: a storage
// selection answered with a non-zero status, a send or write answered with status 1. Plain AT
// commands are answered "OK"; a record command gets the reply line the script gives for its
// kind and sub, or an empty reply with status 0.
//
//     ScriptedEngine engine;
//     engine.Reply(L"SMS", 0, 1, L"1");       // AT+WCUSTCR="SMS",0,1,1,0
//     const int result = engine.Run([](CTavikApp& app) { return app.SendSmsThroughMobile(sms); });
#pragma once

#include "EngineFixture.h"
#include "ScriptedQuorvi.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

class ScriptedEngine {
public:
    ScriptedEngine() {
        script_->respond = [this](const std::wstring& sent) { return Respond(sent); };
        EXPECT_EQ(app_.GetPhoneDatabase().Load(PHONESIM_DATABASE, CopyPlainDatabase), 0);
        app_.SetPortName(L"COM1");
        app_.SetMainWindow(main_.Hwnd());
        app_.SetProgressWindowFactory(
            [this](HWND) { return std::make_unique<RecordingProgressWindow>(journal_); });
        EXPECT_TRUE(app_.CreateOperationEvents());
    }

    // The status and parameters (", "-joined after the count) of the reply to a record command.
    void Reply(const std::wstring& category, int kind, int sub, const std::wstring& status,
               const std::vector<std::wstring>& params = {}) {
        std::wstring line = L"AT+WCUSTCR=\"" + category + L"\"," + std::to_wstring(kind) + L"," +
                            std::to_wstring(sub) + L"," + status + L"," +
                            std::to_wstring(params.size());
        for (const std::wstring& param : params) {
            line += L"," + param;
        }
        replies_[{category, kind, sub}] = line;
    }

    int Run(const std::function<int(CTavikApp&)>& operation) {
        app_.ResetOperationEvents();
        app_.CreateProgressDialog(main_.Hwnd());
        journal_.clear();
        int result = -1;
        RunWorker([&] {
            app_.ShowProgressDialog();
            result = operation(app_);
        });
        return result;
    }

    // The record commands sent, without their CR.
    std::vector<std::wstring> RecordCommands() const {
        std::vector<std::wstring> commands;
        for (std::wstring sent : script_->sent) {
            if (sent.rfind(L"AT+WCUSTC=", 0) == 0) {
                commands.push_back(sent.substr(0, sent.find_last_not_of(L"\r") + 1));
            }
        }
        return commands;
    }

    std::vector<JournalEntry> ProgressMessages(UINT message) const {
        std::vector<JournalEntry> found;
        for (const JournalEntry& entry : journal_) {
            if (entry.to == Receiver::ProgressWindow && entry.message == message) {
                found.push_back(entry);
            }
        }
        return found;
    }

    int CloseCalls() const { return script_->closeCalls; }

private:
    std::vector<std::wstring> Respond(const std::wstring& sent) {
        const std::wstring head = L"AT+WCUSTC=\"";
        if (sent.rfind(head, 0) != 0) {
            return {L"\r\nOK\r\n"};
        }
        const size_t quote = sent.find(L'"', head.size());
        const std::wstring category = sent.substr(head.size(), quote - head.size());
        int kind = -1;
        int sub = -1;
        swscanf(sent.c_str() + quote + 1, L",%d,%d", &kind, &sub);
        const auto found = replies_.find({category, kind, sub});
        const std::wstring line = found != replies_.end() ? found->second
                                                          : L"AT+WCUSTCR=\"" + category + L"\"," +
                                                                std::to_wstring(kind) + L"," +
                                                                std::to_wstring(sub) + L",0,0";
        return {L"\r\n" + line + L"\r\n\r\nOK\r\n"};
    }

    std::shared_ptr<QuorviScript> script_ = std::make_shared<QuorviScript>();
    std::map<std::tuple<std::wstring, int, int>, std::wstring> replies_;
    std::vector<JournalEntry> journal_;
    RecordingWindow main_{Receiver::MainWindow, journal_};
    CTavikApp app_{ScriptedFactory(script_)};
};
