// Reading one storage of the phone into its record list. The six data kinds share one read
// loop; a table says what differs between them: the category, the command definitions, the
// titles and messages, how the records are found (by used index after a storage selection, by
// used index in the kind's one storage, or by position in a call list) and what a record needs
// before it joins the list.
#include "TavikApp.h"

#include "DataFile.h"
#include "PhoneText.h"
#include "RecordCommands.h"
#include "RecordVocabulary.h"
#include "StorageWritingTexts.h"

#include <array>
#include <initializer_list>
#include <optional>

namespace {

// Operation titles.
constexpr int kStrReadPbMe = 185;       // "Read Phone Book from ME"
constexpr int kStrReadPbSim1 = 186;     // "Read Phone Book from SIM1"
constexpr int kStrReadPbSim2 = 187;     // "Read Phone Book from SIM2"
constexpr int kStrReadSmsMe = 188;      // "Read SMS from ME"
constexpr int kStrReadSmsSim1 = 189;    // "Read SMS from SIM1"
constexpr int kStrReadSmsSim2 = 190;    // "Read SMS from SIM2"
constexpr int kStrReadChMissed = 191;   // "Read Missed Call History"
constexpr int kStrReadChReceived = 192; // "Read Received Call History"
constexpr int kStrReadChDialed = 193;   // "Read Dialed Call History"
constexpr int kStrReadCalendar = 17;    // "Read Calendar"
constexpr int kStrReadTodo = 18;        // "Read To-Do List"
constexpr int kStrReadNotepad = 19;     // "Read Notepad"
// Messages (those of a missing SIM are among the writers' texts).
constexpr int kStrNoDataSim1 = 4002; // "No data record in SIM1"
constexpr int kStrNoDataSim2 = 4003; // "No data record in SIM2"
constexpr int kStrNoDataMe = 4004;   // "No data record in ME"
constexpr int kNoMessage = 0;
// The begin and end reports of a storage the operation does not handle.
constexpr int kNoTitle = 0;

enum class RecordAddressing {
    kSelectedStorage, // phone book, SMS: select the storage, then walk its used indices
    kSingleStorage,   // calendar, to-do list, notepad: walk the used indices of the one storage
    kListPosition,    // call history: entries 1 .. used count of the list
};

struct ReadCommands_s {
    RecordCommand fieldList;
    RecordCommand usedCount;
    RecordCommand nextUsedIndex; // not for call history
    RecordCommand read;
};

constexpr ReadCommands_s kSelectedStorageCommands{pb_sms::kFieldList, pb_sms::kUsedCount,
                                                  pb_sms::kNextUsedIndex, pb_sms::kRead};
constexpr ReadCommands_s kSingleStorageCommands{
    single_storage::kFieldList, single_storage::kUsedCount, single_storage::kNextUsedIndex,
    single_storage::kRead};
constexpr ReadCommands_s kCallHistoryCommands{
    call_history::kFieldList, call_history::kUsedCount, {}, call_history::kRead};

constexpr int kMaxStorages = 3;

struct ReadKind_s {
    const wchar_t* category;
    RecordAddressing addressing;
    SystemDefKind systemDef; // not for call history, which reads under fixed time-outs
    int storageCount;
    std::array<int, kMaxStorages> titles;
    std::array<int, kMaxStorages> noSimMessages;
    std::array<int, kMaxStorages> noDataMessages;
    // What a record needs before it joins the list; may be null.
    void (*completeRecord)(RecValue& record);
};

void SetSmsBoxFromStatus(RecValue& record) {
    SmsStatus_s status;
    CTavikApp::DecodeSmsStatus(record, status);
    record.SetSmsBox(status.Box);
}

constexpr std::array<int, kMaxStorages> kSimMessages{kNoMessage, kStrNoSim1, kStrNoSim2};
constexpr std::array<int, kMaxStorages> kNoDataMessages{kStrNoDataMe, kStrNoDataSim1,
                                                        kStrNoDataSim2};
constexpr std::array<int, kMaxStorages> kOnlyMeNoData{kStrNoDataMe, kStrNoDataMe, kStrNoDataMe};
constexpr std::array<int, kMaxStorages> kNoMessages{};

const ReadKind_s kPhoneBook{kCategoryPb,
                            RecordAddressing::kSelectedStorage,
                            kSystemDefPb,
                            kMaxStorages,
                            {kStrReadPbMe, kStrReadPbSim1, kStrReadPbSim2},
                            kSimMessages,
                            kNoDataMessages,
                            nullptr};
const ReadKind_s kSms{kCategorySms,
                      RecordAddressing::kSelectedStorage,
                      kSystemDefSms,
                      kMaxStorages,
                      {kStrReadSmsMe, kStrReadSmsSim1, kStrReadSmsSim2},
                      kSimMessages,
                      kNoDataMessages,
                      SetSmsBoxFromStatus};
const ReadKind_s kCallHistory{kCategoryCh,
                              RecordAddressing::kListPosition,
                              kSystemDefPb,
                              kMaxStorages,
                              {kStrReadChMissed, kStrReadChReceived, kStrReadChDialed},
                              kNoMessages,
                              kOnlyMeNoData,
                              nullptr};
const ReadKind_s kCalendar{kCategoryCld,       RecordAddressing::kSingleStorage,
                           kSystemDefCld,      1,
                           {kStrReadCalendar}, kNoMessages,
                           kOnlyMeNoData,      CTavikApp::ValidateRecordDates};
const ReadKind_s kTodo{kCategoryTdl,   RecordAddressing::kSingleStorage,
                       kSystemDefTdl,  1,
                       {kStrReadTodo}, kNoMessages,
                       kOnlyMeNoData,  nullptr};
const ReadKind_s kNotepad{kCategoryNp,       RecordAddressing::kSingleStorage,
                          kSystemDefNp,      1,
                          {kStrReadNotepad}, kNoMessages,
                          kOnlyMeNoData,     nullptr};

// How a read ends: with the end report, or at once, leaving the report to the caller's finish.
enum class Ending { kReport, kLeaveToCaller };

class CStorageReader {
public:
    CStorageReader(CTavikApp& app, const ReadKind_s& kind, int storage, RecordList& records,
                   RecFieldList& fields)
        : app_(app), kind_(kind), storage_(storage), records_(records), fields_(fields) {}

    int Run() {
        def_ = GetTimeouts();
        records_.clear();
        int result = app_.CheckPhoneAlive();
        const bool handled = storage_ >= 0 && storage_ < kind_.storageCount;
        if (!handled) {
            result = kResultNotHandled;
        }
        const int title = handled ? kind_.titles[storage_] : kNoTitle;
        app_.BeginProgressOperation(title);
        if (result == 0 && ReadStorage(result) == Ending::kLeaveToCaller) {
            return result;
        }
        app_.ClosePhonePort();
        app_.EndProgressOperation(title, result);
        return result;
    }

private:
    SystemDef_s GetTimeouts() const {
        if (kind_.addressing != RecordAddressing::kListPosition) {
            return app_.GetSystemDef(kind_.systemDef);
        }
        SystemDef_s fixed;
        fixed.QueryCmd = call_history::kReadQueryTimeoutMs;
        fixed.ReadCmd = call_history::kReadEntryTimeoutMs;
        return fixed;
    }

    const ReadCommands_s& Commands() const {
        switch (kind_.addressing) {
        case RecordAddressing::kSelectedStorage:
            return kSelectedStorageCommands;
        case RecordAddressing::kSingleStorage:
            return kSingleStorageCommands;
        case RecordAddressing::kListPosition:
            break;
        }
        return kCallHistoryCommands;
    }

    int Command(RecordCommand command, std::initializer_list<int> values, int timeoutMs) {
        CmdParamList params;
        for (int value : values) {
            params.AddInt(value, 0);
        }
        return app_.RunCustomCommand(kind_.category, command.kind, command.sub, params, reply_,
                                     timeoutMs);
    }

    void ShowMessage(int textId) {
        if (textId != kNoMessage) {
            app_.ShowProgressMessage(textId);
        }
    }

    Ending ReadStorage(int& result) {
        if (kind_.addressing == RecordAddressing::kSelectedStorage) {
            const std::optional<Ending> ending = SelectStorage(result);
            if (ending) {
                return *ending;
            }
        }
        const bool single = kind_.addressing == RecordAddressing::kSingleStorage;
        result = single ? Command(Commands().fieldList, {}, def_.QueryCmd)
                        : Command(Commands().fieldList, {storage_}, def_.QueryCmd);
        if (result != 0) {
            return Ending::kReport;
        }
        ApplyFieldList(reply_, fields_);
        const bool byPosition = kind_.addressing == RecordAddressing::kListPosition;
        result = byPosition ? Command(Commands().usedCount, {storage_}, def_.QueryCmd)
                            : Command(Commands().usedCount, {}, def_.QueryCmd);
        if (result != 0) {
            return Ending::kReport;
        }
        if (reply_.GetStatus() == kStatusStorageAbsent) {
            ShowMessage(kind_.noSimMessages[storage_]);
            return Ending::kLeaveToCaller;
        }
        const int count = reply_.GetParamInt(0);
        if (count <= 0) {
            ShowMessage(kind_.noDataMessages[storage_]);
        } else {
            result = ReadRecords(count);
        }
        return Ending::kReport;
    }

    // Empty when the storage is selected and has room, else how the read ends.
    std::optional<Ending> SelectStorage(int& result) {
        result = Command(pb_sms::kSelectStorage, {storage_}, def_.QueryCmd);
        if (result != 0) {
            return Ending::kReport;
        }
        if (reply_.GetStatus() != 0) {
            // A phone that refuses the storage (a SIM slot without its SIM) has not shown it
            // empty: reporting success would pass an empty list off as the storage's contents.
            ShowMessage(kind_.noSimMessages[storage_]);
            result = kResultStorageRefused;
            return Ending::kReport;
        }
        result = Command(pb_sms::kCapacity, {}, def_.QueryCmd);
        if (result != 0 || reply_.GetParamInt(0) == 0) {
            ShowMessage(kind_.noSimMessages[storage_]);
            return Ending::kLeaveToCaller;
        }
        return std::nullopt;
    }

    int ReadRecords(int count) {
        app_.SetProgressStep(kStrReadingRecord);
        app_.SetProgress(count, 0);
        int index = 0;
        int result = 0;
        for (int k = 0; k < count && result == 0; ++k) {
            result = app_.CheckAbort();
            if (result == 0) {
                result = kind_.addressing == RecordAddressing::kListPosition ? ReadAtPosition(k + 1)
                                                                             : ReadNextUsed(index);
            }
            if (result == 0) {
                app_.SetProgress(count, k + 1);
            }
        }
        return result;
    }

    int ReadAtPosition(int position) {
        const int result = Command(Commands().read, {storage_, position}, def_.ReadCmd);
        if (result == 0) {
            AppendRecord();
        }
        return result;
    }

    int ReadNextUsed(int& index) {
        int result = Command(Commands().nextUsedIndex, {index}, def_.QueryCmd);
        if (result != 0) {
            return result;
        }
        index = reply_.GetParamInt(0);
        // The phone book and SMS skip a step that finds no used index; the single storages ask
        // for the record whatever the phone answered.
        if (index > 0 || kind_.addressing == RecordAddressing::kSingleStorage) {
            result = Command(Commands().read, {index}, def_.ReadCmd);
            if (result == 0) {
                AppendRecord();
            }
        }
        return result;
    }

    // The reply holds the index first, then id and value pairs. Ids come from the phone: one
    // that names no definition is skipped.
    void AppendRecord() {
        RecValue record;
        record.ReserveValues(fields_.GetCount());
        for (int i = 1; i + 1 < reply_.GetParamCount(); i += 2) {
            const int id = reply_.GetParamInt(i);
            if (id < 0 || id >= fields_.GetCount()) {
                continue;
            }
            const std::wstring value = reply_.GetParam(i + 1);
            record.SetValue(id, fields_[id].NeedQpCoding == 1 ? DecodePhoneText(value) : value);
        }
        if (kind_.completeRecord) {
            kind_.completeRecord(record);
        }
        records_.push_back(std::move(record));
    }

    CTavikApp& app_;
    const ReadKind_s& kind_;
    const int storage_;
    RecordList& records_;
    RecFieldList& fields_;
    SystemDef_s def_;
    CmdReply reply_;
};

} // namespace

int CTavikApp::ReadPhoneBookFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return CStorageReader(*this, kPhoneBook, storage, records, fields).Run();
}

int CTavikApp::ReadSmsFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return CStorageReader(*this, kSms, storage, records, fields).Run();
}

int CTavikApp::ReadCallHistoryFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return CStorageReader(*this, kCallHistory, storage, records, fields).Run();
}

int CTavikApp::ReadCalendarFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return CStorageReader(*this, kCalendar, storage, records, fields).Run();
}

int CTavikApp::ReadTodoFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return CStorageReader(*this, kTodo, storage, records, fields).Run();
}

int CTavikApp::ReadNotepadFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return CStorageReader(*this, kNotepad, storage, records, fields).Run();
}
