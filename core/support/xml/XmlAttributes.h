// Finds an attribute in a start tag, for reading its value or writing a new one.
#pragma once

#include <string_view>

struct XmlAttributeSpan {
    bool found = false;
    int nameStart = 0;
    int nameLength = 0;
    // The value as written, with its quotes when it has them. An attribute written without "="
    // has an empty value span at the end of its name.
    int valueStart = 0;
    int valueLength = 0;
    bool hasValue = false;
    bool quoted = false;
    // Where a new attribute goes when this one is absent: the ">", "/" or "?" that ends the
    // attributes.
    int insertAt = 0;
};

// Scans the start tag from tagStart up to scanEnd (its final ">", or the "/" of a final "/>"
// that makes it an empty element) token by token: quoted tokens run to the same quote, an
// unquoted value after "=" to white space or ">", a name to "=", white space, ">", "/" or "?".
// The first token is the tag name. The first attribute whose name matches name is reported.
XmlAttributeSpan FindXmlAttribute(std::wstring_view text, int tagStart, int scanEnd,
                                  std::wstring_view name);
