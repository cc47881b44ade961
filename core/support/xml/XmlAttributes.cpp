/*
 * Finds one named attribute inside a start tag by walking its tokens left to right. StartTagTokens
 * is a cursor over the text from just past the "<" up to the scan end. FindXmlAttribute skips the
 * tag name, then repeatedly skips white space and consumes one token: a quoted string, an "=" with
 * its value, or a name. It stops at the end of the attributes or at the first matching name, when
 * ReadValue records the value. Every offset it reports is into the whole text, not the tag.
 */
#include "XmlAttributes.h"

#include "XmlNodeScanner.h"
#include "XmlText.h"

namespace {

class StartTagTokens {
public:
    // at_ starts one past the "<"; end_ is exclusive, so no token ever reads at or beyond the scan
    // end.
    StartTagTokens(std::wstring_view text, int tagStart, int tagEnd)
        : text_(text), at_(tagStart + 1), end_(tagEnd) {}

    void SkipSpace() {
        while (at_ < end_ && IsXmlSpace(text_[at_])) {
            ++at_;
        }
    }
    bool AtEnd() const { return at_ >= end_; }
    wchar_t Peek() const { return text_[at_]; }
    int Offset() const { return at_; }
    void Advance() { ++at_; }

    // Peek has no bounds check, so callers test AtEnd first.
    bool AtTagEnd() const { return Peek() == L'>' || Peek() == L'/' || Peek() == L'?'; }

    // A quoted token including its quotes; an unclosed quote runs to the end of the tag.
    int SkipQuoted() {
        const int begin = at_;
        // The opening quote decides which quote closes the token, so 'a"b' is one token.
        const wchar_t quote = text_[at_++];
        while (at_ < end_ && text_[at_] != quote) {
            ++at_;
        }
        if (at_ < end_) {
            ++at_;
        }
        return begin;
    }

    int SkipName() {
        const int begin = at_;
        while (at_ < end_ && !IsNameEndOf(text_[at_])) {
            ++at_;
        }
        return begin;
    }

    int SkipUnquotedValue() {
        const int begin = at_;
        // Stops at ">" but not at "/"; for "<a b=c/>" with the scan end on the "/", end_ still
        // stops the value after "c".
        while (at_ < end_ && !IsXmlSpace(text_[at_]) && text_[at_] != L'>') {
            ++at_;
        }
        return begin;
    }

    std::wstring_view Since(int begin) const { return text_.substr(begin, at_ - begin); }

private:
    static bool IsNameEndOf(wchar_t c) {
        return c == L'=' || IsXmlSpace(c) || c == L'>' || c == L'/' || c == L'?';
    }

    std::wstring_view text_;
    int at_;
    int end_;
};

// The value after a matched name: "=" and a value, or nothing (the name stands for itself).
void ReadValue(StartTagTokens& tokens, XmlAttributeSpan& span) {
    // Kept before skipping white space, so an attribute without "=" gets its empty value span
    // right at the end of its name.
    const int nameEnd = tokens.Offset();
    tokens.SkipSpace();
    // For "<a b c=1>" searching b: after b comes "c", not "=", so b has no value.
    if (tokens.AtEnd() || tokens.Peek() != L'=') {
        span.valueStart = nameEnd;
        return;
    }
    tokens.Advance();
    tokens.SkipSpace();
    span.hasValue = true;
    // Tested after the white space, so "b = 'x'" is read as quoted.
    span.quoted = !tokens.AtEnd() && IsXmlQuote(tokens.Peek());
    const int begin = span.quoted ? tokens.SkipQuoted() : tokens.SkipUnquotedValue();
    span.valueStart = begin;
    // Includes the quotes; an unclosed quote makes the value run to the scan end.
    span.valueLength = tokens.Offset() - begin;
}

} // namespace

XmlAttributeSpan FindXmlAttribute(std::wstring_view text, int tagStart, int scanEnd,
                                  std::wstring_view name) {
    XmlAttributeSpan span;
    StartTagTokens tokens(text, tagStart, scanEnd);
    // The tag name is consumed first so it is never compared with name.
    tokens.SkipName();
    while (true) {
        tokens.SkipSpace();
        if (tokens.AtEnd()) {
            // Ran out of tag: the scan end itself (the ">" or the "/" of "/>") is where a new
            // attribute goes.
            span.insertAt = scanEnd;
            return span;
        }
        if (tokens.AtTagEnd()) {
            span.insertAt = tokens.Offset();
            return span;
        }
        // A quoted token outside a value is skipped whole, so no text inside quotes is taken for a
        // name.
        if (IsXmlQuote(tokens.Peek())) {
            tokens.SkipQuoted();
        } else if (tokens.Peek() == L'=') {
            // A value whose name did not match is consumed here: in "<a x=b b=1>" searching b, the
            // "b" after "x=" is skipped and the second b is found.
            tokens.Advance();
            tokens.SkipSpace();
            if (!tokens.AtEnd() && IsXmlQuote(tokens.Peek())) {
                tokens.SkipQuoted();
            } else {
                tokens.SkipUnquotedValue();
            }
        } else {
            const int begin = tokens.SkipName();
            // Returns on the first match; a later duplicate of the same name is never looked at.
            if (XmlNameMatches(tokens.Since(begin), name)) {
                span.found = true;
                span.nameStart = begin;
                span.nameLength = tokens.Offset() - begin;
                ReadValue(tokens, span);
                return span;
            }
        }
    }
}
