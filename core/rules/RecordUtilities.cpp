// Record utilities shared by the engine's readers, writers, CSV import and synchronisation: the
// order of a record list for synchronisation, the clean-up of an imported CSV value, and the
// derived fields and write check of SMS records.
#include "RecordUtilities.h"

#include "SmsTextRules.h"
#include "StringUtil.h"

#include <iterator>
#include <set>
#include <vector>

namespace {

// SMS states and boxes that are never written to the phone.
constexpr int kSmsStateUnknown = -1;
constexpr int kSmsStateNotWritable = 4;
constexpr int kSmsBoxUnknown = -1;

// Storage sub-indexes of SMS storages.
constexpr int kSmsSubMe = 0;
constexpr int kSmsSubSim1 = 1;
constexpr int kSmsSubSim2 = 2;

// The status of a new SMS for each box choice (inbox, sent box, draft box).
constexpr int kStatusOfBoxChoice[] = {1, 5, 7};

// The box code of an SMS record from its storage and status; -1 for a combination that has none.
int SmsBoxCode(int storageSubIndex, int status) {
    const bool received = status == 1 || status == 3;
    switch (storageSubIndex) {
    case kSmsSubMe:
        return received ? 0 : status == 5 ? 2 : status == 7 ? 3 : -1;
    case kSmsSubSim1:
        return received ? 8 : (status == 5 || status == 7) ? 10 : -1;
    case kSmsSubSim2:
        return received ? 9 : (status == 5 || status == 7) ? 11 : -1;
    default:
        return -1;
    }
}

// True when the record goes before the one already placed: marks descending, then numbers
// ascending.
bool PlacedBefore(const RecValue& placed, const RecValue& record, int fieldId) {
    return placed.GetSyncMark() < record.GetSyncMark() ||
           (placed.GetSyncMark() == record.GetSyncMark() &&
            ParseDecimal(record.GetValue(fieldId)) < ParseDecimal(placed.GetValue(fieldId)));
}

} // namespace

void SortRecordsForSync(RecordList& records, int fieldId) {
    // A stable sort, so records of equal mark and number keep their order; records move between
    // the list's places as they are, nothing is copied. Sorted as a whole, a merge of thousands
    // of records stays quick.
    records.sort(
        [fieldId](const RecValue& a, const RecValue& b) { return PlacedBefore(b, a, fieldId); });
    // Deletions of one number now stand together; of those with the same text only the first
    // stays.
    std::set<std::wstring> deletionsOfNumber;
    int number = 0;
    for (auto record = records.begin(); record != records.end();) {
        if (record->GetSyncMark() != kSyncMarkDelete) {
            ++record;
            continue;
        }
        const std::wstring text = record->GetValue(fieldId);
        if (deletionsOfNumber.empty() || ParseDecimal(text) != number) {
            deletionsOfNumber.clear();
            number = ParseDecimal(text);
        }
        record = deletionsOfNumber.insert(text).second ? std::next(record) : records.erase(record);
    }
}

std::wstring NormalizeCsvValue(const std::wstring& value, const RecField_s& field) {
    std::wstring normalized = field.Control.TextPhone == 1 ? FilterPhoneNumber(value) : value;
    normalized.erase(0, normalized.find_first_not_of(L'\t'));
    return normalized;
}

int IsSmsRecordWritable(RecValue record) {
    SmsStatus_s status;
    DecodeSmsStatus(record, status);
    const bool writable = status.State != kSmsStateNotWritable &&
                          status.State != kSmsStateUnknown && status.Box != kSmsBoxUnknown &&
                          status.Flag != 1;
    return writable ? 1 : 0;
}

void FillSmsFields(RecValue& record, const RecFieldList&, int storageSubIndex, int boxChoice,
                   int setStatus) {
    std::vector<std::wstring> numbers;
    SplitString(record.GetValue(kSmsFieldRecipients), numbers, L";");
    int recipients = 0;
    for (const std::wstring& number : numbers) {
        if (!FilterPhoneNumber(number).empty()) {
            ++recipients;
        }
    }
    record.SetValue(kSmsFieldRecipientCount, std::to_wstring(recipients));

    int status = ParseDecimal(record.GetValue(kSmsFieldStatus));
    if (setStatus == 1 && boxChoice >= 0 &&
        boxChoice < static_cast<int>(std::size(kStatusOfBoxChoice))) {
        status = kStatusOfBoxChoice[boxChoice];
    }
    if (status >= 0) {
        record.SetValue(kSmsFieldStatus, std::to_wstring(status));
    }
    record.SetValue(kSmsFieldBoxCode, std::to_wstring(SmsBoxCode(storageSubIndex, status)));

    int coding = kSmsCodingGsm;
    CountGsmText(record.GetValue(kSmsFieldText), coding);
    record.SetValue(kSmsFieldCoding, std::to_wstring(coding));
    record.SetValue(kSmsFieldStatusFlag9, L"1");
    record.SetValue(kSmsFieldStatusFlag10, L"0");
}
