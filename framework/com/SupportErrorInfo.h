// ISupportErrorInfo for a server class: the interfaces it lists answer S_OK (a failure of theirs
// may come with an error object), every other interface S_FALSE.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace com {

template <class... Interfaces> class SupportErrorInfo : public ISupportErrorInfo {
public:
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
        return (IsEqualIID(iid, __uuidof(Interfaces)) || ...) ? S_OK : S_FALSE;
    }
};

} // namespace com
