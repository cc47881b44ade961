// For tests: GetVer called as the program's component check calls it, by name through IDispatch
// with the option 0; the text it answers, or empty when the call fails.
#pragma once

#include "com/Automation.h"

#include <oaidl.h>
#include <wrl/client.h>

#include <string>

inline std::wstring GetVerByName(IUnknown* component) {
    Microsoft::WRL::ComPtr<IDispatch> dispatch;
    if (FAILED(component->QueryInterface(IID_PPV_ARGS(&dispatch)))) {
        return {};
    }
    wchar_t name[] = L"GetVer";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    if (FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
        return {};
    }
    VARIANT option;
    option.vt = VT_I4;
    option.lVal = 0;
    DISPPARAMS params{&option, nullptr, 1, 0};
    com::Variant result;
    if (FAILED(dispatch->Invoke(id, IID_NULL, 0x800, DISPATCH_METHOD, &params, result.Receive(),
                                nullptr, nullptr)) ||
        result.Get().vt != VT_BSTR) {
        return {};
    }
    return std::wstring(com::ViewOf(result.Get().bstrVal));
}
