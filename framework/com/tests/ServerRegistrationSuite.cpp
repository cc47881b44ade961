/*
 * Parameterised tests that load a server DLL and check what its registration exports and regsvr32
 * write under HKEY_CLASSES_ROOT. SetUp loads the DLL so that CallExport can find DllRegisterServer
 * and DllUnregisterServer in it. TearDown registers the server again before unloading it, so a
 * test that unregistered still leaves the keys the next test starts from. ExpectRegistered
 * compares text dumps of each key with strings built from the ServerIdentity. ExpectUnregistered
 * checks that the server's own keys are gone and the shared parent keys remain.
 */
#include "ServerRegistrationSuite.h"

#include "RegistryDump.h"

#include <windows.h>

namespace com_test {

namespace {

// Every path checked is relative to HKEY_CLASSES_ROOT.
std::wstring Dump(const std::wstring& path) {
    return DumpKey(HKEY_CLASSES_ROOT, path);
}

// Each wide character becomes one char. The result only feeds gtest failure messages.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

} // namespace

void PrintTo(const ServerIdentity& server, std::ostream* out) {
    *out << Narrow(server.progId);
}

void ServerRegistration::SetUp() {
    module_ = LoadLibraryW(GetParam().serverPath.c_str());
    ASSERT_NE(module_, nullptr);
}

void ServerRegistration::TearDown() {
    // EXPECT rather than ASSERT, so FreeLibrary still runs when registering fails.
    EXPECT_EQ(CallExport("DllRegisterServer"), S_OK);
    FreeLibrary(module_);
}

HRESULT ServerRegistration::CallExport(const char* name) {
    // GetProcAddress gives a generic function pointer. Casting it through void* turns it into the
    // exports' no-argument STDAPI signature.
    auto entry = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(module_, name)));
    // A missing export yields the Win32 error from GetProcAddress as an HRESULT, so the test sees
    // a failure instead of calling through null.
    return entry ? entry() : HRESULT_FROM_WIN32(GetLastError());
}

DWORD ServerRegistration::RunRegsvr32(const std::wstring& options, const std::wstring& path) {
    // The path is quoted so a folder name with spaces stays one argument.
    std::wstring command = L"regsvr32.exe " + options + L" \"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // command.data() gives CreateProcessW the writable command-line buffer it requires.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return GetLastError();
    }
    // Waits at most 60 seconds. If regsvr32 is still running, GetExitCodeProcess reports
    // STILL_ACTIVE, which is nonzero, so the callers' check for 0 fails.
    WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    // Both handles that CreateProcessW returns are closed, including the thread's, which is never
    // used.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

// The expected strings give each key one line, "path=default", with values appended as "
// |name:value". A key without a default has no "=". For ProgID P and class C, P.1 must dump as
// "P.1=C" followed by "P.1\CLSID=" and the CLSID.
void ServerRegistration::ExpectRegistered() {
    const ServerIdentity& s = GetParam();
    EXPECT_EQ(Dump(s.progId + L".1"),
              s.progId + L".1=" + s.className + L"\n" + s.progId + L".1\\CLSID=" + s.clsid + L"\n");
    EXPECT_EQ(Dump(s.progId), s.progId + L"=" + s.className + L"\n" + s.progId + L"\\CLSID=" +
                                  s.clsid + L"\n" + s.progId + L"\\CurVer=" + s.progId + L".1\n");
    const std::wstring clsidKey = L"CLSID\\" + s.clsid;
    EXPECT_EQ(Dump(clsidKey), clsidKey + L"=" + s.className + L" |AppID:" + s.appId + L"\n" +
                                  clsidKey + L"\\InprocServer32=" + s.serverPath +
                                  L" |ThreadingModel:Apartment\n" + clsidKey + L"\\ProgID=" +
                                  s.progId + L".1\n" + clsidKey + L"\\Programmable\n" + clsidKey +
                                  L"\\TypeLib=" + s.libId + L"\n" + clsidKey +
                                  L"\\VersionIndependentProgID=" + s.progId + L"\n");
    EXPECT_EQ(Dump(L"AppID\\" + s.appId), L"AppID\\" + s.appId + L"=" + s.projectName + L"\n");
    const std::wstring dllKey = L"AppID\\" + s.projectName + L".DLL";
    EXPECT_EQ(Dump(dllKey), dllKey + L" |AppID:" + s.appId + L"\n");
    // The type library, and through it the dual interface for the automation marshaller.
    const std::wstring platform = sizeof(void*) == 8 ? L"win64" : L"win32";
    const std::wstring libKey =
        L"TypeLib\\" + s.libId + L"\\1.0\\" + s.typeLibLocale + L"\\" + platform;
    EXPECT_EQ(Dump(libKey), libKey + L"=" + s.serverPath + L"\n");
    // Only the interface key's existence is checked; its contents are not dumped.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, L"Interface\\" + s.iid));
}

void ServerRegistration::ExpectUnregistered() {
    const ServerIdentity& s = GetParam();
    // Each key here belongs to this server alone, so none may survive unregistering.
    for (const std::wstring& key :
         {s.progId, s.progId + L".1", L"CLSID\\" + s.clsid, L"AppID\\" + s.appId,
          L"AppID\\" + s.projectName + L".DLL", L"TypeLib\\" + s.libId, L"Interface\\" + s.iid}) {
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key)) << Narrow(key);
    }
    // CLSID and AppID are parents shared with other servers, so unregistering must delete only the
    // children beneath them.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, L"CLSID"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, L"AppID"));
}

TEST_P(ServerRegistration, ThePrefixHoldsTheKeysRegsvr32Wrote) {
    ExpectRegistered();
}

TEST_P(ServerRegistration, UnregisterRemovesItsKeysAndKeepsTheSharedOnes) {
    // ASSERT, so ExpectUnregistered does not run after a failed unregister.
    ASSERT_EQ(CallExport("DllUnregisterServer"), S_OK);
    ExpectUnregistered();
    // Unregistering what is not registered is no failure.
    EXPECT_EQ(CallExport("DllUnregisterServer"), S_OK);
}

// After this test, TearDown registers the server a second time.
TEST_P(ServerRegistration, DllRegisterServerWritesThemAgain) {
    ASSERT_EQ(CallExport("DllUnregisterServer"), S_OK);
    ASSERT_EQ(CallExport("DllRegisterServer"), S_OK);
    ExpectRegistered();
}

TEST_P(ServerRegistration, Regsvr32UnregistersAndRegisters) {
    // "/s" keeps regsvr32 from showing a message box, which would block until the wait times out.
    // "/u" unregisters. Exit code 0 means success.
    ASSERT_EQ(RunRegsvr32(L"/u /s", GetParam().serverPath), 0u);
    ExpectUnregistered();
    ASSERT_EQ(RunRegsvr32(L"/s", GetParam().serverPath), 0u);
    ExpectRegistered();
}

} // namespace com_test
