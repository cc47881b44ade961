#include "SimRecordCommand.h"

namespace {

// Longest integer accepted: nine digits cannot overflow 32 bits.
constexpr size_t kMaxDigits = 9;
constexpr size_t kMaxCategoryLength = 8;

class CArgumentReader {
public:
    explicit CArgumentReader(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos == m_text.size(); }

    bool ReadComma() {
        if (AtEnd() || m_text[m_pos] != ',')
            return false;
        ++m_pos;
        return true;
    }

    bool ReadNumber(int32_t& value) {
        bool negative = !AtEnd() && m_text[m_pos] == '-';
        size_t start = negative ? m_pos + 1 : m_pos;
        size_t end = start;
        int32_t magnitude = 0;
        while (end < m_text.size() && m_text[end] >= '0' && m_text[end] <= '9') {
            if (end - start == kMaxDigits)
                return false;
            magnitude = magnitude * 10 + (m_text[end] - '0');
            ++end;
        }
        if (end == start)
            return false;
        value = negative ? -magnitude : magnitude;
        m_pos = end;
        return true;
    }

    bool ReadText(std::string& value) {
        if (AtEnd() || m_text[m_pos] != '"')
            return false;
        size_t close = m_text.find('"', m_pos + 1);
        if (close == std::string_view::npos)
            return false;
        value.assign(m_text.substr(m_pos + 1, close - m_pos - 1));
        m_pos = close + 1;
        return true;
    }

    bool ReadParam(SimParam_s& param) {
        if (!AtEnd() && m_text[m_pos] == '"') {
            param.isText = true;
            return ReadText(param.text);
        }
        param.isText = false;
        return ReadNumber(param.number);
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

} // namespace

bool ParseDecimal(std::string_view text, int32_t& value) {
    CArgumentReader reader(text);
    return reader.ReadNumber(value) && reader.AtEnd();
}

bool SimRecordCommand_s::IsNumber(size_t position) const {
    return position < params.size() && !params[position].isText;
}

bool SimRecordCommand_s::IsText(size_t position) const {
    return position < params.size() && params[position].isText;
}

bool ParseRecordCommand(std::string_view arguments, SimRecordCommand_s& command) {
    CArgumentReader reader(arguments);
    int32_t count = 0;
    command.params.clear();
    if (!reader.ReadText(command.category) || command.category.empty() ||
        command.category.size() > kMaxCategoryLength)
        return false;
    if (!reader.ReadComma() || !reader.ReadNumber(command.kind) || !reader.ReadComma() ||
        !reader.ReadNumber(command.sub) || !reader.ReadComma() || !reader.ReadNumber(count) ||
        count < 0)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        SimParam_s param;
        if (!reader.ReadComma() || !reader.ReadParam(param))
            return false;
        command.params.push_back(std::move(param));
    }
    return reader.AtEnd();
}

CSimReplyLine::CSimReplyLine(const std::string& category, int32_t kind, int32_t sub, int32_t status)
    : m_head("AT+WCUSTCR=\"" + category + "\"," + std::to_string(kind) + "," + std::to_string(sub) +
             "," + std::to_string(status)) {}

void CSimReplyLine::AddNumber(int32_t value) {
    m_params += "," + std::to_string(value);
    ++m_count;
}

void CSimReplyLine::AddText(const std::string& value) {
    m_params += ",\"" + value + "\"";
    ++m_count;
}

std::string CSimReplyLine::Text() const {
    return m_head + "," + std::to_string(m_count) + m_params;
}
