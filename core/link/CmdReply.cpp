#include "CmdReply.h"

#include "StringUtil.h"

#include <algorithm>

namespace {

// category, kind, sub, status, parameter count
constexpr size_t kHeaderFields = 5;

// A field either stands unquoted or is quoted at both ends. A line cut inside a value (the
// reply's end lost on the way, then OK) leaves a quote that opens and never closes.
bool IsBalancedField(const std::wstring& field) {
    const bool opens = !field.empty() && field.front() == L'"';
    const bool closes = field.size() > 1 && field.back() == L'"';
    return opens == closes;
}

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
    const bool balanced = std::all_of(fields.begin(), fields.end(), IsBalancedField);
    return balanced && GetParamCount() == announced;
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
