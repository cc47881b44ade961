// For tests: while a CComponentOverride lives, creating the component of a ProgID in this
// process gives the object of a class of the test instead (or fails, for CreationFails), through
// a class object registered with COM for the component's CLSID. Other processes and the registry
// are not touched, so tests that run in parallel do not see it.
#pragma once

#include "com/ClassFactory.h"
#include "com/ComObject.h"

#include <objbase.h>

#include <gtest/gtest.h>

inline HRESULT CreationFails(IUnknown*, REFIID, void** ppv) {
    if (ppv) {
        *ppv = nullptr;
    }
    return REGDB_E_CLASSNOTREG;
}

class CComponentOverride {
public:
    CComponentOverride(const wchar_t* progId, com::CreateFunction create)
        : factory_(new com::ComObject<com::ClassFactory>(create)) {
        factory_->AddRef();
        CLSID clsid{};
        // A component that is not registered fails to be created anyway.
        if (SUCCEEDED(CLSIDFromProgID(progId, &clsid))) {
            EXPECT_EQ(S_OK, CoRegisterClassObject(clsid, factory_, CLSCTX_INPROC_SERVER,
                                                  REGCLS_MULTIPLEUSE, &cookie_));
        }
    }
    ~CComponentOverride() {
        if (cookie_) {
            CoRevokeClassObject(cookie_);
        }
        factory_->Release();
    }
    CComponentOverride(const CComponentOverride&) = delete;
    CComponentOverride& operator=(const CComponentOverride&) = delete;

private:
    IClassFactory* factory_;
    DWORD cookie_ = 0;
};
