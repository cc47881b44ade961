// How Outlook splits a contact's FullName into its first, middle and last name, and how it
// composes the FullName back from them. Outlook keeps the parts, and depending on its name
// settings and on how the contact was made or edited since, reads the FullName back either as
// written or composed from them: "Berg, Anna" and "Anna  Berg" may both read back as
// "Anna Berg". The synchronisation knows a phone name as a contact's by these parts; the
// Outlook stand-in of the tests splits and composes by the same rules.
//
//     ParseFullName(L"Berg, Anna Maria")        // {Anna, Maria, Berg}
//     ComposeFullName({L"Anna", L"", L"Berg"})  // "Anna Berg"
#pragma once

#include "RecordModel.h"

#include <string>

// "Last, First Middle" or "First Middle Last", words apart by any white space; a single word is
// a first name. Titles and suffixes ("Dr.", "Jr.") are not told apart from names.
NameParts_s ParseFullName(const std::wstring& fullName);

// The parts that are set, in the order first, middle, last, one space apart.
std::wstring ComposeFullName(const NameParts_s& parts);
