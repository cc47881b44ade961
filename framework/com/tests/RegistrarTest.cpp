/*
 * Runs this module's REGISTRY script resource 201 against a private HKEY_CLASSES_ROOT and checks
 * the result with DumpKey. Registering writes every key and value, and ForceRemove clears subkeys
 * left over from earlier. Unregistering removes the script's keys but keeps its NoRemove keys
 * along with foreign subkeys, and repeating it still succeeds. A missing resource or an unknown
 * variable fails without writing anything.
 */
#include "com/Registrar.h"
#include "com/ThisModule.h"

#include "RegistryDump.h"

#include <gtest/gtest.h>

namespace {

// While it lives, HKEY_CLASSES_ROOT of this process is an empty private key, so a test can
// register and unregister without touching the prefix's real registrations, which other tests
// running at the same time rely on.
class PrivateClassesRoot {
public:
    PrivateClassesRoot()
        : path_(L"Software\\TavikTests\\Classes-" + std::to_wstring(GetCurrentProcessId())) {
        // Clears a tree left by an earlier process with the same id, so every fixture starts from
        // an empty key.
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        HKEY created = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &created, nullptr);
        root_.reset(created);
        // From here on, every access to HKEY_CLASSES_ROOT in this process reaches the private key.
        // A failed override is recorded so that SetUp can stop the test.
        overridden_ = RegOverridePredefKey(HKEY_CLASSES_ROOT, created) == ERROR_SUCCESS;
    }
    PrivateClassesRoot(const PrivateClassesRoot&) = delete;
    PrivateClassesRoot& operator=(const PrivateClassesRoot&) = delete;
    ~PrivateClassesRoot() {
        // The override is removed before the key is closed and deleted, so HKEY_CLASSES_ROOT maps
        // to the real classes root again.
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        root_.reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    }

    bool Active() const { return overridden_ && root_; }

private:
    std::wstring path_;
    win32::UniqueRegKey root_;
    bool overridden_ = false;
};

constexpr UINT kTestScript = 201;
const std::wstring kClsid = L"{0C6E3A52-6B1A-4C11-9E3B-6D2C4F0A1B01}";

class Registrar : public ::testing::Test {
protected:
    // Asserting here stops a test before it could write into the real HKEY_CLASSES_ROOT.
    void SetUp() override { ASSERT_TRUE(classes_.Active()); }

    HRESULT Run(com::RegistrationStep step) {
        // These fill %CLSID% and %MODULE%, so C:\Tavik\Test.dll is the InprocServer32 value the
        // tests expect.
        const com::ScriptVariable variables[] = {{L"CLSID", kClsid},
                                                 {L"MODULE", L"C:\\Tavik\\Test.dll"}};
        return com::RunRegistryScriptResource(com::ThisModule(), kTestScript, variables, step);
    }

    static void CreateKey(const std::wstring& path) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    PrivateClassesRoot classes_;
};

TEST_F(Registrar, RegisterWritesEveryKeyAndValueOfTheScript) {
    ASSERT_EQ(Run(com::RegistrationStep::Register), S_OK);
    EXPECT_EQ(com_test::DumpKey(HKEY_CLASSES_ROOT, L"Tavik.Test.1"),
              L"Tavik.Test.1=Test Class\nTavik.Test.1\\CLSID=" + kClsid + L"\n");
    EXPECT_EQ(com_test::DumpKey(HKEY_CLASSES_ROOT, L"CLSID\\" + kClsid),
              L"CLSID\\" + kClsid + L"=Test Class\n" + //
                  L"CLSID\\" + kClsid + L"\\InprocServer32=C:\\Tavik\\Test.dll" +
                  L" |ThreadingModel:Apartment\n" + //
                  L"CLSID\\" + kClsid + L"\\Programmable\n");
    EXPECT_EQ(com_test::DumpKey(HKEY_CLASSES_ROOT, L"Shared"),
              L"Shared |Marker:ours\nShared\\Owned=ours\n");
}

TEST_F(Registrar, ForceRemoveReplacesTheWholeKey) {
    CreateKey(L"CLSID\\" + kClsid + L"\\Stale\\Deeper");
    ASSERT_EQ(Run(com::RegistrationStep::Register), S_OK);
    // Stale and Deeper are created before registering, and they are gone afterwards.
    EXPECT_FALSE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"CLSID\\" + kClsid + L"\\Stale"));
}

TEST_F(Registrar, UnregisterRemovesWhatRegisterWroteAndKeepsNoRemoveKeys) {
    // These keys are not written by the script. They must survive Unregister under the CLSID and
    // Shared keys that are kept.
    CreateKey(L"CLSID\\{Someone-Else}");
    CreateKey(L"Shared\\Foreign");
    ASSERT_EQ(Run(com::RegistrationStep::Register), S_OK);
    ASSERT_EQ(Run(com::RegistrationStep::Unregister), S_OK);
    EXPECT_FALSE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"Tavik.Test.1"));
    // Only the foreign subkeys remain. The script's own Shared value Marker and its subkey Owned
    // are removed, even though Shared itself stays.
    EXPECT_EQ(com_test::DumpKey(HKEY_CLASSES_ROOT, L"CLSID"), L"CLSID\nCLSID\\{Someone-Else}\n");
    EXPECT_EQ(com_test::DumpKey(HKEY_CLASSES_ROOT, L"Shared"), L"Shared\nShared\\Foreign\n");
    // What is already gone is no failure.
    EXPECT_EQ(Run(com::RegistrationStep::Unregister), S_OK);
}

TEST_F(Registrar, AMissingScriptResourceFails) {
    // MODULE is supplied, and 999 is an id with no script resource in this module.
    const com::ScriptVariable none[] = {{L"MODULE", L"x"}};
    EXPECT_TRUE(FAILED(com::RunRegistryScriptResource(com::ThisModule(), 999, none,
                                                      com::RegistrationStep::Register)));
}

TEST_F(Registrar, AScriptWithAnUnknownVariableChangesNothing) {
    // %CLSID% cannot be replaced without CLSID, and KeyExists confirms that the failure happened
    // before any key was written.
    const com::ScriptVariable withoutClsid[] = {{L"MODULE", L"x"}};
    EXPECT_TRUE(FAILED(com::RunRegistryScriptResource(com::ThisModule(), kTestScript, withoutClsid,
                                                      com::RegistrationStep::Register)));
    EXPECT_FALSE(com_test::KeyExists(HKEY_CLASSES_ROOT, L"Tavik.Test.1"));
}

} // namespace
