/*
 * Splits a wide-character view into nodes. Scan sends an offset holding "<" to ScanMarkup and
 * anything else to ScanText, and ScanMarkup chooses by the characters after "<" among start tags,
 * end tags, processing instructions, comments, CDATA, doctypes and declarations. Each node carries
 * its start and length, so a caller moves on by scanning again at End(). Failures go through
 * Incorrect or Unterminated, which set error_ and unterminated_ for the last malformed node;
 * ScanDoctype reads unterminated_ after its nested ScanMarkup calls. No offset at or past size_ is
 * read.
 */
#include "XmlNodeScanner.h"

#include "StringUtil.h"

namespace {

bool IsNameEnd(wchar_t c) {
    return IsXmlSpace(c) || c == L'/' || c == L'>';
}

bool StartsStartTag(wchar_t c) {
    // c > 96 accepts 'a' and every code unit after it, including non-ASCII characters and
    // punctuation such as '{'; IsWritableXmlName uses the same test, so any name it accepts starts
    // a tag here.
    return c > 96 || (c >= L'A' && c <= L'Z') || c == L'_' || c == L':';
}

} // namespace

bool IsXmlSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

bool IsXmlQuote(wchar_t c) {
    return c == L'"' || c == L'\'';
}

std::wstring_view XmlScannedTagName(std::wstring_view text, int tagStart) {
    // The name runs from the character after "<" up to the first white space, "/" or ">", or to
    // the end of the text, and it may be empty.
    const size_t start = static_cast<size_t>(tagStart) + 1;
    size_t end = start;
    while (end < text.size() && !IsNameEnd(text[end])) {
        ++end;
    }
    return text.substr(start, end - start);
}

XmlNode XmlNodeScanner::Scan(int offset) {
    // An offset at or past the end gives a zero-length node, so its End() equals the offset.
    if (offset >= size_) {
        return XmlNode{kXmlNodeEndOfText, offset, 0};
    }
    return text_[offset] == L'<' ? ScanMarkup(offset) : ScanText(offset);
}

bool XmlNodeScanner::At(int offset, wchar_t c) const {
    return offset < size_ && text_[offset] == c;
}

XmlNode XmlNodeScanner::ScanText(int at) {
    // A run stays white space only if every character in it is an XML space. It ends before the
    // next "<" or at the end of the text.
    XmlNodeType type = kXmlNodeWhiteSpace;
    int end = at;
    while (end < size_ && text_[end] != L'<') {
        if (!IsXmlSpace(text_[end])) {
            type = kXmlNodeText;
        }
        ++end;
    }
    return XmlNode{type, at, end - at};
}

XmlNode XmlNodeScanner::ScanMarkup(int at) {
    // A "<" as the last character cannot start any complete node.
    if (at + 1 >= size_) {
        return Unterminated(at, L"tag");
    }
    const wchar_t next = text_[at + 1];
    if (StartsStartTag(next)) {
        return ScanStartTag(at);
    }
    if (next == L'/') {
        return ScanEndTag(at);
    }
    if (next == L'?') {
        return ScanToTerminator(at, 2, L"?>", kXmlNodeProcessingInstruction,
                                L"Processing instruction");
    }
    // After "<", only "!" is left as a valid second character.
    if (next != L'!') {
        return Incorrect(at, at + 1, L"tag name character");
    }
    if (at + 2 >= size_) {
        return Unterminated(at, L"tag");
    }
    switch (text_[at + 2]) {
    case L'-':
        if (at + 3 >= size_) {
            return Unterminated(at, L"tag");
        }
        if (text_[at + 3] != L'-') {
            return Incorrect(at, at + 3, L"comment tag");
        }
        return ScanToTerminator(at, 4, L"-->", kXmlNodeComment, L"Comment");
    case L'[':
        if (at + 3 >= size_) {
            return Unterminated(at, L"tag");
        }
        // Only the 'C' after "<![" is checked. The opener length 9 covers "<![CDATA[", so
        // "<![CDATA[x]]>" at 0 searches from 9, finds "]]>" at 10 and gets length 13.
        if (text_[at + 3] != L'C') {
            return Incorrect(at, at + 3, L"tag");
        }
        return ScanToTerminator(at, 9, L"]]>", kXmlNodeCData, L"CDATA Section");
    case L'D':
        return ScanDoctype(at);
    // Markup declarations such as "<!ELEMENT", "<!ATTLIST", "<!ENTITY" and "<!NOTATION" are
    // scanned as doctype nodes.
    case L'E':
    case L'A':
    case L'N':
        return ScanDeclaration(at);
    default:
        return Incorrect(at, at + 2, L"! tag");
    }
}

int XmlNodeScanner::NameEnd(int from) const {
    while (from < size_ && !IsNameEnd(text_[from])) {
        ++from;
    }
    return from;
}

// The offset after the closing quote of the value that opens at quote; size_ when it never closes.
int XmlNodeScanner::SkipQuoted(int quote) const {
    // The value closes at the next occurrence of the same quote character that opened it; the
    // other quote kind may appear inside.
    const size_t close = text_.find(text_[quote], static_cast<size_t>(quote) + 1);
    return close == std::wstring_view::npos ? size_ : static_cast<int>(close) + 1;
}

XmlNode XmlNodeScanner::ScanStartTag(int at) {
    const int nameEnd = NameEnd(at + 1);
    int i = nameEnd;
    // A quote directly after "=" and white space is skipped as a whole value, so a ">" inside an
    // attribute value does not end the tag. Quotes in any other place are stepped over one
    // character at a time.
    while (i < size_ && text_[i] != L'>') {
        if (text_[i] == L'=') {
            ++i;
            while (i < size_ && IsXmlSpace(text_[i])) {
                ++i;
            }
            if (i < size_ && IsXmlQuote(text_[i])) {
                i = SkipQuoted(i);
            }
            continue;
        }
        ++i;
    }
    // i reaches size_ either when no ">" follows or when a quoted value never closes.
    if (i >= size_) {
        return Unterminated(at, L"Element tag");
    }
    // For example, "<a/>" at 0 gives nameEnd 2 and ">" at 3, so the length is 4. The slash at 2
    // equals nameEnd, which marks an empty element.
    XmlNode node{kXmlNodeElement, at, i + 1 - at, at + 1, nameEnd - at - 1};
    const int slash = i - 1;
    // A "/" before ">" makes an empty element only when it directly follows the name, white space
    // or a closing quote, as in "<a x='1'/>". In "<a x=1/>" it follows '1' and does not count.
    if (text_[slash] == L'/') {
        node.isEmptyElement =
            slash == nameEnd || IsXmlSpace(text_[slash - 1]) || IsXmlQuote(text_[slash - 1]);
    }
    return node;
}

XmlNode XmlNodeScanner::ScanEndTag(int at) {
    const int nameEnd = NameEnd(at + 2);
    // Anything between the name and the first ">" after it is taken as part of the end tag.
    const size_t close = text_.find(L'>', static_cast<size_t>(nameEnd));
    if (close == std::wstring_view::npos) {
        return Unterminated(at, L"Element end tag");
    }
    return XmlNode{kXmlNodeEndTag, at, static_cast<int>(close) + 1 - at, at + 2, nameEnd - at - 2};
}

// The terminator must follow the whole opener: "<!-->" is no complete comment.
XmlNode XmlNodeScanner::ScanToTerminator(int at, int openerLength, std::wstring_view terminator,
                                         XmlNodeType type, const wchar_t* kind) {
    const size_t from = static_cast<size_t>(at) + static_cast<size_t>(openerLength);
    // When the opener runs past the end of the text, as with "<![C" at the very end, there is no
    // place to search from, so the node counts as unterminated.
    const size_t found =
        from > text_.size() ? std::wstring_view::npos : text_.find(terminator, from);
    if (found == std::wstring_view::npos) {
        return Unterminated(at, kind);
    }
    return XmlNode{type, at, static_cast<int>(found + terminator.size()) - at};
}

// Nested markup inside a document type declaration is scanned by the same rules. Nested
// declarations only count levels here, so a hostile text cannot nest the scanner's calls deeply.
XmlNode XmlNodeScanner::ScanDoctype(int at) {
    // depth counts the "<!D" openers not yet closed; each ">" met at this level closes one of
    // them.
    int depth = 1;
    int i = at + 2;
    while (i < size_) {
        const wchar_t c = text_[i];
        if (c == L'>') {
            ++i;
            if (--depth == 0) {
                return XmlNode{kXmlNodeDoctype, at, i - at};
            }
        } else if (c != L'<') {
            ++i;
        } else if (At(i + 1, L'!') && At(i + 2, L'D')) {
            ++depth;
            i += 3;
        } else {
            // Other nested markup is scanned as a whole node, so a ">" inside it, such as in
            // "<!ENTITY x '>'>", does not close the doctype.
            const XmlNode nested = ScanMarkup(i);
            if (nested.type == kXmlNodeMalformed) {
                // An unterminated nested node makes the whole doctype unterminated. An incorrect
                // one makes the doctype malformed from at to where the nested node ends.
                if (unterminated_) {
                    return Unterminated(at, L"Doctype");
                }
                return XmlNode{kXmlNodeMalformed, at, nested.End() - at};
            }
            i = nested.End();
        }
    }
    return Unterminated(at, L"Doctype");
}

XmlNode XmlNodeScanner::ScanDeclaration(int at) {
    int i = at + 2;
    while (i < size_ && text_[i] != L'>') {
        // Quoted literals are skipped whole, so a ">" inside them does not end the declaration.
        i = IsXmlQuote(text_[i]) ? SkipQuoted(i) : i + 1;
    }
    if (i >= size_) {
        return Unterminated(at, L"Doctype");
    }
    return XmlNode{kXmlNodeDoctype, at, i + 1 - at};
}

// A malformed node runs to the next ">" so that the scan can go on after it.
XmlNode XmlNodeScanner::Incorrect(int at, int offending, const wchar_t* what) {
    error_ = FormatString(L"Incorrect %s at offset %d", what, offending);
    // unterminated_ is false here and true in Unterminated, which is how ScanDoctype tells the two
    // failures apart.
    unterminated_ = false;
    const size_t close = text_.find(L'>', static_cast<size_t>(offending));
    // For example, "<1a>" at 0 has its offending character at 1 and ">" at 3, giving a malformed
    // node of length 4. Without a ">", the node runs to the end.
    const int end = close == std::wstring_view::npos ? size_ : static_cast<int>(close) + 1;
    return XmlNode{kXmlNodeMalformed, at, end - at};
}

XmlNode XmlNodeScanner::Unterminated(int at, const wchar_t* kind) {
    error_ = FormatString(L"%s at offset %d unterminated", kind, at);
    unterminated_ = true;
    // The node runs to the end of the text, so the next Scan returns end of text.
    return XmlNode{kXmlNodeMalformed, at, size_ - at};
}
