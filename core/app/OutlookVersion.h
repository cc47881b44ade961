// The major version of the installed Outlook, asked once at start-up: 11 for Outlook 2003 and
// older (or no Outlook at all), 12 for 2007 and newer. The contact reader picks its fields by it.
#pragma once

#include <string>

// Outlook's application object, created by its class id (it is reached late-bound, through
// IDispatch, so no type library is needed).
constexpr wchar_t kOutlookApplicationClsid[] = L"{0006F03A-0000-0000-C000-000000000046}";

constexpr int kOutlookVersionOld = 11;
constexpr int kOutlookVersionNew = 12;

// Creates Outlook's application object and reads its "Version"; kOutlookVersionOld when Outlook
// cannot be created.
int GetOutlookMajorVersion();

// The version class of a "major.minor.build.revision" text; a text that is no number counts as
// the old version.
int OutlookMajorFromVersion(const std::wstring& versionText);
