#include "OutlookObject.h"

#include "OutlookVersion.h"
#include "com/ComponentCreation.h"
#include "com/LateBinding.h"

using Microsoft::WRL::ComPtr;

HRESULT COlObject::CreateApplication(COlObject& application) {
    ComPtr<IUnknown> object;
    HRESULT hr = com::CreateComponent(kOutlookApplicationClsid, object);
    if (FAILED(hr)) {
        return hr;
    }
    ComPtr<IDispatch> dispatch;
    hr = object.As(&dispatch);
    if (SUCCEEDED(hr)) {
        application = COlObject(std::move(dispatch));
    }
    return hr;
}

com::Variant COlObject::Invoke(const wchar_t* member, WORD flags,
                               std::span<const VARIANT> arguments) const {
    if (!object_) {
        throw COutlookError(member, E_POINTER);
    }
    com::Variant result;
    const HRESULT hr =
        com::InvokeByName(object_.Get(), member, flags, arguments,
                          flags == DISPATCH_PROPERTYPUT ? nullptr : result.Receive());
    if (FAILED(hr)) {
        throw COutlookError(member, hr);
    }
    return result;
}

com::Variant COlObject::GetValue(const wchar_t* property) const {
    return Invoke(property, DISPATCH_PROPERTYGET, {});
}

namespace {

// The value converted to the type; throws the conversion's failure as the member's.
com::Variant Converted(const com::Variant& value, VARTYPE type, const wchar_t* property) {
    com::Variant converted;
    // The headers declare the source non-const; VariantChangeType only reads it.
    const HRESULT hr =
        VariantChangeType(converted.Receive(), const_cast<VARIANT*>(&value.Get()), 0, type);
    if (FAILED(hr)) {
        throw COutlookError(property, hr);
    }
    return converted;
}

} // namespace

std::wstring COlObject::GetText(const wchar_t* property) const {
    const com::Variant value = GetValue(property);
    if (value.Get().vt == VT_EMPTY || value.Get().vt == VT_NULL) {
        return {};
    }
    const com::Variant text = Converted(value, VT_BSTR, property);
    return std::wstring(com::ViewOf(text.Get().bstrVal));
}

long COlObject::GetInt(const wchar_t* property) const {
    return Converted(GetValue(property), VT_I4, property).Get().lVal;
}

bool COlObject::GetBool(const wchar_t* property) const {
    return Converted(GetValue(property), VT_BOOL, property).Get().boolVal != VARIANT_FALSE;
}

DATE COlObject::GetDate(const wchar_t* property) const {
    return Converted(GetValue(property), VT_DATE, property).Get().date;
}

COlObject COlObject::ObjectOf(const com::Variant& value, const wchar_t* member) {
    if (value.Get().vt == VT_EMPTY || value.Get().vt == VT_NULL) {
        return {};
    }
    if (value.Get().vt != VT_DISPATCH) {
        throw COutlookError(member, DISP_E_TYPEMISMATCH);
    }
    return COlObject(ComPtr<IDispatch>(value.Get().pdispVal));
}

COlObject COlObject::GetObject(const wchar_t* property) const {
    return ObjectOf(GetValue(property), property);
}

void COlObject::Put(const wchar_t* property, const com::Variant& value) const {
    Invoke(property, DISPATCH_PROPERTYPUT, {&value.Get(), 1});
}

COlObject COlObject::As(REFIID iid) const {
    if (!object_) {
        throw COutlookError(L"QueryInterface", E_POINTER);
    }
    ComPtr<IDispatch> other;
    const HRESULT hr = object_->QueryInterface(iid, reinterpret_cast<void**>(other.GetAddressOf()));
    if (hr == E_NOINTERFACE) {
        return {};
    }
    if (FAILED(hr)) {
        throw COutlookError(L"QueryInterface", hr);
    }
    return COlObject(std::move(other));
}
