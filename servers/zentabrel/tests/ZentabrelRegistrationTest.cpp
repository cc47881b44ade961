// Zentabrel's registration in the test prefix: what DllRegisterServer and regsvr32 write, and
// what unregistering leaves. These tests change the prefix's real registration, so they run
// alone (RUN_SERIAL) and register the server again when they end.
#include "com/tests/RegistryDump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::wstring kClsid = L"{57B4D06B-5CD7-48E8-874F-621727903149}";
const std::wstring kAppId = L"{F94C1B6A-E24E-4F13-885A-1A65D3E9E126}";
const std::wstring kLibId = L"{1D4E46D5-287F-4104-B84A-44962F37DA88}";
const std::wstring kIid = L"{97E94056-C874-4A39-A107-FAC9A5FEACDD}";
const std::wstring kProgId = L"Zentabrel.ZentabrelSvr";
const std::wstring kServerPath = TAVIK_DIST_DIR L"\\Zentabrel.dll";
const std::wstring kPlatform = sizeof(void*) == 8 ? L"win64" : L"win32";

std::wstring Dump(const std::wstring& path) {
    return com_test::DumpKey(HKEY_CLASSES_ROOT, path);
}

void ExpectRegistered() {
    EXPECT_EQ(Dump(kProgId + L".1"),
              kProgId + L".1=ZentabrelSvr Class\n" + kProgId + L".1\\CLSID=" + kClsid + L"\n");
    EXPECT_EQ(Dump(kProgId), kProgId + L"=ZentabrelSvr Class\n" + kProgId + L"\\CLSID=" + kClsid +
                                 L"\n" + kProgId + L"\\CurVer=" + kProgId + L".1\n");
    std::wstring clsidKey = L"CLSID\\" + kClsid;
    EXPECT_EQ(Dump(clsidKey), clsidKey + L"=ZentabrelSvr Class |AppID:" + kAppId + L"\n" +
                                  clsidKey + L"\\InprocServer32=" + kServerPath +
                                  L" |ThreadingModel:Apartment\n" + clsidKey + L"\\ProgID=" +
                                  kProgId + L".1\n" + clsidKey + L"\\Programmable\n" + clsidKey +
                                  L"\\TypeLib=" + kLibId + L"\n" + clsidKey +
                                  L"\\VersionIndependentProgID=" + kProgId + L"\n");
    EXPECT_EQ(Dump(L"AppID\\" + kAppId), L"AppID\\" + kAppId + L"=Zentabrel\n");
    EXPECT_EQ(Dump(L"AppID\\Zentabrel.DLL"), L"AppID\\Zentabrel.DLL |AppID:" + kAppId + L"\n");
    // The type library, and through it the dual interface for the automation marshaller.
    std::wstring libKey = L"TypeLib\\" + kLibId + L"\\1.0";
    EXPECT_EQ(Dump(libKey + L"\\0\\" + kPlatform),
              libKey + L"\\0\\" + kPlatform + L"=" + kServerPath + L"\n");
    EXPECT_TRUE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"Interface\\" + kIid));
}

void ExpectUnregistered() {
    for (const std::wstring& key :
         {kProgId, kProgId + L".1", L"CLSID\\" + kClsid, L"AppID\\" + kAppId,
          std::wstring(L"AppID\\Zentabrel.DLL"), L"TypeLib\\" + kLibId, L"Interface\\" + kIid})
        EXPECT_FALSE(com_test::KeyExists(HKEY_CLASSES_ROOT, key)) << key;
    EXPECT_TRUE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"CLSID"));
    EXPECT_TRUE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"AppID"));
}

class ZentabrelRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryW(kServerPath.c_str());
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(CallExport("DllRegisterServer"), S_OK);
        FreeLibrary(module_);
    }

    HRESULT CallExport(const char* name) {
        auto entry = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
            reinterpret_cast<void*>(GetProcAddress(module_, name)));
        return entry ? entry() : HRESULT_FROM_WIN32(GetLastError());
    }

    static DWORD RunRegsvr32(const std::wstring& options) {
        std::wstring command = L"regsvr32.exe " + options + L" \"" + kServerPath + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process))
            return GetLastError();
        WaitForSingleObject(process.hProcess, 60000);
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return exitCode;
    }

    HMODULE module_ = nullptr;
};

TEST_F(ZentabrelRegistration, ThePrefixHoldsTheKeysRegsvr32Wrote) {
    ExpectRegistered();
}

TEST_F(ZentabrelRegistration, UnregisterRemovesItsKeysAndKeepsTheSharedOnes) {
    ASSERT_EQ(CallExport("DllUnregisterServer"), S_OK);
    ExpectUnregistered();
    // Unregistering what is not registered is no failure.
    EXPECT_EQ(CallExport("DllUnregisterServer"), S_OK);
}

TEST_F(ZentabrelRegistration, DllRegisterServerWritesThemAgain) {
    ASSERT_EQ(CallExport("DllUnregisterServer"), S_OK);
    ASSERT_EQ(CallExport("DllRegisterServer"), S_OK);
    ExpectRegistered();
}

TEST_F(ZentabrelRegistration, Regsvr32UnregistersAndRegisters) {
    ASSERT_EQ(RunRegsvr32(L"/u /s"), 0u);
    ExpectUnregistered();
    ASSERT_EQ(RunRegsvr32(L"/s"), 0u);
    ExpectRegistered();
}

} // namespace
