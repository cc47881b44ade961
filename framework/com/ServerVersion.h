// GetVer, the first method of every server interface: "[OriginalFilename ProductVersion]" of
// the server's version resource for the options 0 and 1, the empty string for any other.
#pragma once

#include <windows.h>

namespace com {

HRESULT ReportServerVersion(long lOption, BSTR* pbstrVer);

} // namespace com
