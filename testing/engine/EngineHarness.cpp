#include "EngineHarness.h"

#include "SimContents.h"
#include "SimDatabase.h"

#include <cwchar>

int CopyPlainDatabase(const std::wstring& coded, const std::wstring& plain) {
    return CopyFileW(coded.c_str(), plain.c_str(), FALSE) ? 0 : 4099;
}

CSimPhone BuildEmptyShippedPhone() {
    CSimPhone phone;
    std::wstring error;
    if (LoadSimDatabase(PHONESIM_DATABASE, phone, error) != 0) {
        ADD_FAILURE() << "phone database: " << testing::PrintToString(error);
    }
    return phone;
}

CSimPhone BuildSamplePhone() {
    CSimPhone phone = BuildEmptyShippedPhone();
    std::wstring error;
    if (!LoadSimContents(PHONESIM_SAMPLE, phone, error)) {
        ADD_FAILURE() << "sample phone: " << testing::PrintToString(error);
    }
    return phone;
}

void CEngineHarness::Wire() {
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
    journal_.clear();
}

void CEngineHarness::StartOperation() {
    app_.ResetOperationEvents();
    app_.CreateProgressDialog(main_.Hwnd());
    journal_.clear();
}

int CEngineHarness::RunOperation(const std::function<int()>& operation) {
    StartOperation();
    int result = -1;
    RunWorker([&] {
        app_.ShowProgressDialog();
        result = operation();
    });
    return result;
}

std::vector<JournalEntry> CEngineHarness::ProgressMessages(UINT message) const {
    std::vector<JournalEntry> found;
    for (const JournalEntry& entry : journal_) {
        if (entry.to == Receiver::ProgressWindow && entry.message == message) {
            found.push_back(entry);
        }
    }
    return found;
}

int CEngineHarness::CountMessages(UINT message) const {
    int count = 0;
    for (const JournalEntry& entry : journal_) {
        count += entry.message == message ? 1 : 0;
    }
    return count;
}

ScriptedEngine::ScriptedEngine() : CEngineHarness(ScriptedFactory(script_)) {
    script_->respond = [this](const std::wstring& sent) { return Respond(sent); };
    Wire();
}

void ScriptedEngine::Reply(const std::wstring& category, int kind, int sub,
                           const std::wstring& status, const std::vector<std::wstring>& params) {
    std::wstring line = L"AT+WCUSTCR=\"" + category + L"\"," + std::to_wstring(kind) + L"," +
                        std::to_wstring(sub) + L"," + status + L"," +
                        std::to_wstring(params.size());
    for (const std::wstring& param : params) {
        line += L"," + param;
    }
    replies_[{category, kind, sub}] = line;
}

std::vector<std::wstring> ScriptedEngine::RecordCommands() const {
    std::vector<std::wstring> commands;
    for (const std::wstring& sent : script_->sent) {
        if (sent.rfind(L"AT+WCUSTC=", 0) == 0) {
            commands.push_back(sent.substr(0, sent.find_last_not_of(L"\r") + 1));
        }
    }
    return commands;
}

std::vector<std::wstring> ScriptedEngine::Respond(const std::wstring& sent) {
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
    const std::wstring line = found != replies_.end()
                                  ? found->second
                                  : L"AT+WCUSTCR=\"" + category + L"\"," + std::to_wstring(kind) +
                                        L"," + std::to_wstring(sub) + L",0,0";
    return {L"\r\n" + line + L"\r\n\r\nOK\r\n"};
}
