/*
 * Turns IBrellomarSvr's calls into calls on the object's ThemeFilePacker, with each BSTR argument
 * becoming a std::wstring. The packer's result code goes to *plErrCode. The COM result stays S_OK
 * unless that out pointer is null, and a memory failure inside the packer is reported as
 * kThemeTooLarge instead of escaping across the COM boundary.
 */
#include "BrellomarSvr.h"

#include "ThemeArchiveFormat.h"

#include <new>
#include <string>

namespace {

// A path or name ends at its first NUL, as it does for every file-system call that gets it.
std::wstring TextOf(BSTR text) {
    // A null BSTR, which COM allows for an empty string, becomes an empty text.
    return std::wstring(text ? text : L"");
}

template <class PackerCall> HRESULT RunPacker(long* plErrCode, PackerCall call) {
    if (!plErrCode) {
        return E_POINTER;
    }
    try {
        *plErrCode = call();
    } catch (const std::bad_alloc&) {
        *plErrCode = brellomar::kThemeTooLarge;
    }
    return S_OK;
}

} // namespace

HRESULT STDMETHODCALLTYPE CBrellomarSvr::GetVer(long lOption, BSTR* pbstrVer) {
    return com::ReportServerVersion(lOption, pbstrVer);
}

HRESULT STDMETHODCALLTYPE CBrellomarSvr::SetRootName(BSTR bstrRootName, long* plErrCode) {
    return RunPacker(plErrCode, [&] { return packer_.SetRootName(TextOf(bstrRootName)); });
}

HRESULT STDMETHODCALLTYPE CBrellomarSvr::PackTheme(BSTR bstrInDir, BSTR bstrOutFile,
                                                   long* plErrCode) {
    return RunPacker(plErrCode,
                     [&] { return packer_.PackTheme(TextOf(bstrInDir), TextOf(bstrOutFile)); });
}

HRESULT STDMETHODCALLTYPE CBrellomarSvr::UnpackTheme(BSTR bstrInFile, BSTR bstrOutDir,
                                                     long* plErrCode) {
    return RunPacker(plErrCode,
                     [&] { return packer_.UnpackTheme(TextOf(bstrInFile), TextOf(bstrOutDir)); });
}
