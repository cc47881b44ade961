/*
 * Finds which class of Outlook is installed. GetOutlookMajorVersion creates the application object
 * by class id, reads its "Version" property late-bound through IDispatch, and hands the text to
 * OutlookMajorFromVersion. That function maps the text's first dot-separated piece to
 * kOutlookVersionOld or kOutlookVersionNew.
 */
#include "OutlookVersion.h"

#include "com/Automation.h"
#include "com/ComponentCreation.h"
#include "com/LateBinding.h"
#include "StringUtil.h"

#include <oleauto.h>

#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// The empty text when the call fails or the property is not a BSTR; the caller then counts it as
// the old version.
std::wstring ReadVersionProperty(IDispatch& application) {
    com::Variant result;
    if (FAILED(com::InvokeByName(&application, L"Version", DISPATCH_PROPERTYGET, {},
                                 result.Receive())) ||
        result.Get().vt != VT_BSTR) {
        return {};
    }
    return std::wstring(com::ViewOf(result.Get().bstrVal));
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
    // Only the first piece counts. "12.0.4518.1014" gives 12, which is new; "16.0" also gives 12;
    // "11.0.5608" and an empty text give 11.
    const int major = ParseDecimal(GetAtSafe(pieces, 0));
    return major >= kOutlookVersionNew ? kOutlookVersionNew : kOutlookVersionOld;
}
