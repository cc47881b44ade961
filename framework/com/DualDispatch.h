// IDispatch for a dual interface Itf, answered from the description of Itf in the module's
// embedded type library: names map to the DISPIDs of the IDL, and Invoke calls the vtable
// method with the arguments converted as the library declares them. The server's class
// derives from DualDispatch<IItf> and implements Itf's own methods.
#pragma once

#include "TypeLibrary.h"

#include <wrl/client.h>

namespace com {

template <class Itf> class DualDispatch : public Itf {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) {
            return E_POINTER;
        }
        *count = 1;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (!info) {
            return E_POINTER;
        }
        *info = nullptr;
        if (index != 0) {
            return DISP_E_BADINDEX;
        }
        HRESULT result = LoadTypeInfo();
        if (FAILED(result)) {
            return result;
        }
        return typeInfo_.CopyTo(info);
    }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override {
        if (!IsEqualIID(iid, IID_NULL)) {
            return DISP_E_UNKNOWNINTERFACE;
        }
        HRESULT result = LoadTypeInfo();
        if (FAILED(result)) {
            return result;
        }
        return typeInfo_->GetIDsOfNames(names, count, ids);
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        if (!IsEqualIID(iid, IID_NULL)) {
            return DISP_E_UNKNOWNINTERFACE;
        }
        HRESULT loaded = LoadTypeInfo();
        if (FAILED(loaded)) {
            return loaded;
        }
        return typeInfo_->Invoke(static_cast<Itf*>(this), id, flags, params, result, exception,
                                 argumentError);
    }

private:
    HRESULT LoadTypeInfo() {
        if (typeInfo_) {
            return S_OK;
        }
        return GetModuleTypeInfo(__uuidof(Itf), &typeInfo_);
    }

    Microsoft::WRL::ComPtr<ITypeInfo> typeInfo_;
};

} // namespace com
