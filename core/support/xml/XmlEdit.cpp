// Editing a CXmlDocument: every edit splices the text in place and then moves the positions that
// follow, so that the table stays what a fresh parse of the new text would give.
#include "XmlDocument.h"

#include "XmlAttributes.h"
#include "XmlNodeScanner.h"
#include "XmlText.h"

#include <string>

namespace {

const wchar_t kLineBreak[] = L"\r\n";

struct NewElement {
    std::wstring text;
    int startTagLength = 0;
    int endTagLength = 0;
    bool notEnded = false;
};

NewElement BuildElement(std::wstring_view name, std::wstring_view value, int flags) {
    const std::wstring tagName(name);
    NewElement element;
    if (!value.empty()) {
        const std::wstring content = (flags & kXmlAddCData) != 0
                                         ? XmlCDataSection(value)
                                         : XmlEscape(value, (flags & kXmlAddEscapeQuotes) != 0,
                                                     (flags & kXmlAddKeepReferences) != 0);
        element.text = L"<" + tagName + L">" + content + L"</" + tagName + L">";
        element.startTagLength = static_cast<int>(name.size()) + 2;
        element.endTagLength = static_cast<int>(name.size()) + 3;
    } else if ((flags & kXmlAddOpenTag) != 0) {
        element.text = L"<" + tagName + L">";
        element.notEnded = true;
    } else if ((flags & kXmlAddSpacedEmpty) != 0) {
        element.text = L"<" + tagName + L" />";
    } else {
        element.text = L"<" + tagName + L"/>";
    }
    if (element.startTagLength == 0) {
        element.startTagLength = static_cast<int>(element.text.size());
    }
    return element;
}

// The end tag that the parser matches with the start tag at start.
std::wstring EndTagFor(std::wstring_view text, int start) {
    return L"</" + std::wstring(XmlScannedTagName(text, start)) + L">";
}

bool ScansAsStartTag(std::wstring_view startTag, bool isEmptyElement) {
    const XmlNode node = XmlNodeScanner(startTag).Scan(0);
    return node.type == kXmlNodeElement && node.End() == static_cast<int>(startTag.size()) &&
           node.isEmptyElement == isEmptyElement;
}

} // namespace

bool CXmlDocument::AddElement(std::wstring_view name, std::wstring_view value, int flags) {
    const int added = AddElementUnder(parent_, main_, name, value, flags);
    if (added == 0) {
        return false;
    }
    main_ = added;
    child_ = 0;
    return true;
}

bool CXmlDocument::AddChildElement(std::wstring_view name, std::wstring_view value, int flags) {
    const int added = main_ == 0 ? 0 : AddElementUnder(main_, child_, name, value, flags);
    if (added == 0) {
        return false;
    }
    child_ = added;
    return true;
}

// Where a new element goes and what surrounds it. A parent without children of its own ("<a/>",
// or an element left without end tag) is given an end tag in the same splice.
struct CXmlDocument::Insertion {
    int offset = 0;
    int replaced = 0;
    std::wstring opening; // the text before the new element
    std::wstring endTag;  // the parent's new end tag, when it gets one
    bool rewritesEmptyParent = false;
};

CXmlDocument::Insertion CXmlDocument::PlanInsertion(int parent, int reference, int flags) const {
    const bool lineBreaks = (flags & kXmlAddNoLineBreak) == 0;
    const bool before = (flags & kXmlAddBefore) != 0;
    const XmlElemPos_s& parentPos = positions_[parent];
    Insertion insertion;
    if (parent != 0 && (parentPos.IsEmptyElement() || parentPos.HasFlag(kXmlNotEnded))) {
        insertion.endTag = EndTagFor(doc_, parentPos.start);
        insertion.rewritesEmptyParent = parentPos.IsEmptyElement();
        if (insertion.rewritesEmptyParent) {
            insertion.offset = parentPos.End() - 2; // at its "/>"
            insertion.replaced = 2;
            insertion.opening = L">";
        } else {
            insertion.offset = parentPos.End();
        }
    } else {
        const int last = positions_.LastChild(parent);
        if (reference != 0) {
            insertion.offset = before ? positions_[reference].start : positions_[reference].End();
        } else if (before) {
            insertion.offset = parentPos.ContentStart();
        } else {
            insertion.offset = last != 0 ? positions_[last].End() : parentPos.ContentEnd();
        }
        if (lineBreaks) {
            insertion.offset = SkipSpaceBeforeTag(insertion.offset);
        }
    }
    const bool hasContent = insertion.endTag.empty() && parentPos.ContentLength() > 0;
    if (lineBreaks && !hasContent) {
        insertion.opening += kLineBreak;
    }
    return insertion;
}

// Inserts a new element under parent, after reference (before it with kXmlAddBefore); without
// reference at the end (or start) of the parent's children. Returns the new position, or 0.
int CXmlDocument::AddElementUnder(int parent, int reference, std::wstring_view name,
                                  std::wstring_view value, int flags) {
    if (!IsWritableXmlName(name) || ((flags & kXmlAddOpenTag) != 0 && !value.empty())) {
        return 0;
    }
    const NewElement element = BuildElement(name, value, flags);
    const Insertion insertion = PlanInsertion(parent, reference, flags);
    if (static_cast<int>(insertion.endTag.size()) > kXmlMaxEndTagLength) {
        return 0;
    }
    const int elementOffset = insertion.offset + static_cast<int>(insertion.opening.size());
    const std::wstring lineBreak = (flags & kXmlAddNoLineBreak) == 0 ? kLineBreak : L"";
    const int delta = SpliceText(insertion.offset, insertion.replaced,
                                 insertion.opening + element.text + lineBreak + insertion.endTag);

    const int added = positions_.Allocate();
    XmlElemPos_s& pos = positions_[added];
    pos.start = elementOffset;
    pos.length = static_cast<int>(element.text.size());
    pos.SetStartTagLength(element.startTagLength);
    pos.SetEndTagLength(element.endTagLength);
    pos.SetLevel(parent == 0 ? 0 : positions_[parent].Level() + 1);
    if (element.notEnded) {
        pos.SetFlag(kXmlNotEnded);
        positions_[0].SetFlag(kXmlNotWellFormed);
    }
    LinkNewElement(parent, reference, added, (flags & kXmlAddBefore) != 0);
    ShiftFollowing(added, delta);
    if (!insertion.endTag.empty()) {
        XmlElemPos_s& changedParent = positions_[parent];
        changedParent.SetStartTagLength(insertion.offset - changedParent.start +
                                        (insertion.rewritesEmptyParent ? 1 : 0));
        changedParent.SetEndTagLength(static_cast<int>(insertion.endTag.size()));
        changedParent.ClearFlag(kXmlNotEnded);
    }
    return added;
}

void CXmlDocument::LinkNewElement(int parent, int reference, int added, bool before) {
    if (reference != 0 && before) {
        positions_.InsertBefore(reference, added);
    } else if (reference != 0) {
        positions_.InsertAfter(reference, added);
    } else if (before) {
        positions_.PrependChild(parent, added);
    } else {
        positions_.AppendChild(parent, added);
    }
}

// A new start tag must still scan as one start tag, empty or not as before: "<a b/>" is an open
// element, and an attribute written before its "/" would make it an empty one.
bool CXmlDocument::SetAttrib(std::wstring_view name, std::wstring_view value) {
    if (main_ == 0 || !IsWritableXmlName(name)) {
        return false;
    }
    const XmlElemPos_s& pos = positions_[main_];
    const XmlAttributeSpan span = FindXmlAttribute(doc_, pos.start, AttributesEnd(pos), name);
    const std::wstring quoted = L"\"" + XmlEscape(value, true, false) + L"\"";
    int offset = span.insertAt;
    int replaced = 0;
    std::wstring inserted = L" " + std::wstring(name) + L"=" + quoted;
    if (span.found && span.hasValue) {
        offset = span.valueStart;
        replaced = span.valueLength;
        inserted = quoted;
    } else if (span.found) {
        offset = span.nameStart + span.nameLength; // a name without value gets one
        inserted = L"=" + quoted;
    }
    std::wstring startTag = doc_.substr(pos.start, pos.StartTagLength());
    startTag.replace(offset - pos.start, replaced, inserted);
    if (static_cast<int>(startTag.size()) > kXmlMaxStartTagLength ||
        !ScansAsStartTag(startTag, pos.IsEmptyElement())) {
        return false;
    }
    const int delta = SpliceText(offset, replaced, inserted);
    XmlElemPos_s& changed = positions_[main_];
    changed.SetStartTagLength(changed.StartTagLength() + delta);
    changed.length += delta;
    ShiftFollowing(main_, delta);
    return true;
}

bool CXmlDocument::SetAttrib(std::wstring_view name, int value) {
    return SetAttrib(name, std::to_wstring(value));
}

int CXmlDocument::SpliceText(int offset, int oldLength, std::wstring_view text) {
    doc_.replace(static_cast<size_t>(offset), static_cast<size_t>(oldLength), text);
    return static_cast<int>(text.size()) - oldLength;
}

// After a change of delta characters inside or at element: its ancestors, up to the document,
// grow by delta, and everything after it in document order (its children first) moves by delta.
void CXmlDocument::ShiftFollowing(int element, int delta) {
    for (int ancestor = positions_[element].parent;; ancestor = positions_[ancestor].parent) {
        positions_[ancestor].length += delta;
        if (ancestor == 0) {
            break;
        }
    }
    for (int next = positions_.NextInDocumentOrder(element); next != 0;
         next = positions_.NextInDocumentOrder(next)) {
        positions_[next].start += delta;
    }
}
