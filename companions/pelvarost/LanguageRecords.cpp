/*
 * Builds the VT_RECORD safe array of languages. It first gets an IRecordInfo for PelvarostLanguage
 * from this module's type library, looked up by name. It then creates a vector of that many
 * records and fills each one with its position, file, name, id and code. Every failure returns its
 * HRESULT before *records is written.
 */
#include "LanguageRecords.h"

#include "com/ComServer.h"
#include "com/TypeLibrary.h"

#include <wrl/client.h>

namespace {

HRESULT GetRecordInfo(IRecordInfo** info) {
    Microsoft::WRL::ComPtr<ITypeLib> library;
    HRESULT result = com::LoadModuleTypeLib(&library);
    if (FAILED(result)) {
        return result;
    }
    // The record is looked up by its name, which the IDL gives it as the C++ name too.
    wchar_t name[] = L"PelvarostLanguage";
    Microsoft::WRL::ComPtr<ITypeInfo> record;
    MEMBERID member = 0;
    // For FindName this is in and out: at most one match is asked for, and on return it holds how
    // many were found.
    USHORT found = 1;
    result = library->FindName(name, 0, record.GetAddressOf(), &member, &found);
    if (FAILED(result)) {
        return result;
    }
    // FindName can succeed yet match nothing, and that case is reported as not found.
    if (found == 0 || !record) {
        return TYPE_E_ELEMENTNOTFOUND;
    }
    return GetRecordInfoFromTypeInfo(record.Get(), info);
}

} // namespace

HRESULT MakeLanguageRecords(const std::vector<LanguageEntry>& languages, SAFEARRAY** records) {
    Microsoft::WRL::ComPtr<IRecordInfo> info;
    HRESULT result = GetRecordInfo(&info);
    if (FAILED(result)) {
        return result;
    }
    com::SafeArray array(
        SafeArrayCreateVectorEx(VT_RECORD, 0, static_cast<ULONG>(languages.size()), info.Get()));
    // With no languages a zero-length array is still created, so the caller gets an empty array
    // rather than null.
    if (!array.Get()) {
        return E_OUTOFMEMORY;
    }
    // The data of an empty array is not accessed at all.
    if (!languages.empty()) {
        com::SafeArrayData<PelvarostLanguage> data(array.Get());
        if (!data.Data()) {
            return E_UNEXPECTED;
        }
        for (size_t i = 0; i < languages.size(); ++i) {
            PelvarostLanguage& record = data.Data()[i];
            // lIndex is the position in List's order, which is file-name order.
            record.lIndex = static_cast<long>(i);
            // Detach moves each string into the record, which then owns it.
            record.bstrFile = com::Bstr(languages[i].file).Detach();
            record.bstrName = com::Bstr(languages[i].name).Detach();
            record.lLangId = languages[i].id;
            record.bstrCode = com::Bstr(languages[i].code).Detach();
        }
    }
    *records = array.Detach();
    return S_OK;
}
