/*
 * Loads the remote-access functions from the system folder and records whether all seven were
 * found; the second constructor takes given function pointers instead and applies the same
 * all-or-nothing check. RemoteAccessErrorText first asks the API for a code's text and otherwise
 * falls back to the system's message text.
 */
#include "RemoteAccess.h"

#include "StringUtil.h"
#include "SystemErrorText.h"

namespace {

// GetProcAddress returns a FARPROC, so the cast goes through void*; a missing name leaves the
// pointer null and returns false.
template <class Function> bool Find(HMODULE library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return function != nullptr;
}

// Loaded by its full path in the system folder, so that no rasapi32.dll placed beside the program
// or in the working folder is loaded instead.
UniqueLibrary LoadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = L"";
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // A result of MAX_PATH or more is the size the folder would need, so no path is built from a
    // truncated folder.
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    return UniqueLibrary(LoadLibraryW((std::wstring(folder) + L"\\" + name).c_str()));
}

} // namespace

CRemoteAccess::CRemoteAccess(const wchar_t* libraryName)
    : library_(LoadSystemLibrary(libraryName)) {
    HMODULE library = library_.get();
    // The && chain stops at the first missing function, leaving later pointers null and available_
    // false.
    available_ = library && Find(library, "RasDialW", Dial) &&
                 Find(library, "RasHangUpW", HangUp) &&
                 Find(library, "RasGetConnectStatusW", GetConnectStatus) &&
                 Find(library, "RasEnumConnectionsW", EnumConnections) &&
                 Find(library, "RasGetEntryPropertiesW", GetEntryProperties) &&
                 Find(library, "RasSetEntryPropertiesW", SetEntryProperties) &&
                 Find(library, "RasGetErrorStringW", GetErrorString);
}

CRemoteAccess::CRemoteAccess(const RemoteAccessFunctions& standIn)
    : RemoteAccessFunctions(standIn) {
    available_ = Dial && HangUp && GetConnectStatus && EnumConnections && GetEntryProperties &&
                 SetEntryProperties && GetErrorString;
}

std::wstring RemoteAccessErrorText(const CRemoteAccess& ras, long code) {
    if (ras.IsAvailable()) {
        wchar_t text[512] = L"";
        // GetErrorString returns 0 on success; an empty text also falls through to the system
        // text.
        if (ras.GetErrorString(static_cast<UINT>(code), text, ARRAYSIZE(text)) == 0 && text[0]) {
            return text;
        }
    }
    std::wstring text = GetSystemErrorText(static_cast<DWORD>(code));
    // Trailing CR and LF are trimmed so the text ends without a line break.
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) {
        text.pop_back();
    }
    // A code neither source knows, say 99999, gives "Error 99999".
    return text.empty() ? FormatString(L"Error %ld", code) : text;
}
