// Writing a call-history list back to the phone. A call log is not addressed by free indices:
// every write becomes position 1 and pushes the older entries down. So the log is always
// emptied first, by clearing position 1 as often as it holds entries, and the list is written
// from its last record to its first, which leaves the records in the list's order. The list name
// (0 missed, 1 received, 2 dialed) leads every command; the phone book's command definitions
// apply, as the call history has none of its own.
#include "StorageOperations.h"

#include "PhoneAnswerChecks.h"
#include "PhoneText.h"
#include "RecordCommands.h"
#include "RecordPacking.h"
#include "RecordVocabulary.h"
#include "TextIds.h"

#include <array>
#include <optional>
#include <string>

namespace {

constexpr int kCallListCount = 3;
constexpr std::array<int, kCallListCount> kTitleIds = {kStrWriteChMissed, kStrWriteChReceived,
                                                       kStrWriteChDialed};
// Each clear of the first position moves the next entry up into it.
constexpr int kFirstPosition = 1;

class CCallHistoryWriter {
public:
    CCallHistoryWriter(IOperationHost& app, int list, const RecordList& records,
                       RecFieldList& fields)
        : app_(app), list_(list), records_(records), fields_(fields) {}

    int Run();

private:
    int Command(RecordCommand command, CmdParamList params, CmdReply& reply, int timeoutMs) {
        return app_.RunCustomCommand(kCategoryCh, command.kind, command.sub, std::move(params),
                                     reply, timeoutMs);
    }
    // Every command's parameters start with the list number.
    CmdParamList ListParams() const {
        CmdParamList params;
        params.AddInt(list_, 1);
        return params;
    }
    int Query(RecordCommand command, CmdReply& reply) {
        return Command(command, ListParams(), reply, def_.QueryCmd);
    }

    void QueryList();
    void Erase();
    void WriteRecords();
    CmdParamList RecordParams(const RecValue& record, int position) const;

    IOperationHost& app_;
    const int list_;
    const RecordList& records_;
    RecFieldList& fields_;
    SystemDef_s def_;
    int result_ = 0;
    int capacity_ = 0;
    int used_ = 0;
};

int CCallHistoryWriter::Run() {
    app_.SetProgressTitle(app_.GetText(kStrWriteWarning));
    def_ = app_.GetSystemDef(kSystemDefPb);
    result_ = app_.CheckPhoneAlive();
    const bool handled = list_ >= 0 && list_ < kCallListCount;
    const int titleId = handled ? kTitleIds[list_] : 0;
    if (!handled && result_ == 0) {
        result_ = kResultNotHandled;
    }
    app_.BeginProgressOperation(titleId);
    if (result_ == 0) {
        QueryList();
    }
    // The log is emptied before the first write: a value that would change its command must
    // stop the run before that. Without the free-index search the record's own index is sent.
    const IndexSent index =
        def_.NeedFindEmptyIndex == 1 ? IndexSent::kWritersOwn : IndexSent::kRecordsValue;
    const std::optional<UnsafeValue_s> unsafe = FindUnsafeValue(
        records_, fields_, [](const RecValue&) { return true; }, index);
    if (result_ == 0 && unsafe) {
        result_ = ReportUnsafeValue(app_, *unsafe, fields_);
    }
    if (result_ == 0 && used_ > 0) {
        Erase();
    }
    if (result_ == 0 && !records_.empty()) {
        WriteRecords();
    }
    app_.ClosePhonePort();
    app_.EndProgressOperation(titleId, result_);
    return result_;
}

void CCallHistoryWriter::QueryList() {
    CmdReply reply;
    result_ = Query(call_history::kFieldList, reply);
    if (result_ == 0) {
        ApplyFieldList(reply, fields_);
        result_ = Query(call_history::kCapacity, reply);
    }
    if (result_ == 0) {
        capacity_ = reply.GetParamInt(0);
        result_ = Query(call_history::kUsedCount, reply);
    }
    if (result_ == 0) {
        used_ = reply.GetParamInt(0);
    }
    // The log is emptied by as many clears as it reports entries.
    if (result_ == 0 && !IsPossibleUsedCount(used_, capacity_)) {
        result_ = RefusePhoneAnswer(app_);
        used_ = 0;
    }
}

void CCallHistoryWriter::Erase() {
    app_.SetProgressStep(kStrErasingRecords);
    app_.SetProgress(used_, 0);
    for (int i = 0; i < used_ && result_ == 0; ++i) {
        result_ = app_.CheckAbort();
        if (result_ == 0) {
            CmdParamList params = ListParams();
            params.AddInt(kFirstPosition, 0);
            CmdReply reply;
            result_ = Command(call_history::kClearFirst, std::move(params), reply, def_.ClearCmd);
        }
        app_.SetProgress(used_, i + 1);
    }
}

// The log keeps only its capacity: the first records of the list, reached last, stay out.
void CCallHistoryWriter::WriteRecords() {
    const int count = static_cast<int>(records_.size());
    app_.SetProgressStep(kStrWritingRecords);
    app_.SetProgress(count, 0);
    int processed = 0;
    for (auto record = records_.rbegin();
         record != records_.rend() && processed < capacity_ && result_ == 0; ++record) {
        result_ = app_.CheckAbort();
        if (result_ == 0) {
            CmdReply reply;
            result_ = Command(call_history::kWrite, RecordParams(*record, processed + 1), reply,
                              def_.WriteCmd);
        }
        ++processed;
        app_.SetProgress(count, processed);
    }
}

// The whole record in one command; position is where the record stands once written.
CmdParamList CCallHistoryWriter::RecordParams(const RecValue& record, int position) const {
    CmdParamList params = ListParams();
    for (int i = 0; i < fields_.GetCount(); ++i) {
        const RecField_s& field = fields_[i];
        if (field.ValidField != 1) {
            continue;
        }
        if (field.FieldID == 0 && def_.NeedFindEmptyIndex == 1) {
            params.AddInt(0, 0);
            params.AddString(std::to_wstring(position), 0);
            continue;
        }
        const std::wstring value = record.GetValue(field.FieldID);
        if (!value.empty()) {
            params.AddInt(field.FieldID, 0);
            params.AddString(field.NeedQpCoding == 1 ? EncodePhoneText(value) : value, 0);
        }
    }
    return params;
}

} // namespace

int WriteCallHistoryToPhone(IOperationHost& host, int storage, const RecordList& records,
                            RecFieldList& fields) {
    return CCallHistoryWriter(host, storage, records, fields).Run();
}
