/*
 * Parses the arguments of the record command and builds its reply line. A reader cursor moves only
 * when a read succeeds. ParseRecordCommand reads the quoted category, kind, sub and count, then
 * exactly count parameters, and requires the text to end there. CSimReplyLine gathers parameters
 * and writes their count in front of them only when Text is called.
 */
#include "SimRecordCommand.h"

namespace {

// Longest integer accepted: nine digits cannot overflow 32 bits.
constexpr size_t kMaxDigits = 9;
constexpr size_t kMaxCategoryLength = 8;

class CArgumentReader {
public:
    explicit CArgumentReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }

    bool ReadComma() {
        if (AtEnd() || text_[pos_] != ',')
            return false;
        ++pos_;
        return true;
    }

    // The minus sign is taken only together with digits, and the position stays put on any
    // failure. "-" alone fails, and a leading "+" is not accepted.
    bool ReadNumber(int32_t& value) {
        bool negative = !AtEnd() && text_[pos_] == '-';
        size_t start = negative ? pos_ + 1 : pos_;
        size_t end = start;
        int32_t magnitude = 0;
        while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') {
            // Checked before the digit is added, so 999999999 passes and a tenth digit, as in
            // 1234567890, fails.
            if (end - start == kMaxDigits)
                return false;
            magnitude = magnitude * 10 + (text_[end] - '0');
            ++end;
        }
        if (end == start)
            return false;
        value = negative ? -magnitude : magnitude;
        pos_ = end;
        return true;
    }

    bool ReadText(std::string& value) {
        if (AtEnd() || text_[pos_] != '"')
            return false;
        // No escape exists: the text runs to the next quote, and "" gives an empty text.
        size_t close = text_.find('"', pos_ + 1);
        if (close == std::string_view::npos)
            return false;
        value.assign(text_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close + 1;
        return true;
    }

    bool ReadParam(SimParam_s& param) {
        // The first character decides; anything but a quote is read as a number.
        if (!AtEnd() && text_[pos_] == '"') {
            param.isText = true;
            return ReadText(param.text);
        }
        param.isText = false;
        return ReadNumber(param.number);
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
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
    // The category must have 1 to 8 characters.
    if (!reader.ReadText(command.category) || command.category.empty() ||
        command.category.size() > kMaxCategoryLength)
        return false;
    // kind and sub may be negative; a negative count is refused.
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
    // Text left after the last parameter fails the parse, so a count of 1 followed by two
    // parameters is malformed.
    return reader.AtEnd();
}

CSimReplyLine::CSimReplyLine(const std::string& category, int32_t kind, int32_t sub, int32_t status)
    : head_("AT+WCUSTCR=\"" + category + "\"," + std::to_string(kind) + "," + std::to_string(sub) +
            "," + std::to_string(status)) {}

void CSimReplyLine::AddNumber(int32_t value) {
    params_ += "," + std::to_string(value);
    ++count_;
}

void CSimReplyLine::AddText(const std::string& value) {
    params_ += ",\"" + value + "\"";
    ++count_;
}

// For ("PB",1,2,0) with AddNumber(5) and AddText("x"), the line is AT+WCUSTCR="PB",1,2,0,2,5,"x".
std::string CSimReplyLine::Text() const {
    return head_ + "," + std::to_string(count_) + params_;
}
