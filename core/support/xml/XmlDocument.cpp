/*
 * Navigates and reads a CXmlDocument through its text and its table of element positions. Parse
 * rebuilds the table from doc_, clears saved positions and resets the cursor, so indices from
 * before it are meaningless. The cursor parent_/main_/child_ is moved by the find, enter, leave
 * and saved-position methods, and SetPos checks any triple it is given against the table's parent
 * links. Readers take main_ or child_ and slice doc_ directly: names from the start tag, data by
 * scanning content nodes, attributes through FindXmlAttribute.
 */
#include "XmlDocument.h"

#include "XmlAttributes.h"
#include "XmlNodeScanner.h"
#include "XmlParser.h"
#include "XmlText.h"

// Parsing the empty text gives the table its document position 0 and fills error_.
CXmlDocument::CXmlDocument() {
    Parse();
}

bool CXmlDocument::SetDoc(std::wstring text) {
    doc_ = std::move(text);
    // Cleared first, or Parse would append this parse's error to the previous Load's message.
    error_.clear();
    return Parse();
}

bool CXmlDocument::SetDoc(const wchar_t* text) {
    return SetDoc(std::wstring(text == nullptr ? L"" : text));
}

// A load result already in the error text is kept in front of the parse error.
bool CXmlDocument::Parse() {
    // Saved names hold position indices of the old table, which a parse renumbers.
    savedPositions_.Clear();
    const std::wstring parseError = ParseXmlElements(doc_, positions_);
    // After a load, error_ already holds the byte summary, giving for example "11 bytes to 11 wide
    // chars, " followed by the parse error.
    if (error_.empty()) {
        error_ = parseError;
    } else if (!parseError.empty()) {
        error_ += L", " + parseError;
    }
    ResetPos();
    return IsWellFormed();
}

bool CXmlDocument::IsWellFormed() const {
    // Well formed needs no error flag and exactly one top-level element: for "<a/><b/>" the first
    // child has a next sibling, so it fails.
    const XmlElemPos_s& document = positions_[0];
    return !document.HasFlag(kXmlNotWellFormed) && document.firstChild != 0 &&
           positions_[document.firstChild].nextSibling == 0;
}

void CXmlDocument::ResetPos() {
    parent_ = 0;
    main_ = 0;
    child_ = 0;
}

void CXmlDocument::SetPos(int parent, int main, int child) {
    // Each non-zero index must be an element whose parent link matches the level above; a child is
    // refused without a main.
    const bool fits =
        (parent == 0 || positions_.IsElement(parent)) &&
        (main == 0 || (positions_.IsElement(main) && positions_[main].parent == parent)) &&
        (child == 0 ||
         (main != 0 && positions_.IsElement(child) && positions_[child].parent == main));
    if (!fits) {
        ResetPos();
        return;
    }
    parent_ = parent;
    main_ = main;
    child_ = child;
}

std::wstring_view CXmlDocument::NameOf(int element) const {
    if (!positions_.IsElement(element)) {
        return {};
    }
    const XmlElemPos_s& pos = positions_[element];
    // Cut at the end of the start tag so the name token cannot run into the content.
    const std::wstring_view startTag = std::wstring_view(doc_).substr(0, pos.ContentStart());
    return XmlNameToken(startTag, pos.start + 1);
}

// The next child of parent after the element after (from the first child when after is 0)
// whose name matches; 0 when there is none.
int CXmlDocument::FindSibling(int parent, int after, std::wstring_view name) const {
    // An empty name matches the first candidate, so the loop never runs.
    int candidate = after == 0 ? positions_[parent].firstChild : positions_[after].nextSibling;
    while (candidate != 0 && !name.empty() && !XmlNameMatches(NameOf(candidate), name)) {
        candidate = positions_[candidate].nextSibling;
    }
    return candidate;
}

bool CXmlDocument::FindElement(std::wstring_view name) {
    // Searching after main_ lets repeated calls step through same-named siblings in order.
    const int found = FindSibling(parent_, main_, name);
    if (found == 0) {
        return false;
    }
    main_ = found;
    // The old child belonged to the previous main.
    child_ = 0;
    return true;
}

bool CXmlDocument::FindChildElement(std::wstring_view name) {
    // With no main yet, the first element of any name at this level becomes main; an empty level
    // fails.
    if (main_ == 0 && !FindElement()) {
        return false;
    }
    const int found = FindSibling(main_, child_, name);
    if (found == 0) {
        return false;
    }
    child_ = found;
    return true;
}

bool CXmlDocument::EnterElement() {
    if (main_ == 0) {
        return false;
    }
    // When child_ is 0, main becomes 0 and the next FindElement starts from the first child of the
    // new parent.
    parent_ = main_;
    main_ = child_;
    child_ = 0;
    return true;
}

bool CXmlDocument::LeaveElement() {
    if (parent_ == 0) {
        return false;
    }
    child_ = main_;
    main_ = parent_;
    // For a top-level parent this link is 0, the document level.
    parent_ = positions_[parent_].parent;
    return true;
}

bool CXmlDocument::SavePos(std::wstring_view name) {
    if (name.empty()) {
        return false;
    }
    // Only the deepest set index is kept, with its level; RestoreSavedPos rebuilds the rest from
    // parent links.
    if (child_ != 0) {
        savedPositions_.Save(name, child_, XmlSavedLevel::kChild);
    } else if (main_ != 0) {
        savedPositions_.Save(name, main_, XmlSavedLevel::kMain);
    } else {
        savedPositions_.Save(name, parent_, XmlSavedLevel::kParent);
    }
    return true;
}

bool CXmlDocument::RestoreSavedPos(std::wstring_view name) {
    const auto saved = savedPositions_.Find(name);
    if (!saved) {
        return false;
    }
    const int position = saved->position;
    switch (saved->level) {
    case XmlSavedLevel::kChild: {
        const int main = positions_[position].parent;
        SetPos(positions_[main].parent, main, position);
        break;
    }
    case XmlSavedLevel::kMain:
        SetPos(positions_[position].parent, position, 0);
        break;
    case XmlSavedLevel::kParent:
        SetPos(position, 0, 0);
        break;
    }
    // True whenever the name was saved, even when SetPos reset the cursor.
    return true;
}

std::wstring CXmlDocument::GetNodeName() const {
    return std::wstring(NameOf(main_));
}

std::wstring CXmlDocument::GetData() const {
    return DataOf(main_);
}

std::wstring CXmlDocument::GetChildText() const {
    return DataOf(child_);
}

// Text and CDATA sections of an element without child elements; comments, processing
// instructions and white-space-only text between them are left out.
std::wstring CXmlDocument::DataOf(int element) const {
    if (!positions_.IsElement(element)) {
        return {};
    }
    const XmlElemPos_s& pos = positions_[element];
    if (pos.firstChild != 0 || pos.ContentLength() <= 0) {
        return {};
    }
    const std::wstring_view content =
        std::wstring_view(doc_).substr(pos.ContentStart(), pos.ContentLength());
    // No markup at all: the whole content is one text run.
    if (content.find(L'<') == std::wstring_view::npos) {
        return XmlUnescape(content);
    }
    constexpr int kCDataOpenerLength = 9; // "<![CDATA["
    constexpr int kCDataCloserLength = 3; // "]]>"
    // Cut at the content end so the scan stops before the end tag; each scan starts where the
    // previous node ended.
    XmlNodeScanner scanner(std::wstring_view(doc_).substr(0, pos.ContentEnd()));
    std::wstring data;
    for (XmlNode node = scanner.Scan(pos.ContentStart()); node.type != kXmlNodeEndOfText;
         node = scanner.Scan(node.End())) {
        const std::wstring_view text = std::wstring_view(doc_).substr(node.start, node.length);
        if (node.type == kXmlNodeText) {
            data += XmlUnescape(text);
        } else if (node.type == kXmlNodeCData) {
            // "<![CDATA[x]]>" has length 13; 13 - 9 - 3 leaves 1, the "x".
            data += text.substr(kCDataOpenerLength,
                                text.size() - kCDataOpenerLength - kCDataCloserLength);
        }
    }
    return data;
}

std::wstring CXmlDocument::GetAttrib(std::wstring_view name) const {
    if (main_ == 0) {
        return {};
    }
    const XmlElemPos_s& pos = positions_[main_];
    // The scan ends before a final "/", so in "<a b=c/>" the value is "c", not "c/".
    const XmlAttributeSpan span = FindXmlAttribute(doc_, pos.start, AttributesEnd(pos), name);
    if (!span.found) {
        return {};
    }
    const std::wstring_view text(doc_);
    if (!span.hasValue) {
        // "<input checked>" read for checked gives "checked".
        return XmlUnescape(text.substr(span.nameStart, span.nameLength));
    }
    std::wstring_view value = text.substr(span.valueStart, span.valueLength);
    if (span.quoted) {
        const wchar_t quote = value.front();
        value.remove_prefix(1);
        // An unclosed quote has no closing character, so only a matching last character is
        // removed.
        if (!value.empty() && value.back() == quote) {
            value.remove_suffix(1);
        }
    }
    return XmlUnescape(value);
}

// The final ">" of a start tag, or the "/" of the "/>" that ends an empty element.
int CXmlDocument::AttributesEnd(const XmlElemPos_s& pos) {
    // For "<a b='1'/>" at 0, the content starts at 10; 10 - 2 = 8 is the "/".
    return pos.ContentStart() - (pos.IsEmptyElement() ? 2 : 1);
}

std::wstring CXmlDocument::GetSubDoc() const {
    if (main_ == 0) {
        return {};
    }
    const XmlElemPos_s& pos = positions_[main_];
    // Trailing white space is kept only when a tag or the end of the text follows it.
    return doc_.substr(pos.start, SkipSpaceBeforeTag(pos.End()) - pos.start);
}

// The offset after the white space at offset when a tag or the end of the text follows it;
// otherwise offset itself.
int CXmlDocument::SkipSpaceBeforeTag(int offset) const {
    int end = offset;
    const int size = static_cast<int>(doc_.size());
    while (end < size && IsXmlSpace(doc_[end])) {
        ++end;
    }
    // "</a>  <b>" moves past both spaces; "</a>  x" leaves offset unchanged, since the spaces
    // belong to text.
    return end == size || doc_[end] == L'<' ? end : offset;
}
