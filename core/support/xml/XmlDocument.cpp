#include "XmlDocument.h"

#include "XmlAttributes.h"
#include "XmlNodeScanner.h"
#include "XmlParser.h"
#include "XmlText.h"

CXmlDocument::CXmlDocument() {
    Parse();
}

bool CXmlDocument::SetDoc(std::wstring text) {
    m_doc = std::move(text);
    m_error.clear();
    return Parse();
}

bool CXmlDocument::SetDoc(const wchar_t* text) {
    return SetDoc(std::wstring(text == nullptr ? L"" : text));
}

// A load result already in the error text is kept in front of the parse error.
bool CXmlDocument::Parse() {
    m_savedPositions.Clear();
    const std::wstring parseError = ParseXmlElements(m_doc, m_positions);
    if (m_error.empty()) {
        m_error = parseError;
    } else if (!parseError.empty()) {
        m_error += L", " + parseError;
    }
    ResetPos();
    return IsWellFormed();
}

bool CXmlDocument::IsWellFormed() const {
    const XmlElemPos_s& document = m_positions[0];
    return !document.HasFlag(kXmlNotWellFormed) && document.firstChild != 0 &&
           m_positions[document.firstChild].nextSibling == 0;
}

void CXmlDocument::ResetPos() {
    m_parent = 0;
    m_main = 0;
    m_child = 0;
}

void CXmlDocument::SetPos(int parent, int main, int child) {
    const bool fits =
        (parent == 0 || m_positions.IsElement(parent)) &&
        (main == 0 || (m_positions.IsElement(main) && m_positions[main].parent == parent)) &&
        (child == 0 ||
         (main != 0 && m_positions.IsElement(child) && m_positions[child].parent == main));
    if (!fits) {
        ResetPos();
        return;
    }
    m_parent = parent;
    m_main = main;
    m_child = child;
}

std::wstring_view CXmlDocument::NameOf(int element) const {
    if (!m_positions.IsElement(element)) {
        return {};
    }
    const XmlElemPos_s& pos = m_positions[element];
    const std::wstring_view startTag = std::wstring_view(m_doc).substr(0, pos.ContentStart());
    return XmlNameToken(startTag, pos.start + 1);
}

// The next child of parent after the element after (from the first child when after is 0)
// whose name matches; 0 when there is none.
int CXmlDocument::FindSibling(int parent, int after, std::wstring_view name) const {
    int candidate = after == 0 ? m_positions[parent].firstChild : m_positions[after].nextSibling;
    while (candidate != 0 && !name.empty() && !XmlNameMatches(NameOf(candidate), name)) {
        candidate = m_positions[candidate].nextSibling;
    }
    return candidate;
}

bool CXmlDocument::FindElement(std::wstring_view name) {
    const int found = FindSibling(m_parent, m_main, name);
    if (found == 0) {
        return false;
    }
    m_main = found;
    m_child = 0;
    return true;
}

bool CXmlDocument::FindChildElement(std::wstring_view name) {
    if (m_main == 0 && !FindElement()) {
        return false;
    }
    const int found = FindSibling(m_main, m_child, name);
    if (found == 0) {
        return false;
    }
    m_child = found;
    return true;
}

bool CXmlDocument::EnterElement() {
    if (m_main == 0) {
        return false;
    }
    m_parent = m_main;
    m_main = m_child;
    m_child = 0;
    return true;
}

bool CXmlDocument::LeaveElement() {
    if (m_parent == 0) {
        return false;
    }
    m_child = m_main;
    m_main = m_parent;
    m_parent = m_positions[m_parent].parent;
    return true;
}

bool CXmlDocument::SavePos(std::wstring_view name) {
    if (name.empty()) {
        return false;
    }
    if (m_child != 0) {
        m_savedPositions.Save(name, m_child, XmlSavedLevel::kChild);
    } else if (m_main != 0) {
        m_savedPositions.Save(name, m_main, XmlSavedLevel::kMain);
    } else {
        m_savedPositions.Save(name, m_parent, XmlSavedLevel::kParent);
    }
    return true;
}

bool CXmlDocument::RestoreSavedPos(std::wstring_view name) {
    const auto saved = m_savedPositions.Find(name);
    if (!saved) {
        return false;
    }
    const int position = saved->position;
    switch (saved->level) {
    case XmlSavedLevel::kChild: {
        const int main = m_positions[position].parent;
        SetPos(m_positions[main].parent, main, position);
        break;
    }
    case XmlSavedLevel::kMain:
        SetPos(m_positions[position].parent, position, 0);
        break;
    case XmlSavedLevel::kParent:
        SetPos(position, 0, 0);
        break;
    }
    return true;
}

std::wstring CXmlDocument::GetNodeName() const {
    return std::wstring(NameOf(m_main));
}

std::wstring CXmlDocument::GetData() const {
    return DataOf(m_main);
}

std::wstring CXmlDocument::GetChildText() const {
    return DataOf(m_child);
}

// Text and CDATA sections of an element without child elements; comments, processing
// instructions and white-space-only text between them are left out.
std::wstring CXmlDocument::DataOf(int element) const {
    if (!m_positions.IsElement(element)) {
        return {};
    }
    const XmlElemPos_s& pos = m_positions[element];
    if (pos.firstChild != 0 || pos.ContentLength() <= 0) {
        return {};
    }
    const std::wstring_view content =
        std::wstring_view(m_doc).substr(pos.ContentStart(), pos.ContentLength());
    if (content.find(L'<') == std::wstring_view::npos) {
        return XmlUnescape(content);
    }
    constexpr int kCDataOpenerLength = 9; // "<![CDATA["
    constexpr int kCDataCloserLength = 3; // "]]>"
    XmlNodeScanner scanner(std::wstring_view(m_doc).substr(0, pos.ContentEnd()));
    std::wstring data;
    for (XmlNode node = scanner.Scan(pos.ContentStart()); node.type != kXmlNodeEndOfText;
         node = scanner.Scan(node.End())) {
        const std::wstring_view text = std::wstring_view(m_doc).substr(node.start, node.length);
        if (node.type == kXmlNodeText) {
            data += XmlUnescape(text);
        } else if (node.type == kXmlNodeCData) {
            data += text.substr(kCDataOpenerLength,
                                text.size() - kCDataOpenerLength - kCDataCloserLength);
        }
    }
    return data;
}

std::wstring CXmlDocument::GetAttrib(std::wstring_view name) const {
    if (m_main == 0) {
        return {};
    }
    const XmlElemPos_s& pos = m_positions[m_main];
    const XmlAttributeSpan span = FindXmlAttribute(m_doc, pos.start, AttributesEnd(pos), name);
    if (!span.found) {
        return {};
    }
    const std::wstring_view text(m_doc);
    if (!span.hasValue) {
        return XmlUnescape(text.substr(span.nameStart, span.nameLength));
    }
    std::wstring_view value = text.substr(span.valueStart, span.valueLength);
    if (span.quoted) {
        const wchar_t quote = value.front();
        value.remove_prefix(1);
        if (!value.empty() && value.back() == quote) {
            value.remove_suffix(1);
        }
    }
    return XmlUnescape(value);
}

// The final ">" of a start tag, or the "/" of the "/>" that ends an empty element.
int CXmlDocument::AttributesEnd(const XmlElemPos_s& pos) {
    return pos.ContentStart() - (pos.IsEmptyElement() ? 2 : 1);
}

std::wstring CXmlDocument::GetSubDoc() const {
    if (m_main == 0) {
        return {};
    }
    const XmlElemPos_s& pos = m_positions[m_main];
    return m_doc.substr(pos.start, SkipSpaceBeforeTag(pos.End()) - pos.start);
}

// The offset after the white space at offset when a tag or the end of the text follows it;
// otherwise offset itself.
int CXmlDocument::SkipSpaceBeforeTag(int offset) const {
    int end = offset;
    const int size = static_cast<int>(m_doc.size());
    while (end < size && IsXmlSpace(m_doc[end])) {
        ++end;
    }
    return end == size || m_doc[end] == L'<' ? end : offset;
}
