// Calls a method of a dual interface by name through IDispatch, as an automation client such as
// the program's component check does.
#pragma once

#include "com/Automation.h"
#include "com/LateBinding.h"

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <string>
#include <vector>

namespace com_test {

// The arguments are given in their declared order.
inline HRESULT CallByName(IUnknown* object, const wchar_t* name,
                          const std::vector<VARIANT>& arguments, VARIANT* result) {
    Microsoft::WRL::ComPtr<IDispatch> dispatch;
    HRESULT hr = object->QueryInterface(IID_PPV_ARGS(&dispatch));
    if (FAILED(hr)) {
        return hr;
    }
    return com::InvokeByName(dispatch.Get(), name, DISPATCH_METHOD, arguments, result);
}

// GetVer with the option 0, as the component check calls it; the text it answers, or empty when
// the call fails.
inline std::wstring GetVerByName(IUnknown* component) {
    VARIANT option;
    option.vt = VT_I4;
    option.lVal = 0;
    com::Variant result;
    if (FAILED(CallByName(component, L"GetVer", {option}, result.Receive())) ||
        result.Get().vt != VT_BSTR) {
        return {};
    }
    return std::wstring(com::ViewOf(result.Get().bstrVal));
}

} // namespace com_test
