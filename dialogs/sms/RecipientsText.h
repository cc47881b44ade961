// The recipients text of an SMS as the sender and the contact picker write it: each entry the
// number, a blank and the name in square brackets ("111 [Ann]"), or the number alone, entries
// joined by " ; ". CTavikApp::ResolveRecipients reads it back.
//
// A name holding "[", "]", ";" or "," would change what the text is read back as (another entry,
// or a broken one that stops the whole list; a text that does not read at ";" is read again at
// ",", so numbers typed as "333,444" split every entry at its commas), so such an entry is
// written as its number alone: the recipient stays exactly that number.
#pragma once

#include "SmsRules.h"

#include <string>
#include <vector>

// False for a name that the recipients text cannot carry.
bool NameFitsRecipientsText(const std::wstring& name);
std::wstring RecipientEntry(const std::wstring& number, const std::wstring& name);
// Appends the entry to the text, with the separator when the text is not empty.
void AppendRecipientEntry(std::wstring& text, const std::wstring& entry);
// Every entry with a number, in order.
std::wstring FormatRecipients(const std::vector<PhoneName_s>& recipients);
