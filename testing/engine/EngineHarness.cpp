/*
 * Builds the test phones from the shipped database and the sample contents, wires the application
 * object as start-up does, and runs operations on a worker while the test's thread pumps messages.
 * Wire must run before any operation. StartOperation clears journal_ after the progress window is
 * created, so the journal holds only the operation's messages. ScriptedEngine answers each record
 * command by looking up its (category, kind, sub) key in replies_, which Reply and Refuse fill,
 * and gives status 0 with no parameters to any key not found.
 */
#include "EngineHarness.h"

#include "SimContents.h"
#include "SimDatabase.h"

#include <cwchar>

int CopyPlainDatabase(const std::wstring& coded, const std::wstring& plain) {
    // CopyFileW returns nonzero on success, so success maps to 0 and any failure to 4099. FALSE
    // lets the copy overwrite a plain file left from an earlier load.
    return CopyFileW(coded.c_str(), plain.c_str(), FALSE) ? 0 : 4099;
}

CSimPhone BuildEmptyShippedPhone() {
    CSimPhone phone;
    std::wstring error;
    // ADD_FAILURE rather than an assertion, so the phone is still returned and the test goes on to
    // report what follows.
    if (LoadSimDatabase(PHONESIM_DATABASE, phone, error) != 0) {
        ADD_FAILURE() << "phone database: " << testing::PrintToString(error);
    }
    return phone;
}

CSimPhone BuildSamplePhone() {
    // The sample contents are loaded on top of the empty shipped phone rather than into a bare
    // one.
    CSimPhone phone = BuildEmptyShippedPhone();
    std::wstring error;
    if (!LoadSimContents(PHONESIM_SAMPLE, phone, error)) {
        ADD_FAILURE() << "sample phone: " << testing::PrintToString(error);
    }
    return phone;
}

void CEngineHarness::Wire() {
    // An ASSERT in a void method returns from Wire at once, so a failed load leaves everything
    // after it unwired.
    ASSERT_EQ(app_.GetPhoneDatabase().Load(PHONESIM_DATABASE, CopyPlainDatabase), 0);
    app_.SetPortName(L"COM1");
    app_.SetConnected();
    app_.SetMainWindow(main_.Hwnd());
    app_.SetTextLookup([](int id) { return L"text " + std::to_wstring(id); });
    // The engine owns the window it gets back; progress_ only points at the latest one and dangles
    // once the engine drops it.
    app_.SetProgressWindowFactory([this](HWND) {
        auto window = std::make_unique<RecordingProgressWindow>(journal_);
        progress_ = window.get();
        return window;
    });
    ASSERT_TRUE(app_.CreateOperationEvents());
    app_.EnableUi(1);
    // Clears the messages that wiring itself caused, so tests count only what operations send.
    journal_.clear();
}

void CEngineHarness::LoadChangedDatabase(const std::string& shipped, const std::string& changed) {
    std::string database;
    FILE* in = _wfopen(PHONESIM_DATABASE, L"rb");
    ASSERT_NE(in, nullptr);
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), in)) > 0;) {
        database.append(buffer, n);
    }
    fclose(in);
    // Only the first occurrence of shipped is replaced.
    const size_t at = database.find(shipped);
    ASSERT_NE(at, std::string::npos) << shipped;
    database.replace(at, shipped.size(), changed);

    wchar_t folder[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
    // The process id in the name keeps test processes that run at the same time from sharing one
    // file.
    const std::wstring path =
        std::wstring(folder) + L"ChangedDB-" + std::to_wstring(GetCurrentProcessId()) + L".xml";
    FILE* out = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(out, nullptr);
    fwrite(database.data(), 1, database.size(), out);
    fclose(out);
    const int loaded = app_.GetPhoneDatabase().Load(path, CopyPlainDatabase);
    // The file is deleted before the result is checked, so a failed load still leaves no file
    // behind.
    DeleteFileW(path.c_str());
    ASSERT_EQ(loaded, 0);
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
        // The progress window is shown from the worker, as the program's dialogs do.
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
    // For example, Reply(L"PB", 1, 2, L"0", {L"a"}) gives AT+WCUSTCR="PB",1,2,0,1,a, where the 1
    // is the parameter count.
    std::wstring line = L"AT+WCUSTCR=\"" + category + L"\"," + std::to_wstring(kind) + L"," +
                        std::to_wstring(sub) + L"," + status + L"," +
                        std::to_wstring(params.size());
    for (const std::wstring& param : params) {
        line += L"," + param;
    }
    // A later Reply or Refuse for the same key replaces this answer.
    replies_[{category, kind, sub}] = L"\r\n" + line + L"\r\n\r\nOK\r\n";
}

void ScriptedEngine::Refuse(const std::wstring& category, int kind, int sub, Refusal how) {
    if (how == Refusal::kStatus) {
        Reply(category, kind, sub, L"1");
    } else {
        replies_[{category, kind, sub}] = L"\r\nERROR\r\n";
    }
}

std::vector<std::wstring> ScriptedEngine::RecordCommands() const {
    std::vector<std::wstring> commands;
    for (const std::wstring& sent : script_->sent) {
        // rfind from position 0 tests for a prefix only.
        if (sent.rfind(L"AT+WCUSTC=", 0) == 0) {
            // Trailing CRs are cut. A text of CRs only gives npos, and npos + 1 wraps to 0, so the
            // result is empty.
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
    // For L"AT+WCUSTC=\"PB\",1,2\r" this reads kind 1 and sub 2. Fields that fail to parse stay -1
    // and take part in the lookup as -1.
    swscanf(sent.c_str() + quote + 1, L",%d,%d", &kind, &sub);
    const auto found = replies_.find({category, kind, sub});
    if (found != replies_.end()) {
        return {found->second};
    }
    // The default is status 0 with zero parameters, echoing the command's key.
    return {L"\r\nAT+WCUSTCR=\"" + category + L"\"," + std::to_wstring(kind) + L"," +
            std::to_wstring(sub) + L",0,0\r\n\r\nOK\r\n"};
}
