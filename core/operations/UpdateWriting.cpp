// Writing back what a synchronisation merged: each record's mark says whether it is cleared from
// the phone (0), written (1) or left alone (2). A record to write that carries a phone index is
// the new version of the record there and replaces it whole; the others are new records, which
// must all fit the storage's free room before anything is written. The calendar and the phone
// book differ only in their commands, titles and messages, and in the phone book's storage
// selection.
#include "StorageOperations.h"

#include "CmdPacker.h"
#include "PhoneAnswerChecks.h"
#include "RecordPacking.h"
#include "RecordVocabulary.h"
#include "SmsRules.h"
#include "StringUtil.h"
#include "TextIds.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kIndexFieldId = 0;

// What the update writer of a data kind does beyond the kind's own facts (Storages.h).
struct UpdateKind {
    DataKind kind;
    bool selectsStorage;
    // The phone-book writers leave out records without a phone number.
    bool needsPhoneNumber;
    std::array<int, 3> titles;
    int unknownStorageTitle;
    // Also the run's result when the records do not fit (ResultCodes.h).
    std::array<int, 3> fullMessages;
    std::array<int, 3> noSimMessages;
    RecordCommand selectStorage;
    RecordCommand capacity;
    RecordCommand usedCount;
    RecordCommand clear;
    RecordCommand nextUsedIndex;
    RecordCommand write;
    RecordCommand writeParts;
};

constexpr UpdateKind kCalendarUpdate = {
    .kind = kDataKindCld,
    .selectsStorage = false,
    .needsPhoneNumber = false,
    .titles = {kStrWriteCalendar, kNoTitle, kNoTitle},
    .unknownStorageTitle = kStrWriteCalendar,
    .fullMessages = {kStrMobileStorageFull, kNoMessage, kNoMessage},
    .noSimMessages = {kNoMessage, kNoMessage, kNoMessage},
    .selectStorage = {},
    .capacity = single_storage::kCapacity,
    .usedCount = single_storage::kUsedCount,
    .clear = single_storage::kClear,
    .nextUsedIndex = single_storage::kNextUsedIndex,
    .write = single_storage::kWrite,
    .writeParts = single_storage::kWriteParts,
};

constexpr UpdateKind kPhoneBookUpdate = {
    .kind = kDataKindPb,
    .selectsStorage = true,
    .needsPhoneNumber = true,
    .titles = {kStrWritePbMe, kStrWritePbSim1, kStrWritePbSim2},
    .unknownStorageTitle = kNoTitle,
    .fullMessages = {kStrMobileStorageFull, kStrSim1Full, kStrSim2Full},
    .noSimMessages = {kNoMessage, kStrNoSim1, kStrNoSim2},
    .selectStorage = pb_sms::kSelectStorage,
    .capacity = pb_sms::kCapacity,
    .usedCount = pb_sms::kUsedCount,
    .clear = pb_sms::kClear,
    .nextUsedIndex = pb_sms::kNextUsedIndex,
    .write = pb_sms::kWrite,
    .writeParts = pb_sms::kWriteParts,
};

static_assert(kStrMobileStorageFull == kResultMobileStorageFull &&
              kStrSim1Full == kResultSim1Full && kStrSim2Full == kResultSim2Full);

// One run over the records of a list.
class UpdateRun {
public:
    UpdateRun(IOperationHost& app, const UpdateKind& kind, int storage, RecFieldList& fields)
        : app_(app), info_(kDataKinds.at(kind.kind)), kind_(kind), storage_(storage),
          fields_(fields), def_(app.GetSystemDef(info_.SystemDef)) {}

    int Run(const RecordList& records);

private:
    bool IsKnownStorage() const { return storage_ >= 0 && storage_ < info_.StorageCount; }
    void ShowMessage(int textId) const;
    int Command(RecordCommand command, const CmdParamList& params, CmdReply& reply,
                int timeoutMs) const;
    bool IsWritten(const RecValue& record) const;
    int CheckValues(const RecordList& records);
    int OpenStorage();
    int CheckRoom(const RecordList& records);
    int StorageFull() const;
    int UpdateRecord(const RecValue& record);
    int ClearRecord(const RecValue& record);
    int WriteRecord(const RecValue& record);
    int ChooseIndex(int& index);
    CmdPacker PackRecord(const RecValue& record, int index) const;

    IOperationHost& app_;
    const DataKindInfo& info_;
    const UpdateKind& kind_;
    int storage_;
    RecFieldList& fields_;
    const SystemDef_s def_;
    int capacity_ = 0;
    int used_ = 0;
    int previousIndex_ = 0;
    int endReached_ = 0;
    int written_ = 0;
};

// The phone index of the record a record to write replaces; 0 for a new record.
int ReplacedIndex(const RecValue& record) {
    return std::max(ParseDecimal(record.GetValue(kIndexFieldId)), 0);
}

void UpdateRun::ShowMessage(int textId) const {
    if (textId != kNoMessage) {
        app_.ShowProgressMessage(textId);
    }
}

int UpdateRun::Command(RecordCommand command, const CmdParamList& params, CmdReply& reply,
                       int timeoutMs) const {
    return app_.RunCustomCommand(info_.Category, command.kind, command.sub, params, reply,
                                 timeoutMs);
}

int UpdateRun::Run(const RecordList& records) {
    const int total = static_cast<int>(records.size());
    app_.SetProgressStep(kStrUpdatingRecord);
    if (total > 0) {
        app_.SetProgress(total, 0);
    }
    int result = app_.CheckPhoneAlive();
    if (!IsKnownStorage()) {
        result = kResultNotHandled;
    }
    app_.BeginProgressOperation(IsKnownStorage() ? kind_.titles[storage_]
                                                 : kind_.unknownStorageTitle);
    if (result == 0) {
        result = CheckValues(records);
    }
    if (result == 0) {
        result = OpenStorage();
    }
    if (result == 0) {
        result = CheckRoom(records);
    }
    int done = 0;
    for (auto record = records.begin(); record != records.end() && result == 0; ++record) {
        result = app_.CheckAbort();
        ++done;
        if (result != 0) {
            break;
        }
        const bool skipped = kind_.needsPhoneNumber && record->GetSyncMark() == kSyncMarkAdd &&
                             HasPhoneNumber(*record, fields_) == 0;
        if (!skipped) {
            result = UpdateRecord(*record);
            app_.SetProgress(total, done);
        }
    }
    if (total > 0) {
        app_.ReportUpdatedCount(written_);
    }
    // The synchronisation that called us reports the end of the whole operation.
    app_.ClosePhonePort();
    return result;
}

bool UpdateRun::IsWritten(const RecValue& record) const {
    return record.GetSyncMark() == kSyncMarkAdd &&
           (!kind_.needsPhoneNumber || HasPhoneNumber(record, fields_) != 0);
}

// The records are cleared and written in list order: a value that would change its command is
// looked for before the first of them, so that the phone is never left half updated.
int UpdateRun::CheckValues(const RecordList& records) {
    const std::optional<UnsafeValue_s> unsafe = FindUnsafeValue(
        records, fields_, [this](const RecValue& record) { return IsWritten(record); });
    return unsafe ? ReportUnsafeValue(app_, *unsafe, fields_) : kResultSuccess;
}

int UpdateRun::OpenStorage() {
    CmdReply reply;
    bool selected = true;
    if (kind_.selectsStorage) {
        CmdParamList params;
        params.AddInt(storage_, 1);
        const int result = ReadStorageSelection(
            Command(kind_.selectStorage, params, reply, def_.QueryCmd), reply, selected);
        if (result != 0) {
            return result;
        }
    }
    int result = kResultSuccess;
    if (selected) {
        result = Command(kind_.capacity, CmdParamList(), reply, def_.QueryCmd);
        capacity_ = reply.GetParamInt(0);
    }
    if (result == 0 && selected && capacity_ > 0) {
        result = Command(kind_.usedCount, CmdParamList(), reply, def_.QueryCmd);
        used_ = reply.GetParamInt(0);
        // A count outside the storage would overflow the free room.
        if (result == 0 && !IsPossibleUsedCount(used_, capacity_)) {
            return RefusePhoneAnswer(app_);
        }
    }
    // A SIM storage the phone will not select, that it answers absent or that reports no room,
    // is a SIM that is not in: nothing can be brought up to date, which is no success; the
    // synchronisation reports the end.
    if (kind_.selectsStorage && (!selected || result != 0 || capacity_ <= 0)) {
        ShowMessage(kind_.noSimMessages[storage_]);
        return result != 0 && result != kResultStorageAbsent ? result : kResultStorageMissing;
    }
    return result;
}

// A replacement takes no room of its own; the new records must all fit what is free, or the run
// writes nothing at all rather than leave the phone with some of them.
int UpdateRun::CheckRoom(const RecordList& records) {
    const auto newRecords =
        std::count_if(records.begin(), records.end(), [this](const RecValue& record) {
            return IsWritten(record) && ReplacedIndex(record) == 0;
        });
    return newRecords > capacity_ - used_ ? StorageFull() : kResultSuccess;
}

// The storage's full message, and the failure it is: records of the merge did not reach the
// phone.
int UpdateRun::StorageFull() const {
    ShowMessage(kind_.fullMessages[storage_]);
    return kind_.fullMessages[storage_];
}

int UpdateRun::UpdateRecord(const RecValue& record) {
    switch (record.GetSyncMark()) {
    case kSyncMarkDelete:
        return ClearRecord(record);
    case kSyncMarkAdd:
        return WriteRecord(record);
    default:
        return kResultSuccess;
    }
}

int UpdateRun::ClearRecord(const RecValue& record) {
    const int index = ParseDecimal(record.GetValue(kIndexFieldId));
    // A record without a phone index never reached the phone: there is nothing to clear.
    if (index <= 0) {
        return kResultSuccess;
    }
    CmdParamList params;
    params.AddInt(index, 1);
    CmdReply reply;
    return Command(kind_.clear, params, reply, def_.ClearCmd);
}

int UpdateRun::WriteRecord(const RecValue& record) {
    int index = ReplacedIndex(record);
    const bool sendsIndex = fields_.FindField(kIndexFieldId) >= 0;
    int result = kResultSuccess;
    if (index > 0 && !sendsIndex) {
        // A phone that takes no index puts the new version where it likes: the old one goes
        // first, so that the new one finds its room.
        result = ClearRecord(record);
    } else if (index == 0 && sendsIndex) {
        result = ChooseIndex(index);
    }
    if (result != 0) {
        return result;
    }
    int lastStatus = kStatusOk;
    result = SendPackedRecord(app_, info_.Category, kind_.write, kind_.writeParts,
                              PackRecord(record, index), def_.WriteCmd, lastStatus);
    if (result == 0 && lastStatus == kStatusStorageFull) {
        return StorageFull();
    }
    if (result == 0 && lastStatus == kStatusOk) {
        ++written_;
    }
    return result;
}

int UpdateRun::ChooseIndex(int& index) {
    if (def_.NeedFindEmptyIndex != 1) {
        // The phone chooses the slot.
        index = 0;
        return kResultSuccess;
    }
    if (endReached_ == 1) {
        index = previousIndex_ + 1;
    } else {
        const int result =
            app_.FindFreeIndex(info_.Category, kind_.nextUsedIndex.kind, kind_.nextUsedIndex.sub,
                               previousIndex_, capacity_, def_.QueryCmd, index, endReached_);
        if (result != 0) {
            return result;
        }
    }
    // No free index is a full storage: a write to index -1, or beyond the last slot, would leave
    // the choice to whatever the phone makes of it.
    if (index < 1 || index > capacity_) {
        return StorageFull();
    }
    previousIndex_ = index;
    return kResultSuccess;
}

CmdPacker UpdateRun::PackRecord(const RecValue& record, int index) const {
    CmdPacker packer;
    for (int position = 0; position < fields_.GetCount(); ++position) {
        const RecField_s& field = fields_[position];
        if (field.ValidField != 1) {
            continue;
        }
        if (field.FieldID == kIndexFieldId) {
            packer.Add(kIndexFieldId, std::to_wstring(index));
        } else {
            AddFieldValue(record, field, packer);
        }
    }
    return packer;
}

} // namespace

int WriteCalendarWithUpdate(IOperationHost& host, int storage, const RecordList& records,
                            RecFieldList& fields) {
    return UpdateRun(host, kCalendarUpdate, storage, fields).Run(records);
}

int WritePhoneBookWithUpdate(IOperationHost& host, int storage, const RecordList& records,
                             RecFieldList& fields) {
    return UpdateRun(host, kPhoneBookUpdate, storage, fields).Run(records);
}
