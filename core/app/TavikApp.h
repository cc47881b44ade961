// CTavikApp: the program's one application object and its engine.
//
// For the whole run it owns the settings, the phone database with the field and command
// definitions of the storages, the twelve record lists, the port link to the phone, the three
// operation events, the progress window of the current operation, the question records through
// which workers ask the user, and the process log. The dialogs and the engine's operations reach
// all of it through this object; each operation runs on the user-interface thread or on one
// worker thread per dialog, as its comment says. The workers themselves (operations/) see it only
// as their IOperationHost (OperationHost.h); its operations of the same names forward to them.
//
// Operation control, in the order an operation uses it:
//   UI thread: ResetOperationEvents, CreateProgressDialog(dialog), start the worker
//   worker:    ShowProgressDialog, BeginProgressOperation(title), SetProgressStep,
//              SetProgress(total, done) with CheckAbort at every record, EndProgressOperation,
//              FinishOperation(result, report)
//   UI thread: PauseOperation / ResumeOperation / AbortOperation from the progress window,
//              AnswerQuestion with the answer to a worker's question
//
// The start-up wires the object before the main dialog runs: SetMainWindow, SetTextLookup,
// SetProgressWindowFactory, CreateOperationEvents, StartProcessLog.
#pragma once

#include "AppSetting.h"
#include "CmdParamList.h"
#include "CmdReply.h"
#include "DialProfile.h"
#include "EngineMessages.h"
#include "LanguageSelection.h"
#include "OperationEvents.h"
#include "OperationHost.h"
#include "PhoneDatabase.h"
#include "PhoneProbe.h"
#include "PortLink.h"
#include "ProcessLog.h"
#include "ProgressWindow.h"
#include "PromptRecords.h"
#include "RecordModel.h"
#include "ResultCodes.h"
#include "SmsRules.h"
#include "SmsTextRules.h"
#include "Storages.h"
#include "TextIds.h"

#include <oleauto.h>
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// The user-interface text of a string id in the selected language; empty when there is none.
using TextLookup = std::function<std::wstring(int textId)>;

// The editor pages of the tabbed editor window, one per data kind.
constexpr int kPageCount = 6;
// A page flag of 1: the page is not chosen.
constexpr int kPageNotChosen = 1;

class CTavikApp : public IOperationHost {
public:
    // The port link gets its serial-port server from the factory: Quorvi by its ProgID in the
    // program, a simulated phone in engine tests.
    explicit CTavikApp(QuorviFactory portServerFactory = CreateQuorviServer);
    virtual ~CTavikApp();
    CTavikApp(const CTavikApp&) = delete;
    CTavikApp& operator=(const CTavikApp&) = delete;

    // ---- Wiring by the start-up -------------------------------------------------------------

    // The main dialog while it runs: the target of the engine's messages to the main window.
    void SetMainWindow(HWND window) { mainWindow_ = window; }
    HWND GetMainWindow() const { return mainWindow_; }
    void SetTextLookup(TextLookup lookup) { textLookup_ = std::move(lookup); }
    // The text of a string id through the lookup; empty while none is set.
    std::wstring GetText(int textId) const override;
    void SetProgressWindowFactory(ProgressWindowFactory factory) {
        progressFactory_ = std::move(factory);
    }
    // How long the full bar stays in sight after an operation's last step and after the wait
    // animation stops: kLastStepPauseMs in the program. The engine's tests, which show no one a
    // bar, go on at once.
    void SetLastStepPause(DWORD milliseconds) { lastStepPauseMs_ = milliseconds; }
    // The abort, pause and answer events; false when one could not be created.
    bool CreateOperationEvents();
    // The process log's file and the start of its clock (now).
    void StartProcessLog(const std::wstring& path);

    // ---- Start and end of the engine (EngineStart.cpp); UI thread ---------------------------
    //
    // The program's start-up calls these in this order, with the steps of the other layers
    // (the theme) between them: LoadSettings, AttachLanguage, LoadLanguageDll,
    // ReportUnreadableSettings, CreateOperationEvents, ResetForStart, SetOutlookVersion, StartProcessLog,
    // LoadPhoneDatabase, SetListSupport(GetPhoneType()), the theme, LoadDialDatabase.
    // At a normal end: SaveSettings, the theme folder removed, then ExitEngine.

    // The multi-language client and the dial-up database the language follows; both outlive
    // this object's use of them.
    void AttachLanguage(CPelvarostClient& texts, CDialDatabase& dialDatabase);
    // Selects the stored language (or the first one offered) in the multi-language client.
    void LoadLanguageDll();
    // The user chose a language: stored in the settings and selected.
    void SetLanguage(int id, const std::wstring& name);
    void GetLanguage(int& id, std::wstring& name) const;
    // The state of a fresh start: identify the phone at the next check, phone type 1, not
    // connected, the user interface enabled and not busy, both first-read questions pending.
    void ResetForStart();
    // The phone database of the program folder, decoded through the file coder. A failure
    // shows "Tavik database error." (text 3002) and leaves every definition empty; the
    // program goes on.
    int LoadPhoneDatabase();
    // "DialDb.xml" of the program folder into the attached dial-up database.
    int LoadDialDatabase();
    // The engine's last step: the progress window of the last operation is destroyed while the
    // events its buttons set still exist, then the abort, pause and answer events close.
    void ExitEngine();

    // ---- State of the application ------------------------------------------------------------

    // 1 when a port name is set and the connected flag is 1.
    int IsPhoneConnected() const;
    void SetConnected() { connected_ = 1; }
    std::wstring GetPortName() const;
    // The phone's port (such as "COM3"); empty when the phone is gone.
    void SetPortName(const std::wstring& name);
    // 1 asks the next phone check to read the firmware version.
    int GetIdentifyFlag() const { return identify_; }
    void SetIdentifyFlag(int flag) { identify_ = flag; }
    int GetPhoneType() const { return phoneType_; }
    void SetPhoneType(int type) { phoneType_ = type; }
    // Type 0: all twelve storages; type 1: all but call history and notepad; others: no change.
    void SetListSupport(int type);
    int IsListSupported(StorageIndex storage) const { return listSupported_.at(storage); }
    int GetOutlookVersion() const { return outlookVersion_; }
    void SetOutlookVersion(int version) { outlookVersion_ = version; }

    // 1 when the index lies outside 0-5 or the page's flag is not kPageNotChosen.
    int IsPageActive(int index) const;
    void SetPageFlag(int index, int flag);

    // Tested and cleared by the phone-book and SMS editors before their first-read question;
    // set again whenever the phone is lost.
    std::atomic<int32_t>& PhoneBookReadPending() { return phoneBookReadPending_; }
    std::atomic<int32_t>& SmsReadPending() { return smsReadPending_; }
    // 1: the editor confirmed that writing an empty list clears the phone's storage.
    std::atomic<int32_t>& ClearStorageRequest() override { return clearStorageRequest_; }

    RecordList& GetRecordList(StorageIndex storage) { return recordLists_.at(storage); }
    void FreeRecordLists();
    CPhoneDatabase& GetPhoneDatabase() { return phoneDatabase_; }
    RecFieldList& GetFieldList(StorageIndex storage) {
        return phoneDatabase_.GetFieldList(storage);
    }
    CPortLink& GetPortLink() override { return portLink_; }
    RecValueClipboard_s& GetClipboard() { return clipboard_; }
    // What the next dial-up uses; the dial-up dialog sets its SIM choice.
    DialProfile_s& GetDialProfile() { return dialProfile_; }
    // The dial-up operator catalogue; an empty one while none is attached.
    const CDialDatabase& GetDialDatabase() const;

    void GetOptions(AppSetting_s& settings) const { settings = settings_; }
    void SetOptions(const AppSetting_s& settings) { settings_ = settings; }
    void LoadSettings();
    void SaveSettings();
    // Tells the user of a stored dial-up password that can no longer be read (text 4102); after
    // LoadLanguageDll, since the message is in the user's language.
    void ReportUnreadableSettings();

    // ---- Operation control (OperationControl.cpp) --------------------------------------------

    // The window of the latest operation's progress and report, shown or not; null before the
    // first operation.
    HWND GetProgressHwnd() const;

    // UI thread.
    void ResetOperationEvents() { events_.ResetForOperation(); }
    void PauseOperation() { events_.Pause(); }
    void ResumeOperation() { events_.Resume(); }
    void AbortOperation() { events_.Abort(); }
    // The answer to a worker's question, by the ticket its message carried (wParam): store puts
    // it into the question's record, and the worker goes on. Once the question is no longer open
    // (its operation ended meanwhile) nothing is stored and the result is false.
    bool AnswerQuestion(uint32_t question, const std::function<void()>& store) {
        return events_.AnswerQuestion(question, store);
    }
    // Whether the worker still waits for the question's answer.
    bool IsQuestionOpen(uint32_t question) const { return events_.IsQuestionOpen(question); }
    // Destroys the previous progress window and creates the next one, not yet shown.
    void CreateProgressDialog(HWND parent);
    // Destroys the progress window made for an operation that did not start after all.
    void DiscardProgressDialog() { progressWindow_.reset(); }

    // Worker, at every record: 0, or kResultAborted to stop; waits while paused.
    int CheckAbort() const override { return events_.CheckAbort(); }

    // Worker: the steps of an operation, each a message to the progress window (nothing when
    // there is none; the window takes it by IProgressWindow::Deliver, queued or sent) or sent to
    // the main window.
    // The user interface off and the progress window brought up by its own thread; the worker
    // does not wait for it to come up.
    void ShowProgressDialog();
    void BeginProgressOperation(int titleId) override;
    void EndProgressOperation(int titleId, int result) override;
    void SetProgressStep(int stepId) override;
    // Pauses (SetLastStepPause) when done equals total, so the full bar can be seen.
    void SetProgress(int total, int done) override;
    void ShowProgressMessage(int textId) override;
    // A line the operation puts together itself (a text with a name in it) for the log.
    void ShowProgressLine(const std::wstring& text);
    void ReportWrittenCount(int count) override;
    void ReportUpdatedCount(int count) override;
    // Mode 1 starts the wait animation with w and l, mode 0 stops it (then pauses as after the
    // last step); other modes do nothing.
    void SetProgressWait(int mode, WPARAM w = 0, LPARAM l = 0) override;
    // Shows the text in the progress window's warning line; empty hides it.
    void SetProgressTitle(const std::wstring& text) override;
    void FinishOperation(int result, int report);

    int IsUiEnabled() const { return uiEnabled_; }
    int IsBusy() const { return busy_; }
    // 1 while an operation runs: the user interface is off, and not only because a dial-up
    // connection holds the phone's port (busy). While a connection is up no window offers an
    // operation, so it is the only reason then.
    int IsOperationRunning() const { return uiEnabled_ == 0 && busy_ == 0 ? 1 : 0; }
    // 1 and 0 also tell the main window (UI enabled / disabled); other values are only stored.
    void EnableUi(int state);
    // The dial-up worker's busy flag: 1 disables the UI, 0 enables it.
    void SetBusy(int state);
    void NotifyPromptState(int state);

    // Worker: questions to the user through the main window. Each stores its cancel answer
    // before it asks, so an abort (or a main window that cannot be told) returns the cancel
    // answer, never an earlier one. A question whose wait an abort ended is withdrawn: the main
    // window is told (kWmQuestionWithdrawn with its ticket) and closes it, and its answer, when
    // it still comes, reaches nothing.
    int AskYesNo(const std::wstring& question);
    int AskWriteRule(const std::wstring& storageText) override;
    int AskSyncConflict(const RecValue& source, const RecValue& target, const RecFieldList& fields,
                        const SyncSetting_s& setting);
    // Read and answered by the main window.
    YesNoPrompt_s& GetYesNoPrompt() { return yesNoPrompt_; }
    WriteRulePrompt_s& GetWritePrompt() { return writePrompt_; }
    ConflictPrompt_s& GetConflictPrompt() { return conflictPrompt_; }

    void ClosePhonePort() override;
    // UI thread, when the phone's USB device went away.
    void OnPhoneDisconnected();
    // Appends a line to the process log when the setting "LogToFile" is 1.
    void WriteProcessLog(const std::wstring& text);

    // ---- Record rules (rules/, forwarded by RecordRules.cpp) ---------------------------------

    // The date and time texts of a record as an automation date; none when they name no real
    // date and time. With useFormat 0 the date text is day/month/year, else in the order of
    // the "Format Date" setting.
    std::optional<DATE> ParseRecordDate(const std::wstring& dateText, const std::wstring& timeText,
                                        int useFormat) const;
    // 1 valid, 0 invalid: a subject, and for a timed event no end before its start.
    static int CheckCalendarRecord(RecValue record);
    // All-day events get their times read-only; a timed event that ends before it starts ends
    // when it starts.
    static void ValidateRecordDates(RecValue& record);
    // Marks 2, 1, 0 in this order, each ascending by the number in fieldId; repeated records to
    // be deleted are dropped.
    static void SortRecordsForSync(RecordList& records, int fieldId);
    static std::wstring NormalizeCsvValue(const std::wstring& value, const RecField_s& field);
    static int IsSmsRecordWritable(RecValue record);
    // Derived fields of an SMS record: recipient count, status, box code, coding, flags.
    static void FillSmsFields(RecValue& record, const RecFieldList& fields, int storageSubIndex,
                              int boxChoice, int setStatus);
    // The record's box, state and flag from its status fields; returns the state.
    static int DecodeSmsStatus(RecValue record, SmsStatus_s& status);
    // The length of an SMS text: septets with coding kSmsCodingGsm when every character is in
    // the GSM 7-bit default alphabet (extension characters count 2), else characters with
    // kSmsCodingUcs2.
    static int CountGsmText(const std::wstring& text, int& coding);

    // ---- The phone (PhoneSession.cpp); worker threads --------------------------------------

    // While no phone database is loaded: kResultDatabaseError with the message "Tavik database
    // error.", and nothing is sent. Else opens the port and checks that the phone answers
    // (PhoneProbe.h); the port stays open until the operation closes it.
    int CheckPhoneAlive() override;
    int SelectSim(int simChoice) override;
    // One record command of the current operation; the abort check is the operation's.
    int RunCustomCommand(const std::wstring& category, int kind, int sub, CmdParamList params,
                         CmdReply& reply, int timeoutMs) override;
    int FindFreeIndex(const std::wstring& category, int kind, int sub, int startIndex,
                      int stopIndex, int timeoutMs, int& freeIndex, int& endReached) override;
    // Whether SMS storage 1 (SIM1) or 2 (SIM2) is there; after CheckPhoneAlive.
    int SmsExistsAt(int storage, int& present);
    // A copy of the command definitions of a data kind, as each operation takes at its start.
    SystemDef_s GetSystemDef(SystemDefKind kind) const override {
        return phoneDatabase_.GetSystemDef(kind);
    }

    // ---- The workers (operations/, forwarded by Operations.cpp); worker threads ------------

    // Reading storages from the phone.

    // Each empties the list, reads the storage's records in the phone's index order and marks
    // valid the field definitions the phone reports. storage: 0 ME, 1 SIM1, 2 SIM2 (phone book,
    // SMS); 0 missed, 1 received, 2 dialed (call history); 0 for the others.
    int ReadPhoneBookFromPhone(int storage, RecordList& records, RecFieldList& fields);
    int ReadSmsFromPhone(int storage, RecordList& records, RecFieldList& fields);
    int ReadCallHistoryFromPhone(int storage, RecordList& records, RecFieldList& fields);
    int ReadCalendarFromPhone(int storage, RecordList& records, RecFieldList& fields);
    int ReadTodoFromPhone(int storage, RecordList& records, RecFieldList& fields);
    int ReadNotepadFromPhone(int storage, RecordList& records, RecFieldList& fields);

    // Writing storages to the phone.

    // Each writes the list into the storage, appending or overwriting as the write rule says;
    // the list itself is never changed, only the ValidField flags of the definitions.
    int WritePhoneBookToPhone(int storage, const RecordList& records, RecFieldList& fields);
    int WriteSmsToPhone(int storage, const RecordList& records, RecFieldList& fields);
    int WriteCallHistoryToPhone(int storage, const RecordList& records, RecFieldList& fields);
    int WriteCalendarToPhone(int storage, const RecordList& records, RecFieldList& fields);
    int WriteTodoToPhone(int storage, const RecordList& records, RecFieldList& fields);
    int WriteNotepadToPhone(int storage, const RecordList& records, RecFieldList& fields);

    // Writing with update after a synchronisation.

    // Mark 0 clears the record at its phone index, 1 writes it at a free index, 2 leaves it.
    int WriteCalendarWithUpdate(int storage, const RecordList& records, RecFieldList& fields);
    int WritePhoneBookWithUpdate(int storage, const RecordList& records, RecFieldList& fields);
    // The date in the format; a date before 1900 gives the empty text when the format shows
    // the year.
    static std::wstring FormatRecordDate(DATE date, const std::wstring& format);

    // SMS rules and sending.

    static std::wstring LimitFieldText(const std::wstring& text, int limit, int ucs2Limit);
    static int HasPhoneNumber(const RecValue& record, const RecFieldList& fields);
    static int HasTodoText(const RecValue& record, const RecFieldList& fields);
    static int ResolveRecipients(const std::wstring& recipients, std::vector<PhoneName_s>& numbers,
                                 std::vector<PhoneName_s>& second);
    // Worker: sends the text to every recipient through the chosen SIM.
    int SendSmsThroughMobile(const SmsSend_s& sms);

    // GPRS set-up before dialling.

    // Selects the dial profile's SIM and defines the packet-data context with its APN and extra
    // commands; the port is closed in every case.
    int SetupGprs();

    // Data files.

    static std::wstring GetTempRecordFilePath();
    static void DeleteTempRecordFile();
    int CreateDataDocument(const std::wstring& path);
    // Save: adds one storage's records to the document; load: replaces the list with them.
    // sub is the storage's position within its data kind (0 for the single-storage kinds).
    int SavePhoneBookRecords(int sub, const std::wstring& path, const RecordList& records,
                             const RecFieldList& fields);
    int SaveSmsRecords(int sub, const std::wstring& path, const RecordList& records,
                       const RecFieldList& fields);
    int SaveCallHistoryRecords(int sub, const std::wstring& path, const RecordList& records,
                               const RecFieldList& fields);
    int SaveCalendarRecords(int sub, const std::wstring& path, const RecordList& records,
                            const RecFieldList& fields);
    int SaveTodoRecords(int sub, const std::wstring& path, const RecordList& records,
                        const RecFieldList& fields);
    int SaveNotepadRecords(int sub, const std::wstring& path, const RecordList& records,
                           const RecFieldList& fields);
    int LoadPhoneBookRecords(int sub, const std::wstring& path, RecordList& records,
                             RecFieldList& fields);
    int LoadSmsRecords(int sub, const std::wstring& path, RecordList& records,
                       RecFieldList& fields);
    int LoadCallHistoryRecords(int sub, const std::wstring& path, RecordList& records,
                               RecFieldList& fields);
    int LoadCalendarRecords(int sub, const std::wstring& path, RecordList& records,
                            RecFieldList& fields);
    int LoadTodoRecords(int sub, const std::wstring& path, RecordList& records,
                        RecFieldList& fields);
    int LoadNotepadRecords(int sub, const std::wstring& path, RecordList& records,
                           RecFieldList& fields);
    int MarkDataComplete(const std::wstring& path);
    // Whether the document's backup saved every storage it was to save.
    int ReadDataComplete(const std::wstring& path, bool& complete);
    // Through a new file coder client; its code, or the client's creation-failure code.
    int EncodeDataFile(const std::wstring& inPath, const std::wstring& outPath);
    int DecodeDataFile(const std::wstring& inPath, const std::wstring& outPath);

    // CSV export and import.

    int ExportCsv(const std::wstring& path, const RecordList& records, const RecFieldList& fields);
    // Appends to the list; the wrappers below empty it first.
    int ImportCsv(const std::wstring& path, RecordList& records, const RecFieldList& fields);
    int ExportPhoneBookCsv(int storage, const std::wstring& path, const RecordList& records,
                           const RecFieldList& fields);
    int ExportSmsCsv(int storage, const std::wstring& path, const RecordList& records,
                     const RecFieldList& fields);
    int ExportCalendarCsv(int storage, const std::wstring& path, const RecordList& records,
                          const RecFieldList& fields);
    int ExportTodoCsv(int storage, const std::wstring& path, const RecordList& records,
                      const RecFieldList& fields);
    int ExportNotepadCsv(int storage, const std::wstring& path, const RecordList& records,
                         const RecFieldList& fields);
    int ImportPhoneBookCsv(int storage, const std::wstring& path, RecordList& records,
                           RecFieldList& fields);
    // boxChoice is the SMS editor's, handed to FillSmsFields for every imported record.
    int ImportSmsCsv(int storage, const std::wstring& path, RecordList& records,
                     RecFieldList& fields, int boxChoice);
    int ImportCalendarCsv(int storage, const std::wstring& path, RecordList& records,
                          RecFieldList& fields);
    int ImportTodoCsv(int storage, const std::wstring& path, RecordList& records,
                      RecFieldList& fields);
    int ImportNotepadCsv(int storage, const std::wstring& path, RecordList& records,
                         RecFieldList& fields);

    // The pause after the last progress step and after the wait animation stops, unless set
    // otherwise (SetLastStepPause).
    static constexpr DWORD kLastStepPauseMs = 500;

private:
    // The link's setup from this object's state: port name, log setting, abort event.
    PhoneLinkSetup GetLinkSetup() const;
    void SendToProgress(UINT message, WPARAM wParam, LPARAM lParam) const;
    void SendToMainWindow(UINT message, WPARAM wParam = 0) const;
    // Stores cancelAnswer, posts message to the main window and waits for the answer or an
    // abort; the question is already in its record.
    void AskMainWindow(UINT message, int32_t& answer, int32_t cancelAnswer);

    mutable std::mutex portNameLock_;
    std::wstring portName_;
    std::unique_ptr<IProgressWindow> progressWindow_;
    std::atomic<int32_t> identify_{0};
    int32_t phoneType_ = 0;
    CPhoneDatabase phoneDatabase_;
    std::atomic<int32_t> connected_{0};
    std::atomic<int32_t> uiEnabled_{0};
    std::atomic<int32_t> busy_{0};
    CPortLink portLink_;
    std::array<RecordList, kStorageCount> recordLists_;
    std::array<int32_t, kStorageCount> listSupported_{};
    ConflictPrompt_s conflictPrompt_;
    WriteRulePrompt_s writePrompt_;
    YesNoPrompt_s yesNoPrompt_;
    AppSetting_s settings_;
    RecValueClipboard_s clipboard_;
    DialProfile_s dialProfile_;
    std::atomic<int32_t> phoneBookReadPending_{0};
    std::atomic<int32_t> smsReadPending_{0};
    std::atomic<int32_t> clearStorageRequest_{0};
    int32_t outlookVersion_ = 0;
    std::array<std::atomic<int32_t>, kPageCount> pageFlags_{};
    COperationEvents events_;
    CProcessLog processLog_;

    CDialDatabase* dialDatabase_ = nullptr;
    std::unique_ptr<CLanguageSelection> language_;

    std::atomic<HWND> mainWindow_{nullptr};
    TextLookup textLookup_;
    ProgressWindowFactory progressFactory_;
    DWORD lastStepPauseMs_ = kLastStepPauseMs;
};
