// Quorvi's registration in the test prefix: what registering writes and what unregistering
// leaves. These tests change the prefix's real registration, so they run alone (RUN_SERIAL) and
// register the server again when they end.
#include "com/tests/RegistryDump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::wstring kClsid = L"{DCB18A6A-2BB0-47CB-9100-EDBF21FCE7BA}";
const std::wstring kAppId = L"{7ACEC0D6-5A96-413C-AEF1-C9BB055A354A}";
const std::wstring kLibId = L"{306EBD54-7F9C-4D71-88CB-3D7736B66636}";
const std::wstring kIid = L"{4D07FEA9-42F0-4807-B3E0-11E21EF786C6}";
const std::wstring kProgId = L"Quorvi.QuorviClient";
const std::wstring kServerPath = TAVIK_DIST_DIR L"\\Quorvi.dll";
const std::wstring kPlatform = sizeof(void*) == 8 ? L"win64" : L"win32";

std::wstring Dump(const std::wstring& path) {
    return com_test::DumpKey(HKEY_CLASSES_ROOT, path);
}

void ExpectRegistered() {
    EXPECT_EQ(Dump(kProgId + L".1"),
              kProgId + L".1=QuorviClient Class\n" + kProgId + L".1\\CLSID=" + kClsid + L"\n");
    EXPECT_EQ(Dump(kProgId), kProgId + L"=QuorviClient Class\n" + kProgId + L"\\CLSID=" + kClsid +
                                 L"\n" + kProgId + L"\\CurVer=" + kProgId + L".1\n");
    const std::wstring clsidKey = L"CLSID\\" + kClsid;
    EXPECT_EQ(Dump(clsidKey), clsidKey + L"=QuorviClient Class |AppID:" + kAppId + L"\n" +
                                  clsidKey + L"\\InprocServer32=" + kServerPath +
                                  L" |ThreadingModel:Apartment\n" + clsidKey + L"\\ProgID=" +
                                  kProgId + L".1\n" + clsidKey + L"\\Programmable\n" + clsidKey +
                                  L"\\TypeLib=" + kLibId + L"\n" + clsidKey +
                                  L"\\VersionIndependentProgID=" + kProgId + L"\n");
    EXPECT_EQ(Dump(L"AppID\\" + kAppId), L"AppID\\" + kAppId + L"=Quorvi\n");
    EXPECT_EQ(Dump(L"AppID\\Quorvi.DLL"), L"AppID\\Quorvi.DLL |AppID:" + kAppId + L"\n");
    // The type library (locale 1033), and through it the dual interface for the marshaller.
    const std::wstring libKey = L"TypeLib\\" + kLibId + L"\\1.0";
    EXPECT_EQ(Dump(libKey + L"\\409\\" + kPlatform),
              libKey + L"\\409\\" + kPlatform + L"=" + kServerPath + L"\n");
    EXPECT_TRUE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"Interface\\" + kIid));
}

class QuorviRegistration : public ::testing::Test {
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

    HMODULE module_ = nullptr;
};

TEST_F(QuorviRegistration, ThePrefixHoldsTheKeysOfRegistration) {
    ExpectRegistered();
}

TEST_F(QuorviRegistration, UnregisterRemovesItsKeysAndRegisterWritesThemAgain) {
    ASSERT_EQ(CallExport("DllUnregisterServer"), S_OK);
    for (const std::wstring& key :
         {kProgId, kProgId + L".1", L"CLSID\\" + kClsid, L"AppID\\" + kAppId,
          std::wstring(L"AppID\\Quorvi.DLL"), L"TypeLib\\" + kLibId, L"Interface\\" + kIid})
        EXPECT_FALSE(com_test::KeyExists(HKEY_CLASSES_ROOT, key)) << key;
    EXPECT_TRUE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"CLSID"));
    EXPECT_TRUE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"AppID"));
    ASSERT_EQ(CallExport("DllRegisterServer"), S_OK);
    ExpectRegistered();
}

} // namespace
