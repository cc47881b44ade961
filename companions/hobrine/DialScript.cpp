/*
 * Turns the test script text into DialStep values, in the order the pieces appear.
 */
#include "DialScript.h"

#include "StringUtil.h"

#include <cwchar>
#include <optional>

namespace {

constexpr wchar_t kWaitForTestPiece[] = L"wait";
constexpr wchar_t kDropPiece[] = L"drop";

// Accepts only a whole decimal number: "12" gives 12, while "" or "12x" give nothing.
std::optional<long> ReadNumber(const std::wstring& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    wchar_t* end = nullptr;
    long value = std::wcstol(text.c_str(), &end, 10);
    if (!end || *end != L'\0') {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::vector<DialStep> ParseDialScript(const std::wstring& script) {
    std::vector<std::wstring> pieces;
    SplitString(script, pieces, L",");
    std::vector<DialStep> steps;
    for (const std::wstring& piece : pieces) {
        if (piece == kWaitForTestPiece) {
            steps.push_back({0, 0, true});
            continue;
        }
        if (piece == kDropPiece) {
            steps.push_back({0, 0, false, true});
            continue;
        }
        std::vector<std::wstring> parts;
        SplitString(piece, parts, L":");
        std::optional<long> state = ReadNumber(GetAtSafe(parts, 0));
        // A piece without ':' gets error 0. For example, "2" is state 2 with error 0, and "2:678"
        // is state 2 with error 678. "2:x" or "2:678:1" stop the parse there, keeping only the
        // steps before them.
        std::optional<long> error = parts.size() > 1 ? ReadNumber(parts[1]) : 0L;
        if (!state || !error || parts.size() > 2) {
            break;
        }
        steps.push_back({*state, *error});
    }
    return steps;
}
