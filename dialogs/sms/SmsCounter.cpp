/*
 * Turns the engine's split of a message into the sender's counter, and refuses a text needing too
 * many parts.
 */
#include "SmsCounter.h"

#include "SmsTextRules.h"
#include "StringUtil.h"

std::optional<SmsCount_s> CountSmsParts(const std::wstring& text) {
    const SmsParts_s split = SplitSmsText(text);
    if (split.Parts > kMaxSmsParts) {
        return std::nullopt;
    }
    SmsCount_s count;
    count.used = split.Length;
    count.parts = split.Parts;
    count.perPart = split.PartSize;
    count.coding = split.Coding;
    // This is the room left in the last part: 153 per part with 8 used gives 145.
    count.left = split.PartSize - split.InLastPart;
    return count;
}

std::wstring FormatSmsCounter(const SmsCount_s& count) {
    return FormatString(L"%d/%d(%d SMS)", count.used, count.left, count.parts);
}
