/*
 * Builds the owning BSTR and the typed Variants; each factory fills an empty VARIANT's tag and
 * matching member, so the destructor frees what went in.
 */
#include "Automation.h"

#include <new>

namespace com {

Bstr::Bstr(std::wstring_view text) {
    // Even the empty text gets a real BSTR: some callers read an out-parameter without
    // expecting null.
    text_ = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!text_) {
        throw std::bad_alloc();
    }
}

Variant Variant::Text(std::wstring_view text) {
    Variant variant;
    variant.value_.vt = VT_BSTR;
    // Detach hands the new string to the VARIANT, which frees it when cleared; a throw leaves the
    // variant empty.
    variant.value_.bstrVal = Bstr(text).Detach();
    return variant;
}

Variant Variant::Int(long value) {
    Variant variant;
    variant.value_.vt = VT_I4;
    variant.value_.lVal = value;
    return variant;
}

Variant Variant::Bool(bool value) {
    Variant variant;
    variant.value_.vt = VT_BOOL;
    variant.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return variant;
}

Variant Variant::Date(DATE value) {
    Variant variant;
    variant.value_.vt = VT_DATE;
    variant.value_.date = value;
    return variant;
}

Variant Variant::Object(IDispatch* object) {
    Variant variant;
    variant.value_.vt = VT_DISPATCH;
    variant.value_.pdispVal = object;
    // A null object stays VT_DISPATCH without a reference; otherwise VariantClear releases the
    // reference added here.
    if (object) {
        object->AddRef();
    }
    return variant;
}

} // namespace com
