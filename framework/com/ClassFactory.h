// The class object that DllGetClassObject hands out for one COM class: it creates instances
// through the class's creation function (com::CreateComObject<T>), aggregated or not.
#pragma once

#include "ComObject.h"

namespace com {

class ClassFactory : public IClassFactory {
public:
    explicit ClassFactory(CreateFunction create) : create_(create) {}

    void* FindInterface(REFIID iid) { return com::FindInterface<IClassFactory>(this, iid); }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** ppv) override {
        return create_(outer, iid, ppv);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock) {
            LockModule();
        } else {
            UnlockModule();
        }
        return S_OK;
    }

private:
    CreateFunction create_;
};

} // namespace com
