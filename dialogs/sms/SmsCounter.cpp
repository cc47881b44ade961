#include "SmsCounter.h"

#include "StringUtil.h"
#include "TavikApp.h"

namespace {

constexpr int kGsmSinglePart = 160;
constexpr int kGsmJoinedPart = 153;
constexpr int kUcs2SinglePart = 70;
constexpr int kUcs2JoinedPart = 67;

} // namespace

std::optional<SmsCount_s> CountSmsParts(const std::wstring& text) {
    SmsCount_s count;
    count.used = CTavikApp::CountGsmText(text, count.coding);
    if (count.coding == kSmsCodingUcs2) {
        count.perPart = count.used <= kUcs2SinglePart ? kUcs2SinglePart : kUcs2JoinedPart;
    } else {
        count.perPart = count.used <= kGsmSinglePart ? kGsmSinglePart : kGsmJoinedPart;
    }
    if (count.used > kMaxSmsParts * count.perPart) {
        return std::nullopt;
    }
    count.parts = (count.used + count.perPart - 1) / count.perPart;
    const int inLastPart = count.used % count.perPart;
    count.left = count.used >= 1 && inLastPart == 0 ? 0 : count.perPart - inLastPart;
    return count;
}

std::wstring FormatSmsCounter(const SmsCount_s& count) {
    return FormatString(L"%d/%d(%d SMS)", count.used, count.left, count.parts);
}
