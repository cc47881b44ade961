/*
 * Parses a UTF-8 document in one forward pass. XmlReader keeps the text, a byte offset at_ and the
 * first error, and ReadDocument descends through ReadElement, ReadAttributes and ReadContent
 * recursively, parsing each child element straight into a new entry of its parent's children.
 * Every step returns false at the first problem. Fail records only that first reason, so the outer
 * steps that fail after it leave it untouched, and Error adds the offset where parsing stopped.
 * ParseXml wraps the reader, and Child and Find look up the finished tree by element name.
 */
#include "PlainXml.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Any byte but a blank or one of the markup characters counts, so names are not checked against
// XML's name rules, and the UTF-8 bytes of non-ASCII names pass through unchanged.
bool IsNameCharacter(char c) {
    return !IsBlank(c) && c != '<' && c != '>' && c != '/' && c != '=' && c != '"' && c != '\'' &&
           c != '&';
}

// Encodes one code point in one to four bytes, chosen by its range. For example, 0x4E2D is at
// least 0x800 and below 0x10000, so it becomes 0xE4, 0xB8, 0xAD. ReadReference never passes more
// than 0x10FFFF, the top of the four-byte form.
void AppendUtf8(uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class XmlReader {
public:
    explicit XmlReader(std::string_view text) : text_(text) {}

    bool ReadDocument(XmlElement_s& root) {
        SkipMarkup();
        if (!ReadElement(root)) {
            return false;
        }
        SkipMarkup();
        // The root may be followed only by blanks, comments and processing instructions; a second
        // element, as in "<a/><b/>", fails here.
        return at_ == text_.size() || Fail("text after the root element");
    }

    std::string Error() const { return error_ + " at byte " + std::to_string(at_); }

private:
    // Keeps the first reason only: once a nested step has failed, the callers' own Fail calls on
    // the way out leave that message as it is and just pass the false on.
    bool Fail(const std::string& what) {
        if (error_.empty()) {
            error_ = what;
        }
        return false;
    }
    bool StartsWith(std::string_view part) const { return text_.substr(at_).starts_with(part); }
    // Moves past the next occurrence of end, so the contents of comments and processing
    // instructions are dropped; when end never comes, at_ stays where it was.
    bool SkipPast(std::string_view end) {
        const size_t found = text_.find(end, at_);
        if (found == std::string_view::npos) {
            return Fail("no closing " + std::string(end));
        }
        at_ = found + end.size();
        return true;
    }
    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) {
            ++at_;
        }
    }
    // Blanks, comments and processing instructions (the declaration among them) outside the root.
    void SkipMarkup() {
        for (;;) {
            SkipBlanks();
            if (StartsWith("<?")) {
                SkipPast("?>");
            } else if (StartsWith("<!--")) {
                SkipPast("-->");
            } else {
                return;
            }
        }
    }
    std::string ReadName() {
        const size_t start = at_;
        while (at_ < text_.size() && IsNameCharacter(text_[at_])) {
            ++at_;
        }
        return std::string(text_.substr(start, at_ - start));
    }

    // An entity or character reference after its '&', appended to out.
    bool ReadReference(std::string& out) {
        const size_t end = text_.find(';', at_);
        if (end == std::string_view::npos) {
            return Fail("a reference without ';'");
        }
        const std::string_view name = text_.substr(at_, end - at_);
        // The five entities that XML predefines; any other name, such as nbsp, is refused below.
        static const std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        std::optional<uint32_t> code;
        for (const auto& [entity, character] : kNamed) {
            if (name == entity) {
                code = static_cast<uint8_t>(character);
            }
        }
        // A character reference: "#33" is decimal and "#x4E2D" hexadecimal. strtoul must use up
        // every digit, so "#12a" is refused, and so is "#x" with no digits.
        if (!code && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(hex ? 2 : 1));
            char* parsedTo = nullptr;
            const unsigned long value = std::strtoul(digits.c_str(), &parsedTo, hex ? 16 : 10);
            if (!digits.empty() && *parsedTo == '\0' && value <= 0x10FFFF) {
                code = static_cast<uint32_t>(value);
            }
        }
        if (!code) {
            return Fail("an unknown reference &" + std::string(name) + ";");
        }
        AppendUtf8(*code, out);
        // at_ moves past the ';' only on success, so after a bad reference Error reports the
        // offset just after the '&'.
        at_ = end + 1;
        return true;
    }
    // Text up to the next '<' or the quote that ends an attribute value, references resolved.
    bool ReadText(char end, std::string& out) {
        // Stops without failing both at end and at the end of the text; callers tell the two apart
        // by checking at_.
        while (at_ < text_.size() && text_[at_] != end) {
            if (text_[at_] == '&') {
                ++at_;
                if (!ReadReference(out)) {
                    return false;
                }
            } else {
                out += text_[at_++];
            }
        }
        return true;
    }

    bool ReadAttributes(XmlElement_s& element) {
        for (;;) {
            SkipBlanks();
            if (at_ >= text_.size()) {
                return Fail("the document ends inside <" + element.name + ">");
            }
            // A '>' or '/' ends the attributes; ReadElement then decides whether it is a valid
            // "/>" or ">".
            if (text_[at_] == '>' || text_[at_] == '/') {
                return true;
            }
            const std::string name = ReadName();
            SkipBlanks();
            if (name.empty() || at_ >= text_.size() || text_[at_] != '=') {
                return Fail("an attribute without a value in <" + element.name + ">");
            }
            ++at_;
            SkipBlanks();
            if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) {
                return Fail("an attribute value without quotes in <" + element.name + ">");
            }
            const char quote = text_[at_++];
            std::string value;
            // ReadText fails only on a bad reference, and Fail then keeps that reason; otherwise
            // running out of text means the quote never closed.
            if (!ReadText(quote, value) || at_ >= text_.size()) {
                return Fail("an attribute value without its closing quote");
            }
            ++at_;
            // When an attribute name repeats, the last value wins.
            element.attributes[name] = value;
        }
    }

    bool ReadElement(XmlElement_s& element) {
        if (!StartsWith("<")) {
            return Fail("no element");
        }
        ++at_;
        element.name = ReadName();
        if (element.name.empty()) {
            return Fail("an element without a name");
        }
        if (!ReadAttributes(element)) {
            return false;
        }
        if (StartsWith("/>")) {
            at_ += 2;
            return true;
        }
        if (!StartsWith(">")) {
            return Fail("a '/' inside <" + element.name + ">");
        }
        ++at_;
        return ReadContent(element);
    }

    bool ReadContent(XmlElement_s& element) {
        for (;;) {
            // Every piece of text between children is appended to the same string, blanks
            // included, so an element with children keeps the line breaks and indentation around
            // them.
            if (!ReadText('<', element.text)) {
                return false;
            }
            if (at_ >= text_.size()) {
                return Fail("the document ends inside <" + element.name + ">");
            }
            if (StartsWith("</")) {
                at_ += 2;
                const std::string closing = ReadName();
                // Blanks are allowed before the '>' of a closing tag, as in "</a >". The name must
                // match exactly, so "<a><b></a>" fails while reading b.
                SkipBlanks();
                if (closing != element.name || !StartsWith(">")) {
                    return Fail("</" + closing + "> closes <" + element.name + ">");
                }
                ++at_;
                return true;
            }
            if (StartsWith("<!--")) {
                if (!SkipPast("-->")) {
                    return false;
                }
            } else if (StartsWith("<![CDATA[")) {
                at_ += 9;
                const size_t end = text_.find("]]>", at_);
                if (end == std::string_view::npos) {
                    return Fail("a CDATA section without its end");
                }
                // CDATA contents are taken as they stand, with no reference resolved, so
                // "<![CDATA[a<b]]>" adds "a<b".
                element.text += text_.substr(at_, end - at_);
                at_ = end + 3;
            } else if (StartsWith("<?")) {
                if (!SkipPast("?>")) {
                    return false;
                }
            } else if (!ReadElement(element.children.emplace_back())) {
                return false;
            }
        }
    }

    std::string_view text_;
    size_t at_ = 0;
    std::string error_;
};

} // namespace

const XmlElement_s* XmlElement_s::Child(std::string_view childName) const {
    for (const XmlElement_s& child : children) {
        if (child.name == childName) {
            return &child;
        }
    }
    return nullptr;
}

// Each step takes the first child with the next name, so later siblings of that name are never
// reached: "PB/R/Nobody" looks only inside the first R. An empty path returns this element, and a
// trailing '/' changes nothing.
const XmlElement_s* XmlElement_s::Find(std::string_view path) const {
    const XmlElement_s* element = this;
    while (element != nullptr && !path.empty()) {
        const size_t slash = path.find('/');
        element = element->Child(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return element;
}

bool ParseXml(std::string_view text, XmlElement_s& root, std::string& error) {
    // Clears whatever root held before. On failure, root keeps whatever was parsed before the
    // error.
    root = {};
    XmlReader reader(text);
    if (!reader.ReadDocument(root)) {
        error = reader.Error();
        return false;
    }
    return true;
}
