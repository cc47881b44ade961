#include "SmsRules.h"

#include "StringUtil.h"

namespace {

// The phone book keeps a contact's numbers in these fields; the to-do list its text in one.
constexpr int kPbFirstNumberField = 2;
constexpr int kPbLastNumberField = 7;
constexpr int kTodoTextField = 1;

constexpr int kNoLimit = -1;
// A UCS-2 limit of -1 means half of the GSM limit.
constexpr int kUcs2LimitFromGsmLimit = -1;

// The parts of one recipient entry "number [name]" split at "[" and "]".
constexpr int kEntryNumber = 0;
constexpr int kEntryName = 1;
constexpr int kEntryTrail = 2;

constexpr wchar_t kEntrySeparator[] = L";";
constexpr wchar_t kEntrySeparatorFallback[] = L",";

int ApplicableLimit(const std::wstring& text, int limit, int ucs2Limit) {
    int coding = kSmsCodingGsm;
    CountGsmText(text, coding);
    if (coding == kSmsCodingGsm) {
        return limit;
    }
    if (ucs2Limit != kUcs2LimitFromGsmLimit) {
        return ucs2Limit;
    }
    // Half of "no limit" is no limit, not an empty field.
    return limit < 0 ? kNoLimit : limit / 2;
}

// False when the number holds anything but phone-number characters, or text follows the name.
bool ReadRecipientEntry(const std::wstring& entry, PhoneName_s& recipient) {
    std::vector<std::wstring> parts;
    SplitString(entry, parts, L"[]");
    const std::wstring number = GetAtSafe(parts, kEntryNumber);
    if (number.empty() || FilterPhoneNumber(number) != number) {
        return false;
    }
    // Everything after the name is refused, not only the first piece after it, so the 456 of
    // "123 [Anna]] [456" is never dropped without a word.
    for (size_t i = kEntryTrail; i < parts.size(); ++i) {
        if (!parts[i].empty()) {
            return false;
        }
    }
    recipient.Name = GetAtSafe(parts, kEntryName);
    recipient.Number = number;
    return true;
}

int ResolveWithSeparator(const std::wstring& recipients, const wchar_t* separator,
                         std::vector<PhoneName_s>& numbers, std::vector<PhoneName_s>& second) {
    numbers.clear();
    std::vector<std::wstring> entries;
    SplitString(recipients, entries, separator);
    for (const std::wstring& entry : entries) {
        PhoneName_s recipient;
        if (!ReadRecipientEntry(entry, recipient)) {
            numbers.clear();
            return kResultBadRecipients;
        }
        numbers.push_back(recipient);
        second.push_back(recipient);
    }
    return 0;
}

} // namespace

std::wstring LimitFieldText(const std::wstring& text, int limit, int ucs2Limit) {
    const int applicable = ApplicableLimit(text, limit, ucs2Limit);
    if (applicable < 0 || text.size() <= static_cast<size_t>(applicable)) {
        return text;
    }
    size_t cut = static_cast<size_t>(applicable);
    if (cut > 0 && IsHighSurrogate(text[cut - 1])) {
        --cut;
    }
    return text.substr(0, cut);
}

int HasPhoneNumber(const RecValue& record, const RecFieldList& fields) {
    for (int fieldId = kPbFirstNumberField; fieldId <= kPbLastNumberField; ++fieldId) {
        if (fields.FindField(fieldId) != -1 &&
            !FilterPhoneNumber(record.GetValue(fieldId)).empty()) {
            return 1;
        }
    }
    return 0;
}

int HasTodoText(const RecValue& record, const RecFieldList& fields) {
    const bool emptyText =
        fields.FindField(kTodoTextField) != -1 && record.GetValue(kTodoTextField).empty();
    return emptyText ? 0 : 1;
}

int ResolveRecipients(const std::wstring& recipients, std::vector<PhoneName_s>& numbers,
                      std::vector<PhoneName_s>& second) {
    second.clear();
    const int result = ResolveWithSeparator(recipients, kEntrySeparator, numbers, second);
    if (result != kResultBadRecipients) {
        return result;
    }
    return ResolveWithSeparator(recipients, kEntrySeparatorFallback, numbers, second);
}
