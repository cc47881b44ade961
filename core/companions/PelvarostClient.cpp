/*
 * Forwards each call to the multi-language component after Connect has created it. When Connect
 * fails, GetText returns an empty text, GetLanguages leaves the list empty and the setters do
 * nothing. GetLanguages copies the component's record array into Language_s values only after it
 * has checked the array's shape and bounds, and it destroys the received array on every return
 * path.
 */
#include "PelvarostClient.h"

#include "CompanionCodes.h"

#include "com/Automation.h"

namespace {

constexpr CompanionInfo kPelvarost{L"Pelvarost.PelvarostSvr", L"Initial Pelvarost.dll Error",
                                   kPelvarostClientFailed};

// The array comes from outside the program: it is read only when it has the shape of the
// component's language records.
bool IsLanguageRecordArray(SAFEARRAY* records) {
    // A null array fails at once. Otherwise the array must have one dimension and VT_RECORD
    // elements, each exactly the size of PelvarostLanguage, before GetLanguages reads its data as
    // those records.
    VARTYPE type = VT_EMPTY;
    return records && SafeArrayGetDim(records) == 1 &&
           SUCCEEDED(SafeArrayGetVartype(records, &type)) && type == VT_RECORD &&
           SafeArrayGetElemsize(records) == sizeof(PelvarostLanguage);
}

} // namespace

CPelvarostClient::CPelvarostClient() : CCompanionClient(kPelvarost) {}

std::wstring CPelvarostClient::GetText(int id) {
    if (Connect() != 0) {
        return {};
    }
    com::Bstr text;
    if (FAILED(Component()->GetText(id, text.Receive()))) {
        return {};
    }
    return std::wstring(text.View());
}

void CPelvarostClient::GetLanguages(std::vector<Language_s>& languages) {
    languages.clear();
    if (Connect() != 0) {
        return;
    }
    SAFEARRAY* received = nullptr;
    HRESULT call = Component()->GetLanguages(&received);
    // The array is wrapped before the result is checked, so an array that comes back with a
    // failing HRESULT or the wrong shape is still destroyed.
    com::SafeArray records(received); // the caller's to destroy
    if (FAILED(call) || !IsLanguageRecordArray(received)) {
        return;
    }
    LONG lower = 0;
    LONG upper = -1;
    if (FAILED(SafeArrayGetLBound(received, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(received, 1, &upper))) {
        return;
    }
    com::SafeArrayData<PelvarostLanguage> data(received);
    if (!data.Data()) {
        return;
    }
    // The bounds are inclusive and i - lower turns them into offsets: bounds 1..2 read data[0] and
    // data[1]. In an empty array upper is lower - 1, so the loop does not run.
    for (LONG i = lower; i <= upper; ++i) {
        const PelvarostLanguage& record = data.Data()[i - lower];
        languages.push_back({record.lIndex, std::wstring(com::ViewOf(record.bstrFile)),
                             std::wstring(com::ViewOf(record.bstrName)), record.lLangId,
                             std::wstring(com::ViewOf(record.bstrCode))});
    }
}

void CPelvarostClient::SetLanguageFolder(const std::wstring& folder) {
    if (Connect() == 0) {
        // The component's out value is discarded, so the setters report nothing back to their
        // callers.
        long ignored = 0;
        Component()->SetLanguageFolder(com::Bstr(folder).Get(), &ignored);
    }
}

void CPelvarostClient::SetLanguageSignature(int id, const std::wstring& text) {
    if (Connect() == 0) {
        long ignored = 0;
        Component()->SetLanguageSignature(id, com::Bstr(text).Get(), &ignored);
    }
}

void CPelvarostClient::SetLanguageInfoIds(int nameId, int codeId) {
    if (Connect() == 0) {
        long ignored = 0;
        Component()->SetLanguageInfoIds(nameId, codeId, &ignored);
    }
}

void CPelvarostClient::SelectLanguage(int id, const std::wstring& name) {
    if (Connect() == 0) {
        long ignored = 0;
        Component()->SelectLanguage(id, com::Bstr(name).Get(), &ignored);
    }
}
