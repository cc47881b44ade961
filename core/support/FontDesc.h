// Font descriptions of the theme files: fourteen comma-separated pieces, the LOGFONTW members in
// order from lfHeight to lfPitchAndFamily, then the face name.
#pragma once

#include <windows.h>

#include <string>

// Missing or non-numeric pieces read as 0, a missing face name as empty; byte members keep the low
// 8 bits of their number and the face name at most 31 characters.
LOGFONTW ParseFontDesc(const std::wstring& text);
