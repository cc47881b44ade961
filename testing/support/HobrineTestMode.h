// Hobrine's test mode for the running test: the dial-up component of this process, and of the
// programs it starts (they inherit its environment), plays scripts instead of dialling and keeps
// its values in a registry key of the test's own (HobrineCodes.h). Nothing of it outlives the
// object: the variable goes, and the key with everything below it.
//
//     HobrineTestMode dial;                               // in the test, before the component
//     dial.SetString(kTestScriptValue, L"0,1,2,8192");    // is created or the program started
//     dial.SetNumber(kTestHangUpMsValue, 5000);           // read by the component at each call
#pragma once

#include "HobrineCodes.h"
#include "ScratchRegistryKey.h"

#include <windows.h>

#include <string>

class HobrineTestMode {
public:
    HobrineTestMode() { SetEnvironmentVariableW(kTestModeVariable, key_.Path().c_str()); }
    ~HobrineTestMode() { SetEnvironmentVariableW(kTestModeVariable, nullptr); }
    HobrineTestMode(const HobrineTestMode&) = delete;
    HobrineTestMode& operator=(const HobrineTestMode&) = delete;

    bool SetString(const wchar_t* name, const std::wstring& value) {
        return RegSetKeyValueW(key_.Root(), key_.Path().c_str(), name, REG_SZ, value.c_str(),
                               static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
               ERROR_SUCCESS;
    }
    bool SetNumber(const wchar_t* name, DWORD value) {
        return RegSetKeyValueW(key_.Root(), key_.Path().c_str(), name, REG_DWORD, &value,
                               sizeof(value)) == ERROR_SUCCESS;
    }

private:
    ScratchRegistryKey key_;
};
