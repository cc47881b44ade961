// Builds the element positions of an XML text in one pass. Malformed parts do not stop it: what
// is well formed keeps its positions, an element left open is closed where its text ends (its
// children become its following siblings), and position 0 is marked kXmlNotWellFormed.
#pragma once

#include "XmlPositionTable.h"

#include <string>
#include <string_view>

// Fills the table (position 0 is the document) and returns the error text: the first error
// found, replaced by "No root element" or "Root element has sibling"; empty for a sound text.
std::wstring ParseXmlElements(std::wstring_view text, XmlPositionTable& table);
