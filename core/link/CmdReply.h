// A record command's reply line, parsed:
//
//     AT+WCUSTCR="PB",1,0,0,2,"a","b"
//                category, kind, sub, status, count, then count parameters
//
// The line comes from the phone, so it is outside input: Parse takes any text, reads numbers
// that are not numbers as 0, and is well-formed only when the parameters it found are exactly as
// many as the reply announces and every quote that opens a field closes it (a value cut short
// keeps its count). Values are split at every comma; phone text that may hold one crosses
// quoted-printable coded.
#pragma once

#include <string>
#include <vector>

inline constexpr wchar_t kReplyPrefix[] = L"AT+WCUSTCR=";

class CmdReply {
public:
    // True when the line holds a well-formed reply. The fields keep what was read either way.
    bool Parse(const std::wstring& line);

    const std::wstring& GetLine() const { return line_; }
    const std::wstring& GetCategory() const { return category_; }
    int GetKind() const { return kind_; }
    int GetSub() const { return sub_; }
    int GetStatus() const { return status_; }
    int GetParamCount() const { return static_cast<int>(params_.size()); }
    // The parameter at the index, or an empty text when there is none.
    std::wstring GetParam(int index) const;
    // The parameter read as a decimal integer; 0 when it is missing or not a number.
    int GetParamInt(int index) const;
    void ClearParams() { params_.clear(); }

    // True when the line names this command: its category, kind and sub.
    bool IsReplyTo(const std::wstring& category, int kind, int sub) const;

    // The phone answered the command with a plain ERROR, without a reply line: some phones
    // refuse a command that way (the selection of a SIM slot without its SIM) where others
    // answer with a status. Set by the port link for every record command.
    bool IsPlainError() const { return plainError_; }
    void SetPlainError(bool plainError) { plainError_ = plainError; }

private:
    std::wstring line_;
    std::wstring category_;
    int kind_ = -1;
    int sub_ = -1;
    int status_ = 0;
    std::vector<std::wstring> params_;
    bool plainError_ = false;
};
