// The wire syntax of the record commands: the arguments of
//     AT+WCUSTC="<category>",<kind>,<sub>,<count>[,<parameter>...]
// where a parameter is a decimal integer or a text in double quotes (a quote inside a text
// cannot be written: the text ends at the next quote), and the reply line
//     AT+WCUSTCR="<category>",<kind>,<sub>,<status>,<count>[,<parameter>...]
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SimParam_s {
    bool isText = false;
    int32_t number = 0; // an integer parameter
    std::string text;   // a text parameter, without its quotes
};

struct SimRecordCommand_s {
    std::string category;
    int32_t kind = 0;
    int32_t sub = 0;
    std::vector<SimParam_s> params;

    bool IsNumber(size_t position) const;
    bool IsText(size_t position) const;
};

// A decimal integer of at most nine digits with an optional minus sign, and nothing else.
bool ParseDecimal(std::string_view text, int32_t& value);

// Parses what follows "AT+WCUSTC=". Every part is checked where it is read; false when the
// text is malformed or its parameter count disagrees with the parameters it carries.
bool ParseRecordCommand(std::string_view arguments, SimRecordCommand_s& command);

class CSimReplyLine {
public:
    CSimReplyLine(const std::string& category, int32_t kind, int32_t sub, int32_t status);
    void AddNumber(int32_t value);
    void AddText(const std::string& value);
    // The line without its line end.
    std::string Text() const;

private:
    std::string head_;
    std::string params_;
    int32_t count_ = 0;
};
