// The rules that SMS records and phone numbers follow: the phone-number characters, the coding
// of an SMS text and the parts it is sent in, and the box and state of an SMS record decoded
// from its status fields.
#pragma once

#include "RecordModel.h"

#include <cstdint>
#include <string>

// Field ids of an SMS record.
constexpr int kSmsFieldRecipients = 1; // numbers separated by ";"
constexpr int kSmsFieldText = 4;
constexpr int kSmsFieldStatus = 5;
constexpr int kSmsFieldBoxCode = 6;
constexpr int kSmsFieldRecipientCount = 7;
constexpr int kSmsFieldCoding = 8;
constexpr int kSmsFieldStatusFlag9 = 9;
constexpr int kSmsFieldStatusFlag10 = 10;

// Codings of an SMS text.
constexpr int kSmsCodingGsm = 0;  // GSM 7-bit default alphabet, counted in septets
constexpr int kSmsCodingUcs2 = 2; // UCS-2, counted in characters

// An SMS record's box, state and flag (1: not to be written to the phone).
struct SmsStatus_s {
    int32_t Box = -1;
    int32_t State = -1;
    int32_t Flag = 0;
};

// Keeps only the phone-number characters 0-9, "+", "p", "*", "#" and "W", in their order.
std::wstring FilterPhoneNumber(const std::wstring& text);

// The record's box, state and flag from its status fields; returns the state.
int DecodeSmsStatus(RecValue record, SmsStatus_s& status);

// A file keeps an SMS record's status fields but not its box, and the phone sends none; the
// editors show records by box.
void SetSmsBoxFromStatus(RecValue& record);

// The length of an SMS text: septets with coding kSmsCodingGsm when every character is in the
// GSM 7-bit default alphabet (extension characters, form feed among them, count 2), else UTF-16
// units with kSmsCodingUcs2.
int CountGsmText(const std::wstring& text, int& coding);

// The parts an SMS text is sent in. A text that fits one part goes alone (160 septets or 70
// units); a longer one goes in parts of 153 septets or 67 units, the rest of each part carrying
// the header that joins them. Two septets or units that make one character - an extension
// character's escape and its own septet, the two halves of a character outside the basic plane -
// never go into two parts: when a part has room for only the first, the part ends one short and
// the character opens the next.
struct SmsParts_s {
    int Coding = kSmsCodingGsm;
    int Length = 0;   // as CountGsmText gives it
    int PartSize = 0; // what one part holds
    int Parts = 0;    // 0 for an empty text
    int InLastPart = 0;
};

SmsParts_s SplitSmsText(const std::wstring& text);
