/*
 * InvokeByName resolves one member name to a DISPID with GetIDsOfNames and hands over to
 * InvokeById, which packs the arguments into DISPPARAMS and calls Invoke.
 */
#include "LateBinding.h"

#include <vector>

namespace com {

HRESULT InvokeByName(IDispatch* object, const wchar_t* name, WORD flags,
                     std::span<const VARIANT> arguments, VARIANT* result) {
    if (!object) {
        return E_POINTER;
    }
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) {
        return hr;
    }
    return InvokeById(object, id, flags, arguments, result);
}

HRESULT InvokeById(IDispatch* object, DISPID id, WORD flags, std::span<const VARIANT> arguments,
                   VARIANT* result, EXCEPINFO* exception) {
    if (!object) {
        return E_POINTER;
    }
    // IDispatch takes the arguments last first.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPID putId = DISPID_PROPERTYPUT;
    // The vector holds bitwise copies of the caller's VARIANTs, so nothing is cleared here and the
    // values stay the caller's to free.
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // Only a property put names its argument; putId must outlive the Invoke call because params
    // points at it.
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, exception,
                          nullptr);
}

} // namespace com
