/*
 * Implements IZentabrelSvr's Encode and Decode through one helper that turns the two BSTR paths
 * into wide strings, runs a newly made HuffmanCoder on them, and writes the coder's result code to
 * plErrCode. GetVer is handed to the shared version report.
 */
#include "ZentabrelSvr.h"

#include "HuffmanCoder.h"

#include <new>

namespace {

using CoderCall = long (zentabrel::HuffmanCoder::*)(const std::wstring&, const std::wstring&);

HRESULT RunCoder(CoderCall call, BSTR bstrInFile, BSTR bstrOutFile, long* plErrCode) {
    // Without a place for the result code the call fails before any file is opened.
    if (!plErrCode) {
        return E_POINTER;
    }
    try {
        std::wstring input(com::ViewOf(bstrInFile));
        std::wstring output(com::ViewOf(bstrOutFile));
        zentabrel::HuffmanCoder coder;
        *plErrCode = (coder.*call)(input, output);
    } catch (const std::bad_alloc&) {
        *plErrCode = zentabrel::kResultTooLarge;
    }
    // Coding failures and bad_alloc both reach the caller through plErrCode, so the HRESULT stays
    // S_OK once plErrCode is given.
    return S_OK;
}

} // namespace

HRESULT STDMETHODCALLTYPE CZentabrelSvr::GetVer(long lOption, BSTR* pbstrVer) {
    return com::ReportServerVersion(lOption, pbstrVer);
}

HRESULT STDMETHODCALLTYPE CZentabrelSvr::Decode(BSTR bstrInFile, BSTR bstrOutFile,
                                                long* plErrCode) {
    return RunCoder(&zentabrel::HuffmanCoder::DecodeFile, bstrInFile, bstrOutFile, plErrCode);
}

HRESULT STDMETHODCALLTYPE CZentabrelSvr::Encode(BSTR bstrInFile, BSTR bstrOutFile,
                                                long* plErrCode) {
    return RunCoder(&zentabrel::HuffmanCoder::EncodeFile, bstrInFile, bstrOutFile, plErrCode);
}
