// Test suite shared by every COM server: what registering writes into the prefix and what
// unregistering leaves. A server's test file instantiates it with the server's identity:
//
//     INSTANTIATE_TEST_SUITE_P(Quorvi, ServerRegistration,
//                              ::testing::Values(ServerIdentity{...}));
//
// inside namespace com_test, and its test executable links tavik_com_registration_suite. These
// tests change the prefix's real registration (type-library registration ignores a redirected HKCR
// under Wine), so the executable runs alone (RUN_SERIAL) and each test registers the server again
// when it ends.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

namespace com_test {

struct ServerIdentity {
    std::wstring progId;      // version-independent, e.g. L"Quorvi.QuorviClient"
    std::wstring className;   // e.g. L"QuorviClient Class"
    std::wstring projectName; // the AppID's default value and the DLL's base name
    std::wstring clsid;
    std::wstring appId;
    std::wstring libId;
    std::wstring iid;           // the dual interface, registered through the type library
    std::wstring typeLibLocale; // L"0", or L"409" for a library declared with LCID 1033
    std::wstring serverPath;    // full path of the DLL in the program folder
};

// Lets gtest name a failing instantiation by its ProgID.
void PrintTo(const ServerIdentity& server, std::ostream* out);

class ServerRegistration : public ::testing::TestWithParam<ServerIdentity> {
protected:
    void SetUp() override;
    void TearDown() override;

    HRESULT CallExport(const char* name);
    static DWORD RunRegsvr32(const std::wstring& options, const std::wstring& path);

    void ExpectRegistered();
    void ExpectUnregistered();

    HMODULE module_ = nullptr;
};

} // namespace com_test
