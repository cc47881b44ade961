// A small XML reader of the tests' own, for the documents the program writes and the phone
// database it reads: elements with their attributes, text and children, the five named
// entities and character references, comments, processing instructions and CDATA sections.
// Nothing else of XML (no DTD, no namespaces); what it cannot read is an error, never a guess.
//
//     XmlElement_s root;
//     std::string error;
//     if (ParseXml(utf8Text, root, error)) { const XmlElement_s* pb = root.Child("PB"); ... }
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct XmlElement_s {
    std::string name;
    std::map<std::string, std::string> attributes;
    // The text directly inside the element, its children's text left out; UTF-8.
    std::string text;
    std::vector<XmlElement_s> children;

    // The first child of the name; null when there is none.
    const XmlElement_s* Child(std::string_view childName) const;
    // The element that the path of child names separated by '/' leads to; null when none does.
    const XmlElement_s* Find(std::string_view path) const;
};

// The document's root element; false, with the reason and where in error, when the text is not
// a document this reader knows.
bool ParseXml(std::string_view text, XmlElement_s& root, std::string& error);
