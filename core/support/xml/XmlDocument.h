// CXmlDocument: the XML document every XML file of Tavik goes through (phone database, data
// files, theme database and fragments, dial-up database).
//
// The document is one UTF-16 text plus a table of element positions indexing into it; there is
// no tree of node objects. A cursor of three position indices (parent, main, child) moves over
// that table; edits splice the text in place and shift the positions that follow, so position
// indices stay valid until the next SetDoc or Load. Documents are values: a copy is independent.
//
// Typical reading:
//   CXmlDocument doc;
//   if (!doc.Load(path)) { log doc.GetError(); }
//   if (doc.SeekPath(L"/Tavik/PB/ME")) {
//       std::vector<S_XmlNodeTag> records;
//       doc.EnumChildren(records);
//       for (const auto& record : records) {
//           doc.RestorePos(record);
//           if (doc.SeekPath(L"Name")) { name = doc.GetData(); }
//       }
//   }
//
// Failures are results (false or an empty string), never exceptions; GetError() tells why a
// Load, Save or parse failed.
#pragma once

#include "XmlPositionTable.h"
#include "XmlSavedPositions.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A saved cursor position. Valid until the document is parsed again; edits keep it valid.
struct S_XmlNodeTag {
    int parent = 0;
    int main = 0;
    int child = 0;
    std::wstring name; // the node name when saved; informative only
};

// Flags of AddElement and AddChildElement. The program itself passes 0.
constexpr int kXmlAddCData = 0x1;          // write the value as a CDATA section
constexpr int kXmlAddNoLineBreak = 0x2;    // no "\r\n" around the new element
constexpr int kXmlAddSpacedEmpty = 0x4;    // an element without value ends in " />"
constexpr int kXmlAddKeepReferences = 0x8; // keep "&name;" references found in the value
constexpr int kXmlAddOpenTag = 0x10;       // a start tag without end tag; refused with a value
constexpr int kXmlAddEscapeQuotes = 0x100; // escape apostrophes and double quotes too
constexpr int kXmlAddBefore = 0x2000;      // insert before the reference element, not after

class CXmlDocument {
public:
    // Empty and parsed: GetError() is "Empty document".
    CXmlDocument();

    // ---- Document text, files and errors ----
    // Replaces the text and parses it; true when it is well formed. A null text is empty.
    bool SetDoc(std::wstring text);
    bool SetDoc(const wchar_t* text);
    const std::wstring& GetDoc() const { return doc_; }
    // Reads a UTF-8 file (no byte-order mark is looked for) and parses it. False when the file
    // cannot be read, leaving the document as it was, or when it is not well formed.
    bool Load(const std::wstring& path);
    // What Load does once it has the file's bytes: the UTF-8 bytes become the text, which is
    // parsed. For a caller that reads the file itself, to tell a file it cannot read from one
    // that does not parse.
    bool SetDocUtf8(std::span<const uint8_t> bytes);
    // Writes the text as UTF-8 without byte-order mark. The text goes to a temporary file beside
    // the target that is then moved over it, so a failed save leaves the old file whole.
    bool Save(const std::wstring& path);
    // The result of the last Load, Save or parse: "11 bytes to 11 wide chars", a parse error
    // such as "Element 'a' at offset 0 not ended", or the system's text for a file error.
    const std::wstring& GetError() const { return error_; }
    bool IsWellFormed() const;

    // ---- Cursor ----
    void ResetPos();
    // The next element named name (any when empty) among the children of the parent, after
    // main; the cursor becomes (parent, found, 0). Unchanged and false when there is none.
    bool FindElement(std::wstring_view name = {});
    // The next element named name among the children of main, after child (main is first set
    // to the first element of the level when it is 0); the cursor becomes (parent, main, found).
    bool FindChildElement(std::wstring_view name = {});
    // Cursor (main, child, 0); false without main.
    bool EnterElement();
    // Cursor (parent of parent, parent, main); false at the document level.
    bool LeaveElement();
    // Keeps the deepest set cursor position under name; false for an empty name.
    bool SavePos(std::wstring_view name);
    bool RestoreSavedPos(std::wstring_view name);

    // ---- Path navigation ----
    // Moves to the element at path: "/a/b" from the document level, "b/c" below main (after
    // child). Each piece takes the first matching element. Unchanged and false when not found.
    bool SeekPath(std::wstring_view path);
    // The child elements of main in document order, each as main with child 0; the cursor is
    // left as it was. False, with an empty array, when there is none.
    bool EnumChildren(std::vector<S_XmlNodeTag>& out);
    S_XmlNodeTag GetPosition() const;
    // Sets the cursor to a saved position. A position that does not fit this document (stale
    // or made up) resets the cursor instead, so it can never point outside the document.
    void RestorePos(const S_XmlNodeTag& tag);

    // ---- Reading ----
    // The tag name of main; empty without main.
    std::wstring GetNodeName() const;
    // The text of main (or of child): unescaped text and CDATA sections, without comments;
    // empty for an element with child elements or without content.
    std::wstring GetData() const;
    std::wstring GetChildText() const;
    // The unescaped value of an attribute of main; an attribute written without "=" has its
    // name as value. Empty when absent or without main.
    std::wstring GetAttrib(std::wstring_view name) const;
    // The raw text of main, with the white space after it up to the next "<".
    std::wstring GetSubDoc() const;

    // ---- Editing ----
    // Adds an element after main under the parent; the cursor becomes (parent, new, 0).
    bool AddElement(std::wstring_view name, std::wstring_view value = {}, int flags = 0);
    // Adds an element under main after child; the cursor becomes (parent, main, new).
    // Both refuse a name that cannot be written as a tag name (empty, or holding a character
    // that would end it, a quote or "&").
    bool AddChildElement(std::wstring_view name, std::wstring_view value = {}, int flags = 0);
    // Sets an attribute of main, written in double quotes; false without main.
    bool SetAttrib(std::wstring_view name, std::wstring_view value);
    bool SetAttrib(std::wstring_view name, int value);

    // The element positions, read-only (position 0 is the document).
    const XmlPositionTable& Positions() const { return positions_; }

private:
    bool Parse();
    void SetPos(int parent, int main, int child);
    int FindSibling(int parent, int after, std::wstring_view name) const;
    std::wstring_view NameOf(int element) const;
    std::wstring DataOf(int element) const;
    static int AttributesEnd(const XmlElemPos_s& pos);
    struct Insertion;
    Insertion PlanInsertion(int parent, int reference, int flags) const;
    int AddElementUnder(int parent, int reference, std::wstring_view name, std::wstring_view value,
                        int flags);
    void LinkNewElement(int parent, int reference, int added, bool before);
    int SpliceText(int offset, int oldLength, std::wstring_view text);
    void ShiftFollowing(int element, int delta);
    int SkipSpaceBeforeTag(int offset) const;

    std::wstring doc_;
    std::wstring error_;
    int parent_ = 0;
    int main_ = 0;
    int child_ = 0;
    XmlSavedPositions savedPositions_;
    XmlPositionTable positions_;
};
