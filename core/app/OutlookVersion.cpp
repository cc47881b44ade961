#include "OutlookVersion.h"

#include "com/ComponentCreation.h"
#include "StringUtil.h"

#include <oleauto.h>

#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// Outlook's application object.
constexpr wchar_t kOutlookApplicationClsid[] = L"{0006F03A-0000-0000-C000-000000000046}";

std::wstring ReadVersionProperty(IDispatch& application) {
    LPOLESTR name = const_cast<LPOLESTR>(L"Version");
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(application.GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) {
        return {};
    }
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    std::wstring text;
    if (SUCCEEDED(application.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                     &none, &result, nullptr, nullptr)) &&
        result.vt == VT_BSTR && result.bstrVal != nullptr) {
        text.assign(result.bstrVal, SysStringLen(result.bstrVal));
    }
    VariantClear(&result);
    return text;
}

} // namespace

int GetOutlookMajorVersion() {
    ComPtr<IUnknown> object;
    ComPtr<IDispatch> application;
    if (FAILED(com::CreateComponent(kOutlookApplicationClsid, object)) ||
        FAILED(object.As(&application))) {
        return kOutlookVersionOld;
    }
    return OutlookMajorFromVersion(ReadVersionProperty(*application.Get()));
}

int OutlookMajorFromVersion(const std::wstring& versionText) {
    std::vector<std::wstring> pieces;
    SplitString(versionText, pieces, L".");
    const int major = ParseDecimal(GetAtSafe(pieces, 0));
    return major >= kOutlookVersionNew ? kOutlookVersionNew : kOutlookVersionOld;
}
