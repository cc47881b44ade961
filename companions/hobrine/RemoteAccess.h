// The remote-access API, loaded at run time: a system without rasapi32.dll gives a clean error
// code instead of a component that fails to load.
#pragma once

#include "LibraryModule.h"

#include <windows.h>
#include <ras.h>

#include <string>

// The functions of the API that the component calls.
struct RemoteAccessFunctions {
    decltype(&RasDialW) Dial = nullptr;
    decltype(&RasHangUpW) HangUp = nullptr;
    decltype(&RasGetConnectStatusW) GetConnectStatus = nullptr;
    decltype(&RasEnumConnectionsW) EnumConnections = nullptr;
    decltype(&RasGetEntryPropertiesW) GetEntryProperties = nullptr;
    decltype(&RasSetEntryPropertiesW) SetEntryProperties = nullptr;
    decltype(&RasGetErrorStringW) GetErrorString = nullptr;
};

class CRemoteAccess : public RemoteAccessFunctions {
public:
    // libraryName is a file of the system folder.
    explicit CRemoteAccess(const wchar_t* libraryName = L"rasapi32.dll");
    // A stand-in of the API (a system without remote access has none to test against); available
    // when every function is given.
    explicit CRemoteAccess(const RemoteAccessFunctions& standIn);

    // True when rasapi32.dll and every function used here were found.
    bool IsAvailable() const { return available_; }

private:
    UniqueLibrary library_;
    bool available_ = false;
};

// The text of a remote-access or Windows error code; "Error %ld" when neither knows it.
std::wstring RemoteAccessErrorText(const CRemoteAccess& ras, long code);
