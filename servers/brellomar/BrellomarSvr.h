// The COM class of the Brellomar server: IBrellomarSvr's methods over the object's own
// ThemeFilePacker, which keeps the root name from SetRootName for the object's later PackTheme
// calls.
#pragma once

#include "Brellomar.h"
#include "ThemeFilePacker.h"

#include "com/ComServer.h"

class CBrellomarSvr : public com::DualDispatch<IBrellomarSvr>,
                      public com::SupportErrorInfo<IBrellomarSvr>,
                      public com::EmptyConnectionPointContainer {
public:
    void* FindInterface(REFIID iid) {
        return com::FindInterface<IBrellomarSvr, IDispatch, ISupportErrorInfo,
                                  IConnectionPointContainer>(this, iid);
    }

    HRESULT STDMETHODCALLTYPE GetVer(long lOption, BSTR* pbstrVer) override;
    HRESULT STDMETHODCALLTYPE SetRootName(BSTR bstrRootName, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE PackTheme(BSTR bstrInDir, BSTR bstrOutFile, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE UnpackTheme(BSTR bstrInFile, BSTR bstrOutDir,
                                          long* plErrCode) override;

private:
    brellomar::ThemeFilePacker packer_;
};
