// Brellomar's registration in the test prefix: what registering writes and what unregistering
// leaves. These tests change the prefix's real registration, so they run alone (RUN_SERIAL) and
// register the server again when they end.
#include "com/tests/RegistryDump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::wstring kClsid = L"{12150B6C-8054-4D42-95F1-2D10A1B8543F}";
const std::wstring kAppId = L"{1FB020D7-6753-49D7-BD77-EDF4022CA77B}";
const std::wstring kLibId = L"{D48E2B20-3544-46CE-B608-13B39D85B668}";
const std::wstring kIid = L"{5DAF2D4D-531D-4AD9-A384-A3B5D6016EFF}";
const std::wstring kProgId = L"Brellomar.BrellomarSvr";
const std::wstring kServerPath = TAVIK_DIST_DIR L"\\Brellomar.dll";
const std::wstring kPlatform = sizeof(void*) == 8 ? L"win64" : L"win32";

std::wstring Dump(const std::wstring& path) {
    return com_test::DumpKey(HKEY_CLASSES_ROOT, path);
}

void ExpectRegistered() {
    EXPECT_EQ(Dump(kProgId + L".1"),
              kProgId + L".1=BrellomarSvr Class\n" + kProgId + L".1\\CLSID=" + kClsid + L"\n");
    EXPECT_EQ(Dump(kProgId), kProgId + L"=BrellomarSvr Class\n" + kProgId + L"\\CLSID=" + kClsid +
                                 L"\n" + kProgId + L"\\CurVer=" + kProgId + L".1\n");
    const std::wstring clsidKey = L"CLSID\\" + kClsid;
    EXPECT_EQ(Dump(clsidKey), clsidKey + L"=BrellomarSvr Class |AppID:" + kAppId + L"\n" +
                                  clsidKey + L"\\InprocServer32=" + kServerPath +
                                  L" |ThreadingModel:Apartment\n" + clsidKey + L"\\ProgID=" +
                                  kProgId + L".1\n" + clsidKey + L"\\Programmable\n" + clsidKey +
                                  L"\\TypeLib=" + kLibId + L"\n" + clsidKey +
                                  L"\\VersionIndependentProgID=" + kProgId + L"\n");
    EXPECT_EQ(Dump(L"AppID\\" + kAppId), L"AppID\\" + kAppId + L"=Brellomar\n");
    EXPECT_EQ(Dump(L"AppID\\Brellomar.DLL"), L"AppID\\Brellomar.DLL |AppID:" + kAppId + L"\n");
    const std::wstring libKey = L"TypeLib\\" + kLibId + L"\\1.0";
    EXPECT_EQ(Dump(libKey + L"\\0\\" + kPlatform),
              libKey + L"\\0\\" + kPlatform + L"=" + kServerPath + L"\n");
    EXPECT_TRUE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"Interface\\" + kIid));
}

class BrellomarRegistration : public ::testing::Test {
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

TEST_F(BrellomarRegistration, RegisteringWritesTheServersKeys) {
    ASSERT_EQ(CallExport("DllRegisterServer"), S_OK);
    ExpectRegistered();
}

TEST_F(BrellomarRegistration, UnregisteringRemovesItsKeysAndKeepsTheSharedOnes) {
    ASSERT_EQ(CallExport("DllUnregisterServer"), S_OK);
    for (const std::wstring& key :
         {kProgId, kProgId + L".1", L"CLSID\\" + kClsid, L"AppID\\" + kAppId,
          std::wstring(L"AppID\\Brellomar.DLL"), L"TypeLib\\" + kLibId, L"Interface\\" + kIid})
        EXPECT_FALSE(com_test::KeyExists(HKEY_CLASSES_ROOT, key))
            << std::string(key.begin(), key.end());
    EXPECT_TRUE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"CLSID"));
    EXPECT_TRUE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"AppID"));
}

} // namespace
