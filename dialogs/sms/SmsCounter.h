// The SMS sender's counter: how much of the current part a message uses and how many parts it
// needs, and whether it still fits.
//
//     if (const std::optional<SmsCount_s> count = CountSmsParts(text)) {
//         SetWindowTextW(counter, FormatSmsCounter(*count).c_str());   // "161/145(2 SMS)"
//     } else {
//         // more than kMaxSmsParts parts: the text is refused
//     }
//
// A message is counted as the engine codes it and split as it is sent (SplitSmsText): septets
// of the GSM 7-bit alphabet, extension characters such as the euro sign counting two, or UCS-2
// units as soon as one character needs UCS-2 (a character outside the basic plane takes two).
// One part holds 160 septets or 70 units; a message of more parts gives some of each to the
// header that joins them, so each then holds 153 septets or 67 units, and a character whose two
// septets or units do not both fit into a part's end opens the next part instead.
#pragma once

#include <optional>
#include <string>

constexpr int kMaxSmsParts = 9;

struct SmsCount_s {
    int used = 0;  // septets or units
    int left = 0;  // what the last part still takes
    int parts = 0; // 0 for an empty text
    int perPart = 0;
    int coding = 0;

    bool operator==(const SmsCount_s&) const = default;
};

// None when the text needs more than kMaxSmsParts parts.
std::optional<SmsCount_s> CountSmsParts(const std::wstring& text);

// "%d/%d(%d SMS)": used, left, parts.
std::wstring FormatSmsCounter(const SmsCount_s& count);
