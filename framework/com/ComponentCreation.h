// Creating a component by its ProgID (or its CLSID in braces), as the program creates the serial-
// port server and every companion component.
#pragma once

#include <windows.h>
#include <wrl/client.h>

namespace com {

// Class context 0x17 (in-process server and handler, local and remote server): the object is
// created for IUnknown and run with OleRun before the caller asks it for its interface.
HRESULT CreateComponent(const wchar_t* progId, Microsoft::WRL::ComPtr<IUnknown>& object);

} // namespace com
