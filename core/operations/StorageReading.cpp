// Reading one storage of the phone into its record list. The six data kinds share one read
// loop; a table says what differs between them beyond the kind's category, storages and command
// definitions (Storages.h): the titles and messages, how the records are found (by used index
// after a storage selection, by used index in the kind's one storage, or by position in a call
// list) and what a record needs before it joins the list.
#include "StorageOperations.h"

#include "DataFile.h"
#include "PhoneAnswerChecks.h"
#include "PhoneText.h"
#include "RecordCommands.h"
#include "RecordDates.h"
#include "RecordVocabulary.h"
#include "SmsTextRules.h"
#include "TextIds.h"

#include <array>
#include <climits>
#include <initializer_list>
#include <optional>

namespace {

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
constexpr ReadCommands_s kSingleStorageReadCommands{
    single_storage::kFieldList, single_storage::kUsedCount, single_storage::kNextUsedIndex,
    single_storage::kRead};
constexpr ReadCommands_s kCallHistoryCommands{
    call_history::kFieldList, call_history::kUsedCount, {}, call_history::kRead};

constexpr int kMaxStorages = 3;

// What the read of a data kind does beyond the kind's own facts (Storages.h), in the order of
// DataKind.
struct ReadKind_s {
    RecordAddressing addressing;
    std::array<int, kMaxStorages> titles;
    std::array<int, kMaxStorages> noSimMessages;
    std::array<int, kMaxStorages> noDataMessages;
    // What a record needs before it joins the list; may be null.
    void (*completeRecord)(RecValue& record);
};

constexpr std::array<int, kMaxStorages> kSimMessages{kNoMessage, kStrNoSim1, kStrNoSim2};
constexpr std::array<int, kMaxStorages> kNoDataMessages{kStrNoDataMe, kStrNoDataSim1,
                                                        kStrNoDataSim2};
constexpr std::array<int, kMaxStorages> kOnlyMeNoData{kStrNoDataMe, kStrNoDataMe, kStrNoDataMe};
constexpr std::array<int, kMaxStorages> kNoMessages{};

const std::array<ReadKind_s, kDataKindCount> kReadKinds = {{
    {RecordAddressing::kSelectedStorage,
     {kStrReadPbMe, kStrReadPbSim1, kStrReadPbSim2},
     kSimMessages,
     kNoDataMessages,
     nullptr},
    {RecordAddressing::kSelectedStorage,
     {kStrReadSmsMe, kStrReadSmsSim1, kStrReadSmsSim2},
     kSimMessages,
     kNoDataMessages,
     SetSmsBoxFromStatus},
    {RecordAddressing::kListPosition,
     {kStrReadChMissed, kStrReadChReceived, kStrReadChDialed},
     kNoMessages,
     kOnlyMeNoData,
     nullptr},
    {RecordAddressing::kSingleStorage,
     {kStrReadCalendar},
     kNoMessages,
     kOnlyMeNoData,
     ValidateRecordDates},
    {RecordAddressing::kSingleStorage, {kStrReadTodo}, kNoMessages, kOnlyMeNoData, nullptr},
    {RecordAddressing::kSingleStorage, {kStrReadNotepad}, kNoMessages, kOnlyMeNoData, nullptr},
}};

// How a read ends: with the end report, or at once, leaving the report to the caller's finish.
enum class Ending { kReport, kLeaveToCaller };

class CStorageReader {
public:
    CStorageReader(IOperationHost& app, DataKind kind, int storage, RecordList& records,
                   RecFieldList& fields)
        : app_(app), info_(kDataKinds.at(kind)), kind_(kReadKinds.at(kind)), storage_(storage),
          records_(records), fields_(fields) {}

    int Run() {
        def_ = GetTimeouts();
        records_.clear();
        int result = app_.CheckPhoneAlive();
        const bool handled = storage_ >= 0 && storage_ < info_.StorageCount;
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
            return app_.GetSystemDef(info_.SystemDef);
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
            return kSingleStorageReadCommands;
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
        return app_.RunCustomCommand(info_.Category, command.kind, command.sub, params, reply_,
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
        if (result == 0) {
            ApplyFieldList(reply_, fields_);
            const bool byPosition = kind_.addressing == RecordAddressing::kListPosition;
            result = byPosition ? Command(Commands().usedCount, {storage_}, def_.QueryCmd)
                                : Command(Commands().usedCount, {}, def_.QueryCmd);
        }
        if (result == kResultStorageAbsent) {
            return MissingStorage(result);
        }
        if (result != 0) {
            return Ending::kReport;
        }
        const int count = reply_.GetParamInt(0);
        if (!IsPossibleUsedCount(count, capacity_)) {
            result = RefusePhoneAnswer(app_);
        } else if (count == 0) {
            ShowMessage(kind_.noDataMessages[storage_]);
        } else {
            result = ReadRecords(count);
        }
        return Ending::kReport;
    }

    // Empty when the storage is selected and has room, else how the read ends.
    std::optional<Ending> SelectStorage(int& result) {
        bool selected = false;
        result = ReadStorageSelection(Command(pb_sms::kSelectStorage, {storage_}, def_.QueryCmd),
                                      reply_, selected);
        if (result != 0) {
            return Ending::kReport;
        }
        // Some phones refuse the selection of a SIM slot without its SIM where others report it
        // without room: either way the storage is missing, the user is told, and a run over
        // every storage goes on to the next one.
        if (selected) {
            result = Command(pb_sms::kCapacity, {}, def_.QueryCmd);
        }
        if (!selected || result == kResultStorageAbsent) {
            return MissingStorage(result);
        }
        if (result != 0 || reply_.GetParamInt(0) == 0) {
            ShowMessage(kind_.noSimMessages[storage_]);
            return Ending::kLeaveToCaller;
        }
        capacity_ = reply_.GetParamInt(0);
        return std::nullopt;
    }

    // The phone has no such storage (its queries answered "absent"): the storage's message, and
    // the end is left to the caller's finish, as for a storage without room.
    Ending MissingStorage(int& result) {
        result = 0;
        ShowMessage(kind_.noSimMessages[storage_]);
        return Ending::kLeaveToCaller;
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
        if (result == 0 && kind_.addressing != RecordAddressing::kListPosition) {
            result = CheckNoneFollows(index);
        }
        return result;
    }

    // The count is the phone's at the start of the read: a record that arrived since in a slot
    // before the last one read (an SMS received during a backup) pushed the last one out of the
    // walk. One more look past the last record read tells a complete read from one that is not;
    // past the storage's last slot nothing can follow.
    int CheckNoneFollows(int lastIndex) {
        if (lastIndex >= capacity_) {
            return 0;
        }
        const int result = Command(Commands().nextUsedIndex, {lastIndex}, def_.QueryCmd);
        if (result != 0) {
            return result;
        }
        if (reply_.GetParamInt(0) > lastIndex) {
            app_.ShowProgressMessage(kStrReadIncomplete);
            return kResultReadIncomplete;
        }
        return 0;
    }

    int ReadAtPosition(int position) {
        const int result = Command(Commands().read, {storage_, position}, def_.ReadCmd);
        if (result == 0) {
            AppendRecord();
        }
        return result;
    }

    // The used indices rise: a phone that answers "none" (0), or an index not past the one
    // before, while its used count says more remain would have the walk start over at the first
    // record, and the list would hold its records twice.
    int ReadNextUsed(int& index) {
        int result = Command(Commands().nextUsedIndex, {index}, def_.QueryCmd);
        if (result != 0) {
            return result;
        }
        const int next = reply_.GetParamInt(0);
        if (next <= index) {
            return RefusePhoneAnswer(app_);
        }
        index = next;
        result = Command(Commands().read, {index}, def_.ReadCmd);
        if (result != 0) {
            return result;
        }
        // The reply names the record it holds: another than the one asked for would stand in
        // the list in that one's place.
        if (reply_.GetParamInt(0) != index) {
            return RefusePhoneAnswer(app_);
        }
        AppendRecord();
        return 0;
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

    IOperationHost& app_;
    const DataKindInfo& info_;
    const ReadKind_s& kind_;
    const int storage_;
    RecordList& records_;
    RecFieldList& fields_;
    SystemDef_s def_;
    // Only the selected storages tell theirs; the used count of the others has no upper bound.
    int capacity_ = INT_MAX;
    CmdReply reply_;
};

} // namespace

int ReadStorageFromPhone(IOperationHost& host, DataKind kind, int storage, RecordList& records,
                         RecFieldList& fields) {
    return CStorageReader(host, kind, storage, records, fields).Run();
}
