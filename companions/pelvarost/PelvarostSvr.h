// CPelvarostSvr, the COM class of Pelvarost ("Pelvarost.PelvarostSvr"): the program's texts by
// string id in the selected language, from the language libraries of a CLanguageCatalog.
//
// The program's one client calls the object from its user-interface thread and from workers
// without marshalling, so every method holds the object's lock.
#pragma once

#include "LanguageCatalog.h"

#include "Pelvarost.h"
#include "com/ComServer.h"

#include <mutex>

class CPelvarostSvr : public com::DualDispatch<IPelvarostSvr> {
public:
    CPelvarostSvr();

    void* FindInterface(REFIID iid) {
        return com::FindInterface<IPelvarostSvr, IDispatch>(this, iid);
    }

    HRESULT STDMETHODCALLTYPE GetVer(long lOption, BSTR* pbstrVer) override;
    HRESULT STDMETHODCALLTYPE GetLanguageId(long* plLangId) override;
    HRESULT STDMETHODCALLTYPE GetLanguageName(BSTR* pbstrName) override;
    HRESULT STDMETHODCALLTYPE GetLanguages(SAFEARRAY** ppsaLanguages) override;
    HRESULT STDMETHODCALLTYPE SetLanguageFolder(BSTR bstrFolder, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE SetLanguageSignature(long lTextId, BSTR bstrText,
                                                   long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE SetLanguageInfoIds(long lNameId, long lCodeId,
                                                 long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE SelectLanguage(long lLangId, BSTR bstrName, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE GetText(long lTextId, BSTR* pbstrText) override;

private:
    std::mutex lock_;
    CLanguageCatalog catalog_;
};
