/*
 * Builds the element tree in an XmlPositionTable from XmlNodeScanner nodes in one forward pass.
 * open_ is a stack of table indices for start tags whose end tag has not come yet. A start tag
 * becomes the last child of the top of the stack, and an end tag is matched against the stack from
 * the top down. Elements skipped over, or still open at the end, are closed by CloseNotEnded.
 * Errors set flags through MarkError, which keeps only the first message; Parse's root checks
 * replace it.
 */
#include "XmlParser.h"

#include "StringUtil.h"
#include "XmlNodeScanner.h"

#include <algorithm>
#include <vector>

namespace {

// Room for one position per 64 characters, so that typical documents never regrow the table.
constexpr int kCharactersPerPosition = 64;
constexpr int kInitialPositions = 8;

class XmlParser {
public:
    XmlParser(std::wstring_view text, XmlPositionTable& table)
        : text_(text), table_(table), scanner_(text) {}

    std::wstring Parse();

private:
    void OnStartTag(const XmlNode& node);
    void OnEndTag(const XmlNode& node);
    void OnMalformed(const std::wstring& error);
    void CloseNotEnded(size_t firstClosed, const std::wstring& error);
    void MarkError(const std::wstring& error);
    int CurrentParent() const { return open_.empty() ? 0 : open_.back(); }
    std::wstring_view TagName(int element) const;

    std::wstring_view text_;
    XmlPositionTable& table_;
    XmlNodeScanner scanner_;
    std::vector<int> open_;
    std::wstring error_;
};

std::wstring XmlParser::Parse() {
    const int size = static_cast<int>(text_.size());
    // For example, 6400 characters reserve 100 + 8 = 108 positions. The reset comes before the
    // empty check, so even an empty text leaves a cleared position 0.
    table_.Reset(size / kCharactersPerPosition + kInitialPositions);
    if (text_.empty()) {
        return L"Empty document";
    }
    for (int offset = 0;;) {
        const XmlNode node = scanner_.Scan(offset);
        if (node.type == kXmlNodeEndOfText) {
            break;
        }
        if (node.type == kXmlNodeElement) {
            OnStartTag(node);
        } else if (node.type == kXmlNodeEndTag) {
            OnEndTag(node);
        } else if (node.type == kXmlNodeMalformed) {
            OnMalformed(scanner_.Error());
        }
        // Every node but end of text has a positive length, so the offset always moves forward.
        // Text, comments and the other node kinds are passed over without a table entry.
        offset = node.End();
    }
    // Elements still open at the end are all closed in one call, with the message naming the
    // innermost one.
    if (!open_.empty()) {
        const int innermost = open_.back();
        CloseNotEnded(0, FormatString(L"Element '%s' at offset %d not ended",
                                      std::wstring(TagName(innermost)).c_str(),
                                      table_[innermost].start));
    }
    XmlElemPos_s& document = table_[0];
    // The document position spans the whole text.
    document.length = size;
    if (document.firstChild == 0) {
        return L"No root element";
    }
    // Two or more top-level elements make the document unsound even if nothing else went wrong.
    if (table_[document.firstChild].nextSibling != 0) {
        return L"Root element has sibling";
    }
    // A root-level error above takes the place of any earlier error text.
    return error_;
}

// Tags longer than the position record can hold are refused like any malformed node.
void XmlParser::OnStartTag(const XmlNode& node) {
    // A refused start tag gets no position. Its children then become children of the current
    // parent, and its end tag later finds no match.
    if (node.length > kXmlMaxStartTagLength) {
        OnMalformed(FormatString(L"Incorrect %s at offset %d", L"tag length", node.start));
        return;
    }
    const int parent = CurrentParent();
    const int element = table_.Allocate();
    XmlElemPos_s& pos = table_[element];
    pos.start = node.start;
    pos.length = node.length;
    pos.SetStartTagLength(node.length);
    // The level is the count of open ancestors, capped at 0xFFFF.
    pos.SetLevel(static_cast<int>(std::min<size_t>(open_.size(), 0xFFFF)));
    table_.AppendChild(parent, element);
    // An empty element such as "<a/>" is added to the tree but never pushed, so it needs no end
    // tag.
    if (!node.isEmptyElement) {
        open_.push_back(element);
    }
}

void XmlParser::OnEndTag(const XmlNode& node) {
    // The name comes from the end tag itself and is compared with the start-tag names that
    // XmlScannedTagName reads.
    const std::wstring_view name = text_.substr(node.nameStart, node.nameLength);
    if (node.length > kXmlMaxEndTagLength) {
        OnMalformed(FormatString(L"Incorrect %s at offset %d", L"tag length", node.start));
        return;
    }
    // The search goes from the innermost element outward. With a, b and c open, "</b>" matches b.
    const auto match = std::find_if(open_.rbegin(), open_.rend(),
                                    [&](int element) { return TagName(element) == name; });
    if (match == open_.rend()) {
        // An end tag with no match is counted as an error and ignored; the open stack stays as it
        // was.
        MarkError(FormatString(L"No start tag for end tag '%s' at offset %d",
                               std::wstring(name).c_str(), node.start));
        return;
    }
    // Converts the reverse iterator to a forward index. With three open elements and a match on b,
    // rend() - match is 2, which gives index 1.
    const size_t matchIndex = static_cast<size_t>(open_.rend() - match) - 1;
    // Elements opened after the match, such as c in the example, are closed as not ended. The
    // message names the innermost of them.
    if (matchIndex + 1 < open_.size()) {
        const int innermost = open_.back();
        CloseNotEnded(matchIndex + 1,
                      FormatString(L"End tag '%s' at offset %d does not match start tag '%s' at "
                                   L"offset %d",
                                   std::wstring(name).c_str(), node.start + 1,
                                   std::wstring(TagName(innermost)).c_str(),
                                   table_[innermost].start));
    }
    XmlElemPos_s& pos = table_[*match];
    // The matched element now spans from its "<" to the end of its end tag.
    pos.length = node.End() - pos.start;
    pos.SetEndTagLength(node.length);
    // After CloseNotEnded the matched element is at the top of the stack, so pop_back removes it.
    open_.pop_back();
}

void XmlParser::OnMalformed(const std::wstring& error) {
    MarkError(error);
}

void XmlParser::MarkError(const std::wstring& error) {
    // Position 0 gets the not-well-formed flag, and the element currently open, or the document,
    // gets the error mark.
    table_[0].SetFlag(kXmlNotWellFormed);
    table_[CurrentParent()].SetFlag(kXmlErrorMark);
    if (error_.empty()) {
        error_ = error;
    }
}

// Closes the open elements from firstClosed up as having no end tag. Their children become
// their following siblings under the element below them, in document order. All are moved in
// one pass, so that a deep nest of open elements costs no more than its size.
void XmlParser::CloseNotEnded(size_t firstClosed, const std::wstring& error) {
    // Children are moved to the element just below the closed range, or to the document when the
    // whole stack is closed.
    const int parent = firstClosed == 0 ? 0 : open_[firstClosed - 1];
    bool errorMarked = false;
    for (size_t level = firstClosed; level < open_.size(); ++level) {
        XmlElemPos_s& pos = table_[open_[level]];
        // The error mark of each closed element moves to that parent, since the closed element no
        // longer holds the children where the error lay.
        errorMarked = errorMarked || pos.HasFlag(kXmlErrorMark);
        pos.ClearFlag(kXmlErrorMark);
        pos.SetFlag(kXmlNotEnded);
        pos.SetEndTagLength(0);
        // A closed element now spans only its start tag.
        pos.length = pos.StartTagLength();
        // Each open element is the last child of the one below it. Moving level by level, from the
        // outermost closed element inward, therefore appends the children in document order.
        for (int child = pos.firstChild; child != 0;) {
            const int next = table_[child].nextSibling;
            table_.AppendChild(parent, child);
            child = next;
        }
        pos.firstChild = 0;
    }
    if (errorMarked) {
        table_[parent].SetFlag(kXmlErrorMark);
    }
    // Drops the closed levels. In OnEndTag, the matched element is left on top.
    open_.resize(firstClosed);
    MarkError(error);
}

std::wstring_view XmlParser::TagName(int element) const {
    return XmlScannedTagName(text_, table_[element].start);
}

} // namespace

std::wstring ParseXmlElements(std::wstring_view text, XmlPositionTable& table) {
    return XmlParser(text, table).Parse();
}
