// Calling an automation object by member name through IDispatch, as a client without the
// object's type library does: GetIDsOfNames for the name, then Invoke.
//
//     com::Variant version;
//     HRESULT hr = com::InvokeByName(application, L"Version", DISPATCH_PROPERTYGET, {},
//                                    version.Receive());
//     const VARIANT arguments[] = {entryId, storeId};          // in their declared order
//     hr = com::InvokeByName(nameSpace, L"GetFolderFromID", DISPATCH_METHOD, arguments,
//                            folder.Receive());
//
// A property put passes its one value as the only argument; it travels as the named argument
// DISPID_PROPERTYPUT, as automation wants. The arguments stay the caller's.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <span>

namespace com {

// flags: DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT. result may be null.
// The HRESULT of GetIDsOfNames when the name is unknown, else that of Invoke.
HRESULT InvokeByName(IDispatch* object, const wchar_t* name, WORD flags,
                     std::span<const VARIANT> arguments, VARIANT* result);

// The same for a member whose id the caller has already asked for. When the object raises an
// error (DISP_E_EXCEPTION), exception, if not null, receives it; its strings are the caller's.
HRESULT InvokeById(IDispatch* object, DISPID id, WORD flags, std::span<const VARIANT> arguments,
                   VARIANT* result, EXCEPINFO* exception = nullptr);

} // namespace com
