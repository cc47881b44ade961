// Owners of the Win32 handles that the COM layer, the windows, the support library and the
// servers open: files, file searches and registry keys. Each closes its handle with the call that
// matches how it was opened.
#pragma once

#include <windows.h>

#include <memory>

namespace win32 {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
struct FindCloser {
    void operator()(HANDLE handle) const { FindClose(handle); }
};
struct RegKeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};

using UniqueHandle = std::unique_ptr<void, HandleCloser>;
using UniqueFindHandle = std::unique_ptr<void, FindCloser>;
using UniqueRegKey = std::unique_ptr<std::remove_pointer_t<HKEY>, RegKeyCloser>;

// CreateFileW and FindFirstFileW report failure as INVALID_HANDLE_VALUE, not as null.
inline UniqueHandle OwnFileHandle(HANDLE handle) {
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}
inline UniqueFindHandle OwnFindHandle(HANDLE handle) {
    return UniqueFindHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

} // namespace win32
