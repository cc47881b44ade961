/*
 * Applies the special cells' value rules to plain strings: number text is clamped to its bounds,
 * text is cut to the phone field limits, and links are found by searching for fixed prefixes,
 * which LinkWordAt applies to one blank-separated word.
 */
#include "CellRules.h"

#include "SmsRules.h"
#include "StringUtil.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::wstring_view, 11> kLinkPrefixes{
    L"www.", L"http:", L"mailto:", L"ftp:", L"https:", L"news:",
    L"gopher:", L"telnet:", L"url:", L"file:", L"ftp."};

} // namespace

bool ClampNumberText(std::wstring& text, bool minimumOn, int minimum, bool maximumOn,
                     int maximum) {
    const int value = ParseDecimal(text);
    // The minimum is tested first, so when it exceeds the maximum it wins: minimum 10, maximum 5
    // and text "7" give "10".
    if (minimumOn && value < minimum) {
        text = std::to_wstring(minimum);
        return true;
    }
    if (maximumOn && value > maximum) {
        text = std::to_wstring(maximum);
        return true;
    }
    return false;
}

bool LimitCellText(std::wstring& text, int limit, int ucs2Limit) {
    // The cell keeps exactly what the phone will be sent of it.
    std::wstring kept = LimitFieldText(text, limit, ucs2Limit);
    if (kept == text) {
        return false;
    }
    text = std::move(kept);
    return true;
}

bool TextHasLink(const std::wstring& text) {
    for (std::wstring_view prefix : kLinkPrefixes) {
        if (text.find(prefix) != std::wstring::npos) {
            return true;
        }
    }
    return false;
}

std::wstring LinkWordAt(const std::wstring& text, size_t index) {
    if (index >= text.size()) {
        return {};
    }
    std::wstring word = text.substr(0, text.find(L' ', index));
    const size_t lastBlank = word.rfind(L' ');
    if (lastBlank != std::wstring::npos) {
        word.erase(0, lastBlank + 1);
    }
    return TextHasLink(word) ? word : std::wstring();
}
