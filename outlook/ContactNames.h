// How Outlook splits a contact's FullName into its title, first, middle and last name and
// suffix, and how it composes the FullName back from them. Outlook keeps the parts, and
// depending on its name settings and on how the contact was made or edited since, reads the
// FullName back either as written or composed from them: "Berg, Anna" and "Anna  Berg" may both
// read back as "Anna Berg". The synchronisation knows a phone name as a contact's by these parts;
// the Outlook stand-in of the tests splits and composes by the same rules.
//
//     ParseFullName(L"Berg, Anna Maria")             // {"", Anna, Maria, Berg, ""}
//     ParseFullName(L"Dr. Anna Berg Jr.")            // {Dr., Anna, "", Berg, Jr.}
//     ComposeFullName({L"", L"Anna", L"", L"Berg"})  // "Anna Berg"
#pragma once

#include "RecordModel.h"

#include <string>

// "Last, First Middle" or "First Middle Last", words apart by any white space; a single word is
// a first name. The first word of the given names is a title and the last one a suffix when it
// is one of those Outlook offers (titles Dr., Miss, Mr., Mrs., Ms., Prof.; suffixes I, II, III,
// Jr., Sr.; any case) and a first name remains beside it. Outlook's own lists are longer in
// some languages; a word it would take for a title or suffix that these lists lack is a name here.
NameParts_s ParseFullName(const std::wstring& fullName);

// The parts that are set, in the order title, first, middle, last, suffix, one space apart.
std::wstring ComposeFullName(const NameParts_s& parts);
