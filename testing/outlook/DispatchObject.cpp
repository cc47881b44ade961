/*
 * Implements the table-driven IDispatch: GetIDsOfNames turns a member name into the class's base
 * id plus its table index, and Invoke maps that id back to the member. Invoke then asks the
 * session, checks the call's kind and argument count, and passes the call to the derived Answer.
 * CallArguments reads DISPPARAMS in declared order. The free helpers convert between a property's
 * stored text and a VARIANT of its type.
 */
#include "DispatchObject.h"

#include <cwchar>

namespace standin {
namespace {

// Each class's ids begin at a base of its own, one of 97, from its name.
DISPID FirstIdOf(const std::wstring& className) {
    // The sum can wrap around, which only matters through its remainder mod 97. For "ab", 97 + 98
    // = 195 and 195 % 97 = 1, so the members are numbered 200, 201 and so on.
    unsigned sum = 0;
    for (const wchar_t c : className) {
        sum += c;
    }
    return static_cast<DISPID>(100 * (1 + sum % 97));
}

// Callers often pass DISPATCH_METHOD | DISPATCH_PROPERTYGET together, and any one matching bit is
// enough. A GetPut member also passes on a get bit alone, so Invoke separately rejects puts on the
// other kinds.
bool KindAllows(MemberKind kind, WORD flags) {
    switch (kind) {
    case MemberKind::Get:
        return (flags & DISPATCH_PROPERTYGET) != 0;
    case MemberKind::GetPut:
        return (flags & (DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT)) != 0;
    case MemberKind::Method:
        return (flags & DISPATCH_METHOD) != 0;
    }
    // Reached only for a value outside the three kinds.
    return false;
}

bool IsPut(WORD flags) {
    return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
}

// A put carries its value as the one named argument DISPID_PROPERTYPUT; a read or a method call
// takes its arguments by position, as many as the member has.
bool ArgumentsFit(const Member& member, WORD flags, const DISPPARAMS* params) {
    const UINT count = params ? params->cArgs : 0;
    const UINT named = params ? params->cNamedArgs : 0;
    if (IsPut(flags)) {
        return count == 1 && named == 1 && params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
    }
    // For Method(L"Find", 1, 2), zero or three arguments fail while one or two fit. A Get member
    // has 0..0, so reading a property takes no arguments.
    return named == 0 && count >= member.leastArguments && count <= member.mostArguments;
}

void FillException(EXCEPINFO* exception, const OutlookRaise& raised) {
    if (!exception) {
        return;
    }
    *exception = EXCEPINFO{};
    exception->scode = raised.code;
    exception->bstrSource = SysAllocString(L"Outlook stand-in");
    exception->bstrDescription = SysAllocString(raised.description.c_str());
}

} // namespace

const VARIANT* CallArguments::At(UINT position) const {
    if (position >= Count()) {
        return nullptr;
    }
    // IDispatch hands the arguments over last first.
    const VARIANT* argument = &params_->rgvarg[params_->cArgs - 1 - position];
    // A variable passed by reference arrives as VT_VARIANT | VT_BYREF, and exactly one such level
    // is unwrapped.
    if (argument->vt == (VT_VARIANT | VT_BYREF)) {
        argument = argument->pvarVal;
    }
    // An omitted optional argument arrives as VT_ERROR holding DISP_E_PARAMNOTFOUND, so it is
    // reported as not given.
    return argument->vt == VT_ERROR && argument->scode == DISP_E_PARAMNOTFOUND ? nullptr : argument;
}

bool CallArguments::Text(UINT position, std::wstring& text) const {
    const VARIANT* argument = At(position);
    com::Variant converted;
    // The conversion writes into a fresh Variant, so the caller's argument is left as it was. The
    // const_cast is needed only because VariantChangeType takes a non-const source.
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
    // Text such as "12" converts to 12; text that is not a number fails and gives false.
    if (!argument ||
        FAILED(VariantChangeType(converted.Receive(), const_cast<VARIANT*>(argument), 0, VT_I4))) {
        return false;
    }
    value = converted.Get().lVal;
    return true;
}

CDispatchObject::CDispatchObject(std::shared_ptr<CStoreSession> session, std::wstring className,
                                 std::vector<Member> members, std::vector<IID> kindIids)
    : session_(std::move(session)), className_(std::move(className)), members_(std::move(members)),
      firstId_(FirstIdOf(className_)), kindIids_(std::move(kindIids)) {}

void* CDispatchObject::FindInterface(REFIID iid) {
    // These two are answered without involving the session.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
        return static_cast<IDispatch*>(this);
    }
    // Asking an item for its kind crosses into Outlook like a call; it is counted as one.
    session_->BeforeCall(className_ + L".QueryInterface", CallPhase::QueryInterface);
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
    const HRESULT refused =
        session_->BeforeCall(className_ + L"." + names[0], CallPhase::NameLookup);
    if (FAILED(refused)) {
        return refused;
    }
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        // Only the first name is a member. Later names are argument names, which stay
        // DISPID_UNKNOWN and make the result DISP_E_UNKNOWNNAME while ids[0] is still filled in.
        for (size_t member = 0; i == 0 && member < members_.size(); ++member) {
            // The loop does not stop at a match, so among names that differ only in case the last
            // one in the table wins.
            if (_wcsicmp(members_[member].name.c_str(), names[i]) == 0) {
                ids[i] = firstId_ + static_cast<DISPID>(member);
            }
        }
        if (ids[i] == DISPID_UNKNOWN) {
            result = DISP_E_UNKNOWNNAME;
        }
    }
    return result;
}

const Member* CDispatchObject::MemberOf(DISPID id) const {
    // For a class whose base is 300, id 200 and id 300 + members_.size() both give null.
    if (id < firstId_ || static_cast<size_t>(id - firstId_) >= members_.size()) {
        return nullptr;
    }
    return &members_[id - firstId_];
}

HRESULT STDMETHODCALLTYPE CDispatchObject::Invoke(DISPID id, REFIID, LCID, WORD flags,
                                                  DISPPARAMS* params, VARIANT* result,
                                                  EXCEPINFO* exception, UINT*) {
    const Member* member = MemberOf(id);
    if (!member) {
        return DISP_E_MEMBERNOTFOUND;
    }
    const std::wstring called = className_ + L"." + member->name;
    const HRESULT refused = session_->BeforeCall(called, CallPhase::Invoke);
    // E_FAIL becomes a raised exception whose text names the call. Any other failure from the
    // session is returned unchanged.
    if (refused == E_FAIL) {
        FillException(exception, {E_FAIL, L"The test asked " + called + L" to fail"});
        return DISP_E_EXCEPTION;
    }
    if (FAILED(refused)) {
        return refused;
    }
    // The kind is checked before the argument count, so a put on a read-only property gives
    // DISP_E_MEMBERNOTFOUND, never DISP_E_BADPARAMCOUNT.
    if (!KindAllows(member->kind, flags) || (IsPut(flags) && member->kind != MemberKind::GetPut)) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (!ArgumentsFit(*member, flags, params)) {
        return DISP_E_BADPARAMCOUNT;
    }
    if (result) {
        VariantInit(result);
    }
    // Only OutlookRaise and bad_alloc become HRESULTs here; any other exception propagates.
    try {
        return Answer(member->name, flags, CallArguments(params), result);
    } catch (const OutlookRaise& raised) {
        FillException(exception, raised);
        return DISP_E_EXCEPTION;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT AnswerNothing(VARIANT* result) {
    if (result) {
        VariantInit(result);
        // Outlook's Nothing is VT_DISPATCH with a null pointer, not VT_EMPTY.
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
        // _wtol gives 42 for "42" and 0 for text that is not a number.
        value = com::Variant::Int(_wtol(text.c_str()));
        break;
    case PropertyType::Bool:
        // Only the exact text "1" reads as true; it matches the "1"/"0" that StoredTextOf writes.
        value = com::Variant::Bool(text == L"1");
        break;
    case PropertyType::Date:
        // Text that TextToDate cannot read becomes date 0.
        value = com::Variant::Date(TextToDate(text).value_or(0));
        break;
    }
    value.DetachTo(result);
    return S_OK;
}

bool StoredTextOf(PropertyType type, const VARIANT& value, std::wstring& text) {
    // Any type other than Text, Int or Bool is treated as Date.
    const VARTYPE wanted = type == PropertyType::Text   ? VT_BSTR
                           : type == PropertyType::Int  ? VT_I4
                           : type == PropertyType::Bool ? VT_BOOL
                                                        : VT_DATE;
    com::Variant converted;
    // Putting the string "12" into an Int property stores "12". Putting "abc" fails, so the result
    // is false and text is left untouched.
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
        // Any nonzero boolVal, not only VARIANT_TRUE, is stored as "1".
        text = v.boolVal != VARIANT_FALSE ? L"1" : L"0";
        break;
    case PropertyType::Date:
        text = DateToText(v.date);
        break;
    }
    return true;
}

} // namespace standin
