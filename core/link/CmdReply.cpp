#include "CmdReply.h"

#include "StringUtil.h"

namespace {

// category, kind, sub, status, parameter count
constexpr size_t kHeaderFields = 5;

} // namespace

bool CmdReply::Parse(const std::wstring& line) {
    const size_t prefix = line.find(kReplyPrefix);
    if (prefix == std::wstring::npos) {
        return false;
    }
    line_ = line;
    std::wstring rest = line.substr(prefix + std::size(kReplyPrefix) - 1);
    rest.erase(rest.find_last_not_of(L" \r\n\t") + 1);
    std::vector<std::wstring> fields;
    SplitString(rest, fields, L",");
    if (fields.size() < kHeaderFields) {
        return false;
    }
    category_ = Unquote(fields[0]);
    kind_ = ParseDecimal(fields[1]);
    sub_ = ParseDecimal(fields[2]);
    status_ = ParseDecimal(fields[3]);
    const int announced = ParseDecimal(fields[4]);
    for (size_t i = kHeaderFields; i < fields.size(); ++i) {
        params_.push_back(Unquote(fields[i]));
    }
    return GetParamCount() == announced;
}

bool CmdReply::IsReplyTo(const std::wstring& category, int kind, int sub) const {
    return category_ == category && kind_ == kind && sub_ == sub;
}

std::wstring CmdReply::GetParam(int index) const {
    return GetAtSafe(params_, index);
}

int CmdReply::GetParamInt(int index) const {
    return ParseDecimal(GetParam(index));
}
