// The parameters of one record command ("AT+WCUSTC"): integers as decimal text and texts in
// double quotes, joined by commas, with their count.
//
//     CmdParamList params;
//     params.AddInt(0, 1);          // 0            (reset: the list starts afresh)
//     params.AddString(L"5", 0);    // 0,"5"        count 2
//
// The phone reads the command up to its CR and splits it at commas, and its command line obeys
// the control characters (a backspace deletes what came before it, Ctrl-Z or Escape ends or
// cancels the command), so a text that holds a quote, comma or any control character would
// change the command. Such a text is refused: it is not added, and the list remembers the
// refusal, so that the command is never sent (CPortLink returns kResultUnsafeValue). Texts that
// need those characters cross quoted-printable coded.
#pragma once

#include <string>
#include <string_view>

// True for a character that edits, ends or cancels a modem's command line: the control
// characters (CR and LF among them) and DEL.
bool IsCommandControlCharacter(wchar_t c);

// True when the text can stand inside a quoted command parameter without changing the command:
// no quote, no comma, no control character.
bool IsCommandSafeValue(std::wstring_view text);

class CmdParamList {
public:
    void AddInt(int value, int reset);
    void AddString(const std::wstring& value, int reset);
    // Empties the list and forgets a refusal.
    void Clear();

    int GetCount() const { return count_; }
    const std::wstring& GetText() const { return text_; }
    // True when a text was refused since the list was last emptied.
    bool HasRefusedValue() const { return refused_; }

private:
    void Append(const std::wstring& parameter);

    std::wstring text_;
    int count_ = 0;
    bool refused_ = false;
};
