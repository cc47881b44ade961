/*
 * Implements GetVer: options 0 and 1 give the module's "[OriginalFilename ProductVersion]", and
 * any other option gives an empty string.
 */
#include "ServerVersion.h"

#include "Automation.h"
#include "VersionInfo.h"

#include <new>

namespace com {

HRESULT ReportServerVersion(long lOption, BSTR* pbstrVer) {
    if (!pbstrVer) {
        return E_POINTER;
    }
    *pbstrVer = nullptr;
    try {
        std::wstring text;
        if (lOption == 0 || lOption == 1) {
            text = CVersionInfo().GetVersionText();
        }
        *pbstrVer = Bstr(text).Detach();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace com
