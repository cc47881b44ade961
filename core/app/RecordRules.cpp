// CTavikApp's record rules, as the windows call them: each forwards to the free function of
// rules/, which the engine's workers call directly.
#include "TavikApp.h"

#include "RecordDates.h"
#include "RecordUtilities.h"
#include "SmsRules.h"
#include "SmsTextRules.h"

std::optional<DATE> CTavikApp::ParseRecordDate(const std::wstring& dateText,
                                               const std::wstring& timeText, int useFormat) const {
    // With useFormat 0 the order is always kRecordDateOrder; any other value takes the user's
    // "Format Date" setting.
    return ::ParseRecordDate(dateText, timeText,
                             useFormat == 0 ? kRecordDateOrder : settings_.Formats.DateFormat);
}

int CTavikApp::CheckCalendarRecord(RecValue record) {
    // The record comes by value and is moved on, so the rule works on its own copy and the
    // caller's record stays unchanged.
    return ::CheckCalendarRecord(std::move(record));
}

// Unlike CheckCalendarRecord, this changes the caller's record in place.
void CTavikApp::ValidateRecordDates(RecValue& record) {
    ::ValidateRecordDates(record);
}

std::wstring CTavikApp::FormatRecordDate(DATE date, const std::wstring& format) {
    return ::FormatRecordDate(date, format);
}

void CTavikApp::SortRecordsForSync(RecordList& records, int fieldId) {
    ::SortRecordsForSync(records, fieldId);
}

std::wstring CTavikApp::NormalizeCsvValue(const std::wstring& value, const RecField_s& field) {
    return ::NormalizeCsvValue(value, field);
}

// By value as well; the check never changes the caller's record.
int CTavikApp::IsSmsRecordWritable(RecValue record) {
    return ::IsSmsRecordWritable(std::move(record));
}

// The derived fields are written into the caller's record; fields, storageSubIndex, boxChoice and
// setStatus pass through unchanged.
void CTavikApp::FillSmsFields(RecValue& record, const RecFieldList& fields, int storageSubIndex,
                              int boxChoice, int setStatus) {
    ::FillSmsFields(record, fields, storageSubIndex, boxChoice, setStatus);
}

// The result comes back through status and the return value; the record passed in is a copy.
int CTavikApp::DecodeSmsStatus(RecValue record, SmsStatus_s& status) {
    return ::DecodeSmsStatus(std::move(record), status);
}

// coding is an out value set by the rule alongside the returned length.
int CTavikApp::CountGsmText(const std::wstring& text, int& coding) {
    return ::CountGsmText(text, coding);
}

std::wstring CTavikApp::LimitFieldText(const std::wstring& text, int limit, int ucs2Limit) {
    return ::LimitFieldText(text, limit, ucs2Limit);
}

int CTavikApp::HasPhoneNumber(const RecValue& record, const RecFieldList& fields) {
    return ::HasPhoneNumber(record, fields);
}

int CTavikApp::HasTodoText(const RecValue& record, const RecFieldList& fields) {
    return ::HasTodoText(record, fields);
}

// The resolved numbers are returned through numbers and second.
int CTavikApp::ResolveRecipients(const std::wstring& recipients, std::vector<PhoneName_s>& numbers,
                                 std::vector<PhoneName_s>& second) {
    return ::ResolveRecipients(recipients, numbers, second);
}
