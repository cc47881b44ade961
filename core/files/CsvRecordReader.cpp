/*
 * Reads a CSV file one record at a time. Read takes lines through NextLine and passes them to a
 * CRecordValues, which splits each line into values and asks for more lines while a quoted value
 * goes on. If those lines turn out not to be such values, Read splits the record's first line with
 * SplitAsWritten instead. It then queues the other lines it took in readAgain_, which NextLine
 * serves before it reads the file again, so no line is lost or read twice.
 */
#include "CsvRecordReader.h"

#include "StringUtil.h"

#include <string_view>
#include <utility>

namespace {

constexpr wchar_t kQuote = L'"';

enum class RecordState { kComplete, kNeedsLine, kMalformed };

bool IsBlank(std::wstring_view text) {
    return text.find_first_not_of(L' ') == std::wstring_view::npos;
}

std::wstring_view TrimBlanks(std::wstring_view text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// A line's text and its end ("\r\n", or one "\n" or "\r", or none).
std::pair<std::wstring_view, std::wstring_view> SplitLineEnd(std::wstring_view line) {
    size_t endSize = 0;
    if (line.ends_with(L"\r\n")) {
        endSize = 2;
    } else if (line.ends_with(L'\n') || line.ends_with(L'\r')) {
        endSize = 1;
    }
    // The end is kept apart so that a quoted value going on to the next line gets back the exact
    // line break the file had. For example, "ab\r\n" gives "ab" and "\r\n", and a last line with
    // no end gives an empty end.
    return {line.substr(0, line.size() - endSize), line.substr(line.size() - endSize)};
}

// One record's values, taken line by line while a quoted value goes on.
class CRecordValues {
public:
    explicit CRecordValues(CsvValueForm form) : form_(form) {}

    RecordState Take(std::wstring_view line);
    std::vector<std::wstring>& Values() { return values_; }

private:
    // From inside a quoted value; at is left after its closing quote.
    RecordState ContinueQuoted(std::wstring_view text, std::wstring_view end, size_t& at);
    RecordState TakeBare(std::wstring_view text, size_t& at);

    CsvValueForm form_;
    std::vector<std::wstring> values_;
    std::wstring quoted_;
    bool inQuotes_ = false;
};

// Called once for each line of the record; inQuotes_, quoted_ and values_ carry over from one call
// to the next. Outside quotes, a blank line is a whole record with no values, and leading blanks
// are skipped.
RecordState CRecordValues::Take(std::wstring_view line) {
    const auto [text, end] = SplitLineEnd(line);
    size_t at = 0;
    if (!inQuotes_) {
        if (IsBlank(text)) {
            return RecordState::kComplete;
        }
        at = text.find_first_not_of(L' ');
    }
    while (true) {
        if (!inQuotes_) {
            if (at < text.size() && text[at] == kQuote) {
                inQuotes_ = true;
                ++at;
                continue;
            }
            const RecordState bare = TakeBare(text, at);
            if (bare != RecordState::kNeedsLine) {
                return bare;
            }
            continue;
        }
        // After a quoted value closes, only blanks or a single separator may follow. In the comma
        // form, "a" ,"b" is malformed because a blank stands before the comma.
        const RecordState quoted = ContinueQuoted(text, end, at);
        if (quoted == RecordState::kNeedsLine) {
            return quoted;
        }
        if (IsBlank(text.substr(at))) {
            return RecordState::kComplete;
        }
        if (text[at] != form_.separator) {
            return RecordState::kMalformed;
        }
        ++at;
    }
}

RecordState CRecordValues::ContinueQuoted(std::wstring_view text, std::wstring_view end,
                                          size_t& at) {
    while (true) {
        const size_t quote = text.find(kQuote, at);
        if (quote == std::wstring_view::npos) {
            // With no closing quote on this line, the rest of the line and its line break join the
            // value, and the next line continues it.
            quoted_.append(text.substr(at));
            quoted_.append(end);
            return RecordState::kNeedsLine;
        }
        quoted_.append(text.substr(at, quote - at));
        at = quote + 1;
        if (at < text.size() && text[at] == kQuote) {
            quoted_ += kQuote;
            ++at;
            continue;
        }
        inQuotes_ = false;
        values_.push_back(std::move(quoted_));
        // A moved-from string holds an unspecified value, so it is cleared before the next quoted
        // value appends to it.
        quoted_.clear();
        return RecordState::kComplete;
    }
}

// A value without quotes, up to the separator or the end of the record; kNeedsLine here means
// that a separator followed it and the next value is to come.
RecordState CRecordValues::TakeBare(std::wstring_view text, size_t& at) {
    if (!form_.bareValues) {
        return RecordState::kMalformed;
    }
    const size_t separator = text.find(form_.separator, at);
    const std::wstring_view bare = text.substr(at, separator - at);
    if (bare.find(kQuote) != std::wstring_view::npos) {
        return RecordState::kMalformed;
    }
    if (separator == std::wstring_view::npos) {
        // Only the record's last bare value loses its trailing blanks, and no bare value loses
        // leading ones: a , b gives "a " and " b". For an all-blank value, find_last_not_of gives
        // npos, and npos+1 is 0, so the value is empty.
        values_.emplace_back(bare.substr(0, bare.find_last_not_of(L' ') + 1));
        return RecordState::kComplete;
    }
    values_.emplace_back(bare);
    at = separator + 1;
    return RecordState::kNeedsLine;
}

// A line as files with undoubled quotes always read.
std::vector<std::wstring> SplitAsWritten(std::wstring_view line, wchar_t separator) {
    // The line end and outer blanks are removed before Unquote. The split then cuts only at quote,
    // separator, quote, so a lone quote anywhere else stays in its value.
    const std::wstring text = Unquote(std::wstring(TrimBlanks(SplitLineEnd(line).first)));
    const std::wstring between = {kQuote, separator, kQuote};
    std::vector<std::wstring> values;
    size_t start = 0;
    for (size_t at; (at = text.find(between, start)) != std::wstring::npos;
         start = at + between.size()) {
        values.push_back(text.substr(start, at - start));
    }
    if (start < text.size()) {
        values.push_back(text.substr(start));
    }
    return values;
}

} // namespace

bool CCsvRecordReader::NextLine(std::wstring& line) {
    if (readAgain_.empty()) {
        return file_.ReadLineWithEnd(line);
    }
    line = std::move(readAgain_.front());
    readAgain_.pop_front();
    return true;
}

bool CCsvRecordReader::Read(std::vector<std::wstring>& values) {
    std::wstring first;
    if (!NextLine(first)) {
        return false;
    }
    CRecordValues record(form_);
    RecordState state = record.Take(first);
    // Each following line is stored only after Take has used it, because Take sees the line
    // through a view. These stored lines are the ones queued again if the record falls back.
    std::vector<std::wstring> following;
    while (state == RecordState::kNeedsLine) {
        std::wstring line;
        if (!NextLine(line)) {
            // Reaching the file's end inside a quoted value counts as malformed, so the first line
            // is then read the old way.
            state = RecordState::kMalformed;
            break;
        }
        state = record.Take(line);
        following.push_back(std::move(line));
    }
    if (state == RecordState::kComplete) {
        values = std::move(record.Values());
        return true;
    }
    // These lines go in at the front, because they come earlier in the file than any line still
    // queued from an earlier fallback.
    readAgain_.insert(readAgain_.begin(), std::make_move_iterator(following.begin()),
                      std::make_move_iterator(following.end()));
    values = SplitAsWritten(first, form_.separator);
    return true;
}
