// The COM class of the Zentabrel server: IZentabrelSvr's methods over a HuffmanCoder made anew
// for every call. The object itself holds nothing.
#pragma once

#include "Zentabrel.h"

#include "com/ComServer.h"

class CZentabrelSvr : public com::DualDispatch<IZentabrelSvr>,
                      public com::EmptyConnectionPointContainer {
public:
    void* FindInterface(REFIID iid) {
        return com::FindInterface<IZentabrelSvr, IDispatch, IConnectionPointContainer>(this, iid);
    }

    HRESULT STDMETHODCALLTYPE GetVer(long lOption, BSTR* pbstrVer) override;
    HRESULT STDMETHODCALLTYPE Decode(BSTR bstrInFile, BSTR bstrOutFile, long* plErrCode) override;
    HRESULT STDMETHODCALLTYPE Encode(BSTR bstrInFile, BSTR bstrOutFile, long* plErrCode) override;
};
