// Writing back what a synchronisation merged: each record's mark says whether it is cleared from
// the phone (0), written as a new record (1) or left alone (2). The calendar and the phone book
// differ only in their commands, titles and messages, and in the phone book's storage selection.
#include "TavikApp.h"

#include "CmdPacker.h"
#include "RecordPacking.h"
#include "RecordVocabulary.h"
#include "StorageWritingTexts.h"
#include "StringUtil.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <string_view>

namespace {

constexpr int kStepUpdateRecord = 304;
constexpr int kNoMessage = 0;
// The begin report of a storage the operation does not know.
constexpr int kNoTitle = 0;

constexpr int kIndexFieldId = 0;

struct UpdateKind {
    SystemDefKind systemDef;
    const wchar_t* category;
    bool selectsStorage;
    // The phone-book writers leave out records without a phone number.
    bool needsPhoneNumber;
    int storageCount;
    std::array<int, 3> titles;
    int unknownStorageTitle;
    std::array<int, 3> fullMessages;
    std::array<int, 3> noSimMessages;
    RecordCommand selectStorage;
    RecordCommand capacity;
    RecordCommand clear;
    RecordCommand nextUsedIndex;
    RecordCommand write;
    RecordCommand writeParts;
};

constexpr int kTitleWriteCalendar = 20;

constexpr UpdateKind kCalendarUpdate = {
    .systemDef = kSystemDefCld,
    .category = kCategoryCld,
    .selectsStorage = false,
    .needsPhoneNumber = false,
    .storageCount = 1,
    .titles = {kTitleWriteCalendar, kNoTitle, kNoTitle},
    .unknownStorageTitle = kTitleWriteCalendar,
    .fullMessages = {kStrMobileStorageFull, kNoMessage, kNoMessage},
    .noSimMessages = {kNoMessage, kNoMessage, kNoMessage},
    .selectStorage = {},
    .capacity = single_storage::kCapacity,
    .clear = single_storage::kClear,
    .nextUsedIndex = single_storage::kNextUsedIndex,
    .write = single_storage::kWrite,
    .writeParts = single_storage::kWriteParts,
};

constexpr UpdateKind kPhoneBookUpdate = {
    .systemDef = kSystemDefPb,
    .category = kCategoryPb,
    .selectsStorage = true,
    .needsPhoneNumber = true,
    .storageCount = 3,
    .titles = {194, 195, 196}, // "Write Phone Book to ME", "... SIM1", "... SIM2"
    .unknownStorageTitle = kNoTitle,
    .fullMessages = {kStrMobileStorageFull, kStrSim1Full, kStrSim2Full},
    .noSimMessages = {kNoMessage, kStrNoSim1, kStrNoSim2},
    .selectStorage = pb_sms::kSelectStorage,
    .capacity = pb_sms::kCapacity,
    .clear = pb_sms::kClear,
    .nextUsedIndex = pb_sms::kNextUsedIndex,
    .write = pb_sms::kWrite,
    .writeParts = pb_sms::kWriteParts,
};

// One run over the records of a list.
class UpdateRun {
public:
    UpdateRun(CTavikApp& app, const UpdateKind& kind, int storage, RecFieldList& fields)
        : app_(app), kind_(kind), storage_(storage), fields_(fields),
          def_(app.GetSystemDef(kind.systemDef)) {}

    int Run(const RecordList& records);

private:
    bool IsKnownStorage() const { return storage_ >= 0 && storage_ < kind_.storageCount; }
    void ShowMessage(int textId) const;
    int Command(RecordCommand command, const CmdParamList& params, CmdReply& reply,
                int timeoutMs) const;
    int OpenStorage();
    int UpdateRecord(const RecValue& record);
    int ClearRecord(const RecValue& record);
    int WriteNewRecord(const RecValue& record);
    int ChooseIndex(int& index);
    CmdPacker PackRecord(const RecValue& record, int index) const;

    CTavikApp& app_;
    const UpdateKind& kind_;
    int storage_;
    RecFieldList& fields_;
    const SystemDef_s def_;
    int capacity_ = 0;
    int previousIndex_ = 0;
    int endReached_ = 0;
    int written_ = 0;
    bool full_ = false;
};

void UpdateRun::ShowMessage(int textId) const {
    if (textId != kNoMessage) {
        app_.ShowProgressMessage(textId);
    }
}

int UpdateRun::Command(RecordCommand command, const CmdParamList& params, CmdReply& reply,
                       int timeoutMs) const {
    return app_.RunCustomCommand(kind_.category, command.kind, command.sub, params, reply,
                                 timeoutMs);
}

int UpdateRun::Run(const RecordList& records) {
    const int total = static_cast<int>(records.size());
    app_.SetProgressStep(kStepUpdateRecord);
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
        result = OpenStorage();
        if (result != 0) {
            app_.ClosePhonePort();
            return result;
        }
    }
    int done = 0;
    for (auto record = records.begin(); record != records.end() && result == 0 && !full_;
         ++record) {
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

int UpdateRun::OpenStorage() {
    CmdReply reply;
    if (kind_.selectsStorage) {
        CmdParamList params;
        params.AddInt(storage_, 1);
        const int result = Command(kind_.selectStorage, params, reply, def_.QueryCmd);
        if (result != 0) {
            return result;
        }
        if (reply.GetStatus() != kStatusOk) {
            // A SIM storage the phone will not select is a SIM that is not in: nothing can be
            // brought up to date, which is no success.
            ShowMessage(kind_.noSimMessages[storage_]);
            app_.EndProgressOperation(kind_.titles[storage_], kResultStorageRefused);
            return kResultStorageRefused;
        }
    }
    const int result = Command(kind_.capacity, CmdParamList(), reply, def_.QueryCmd);
    capacity_ = reply.GetParamInt(0);
    if (kind_.selectsStorage && (result != 0 || capacity_ <= 0)) {
        ShowMessage(kind_.noSimMessages[storage_]);
        return result != 0 ? result : kResultNoPhoneBookStorage;
    }
    return result;
}

int UpdateRun::UpdateRecord(const RecValue& record) {
    switch (record.GetSyncMark()) {
    case kSyncMarkDelete:
        return ClearRecord(record);
    case kSyncMarkAdd:
        return WriteNewRecord(record);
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

int UpdateRun::WriteNewRecord(const RecValue& record) {
    int index = 0;
    if (fields_.FindField(kIndexFieldId) >= 0) {
        const int result = ChooseIndex(index);
        if (result != 0) {
            return result;
        }
    }
    if (full_) {
        return kResultSuccess;
    }
    int lastStatus = kStatusOk;
    const int result = SendPackedRecord(app_, kind_.category, kind_.write, kind_.writeParts,
                                        PackRecord(record, index), def_.WriteCmd, lastStatus);
    if (result == 0 && lastStatus == kStatusStorageFull) {
        ShowMessage(kind_.fullMessages[storage_]);
        full_ = true;
    } else if (result == 0 && lastStatus == kStatusOk) {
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
            app_.FindFreeIndex(kind_.category, kind_.nextUsedIndex.kind, kind_.nextUsedIndex.sub,
                               previousIndex_, capacity_, def_.QueryCmd, index, endReached_);
        if (result != 0) {
            return result;
        }
    }
    // No free index is a full storage: a write to index -1, or beyond the last slot, would leave
    // the choice to whatever the phone makes of it.
    if (index < 1 || index > capacity_) {
        ShowMessage(kind_.fullMessages[storage_]);
        full_ = true;
        return kResultSuccess;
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

bool IsYearShown(const std::wstring& format) {
    std::wstring upper = format;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return upper.find(L"%Y") != std::wstring::npos;
}

// A conversion the run-time does not know goes to its invalid-parameter handler, which may end
// the program: only the conversions it documents pass, each with an optional "#" flag.
bool IsKnownFormat(std::wstring_view format) {
    constexpr std::wstring_view kConversions = L"aAbBcdHIjmMpSUwWxXyYzZ%";
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%') {
            continue;
        }
        if (++i < format.size() && format[i] == L'#') {
            ++i;
        }
        if (i >= format.size() || kConversions.find(format[i]) == std::wstring_view::npos) {
            return false;
        }
    }
    return true;
}

std::tm ToTm(const SYSTEMTIME& time) {
    constexpr std::array<int, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                      181, 212, 243, 273, 304, 334};
    const int year = time.wYear;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    std::tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = time.wMonth - 1;
    tm.tm_mday = time.wDay;
    tm.tm_hour = time.wHour;
    tm.tm_min = time.wMinute;
    tm.tm_sec = time.wSecond;
    tm.tm_wday = time.wDayOfWeek;
    tm.tm_yday = kDaysBeforeMonth[tm.tm_mon] + time.wDay - 1 + (leap && time.wMonth > 2 ? 1 : 0);
    return tm;
}

} // namespace

int CTavikApp::WriteCalendarWithUpdate(int storage, const RecordList& records,
                                       RecFieldList& fields) {
    return UpdateRun(*this, kCalendarUpdate, storage, fields).Run(records);
}

int CTavikApp::WritePhoneBookWithUpdate(int storage, const RecordList& records,
                                        RecFieldList& fields) {
    return UpdateRun(*this, kPhoneBookUpdate, storage, fields).Run(records);
}

std::wstring CTavikApp::FormatRecordDate(DATE date, const std::wstring& format) {
    constexpr int kFirstShownYear = 1900;
    SYSTEMTIME time = {};
    if (!IsKnownFormat(format) || !VariantTimeToSystemTime(date, &time) ||
        (time.wYear < kFirstShownYear && IsYearShown(format))) {
        return {};
    }
    const std::tm tm = ToTm(time);
    // No conversion gives more than a time-zone name.
    std::wstring text(32 * format.size() + 1, L'\0');
    text.resize(wcsftime(text.data(), text.size(), format.c_str(), &tm));
    return text;
}
