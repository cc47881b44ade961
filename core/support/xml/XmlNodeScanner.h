// Reads an XML text one node at a time, without copying it: each call returns the kind of the
// node at an offset, where it lies and, for tags, where the name lies. It never looks past the
// end of the text it was given, so a part of a text can be scanned by giving a shorter view.
#pragma once

#include <string>
#include <string_view>

enum XmlNodeType : int {
    kXmlNodeEndOfText = -2,
    kXmlNodeMalformed = -1,
    kXmlNodeEndTag = 0,
    kXmlNodeElement = 1,
    kXmlNodeText = 2,
    kXmlNodeWhiteSpace = 4,
    kXmlNodeCData = 8,
    kXmlNodeProcessingInstruction = 16,
    kXmlNodeComment = 32,
    kXmlNodeDoctype = 64,
};

struct XmlNode {
    XmlNodeType type = kXmlNodeEndOfText;
    int start = 0;
    int length = 0;
    int nameStart = 0; // start and end tags only
    int nameLength = 0;
    bool isEmptyElement = false; // a start tag ending in "/>"

    int End() const { return start + length; }
};

class XmlNodeScanner {
public:
    explicit XmlNodeScanner(std::wstring_view text) : text_(text) {}

    XmlNode Scan(int offset);
    // The error text of the last malformed node.
    const std::wstring& Error() const { return error_; }

private:
    XmlNode ScanText(int at);
    XmlNode ScanMarkup(int at);
    XmlNode ScanStartTag(int at);
    XmlNode ScanEndTag(int at);
    XmlNode ScanToTerminator(int at, int openerLength, std::wstring_view terminator,
                             XmlNodeType type, const wchar_t* kind);
    XmlNode ScanDoctype(int at);
    XmlNode ScanDeclaration(int at);
    int NameEnd(int from) const;
    int SkipQuoted(int quote) const;
    XmlNode Incorrect(int at, int offending, const wchar_t* what);
    XmlNode Unterminated(int at, const wchar_t* kind);
    bool At(int offset, wchar_t c) const;

    std::wstring_view text_;
    int size_ = static_cast<int>(text_.size());
    std::wstring error_;
    bool unterminated_ = false;
};

bool IsXmlSpace(wchar_t c);
// The two characters that may delimit an attribute value.
bool IsXmlQuote(wchar_t c);

// The name of the tag whose "<" is at tagStart as the scanner reads it (up to white space, "/" or
// ">"): what end tags are matched by.
std::wstring_view XmlScannedTagName(std::wstring_view text, int tagStart);
