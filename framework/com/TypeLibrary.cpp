/*
 * Loads the type library embedded in this module's own file, and registers or unregisters it.
 * Every function reloads the library from ThisModulePath with REGKIND_NONE, so loading alone
 * writes nothing to the registry; only RegisterTypeLib does.
 */
#include "TypeLibrary.h"

#include "ThisModule.h"

#include <wrl/client.h>

#include <string>

using Microsoft::WRL::ComPtr;

namespace com {

HRESULT LoadModuleTypeLib(ITypeLib** library) {
    std::wstring path = ThisModulePath();
    if (path.empty()) {
        return HRESULT_FROM_WIN32(GetLastError());
    }
    return LoadTypeLibEx(path.c_str(), REGKIND_NONE, library);
}

HRESULT GetModuleTypeInfo(REFIID iid, ITypeInfo** info) {
    ComPtr<ITypeLib> library;
    HRESULT result = LoadModuleTypeLib(&library);
    if (FAILED(result)) {
        return result;
    }
    return library->GetTypeInfoOfGuid(iid, info);
}

HRESULT RegisterModuleTypeLib() {
    ComPtr<ITypeLib> library;
    HRESULT result = LoadModuleTypeLib(&library);
    if (FAILED(result)) {
        return result;
    }
    std::wstring path = ThisModulePath();
    // The headers declare the path parameter non-const; RegisterTypeLib does not write to it.
    return RegisterTypeLib(library.Get(), path.data(), nullptr);
}

HRESULT UnregisterModuleTypeLib() {
    ComPtr<ITypeLib> library;
    HRESULT result = LoadModuleTypeLib(&library);
    if (FAILED(result)) {
        return result;
    }
    TLIBATTR* attributes = nullptr;
    if (FAILED(result = library->GetLibAttr(&attributes))) {
        return result;
    }
    // The attributes are copied before ReleaseTLibAttr frees them, because the guid, versions,
    // lcid and syskind are still needed afterwards.
    TLIBATTR copy = *attributes;
    library->ReleaseTLibAttr(attributes);
    BSTR registeredPath = nullptr;
    // Only checks whether this LIBID version is registered. A failed lookup means there is nothing
    // to remove, and it counts as success.
    if (FAILED(QueryPathOfRegTypeLib(copy.guid, copy.wMajorVerNum, copy.wMinorVerNum, copy.lcid,
                                     &registeredPath))) {
        return S_OK;
    }
    SysFreeString(registeredPath);
    return UnRegisterTypeLib(copy.guid, copy.wMajorVerNum, copy.wMinorVerNum, copy.lcid,
                             copy.syskind);
}

} // namespace com
