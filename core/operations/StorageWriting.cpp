// Writing a record list into one storage of the phone: notepad, to-do list, calendar, SMS and
// phone book share one sequence, told by a table of what differs between them. The call history
// follows its own (CallHistoryWriting.cpp).
//
// The sequence: the phone check, the storage selection (phone book and SMS), the queries of
// capacity, supported fields and used count, the write rule, a look that the list holds a record
// that passes its kind's check at all, the erase (the whole storage in one command where the
// phone can, else record by record), then each record that passes the check as one command or as
// numbered parts. The first non-zero result ends the run and is the one returned. The records are
// only read: indices chosen for the phone never reach them.
#include "StorageOperations.h"

#include "CmdPacker.h"
#include "PhoneAnswerChecks.h"
#include "PromptRecords.h"
#include "RecordCommands.h"
#include "RecordDates.h"
#include "RecordPacking.h"
#include "RecordUtilities.h"
#include "RecordVocabulary.h"
#include "SmsRules.h"
#include "TextIds.h"

#include <algorithm>
#include <array>
#include <climits>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

using RecordCheck = int (*)(const RecValue& record, const RecFieldList& fields);

int WritesEveryRecord(const RecValue&, const RecFieldList&) {
    return 1;
}
int PassesCalendarCheck(const RecValue& record, const RecFieldList&) {
    return CheckCalendarRecord(record);
}
int PassesSmsCheck(const RecValue& record, const RecFieldList&) {
    return IsSmsRecordWritable(record);
}

// The record commands of a kind (RecordVocabulary.h).
struct WriterCommands_s {
    RecordCommand capacity;
    RecordCommand fieldList;
    RecordCommand usedCount;
    RecordCommand nextUsed;
    RecordCommand clearAll;
    RecordCommand clearOne;
    RecordCommand write;
    RecordCommand writeParts;
};

constexpr WriterCommands_s kSingleStorageWriteCommands = {
    single_storage::kCapacity,      single_storage::kFieldList,    single_storage::kUsedCount,
    single_storage::kNextUsedIndex, single_storage::kClearStorage, single_storage::kClear,
    single_storage::kWrite,         single_storage::kWriteParts};

constexpr WriterCommands_s kPbSmsCommands = {
    pb_sms::kCapacity,     pb_sms::kFieldList, pb_sms::kUsedCount, pb_sms::kNextUsedIndex,
    pb_sms::kClearStorage, pb_sms::kClear,     pb_sms::kWrite,     pb_sms::kWriteParts};

// What one data kind's writer does beyond the kind's own facts (Storages.h); arrays are indexed
// by the storage number.
struct WriterKind_s {
    const WriterCommands_s& commands;
    std::array<int, 3> titleIds;
    std::array<int, 3> fullMessageIds = {kStrMobileStorageFull};
    RecordCheck check = &WritesEveryRecord;
    // What a record of the kind needs, told when no record of a list passes the check.
    int nothingWritableMessage = 0;
    // Phone book and SMS: the three storages are selected first, and a missing storage (one the
    // phone will not select or that reports no room) ends the run with its message (none for
    // the phone memory) as a failure: nothing was written.
    bool selectsStorage = false;
    std::array<int, 3> missingMessageIds = {};
    // SMS: the message text is the last pair of a record.
    bool textLast = false;
};

constexpr std::array<int, 3> kThreeStoragesFull = {kStrMobileStorageFull, kStrSim1Full,
                                                   kStrSim2Full};
constexpr std::array<int, 3> kThreeStoragesMissing = {0, kStrNoSim1, kStrNoSim2};

constexpr WriterKind_s kNotepadWriter = {
    .commands = kSingleStorageWriteCommands,
    .titleIds = {kStrWriteNotepad},
};

constexpr WriterKind_s kTodoWriter = {
    .commands = kSingleStorageWriteCommands,
    .titleIds = {kStrWriteTodo},
    .check = &HasTodoText,
    .nothingWritableMessage = kStrNoTaskWritable,
};

constexpr WriterKind_s kCalendarWriter = {
    .commands = kSingleStorageWriteCommands,
    .titleIds = {kStrWriteCalendar},
    .check = &PassesCalendarCheck,
    .nothingWritableMessage = kStrNoEventWritable,
};

constexpr WriterKind_s kSmsWriter = {
    .commands = kPbSmsCommands,
    .titleIds = {kStrWriteSmsMe, kStrWriteSmsSim1, kStrWriteSmsSim2},
    .fullMessageIds = kThreeStoragesFull,
    .check = &PassesSmsCheck,
    .nothingWritableMessage = kStrNoSmsWritable,
    .selectsStorage = true,
    .missingMessageIds = kThreeStoragesMissing,
    .textLast = true,
};

constexpr WriterKind_s kPhoneBookWriter = {
    .commands = kPbSmsCommands,
    .titleIds = {kStrWritePbMe, kStrWritePbSim1, kStrWritePbSim2},
    .fullMessageIds = kThreeStoragesFull,
    .check = &HasPhoneNumber,
    .nothingWritableMessage = kStrNoContactWritable,
    .selectsStorage = true,
    .missingMessageIds = kThreeStoragesMissing,
};

CmdParamList IntParams(std::initializer_list<int> values) {
    CmdParamList params;
    for (int value : values) {
        params.AddInt(value, 0);
    }
    return params;
}

class CStorageWriter {
public:
    CStorageWriter(IOperationHost& app, DataKind kind, const WriterKind_s& writer, int storage,
                   const RecordList& records, RecFieldList& fields)
        : app_(app), info_(kDataKinds.at(kind)), kind_(writer), storage_(storage),
          records_(records), fields_(fields) {}

    int Run();
    // After Run: the phone answered that it has no such storage.
    bool StorageMissing() const { return missing_; }

private:
    enum class RecordOutcome { kSent, kStorageFull };

    int Command(RecordCommand command, CmdParamList params, CmdReply& reply, int timeoutMs) {
        return app_.RunCustomCommand(info_.Category, command.kind, command.sub, std::move(params),
                                     reply, timeoutMs);
    }
    int FullMessage() const { return kind_.fullMessageIds[storage_]; }

    std::optional<int> SelectStorage();
    std::optional<int> QueryStorage();
    int EndAtMissingStorage();
    void QueryUsedCount();
    void CheckValues();
    void DecideOverwrite();
    bool AnyRecordWritable() const;
    int EndWithNothingWritable();
    void Erase();
    bool ClearAll();
    void ClearOneByOne();
    void WriteRecords();
    RecordOutcome WriteRecord(const RecValue& record);
    bool PackRecord(const RecValue& record, CmdPacker& packer);
    bool NextRecordIndex(int& index);

    IOperationHost& app_;
    const DataKindInfo& info_;
    const WriterKind_s& kind_;
    const int storage_;
    const RecordList& records_;
    RecFieldList& fields_;
    SystemDef_s def_;
    int titleId_ = 0;
    int result_ = 0;
    int capacity_ = 0;
    int used_ = 0;
    int written_ = 0;
    int lastIndex_ = 0;
    int noMoreUsed_ = 0;
    bool overwrite_ = false;
    bool missing_ = false;
};

int CStorageWriter::Run() {
    app_.SetProgressTitle(app_.GetText(kStrWriteWarning));
    def_ = app_.GetSystemDef(info_.SystemDef);
    result_ = app_.CheckPhoneAlive();
    const bool handled = storage_ >= 0 && storage_ < info_.StorageCount;
    titleId_ = handled ? kind_.titleIds[storage_] : 0;
    if (!handled && result_ == 0) {
        result_ = kResultNotHandled;
    }
    app_.BeginProgressOperation(titleId_);
    if (result_ == 0 && kind_.selectsStorage) {
        if (std::optional<int> ended = SelectStorage()) {
            return *ended;
        }
    }
    if (result_ == 0) {
        if (std::optional<int> ended = QueryStorage()) {
            return *ended;
        }
    }
    if (result_ == 0) {
        CheckValues();
    }
    DecideOverwrite();
    if (result_ == 0 && !records_.empty() && !AnyRecordWritable()) {
        return EndWithNothingWritable();
    }
    if (result_ == 0 && overwrite_ && used_ > 0) {
        Erase();
    }
    if (result_ == 0 && !records_.empty()) {
        WriteRecords();
    }
    if (!records_.empty()) {
        app_.ReportWrittenCount(written_);
    }
    app_.ClosePhonePort();
    app_.EndProgressOperation(titleId_, result_);
    return result_;
}

std::optional<int> CStorageWriter::SelectStorage() {
    CmdReply reply;
    bool selected = false;
    result_ = ReadStorageSelection(
        Command(pb_sms::kSelectStorage, IntParams({storage_}), reply, def_.QueryCmd), reply,
        selected);
    if (result_ != 0 || selected) {
        return std::nullopt;
    }
    // A refused selection leaves another storage selected: going on would write there. Phones
    // refuse a SIM slot without its SIM where others report it without room, so it is that
    // storage missing, and a restore of every storage goes on to the next one.
    return EndAtMissingStorage();
}

// The storage's message, and the run ends at once: the caller's finish reports the end and
// closes the port.
int CStorageWriter::EndAtMissingStorage() {
    // A query that failed says nothing of the storage: its code ends the run as a failure.
    missing_ = result_ == 0;
    if (const int message = kind_.missingMessageIds[storage_]; message != 0) {
        app_.ShowProgressMessage(message);
    }
    return result_ != 0 ? result_ : kResultStorageMissing;
}

std::optional<int> CStorageWriter::QueryStorage() {
    CmdReply reply;
    result_ = Command(kind_.commands.capacity, CmdParamList(), reply, def_.QueryCmd);
    capacity_ = result_ == 0 ? reply.GetParamInt(0) : 0;
    const bool noRoom = kind_.selectsStorage && capacity_ == 0;
    if (result_ == 0 && !noRoom) {
        const CmdParamList params = kind_.selectsStorage ? IntParams({storage_}) : CmdParamList();
        result_ = Command(kind_.commands.fieldList, params, reply, def_.QueryCmd);
        if (result_ == 0) {
            ApplyFieldList(reply, fields_);
        }
        QueryUsedCount();
    }
    // Nothing has changed yet: a storage the phone answers absent is missing, as one without
    // room is.
    if (result_ == kResultStorageAbsent) {
        result_ = 0;
        return EndAtMissingStorage();
    }
    if (noRoom) {
        return EndAtMissingStorage();
    }
    return std::nullopt;
}

void CStorageWriter::QueryUsedCount() {
    if (result_ != 0) {
        return;
    }
    CmdReply reply;
    result_ = Command(kind_.commands.usedCount, CmdParamList(), reply, def_.QueryCmd);
    used_ = result_ == 0 ? reply.GetParamInt(0) : 0;
    if (!IsPossibleUsedCount(used_, capacity_)) {
        result_ = RefusePhoneAnswer(app_);
        used_ = 0;
    }
}

// Every record to be written is looked at before the question, the erase and the first write,
// against the fields the phone has just reported.
void CStorageWriter::CheckValues() {
    const std::optional<UnsafeValue_s> unsafe =
        FindUnsafeValue(records_, fields_, [this](const RecValue& record) {
            return kind_.check(record, fields_) != 0;
        });
    if (unsafe) {
        result_ = ReportUnsafeValue(app_, *unsafe, fields_);
    }
}

void CStorageWriter::DecideOverwrite() {
    if (result_ != 0) {
        return;
    }
    if (!records_.empty()) {
        const int answer = app_.AskWriteRule(app_.GetText(titleId_));
        if (answer == kAnswerOverwrite) {
            overwrite_ = true;
        } else if (answer == kAnswerWriteCancel) {
            result_ = kResultAborted;
        }
    } else if (app_.ClearStorageRequest() == 1) {
        overwrite_ = true;
        app_.ClearStorageRequest() = 0;
    }
}

bool CStorageWriter::AnyRecordWritable() const {
    return std::any_of(records_.begin(), records_.end(), [this](const RecValue& record) {
        return kind_.check(record, fields_) != 0;
    });
}

// Not one record of the list can go to the phone: the run ends before the erase, so that an
// Overwrite never empties the storage for nothing, and the user learns what the records lack
// instead of a count of none written.
int CStorageWriter::EndWithNothingWritable() {
    result_ = kResultNothingWritable;
    app_.ShowProgressMessage(kind_.nothingWritableMessage);
    app_.ClosePhonePort();
    app_.EndProgressOperation(titleId_, result_);
    return result_;
}

void CStorageWriter::Erase() {
    app_.SetProgressStep(kStrErasingRecords);
    if (def_.ClearAllByOneCmd != 1 || !ClearAll()) {
        ClearOneByOne();
    }
    QueryUsedCount();
}

// False when the phone would not clear the storage in one command, so that the records are
// cleared one by one instead.
bool CStorageWriter::ClearAll() {
    const long long perRecords = static_cast<long long>(used_) * def_.ClearAllOneRecord;
    app_.SetProgressWait(1, static_cast<WPARAM>(used_),
                         static_cast<LPARAM>(std::clamp<long long>(perRecords, 0, INT_MAX)));
    CmdReply reply;
    result_ = Command(kind_.commands.clearAll, IntParams({capacity_}), reply,
                      ClearStorageTimeout(def_, used_));
    const bool refused = result_ != 0 && result_ != kResultAborted;
    if (refused) {
        result_ = 0;
    }
    app_.SetProgressWait(0);
    return !refused;
}

// Each pass clears the lowest used record, until the phone has none left: a used count above
// what the phone holds must not keep the erase asking.
void CStorageWriter::ClearOneByOne() {
    app_.SetProgress(used_, 0);
    bool emptied = false;
    for (int i = 0; i < used_ && result_ == 0 && !emptied; ++i) {
        result_ = app_.CheckAbort();
        CmdReply reply;
        if (result_ == 0) {
            result_ = Command(kind_.commands.nextUsed, IntParams({0}), reply, def_.QueryCmd);
        }
        const int index = reply.GetParamInt(0);
        emptied = result_ == 0 && index < 1;
        if (result_ == 0 && !emptied) {
            result_ = Command(kind_.commands.clearOne, IntParams({index}), reply, def_.ClearCmd);
        }
        app_.SetProgress(used_, i + 1);
    }
}

void CStorageWriter::WriteRecords() {
    const int room = capacity_ - used_;
    if (room <= 0) {
        app_.ShowProgressMessage(FullMessage());
        return;
    }
    const int count = static_cast<int>(records_.size());
    app_.SetProgressStep(kStrWritingRecords);
    app_.SetProgress(count, 0);
    int processed = 0;
    for (auto record = records_.begin(); record != records_.end() && result_ == 0; ++record) {
        if (written_ >= room) {
            app_.ShowProgressMessage(FullMessage());
            break;
        }
        result_ = app_.CheckAbort();
        if (result_ == 0 && kind_.check(*record, fields_) == 0) {
            continue;
        }
        if (result_ == 0 && WriteRecord(*record) == RecordOutcome::kStorageFull) {
            app_.ShowProgressMessage(FullMessage());
            break;
        }
        if (result_ == 0) {
            ++written_;
        }
        ++processed;
        app_.SetProgress(count, processed);
    }
}

CStorageWriter::RecordOutcome CStorageWriter::WriteRecord(const RecValue& record) {
    CmdPacker packer;
    if (!PackRecord(record, packer)) {
        return RecordOutcome::kStorageFull;
    }
    if (result_ != 0) {
        return RecordOutcome::kSent;
    }
    int lastStatus = 0;
    result_ = SendPackedRecord(app_, info_.Category, kind_.commands.write,
                               kind_.commands.writeParts, packer, def_.WriteCmd, lastStatus);
    return result_ == 0 && lastStatus == kStatusStorageFull ? RecordOutcome::kStorageFull
                                                            : RecordOutcome::kSent;
}

// False when the storage has no free index left for the record.
bool CStorageWriter::PackRecord(const RecValue& record, CmdPacker& packer) {
    for (int position = 0; position < fields_.GetCount(); ++position) {
        const RecField_s& field = fields_[position];
        if (field.ValidField != 1 || (kind_.textLast && field.FieldID == kSmsFieldText)) {
            continue;
        }
        if (field.FieldID != 0) {
            AddFieldValue(record, field, packer);
            continue;
        }
        int index = 0;
        if (!NextRecordIndex(index)) {
            return false;
        }
        packer.Add(0, std::to_wstring(index));
        lastIndex_ = index;
    }
    // The phone takes an SMS's text as the last pair of its record.
    if (const int text = fields_.FindField(kSmsFieldText); kind_.textLast && text != -1) {
        AddFieldValue(record, fields_[text], packer);
    }
    return true;
}

// The index the record goes to: 0 lets the phone choose, unless the phone needs a free one.
bool CStorageWriter::NextRecordIndex(int& index) {
    index = 0;
    if (def_.NeedFindEmptyIndex != 1) {
        return true;
    }
    if (noMoreUsed_ == 1) {
        index = lastIndex_ + 1;
        return true;
    }
    int freeIndex = -1;
    result_ = app_.FindFreeIndex(info_.Category, kind_.commands.nextUsed.kind,
                                 kind_.commands.nextUsed.sub, lastIndex_, capacity_, def_.QueryCmd,
                                 freeIndex, noMoreUsed_);
    if (result_ != 0) {
        return true;
    }
    // Used without a gap up to the capacity: index -1 would reach the phone as a record index.
    if (freeIndex < 1) {
        return false;
    }
    index = freeIndex;
    return true;
}

// The writer of a kind; none for the call history, which writes its own way.
const WriterKind_s* WriterOfKind(DataKind kind) {
    switch (kind) {
    case kDataKindPb:
        return &kPhoneBookWriter;
    case kDataKindSms:
        return &kSmsWriter;
    case kDataKindCld:
        return &kCalendarWriter;
    case kDataKindTdl:
        return &kTodoWriter;
    case kDataKindCh:
        return nullptr;
    case kDataKindNp:
    case kDataKindCount:
        break;
    }
    return &kNotepadWriter;
}

} // namespace

int WriteStorageToPhone(IOperationHost& host, DataKind kind, int storage, const RecordList& records,
                        RecFieldList& fields, StoragePresence* presence) {
    if (presence != nullptr) {
        *presence = StoragePresence::kPresent;
    }
    const WriterKind_s* writer = WriterOfKind(kind);
    if (writer == nullptr) {
        return WriteCallHistoryToPhone(host, storage, records, fields);
    }
    const DataKind written = kind == kDataKindCount ? kDataKindNp : kind;
    CStorageWriter run(host, written, *writer, storage, records, fields);
    const int result = run.Run();
    if (presence != nullptr && run.StorageMissing()) {
        *presence = StoragePresence::kMissing;
    }
    return result;
}
