/*
 * Implements each COM method by forwarding it to catalog_ while lock_ is held. Null out-pointers
 * are rejected before the lock is taken. The setters always report 0 in plErrCode. SelectLanguage
 * reports a failed match in plErrCode and still returns S_OK.
 */
#include "PelvarostSvr.h"

#include "LanguageRecords.h"
#include "PelvarostCodes.h"

#include "MethodSupport.h"
#include "PathUtil.h"
#include "com/ThisModule.h"

// A relative language folder lies beside this DLL, which ships in the program folder.
CPelvarostSvr::CPelvarostSvr() : catalog_(GetFileDir(com::ThisModulePath())) {}

HRESULT CPelvarostSvr::GetVer(long lOption, BSTR* pbstrVer) {
    return com::ReportServerVersion(lOption, pbstrVer);
}

HRESULT CPelvarostSvr::GetLanguageId(long* plLangId) {
    if (!plLangId) {
        return E_POINTER;
    }
    std::lock_guard guard(lock_);
    *plLangId = catalog_.Selected().id;
    return S_OK;
}

HRESULT CPelvarostSvr::GetLanguageName(BSTR* pbstrName) {
    return Guarded([&] {
        std::lock_guard guard(lock_);
        return ReturnText(catalog_.Selected().name, pbstrName);
    });
}

HRESULT CPelvarostSvr::GetLanguages(SAFEARRAY** ppsaLanguages) {
    if (!ppsaLanguages) {
        return E_POINTER;
    }
    *ppsaLanguages = nullptr;
    return Guarded([&] {
        std::lock_guard guard(lock_);
        return MakeLanguageRecords(catalog_.List(), ppsaLanguages);
    });
}

HRESULT CPelvarostSvr::SetLanguageFolder(BSTR bstrFolder, long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        std::lock_guard guard(lock_);
        // A relative folder is resolved by the catalog under this DLL's directory.
        catalog_.SetFolder(std::wstring(com::ViewOf(bstrFolder)));
        *plErrCode = 0;
        return S_OK;
    });
}

HRESULT CPelvarostSvr::SetLanguageSignature(long lTextId, BSTR bstrText, long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        std::lock_guard guard(lock_);
        catalog_.SetSignature(lTextId, std::wstring(com::ViewOf(bstrText)));
        *plErrCode = 0;
        return S_OK;
    });
}

HRESULT CPelvarostSvr::SetLanguageInfoIds(long lNameId, long lCodeId, long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    std::lock_guard guard(lock_);
    catalog_.SetInfoIds(lNameId, lCodeId);
    *plErrCode = 0;
    return S_OK;
}

HRESULT CPelvarostSvr::SelectLanguage(long lLangId, BSTR bstrName, long* plErrCode) {
    if (!plErrCode) {
        return E_POINTER;
    }
    return Guarded([&] {
        std::lock_guard guard(lock_);
        bool selected = catalog_.Select(lLangId, std::wstring(com::ViewOf(bstrName)));
        *plErrCode = selected ? 0 : kPelvarostNoSuchLanguage;
        return S_OK;
    });
}

HRESULT CPelvarostSvr::GetText(long lTextId, BSTR* pbstrText) {
    return Guarded([&] {
        std::lock_guard guard(lock_);
        // Falls back to the default language; the text is empty when neither library has the id.
        return ReturnText(catalog_.Text(lTextId), pbstrText);
    });
}
