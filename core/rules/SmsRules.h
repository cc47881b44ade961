// The rules the SMS sender and the record writers apply before anything goes to the phone:
// cutting a field value to its length limit, the checks that decide whether a phone-book or
// to-do record is worth writing, and the reading of a recipients text into numbers and names.
// They build on the SMS text rules (SmsTextRules.h: the phone-number characters, the coding of
// an SMS text and the status decoding). All of them are pure functions of their arguments and
// run on any thread; CTavikApp's operations of the same names forward to them.
#pragma once

#include "RecordModel.h"
#include "ResultCodes.h"
#include "SmsTextRules.h"

#include <cstdint>
#include <string>
#include <vector>

// The SMS editor's count of one storage's records per state.
struct SmsBoxCount_s {
    int32_t Total = 0; // records in states 0-3 that carry no flag
    int32_t State0 = 0;
    int32_t State1 = 0;
    int32_t State2 = 0;
    int32_t State3 = 0;
    int32_t Other = 0; // flagged records and states outside 0-3
};

// One recipient of an SMS: the name is empty when the entry gave none.
struct PhoneName_s {
    std::wstring Name;
    std::wstring Number;
};

// One SMS to send through the phone, as the SMS sender builds it.
struct SmsSend_s {
    int32_t SimChoice = 1; // 1 SIM1, 2 SIM2
    std::wstring Recipients;
    std::wstring Text;
    int32_t Coding = 0; // as CountGsmText gives it for the text: kSmsCodingGsm or kSmsCodingUcs2
};

// The text cut to the first `limit` characters when it codes as GSM 7-bit, else to the UCS-2
// limit (half of `limit` when ucs2Limit is -1). Characters are counted, not septets, so a GSM
// text with extension characters may keep more septets than `limit`. A negative limit cuts
// nothing; a cut never separates a surrogate pair, so the text stays valid UTF-16.
std::wstring LimitFieldText(const std::wstring& text, int limit, int ucs2Limit);

// 1 when one of the phone-book number fields valid in the definitions holds a phone number after
// FilterPhoneNumber; else 0, and the phone-book writers skip the record.
int HasPhoneNumber(const RecValue& record, const RecFieldList& fields);

// 0 when the to-do text field is valid in the definitions and empty; else 1.
int HasTodoText(const RecValue& record, const RecFieldList& fields);

// Reads a recipients text of entries "number [name]" separated by ";", or by "," when that
// fails. The number must be phone-number characters only and the name may be followed by
// nothing. Returns 0 with `numbers` holding every entry in order (none for a blank text), or
// kResultBadRecipients with `numbers` empty. `second` is emptied once and keeps every good entry
// of both tries, also when the text as a whole fails.
int ResolveRecipients(const std::wstring& recipients, std::vector<PhoneName_s>& numbers,
                      std::vector<PhoneName_s>& second);
