#include "ThisModule.h"

// The linker places this symbol at the start of the image it is building, so its address is the
// module handle of the DLL or program this library is linked into.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace com {

HMODULE ThisModule() {
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

std::wstring ThisModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length =
            GetModuleFileNameW(ThisModule(), path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace com
