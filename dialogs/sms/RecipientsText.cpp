/*
 * Writes a recipients list as the text the sender shows. Each entry is the number with its name in
 * brackets where the name can be carried, and entries are joined by the separator.
 */
#include "RecipientsText.h"

namespace {

constexpr wchar_t kSeparator[] = L" ; ";

} // namespace

bool NameFitsRecipientsText(const std::wstring& name) {
    return name.find_first_of(L"[];,") == std::wstring::npos;
}

std::wstring RecipientEntry(const std::wstring& number, const std::wstring& name) {
    // An empty or unfit name gives the bare number, so ("111", "A;B") writes just "111".
    if (name.empty() || !NameFitsRecipientsText(name)) {
        return number;
    }
    return number + L" [" + name + L"]";
}

void AppendRecipientEntry(std::wstring& text, const std::wstring& entry) {
    if (!text.empty()) {
        text += kSeparator;
    }
    text += entry;
}

std::wstring FormatRecipients(const std::vector<PhoneName_s>& recipients) {
    std::wstring text;
    for (const PhoneName_s& recipient : recipients) {
        // Recipients without a number are skipped, so no empty entry appears.
        if (!recipient.Number.empty()) {
            AppendRecipientEntry(text, RecipientEntry(recipient.Number, recipient.Name));
        }
    }
    return text;
}
