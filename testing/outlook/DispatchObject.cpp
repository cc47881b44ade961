#include "DispatchObject.h"

#include <cwchar>

namespace standin {

const VARIANT* CallArguments::At(UINT position) const {
    if (position >= Count()) {
        return nullptr;
    }
    // IDispatch hands the arguments over last first.
    const VARIANT* argument = &params_->rgvarg[params_->cArgs - 1 - position];
    if (argument->vt == (VT_VARIANT | VT_BYREF)) {
        argument = argument->pvarVal;
    }
    return argument->vt == VT_ERROR && argument->scode == DISP_E_PARAMNOTFOUND ? nullptr : argument;
}

bool CallArguments::Text(UINT position, std::wstring& text) const {
    const VARIANT* argument = At(position);
    com::Variant converted;
    if (!argument || FAILED(VariantChangeType(converted.Receive(), const_cast<VARIANT*>(argument),
                                              0, VT_BSTR))) {
        return false;
    }
    text = std::wstring(com::ViewOf(converted.Get().bstrVal));
    return true;
}

bool CallArguments::Int(UINT position, long& value) const {
    const VARIANT* argument = At(position);
    com::Variant converted;
    if (!argument ||
        FAILED(VariantChangeType(converted.Receive(), const_cast<VARIANT*>(argument), 0, VT_I4))) {
        return false;
    }
    value = converted.Get().lVal;
    return true;
}

CDispatchObject::CDispatchObject(std::shared_ptr<CStoreSession> session, std::wstring className,
                                 std::vector<std::wstring> members, std::vector<IID> kindIids)
    : session_(std::move(session)), className_(std::move(className)), members_(std::move(members)),
      kindIids_(std::move(kindIids)) {}

void* CDispatchObject::FindInterface(REFIID iid) {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
        return static_cast<IDispatch*>(this);
    }
    // The item interfaces of Outlook's type library: an item answers for its own kind only.
    for (const IID& kind : kindIids_) {
        if (IsEqualIID(iid, kind)) {
            return static_cast<IDispatch*>(this);
        }
    }
    return nullptr;
}

HRESULT STDMETHODCALLTYPE CDispatchObject::GetTypeInfoCount(UINT* count) {
    if (!count) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) {
        *info = nullptr;
    }
    return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE CDispatchObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                                         DISPID* ids) {
    if (!names || !ids || count == 0) {
        return E_INVALIDARG;
    }
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        for (size_t member = 0; member < members_.size(); ++member) {
            if (i == 0 && _wcsicmp(members_[member].c_str(), names[i]) == 0) {
                ids[i] = static_cast<DISPID>(member + 1);
            }
        }
        if (ids[i] == DISPID_UNKNOWN) {
            result = DISP_E_UNKNOWNNAME;
        }
    }
    return result;
}

HRESULT STDMETHODCALLTYPE CDispatchObject::Invoke(DISPID id, REFIID, LCID, WORD flags,
                                                  DISPPARAMS* params, VARIANT* result,
                                                  EXCEPINFO* exception, UINT*) {
    if (id < 1 || static_cast<size_t>(id) > members_.size()) {
        return DISP_E_MEMBERNOTFOUND;
    }
    const std::wstring& member = members_[id - 1];
    if (FAILED(session_->CountCall(className_ + L"." + member))) {
        if (exception) {
            *exception = EXCEPINFO{};
            exception->scode = E_FAIL;
            exception->bstrDescription = SysAllocString(
                (L"The test asked " + className_ + L"." + member + L" to fail").c_str());
        }
        return DISP_E_EXCEPTION;
    }
    if (result) {
        VariantInit(result);
    }
    try {
        return Answer(member, flags, CallArguments(params), result);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT AnswerNothing(VARIANT* result) {
    if (result) {
        VariantInit(result);
        result->vt = VT_DISPATCH;
        result->pdispVal = nullptr;
    }
    return S_OK;
}

HRESULT AnswerStored(PropertyType type, const std::wstring& text, VARIANT* result) {
    if (!result) {
        return S_OK;
    }
    com::Variant value;
    switch (type) {
    case PropertyType::Text:
        value = com::Variant::Text(text);
        break;
    case PropertyType::Int:
        value = com::Variant::Int(_wtol(text.c_str()));
        break;
    case PropertyType::Bool:
        value = com::Variant::Bool(text == L"1");
        break;
    case PropertyType::Date:
        value = com::Variant::Date(TextToDate(text).value_or(0));
        break;
    }
    value.DetachTo(result);
    return S_OK;
}

bool StoredTextOf(PropertyType type, const VARIANT& value, std::wstring& text) {
    const VARTYPE wanted = type == PropertyType::Text   ? VT_BSTR
                           : type == PropertyType::Int  ? VT_I4
                           : type == PropertyType::Bool ? VT_BOOL
                                                        : VT_DATE;
    com::Variant converted;
    if (FAILED(VariantChangeType(converted.Receive(), const_cast<VARIANT*>(&value), 0, wanted))) {
        return false;
    }
    const VARIANT& v = converted.Get();
    switch (type) {
    case PropertyType::Text:
        text = std::wstring(com::ViewOf(v.bstrVal));
        break;
    case PropertyType::Int:
        text = std::to_wstring(v.lVal);
        break;
    case PropertyType::Bool:
        text = v.boolVal != VARIANT_FALSE ? L"1" : L"0";
        break;
    case PropertyType::Date:
        text = DateToText(v.date);
        break;
    }
    return true;
}

} // namespace standin
