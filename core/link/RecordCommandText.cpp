/*
 * Builds record command lines and reads their replies. FormatRecordCommand writes the line,
 * RecordReplyTokens lists the final codes a receive waits for, and IsPlainErrorReply and
 * ParseRecordReply read the text received before the matched code.
 */
#include "RecordCommandText.h"

#include "StringUtil.h"

std::wstring FormatRecordCommand(const std::wstring& category, int kind, int sub,
                                 const CmdParamList& params) {
    if (params.GetCount() == 0) {
        // With no parameters the line ends with count 0 and no trailing comma, for example
        // AT+WCUSTC="PB",2,0,0.
        return FormatString(L"AT+WCUSTC=\"%s\",%d,%d,0", category.c_str(), kind, sub);
    }
    return FormatString(L"AT+WCUSTC=\"%s\",%d,%d,%d,%s", category.c_str(), kind, sub,
                        params.GetCount(), params.GetText().c_str());
}

namespace {

constexpr wchar_t kErrorToken[] = L"\r\nERROR\r\n";

} // namespace

const std::vector<std::wstring>& RecordReplyTokens() {
    static const std::vector<std::wstring> tokens = {L"\r\nOK\r\n", L"\r\n0\r\n", kErrorToken};
    return tokens;
}

bool IsPlainErrorReply(const std::wstring& text, size_t token) {
    // Compares the token's text rather than its place, so the list may be reordered; a place past
    // the end of the list gives false.
    return token < RecordReplyTokens().size() && RecordReplyTokens()[token] == kErrorToken &&
           text.find(kReplyPrefix) == std::wstring::npos;
}

bool ParseRecordReply(const std::wstring& text, CmdReply& reply) {
    const size_t start = text.find(kReplyPrefix);
    if (start == std::wstring::npos) {
        return false;
    }
    // The line is cut at the first CR LF after the prefix, so the final code and any later text
    // stay out of the parsed line.
    const size_t end = text.find(L"\r\n", start);
    return reply.Parse(
        text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
}
