// The type library embedded in this module (resource TYPELIB 1): what IDispatch answers from,
// and what DllRegisterServer registers.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace com {

HRESULT LoadModuleTypeLib(ITypeLib** library);
// The description of one interface of the embedded library, for IDispatch.
HRESULT GetModuleTypeInfo(REFIID iid, ITypeInfo** info);
// Registers the library under its LIBID with this module's path, which also registers its
// dual interfaces for the automation marshaller.
HRESULT RegisterModuleTypeLib();
// Removes that registration; a library that is not registered is not an error.
HRESULT UnregisterModuleTypeLib();

} // namespace com
