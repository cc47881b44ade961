/*
 * Carries out COlObject's late-bound calls into Outlook. Each object holds the shared COlRun of
 * the application it came from and a COlKind, the node for the way it was reached. Invoke looks
 * the member's DISPID up in that kind's cache, asking Outlook through GetIDsOfNames only on a
 * miss, then invokes it and turns a failure into COutlookError. Objects answered by a call get the
 * child kind for that member, and objects from As get the kind for the interface, so an id learnt
 * once is reused by every object reached the same way.
 */
#include "OutlookObject.h"

#include "OutlookVersion.h"
#include "com/ComponentCreation.h"
#include "com/LateBinding.h"

#include <unordered_map>
#include <vector>

using Microsoft::WRL::ComPtr;

// A kind of object: the ids of its members as Outlook gave them, and the kinds reached from it.
struct COlKind {
    std::unordered_map<std::wstring, DISPID> ids;
    // Child kinds are keyed by the member that answered them. They are owned through unique_ptr,
    // so the raw COlKind pointers held by objects stay valid as the map grows.
    std::unordered_map<std::wstring, std::unique_ptr<COlKind>> reached;
};

class COlRun {
public:
    COlKind* Application() { return &application_; }

    COlKind* ReachedFrom(COlKind* kind, const wchar_t* member) {
        std::unique_ptr<COlKind>& reached = kind->reached[member];
        if (!reached) {
            reached = std::make_unique<COlKind>();
        }
        return reached.get();
    }

    // Interface kinds are shared across paths: items reached from any folder and asked for the
    // same IID share one kind and one id cache. The list holds one entry per IID ever asked for
    // and is searched linearly.
    COlKind* OfInterface(REFIID iid) {
        for (auto& [known, kind] : interfaces_) {
            if (IsEqualIID(known, iid)) {
                return kind.get();
            }
        }
        interfaces_.emplace_back(iid, std::make_unique<COlKind>());
        return interfaces_.back().second.get();
    }

    // The member's id, asked of the object the first time its kind needs it.
    HRESULT IdOf(COlKind* kind, IDispatch* object, const wchar_t* member, DISPID& id) {
        const auto known = kind->ids.find(member);
        if (known != kind->ids.end()) {
            id = known->second;
            return S_OK;
        }
        LPOLESTR names[] = {const_cast<LPOLESTR>(member)};
        const HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        // Only a found id is cached; after a failed lookup, Outlook is asked again the next time.
        if (SUCCEEDED(hr)) {
            kind->ids.emplace(member, id);
        }
        return hr;
    }

private:
    COlKind application_;
    std::vector<std::pair<IID, std::unique_ptr<COlKind>>> interfaces_;
};

namespace {

// The code of a failed Invoke: for an error Outlook raised, the one in its EXCEPINFO.
HRESULT RaisedCode(HRESULT hr, EXCEPINFO& exception) {
    if (hr != DISP_E_EXCEPTION) {
        return hr;
    }
    // pfnDeferredFillIn, when set, must run before scode and the strings are read.
    if (exception.pfnDeferredFillIn) {
        exception.pfnDeferredFillIn(&exception);
    }
    // An exception that carries only a wCode has a scode of 0, so DISP_E_EXCEPTION itself is kept.
    // The BSTRs are freed here because only the code is passed on.
    const HRESULT code = FAILED(exception.scode) ? exception.scode : hr;
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return code;
}

} // namespace

COlObject::COlObject(ComPtr<IDispatch> object, std::shared_ptr<COlRun> run, COlKind* kind)
    : object_(std::move(object)), run_(std::move(run)), kind_(kind) {}

HRESULT COlObject::CreateApplication(COlObject& application) {
    ComPtr<IUnknown> object;
    HRESULT hr = com::CreateComponent(kOutlookApplicationClsid, object);
    if (FAILED(hr)) {
        return hr;
    }
    ComPtr<IDispatch> dispatch;
    hr = object.As(&dispatch);
    if (SUCCEEDED(hr)) {
        // Each application starts a fresh run, so two application objects never share ids.
        auto run = std::make_shared<COlRun>();
        COlKind* kind = run->Application();
        application = COlObject(std::move(dispatch), std::move(run), kind);
    }
    return hr;
}

com::Variant COlObject::Invoke(const wchar_t* member, WORD flags,
                               std::span<const VARIANT> arguments) const {
    if (!object_) {
        throw COutlookError(member, E_POINTER);
    }
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = run_->IdOf(kind_, object_.Get(), member, id);
    if (FAILED(hr)) {
        throw COutlookError(member, hr);
    }
    com::Variant result;
    EXCEPINFO exception{};
    hr = com::InvokeById(object_.Get(), id, flags, arguments,
                         flags == DISPATCH_PROPERTYPUT ? nullptr : result.Receive(), &exception);
    if (FAILED(hr)) {
        throw COutlookError(member, RaisedCode(hr, exception));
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
    // An empty or null value reads as empty text. Any other value goes through VariantChangeType,
    // so a number comes back as its text.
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

COlObject COlObject::Reached(const com::Variant& value, const wchar_t* member) const {
    if (value.Get().vt == VT_EMPTY || value.Get().vt == VT_NULL) {
        return {};
    }
    // Nothing arrives as an empty value, a null value or a null dispatch pointer, and each gives
    // an empty object; any other non-object value is a type mismatch.
    if (value.Get().vt != VT_DISPATCH) {
        throw COutlookError(member, DISP_E_TYPEMISMATCH);
    }
    if (!value.Get().pdispVal) {
        return {};
    }
    // The ComPtr takes its own reference, so the object outlives the variant that carried it.
    return COlObject(ComPtr<IDispatch>(value.Get().pdispVal), run_,
                     run_->ReachedFrom(kind_, member));
}

COlObject COlObject::GetObject(const wchar_t* property) const {
    return Reached(GetValue(property), property);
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
    // E_NOINTERFACE is an ordinary answer meaning the item is of another kind, and it gives an
    // empty object; any other failure throws.
    if (hr == E_NOINTERFACE) {
        return {};
    }
    if (FAILED(hr)) {
        throw COutlookError(L"QueryInterface", hr);
    }
    return COlObject(std::move(other), run_, run_->OfInterface(iid));
}
