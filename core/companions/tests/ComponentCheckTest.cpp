/*
 * Tests for the component check: comparing and parsing version text, the order components are
 * probed in, registering a DLL from the DLL folder or the program folder and probing again, the
 * DllSkipCheckVer setting, reading the settings from a registry key, and the real system adapter.
 * Most tests drive CComponentCheck through ScriptedComponents, a fake IComponentSystem that
 * answers from its maps and appends one line to log for every call. That lets a test assert which
 * calls were made and in what order. Message boxes are read back through the CMessageBoxRecorder
 * each test creates before running the check.
 */
#include "ComponentCheck.h"

#include "ScratchRegistryKey.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Ends with a separator, and the check appends the DLL name to it directly, as the expected paths
// such as kProgramFolder + L"Hobrine.dll" show.
const std::wstring kProgramFolder = L"C:\\Program Files\\Tavik\\";

// The system as the test scripts it, with a log of what the check asked of it.
class ScriptedComponents : public IComponentSystem {
public:
    // created decides whether ProbeObject succeeds now. versionText is what a version request
    // reports. createdAfterRegistration decides whether a successful RegisterDll of the matching
    // DLL turns created on.
    struct Object {
        bool created = true;
        std::wstring versionText;
        bool createdAfterRegistration = true;
    };
    std::map<std::wstring, Object> objects; // by ProgID; others cannot be created
    // Only paths listed here are files. GetFileVersion uses at, so asking for a path that is not
    // listed throws std::out_of_range.
    std::map<std::wstring, std::wstring> files; // path -> FileVersion
    // A path that is not listed counts as a failed registration.
    std::map<std::wstring, bool> registration;  // path -> DllRegisterServer's success
    // Lines read "probe P", "probe P version", "file X", "version X" or "register X", so tests can
    // compare whole call sequences.
    std::vector<std::wstring> log;

    bool ProbeObject(const std::wstring& progId, bool readVersion,
                     std::wstring& versionText) override {
        // The " version" suffix records whether the check asked for the version text. The
        // DllSkipCheckVer test relies on it being absent.
        log.push_back(L"probe " + progId + (readVersion ? L" version" : L""));
        const auto found = objects.find(progId);
        if (found == objects.end() || !found->second.created) {
            return false;
        }
        versionText = readVersion ? found->second.versionText : L"";
        return true;
    }
    bool IsFile(const std::wstring& path) override {
        log.push_back(L"file " + path);
        return files.count(path) != 0;
    }
    std::wstring GetFileVersion(const std::wstring& path) override {
        log.push_back(L"version " + path);
        return files.at(path);
    }
    bool RegisterDll(const std::wstring& path) override {
        log.push_back(L"register " + path);
        // A DLL is matched to objects by the ProgID text before the first dot plus ".dll", in any
        // folder. For example, registering "...\Hobrine.dll" makes "Hobrine.DialCtrl" creatable.
        const bool registered = registration.count(path) != 0 && registration.at(path);
        // A successful registration makes every object of the DLL creatable.
        for (auto& [progId, object] : objects) {
            if (registered && object.createdAfterRegistration &&
                path.ends_with(progId.substr(0, progId.find(L'.')) + L".dll")) {
                object.created = true;
            }
        }
        return registered;
    }

    // Makes one creatable object per row of kComponents and has it report "[DllName MinVersion]",
    // so every component passes at exactly its minimum version. createdAfterRegistration keeps its
    // default of true.
    void AllPresent() {
        for (const ComponentRow& row : kComponents) {
            objects[row.ProgId] = {true, std::wstring(L"[") + row.DllName + L" " +
                                             row.MinVersion + L"]"};
        }
    }
    std::vector<std::wstring> Probes() const {
        std::vector<std::wstring> probes;
        for (const std::wstring& line : log) {
            if (line.starts_with(L"probe ")) {
                probes.push_back(line);
            }
        }
        return probes;
    }
};

TEST(ComponentVersions, CompareAsOrderedNumbers) {
    struct Case {
        const wchar_t* required;
        const wchar_t* installed;
        int passes;
    };
    const Case cases[] = {
        {L"1.0.0.2", L"1.0.0.2", 1},  {L"1.0.0.2", L"1.0.0.3", 1},
        {L"1.0.0.2", L"2.0.0.1", 1},  {L"1.0.0.2", L"1.1.0.1", 1},
        {L"1.0.0.2", L"1.0.0.1", 0},  {L"1.0.0.10", L"1.0.0.9", 0},
        {L"1.0.0.9", L"1.0.0.10", 1}, {L"1.0.0.2", L"1.0", 1},
        {L"1.0", L"1.0.0.0", 1},      {L"", L"1.0.0.2", 0},
        {L"1.0.0.2", L"", 0},         {L"1.0.0.1", L"1.0.0.1 beta", 1},
        {L"1.0.0.2", L"1", 1},        {L"1.0.0.2", L"1.1", 1},
        {L"1.0.0.2", L"0.9", 0},      {L"2", L"1.9.9.9", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CComponentCheck::CompareVersions(c.required, c.installed), c.passes)
            << testing::PrintToString(std::wstring(c.required)) << " against "
            << testing::PrintToString(std::wstring(c.installed));
    }
}

// The version is the text after the DLL name, with or without brackets. A report with no version
// part gives an empty string.
TEST(ComponentVersions, VersionTextOfGetVer) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"[Quorvi.dll 1.0.0.2]", L"1.0.0.2"},
        {L"Zentabrel.dll 1.0.0.1", L"1.0.0.1"},
        {L"[Quorvi.dll]", L""},
        {L"[]", L""},
        {L"", L""},
    };
    for (const auto& [text, version] : cases) {
        EXPECT_EQ(CComponentCheck::ParseVersionText(text), version);
    }
}

TEST(ComponentCheck, AllPresentPassWithoutAMessageInTheirOrder) {
    ScriptedComponents system;
    system.AllPresent();
    CMessageBoxRecorder boxes;
    // The default {} settings mean no DLL folder and the version check switched on.
    EXPECT_EQ(CheckComponents(system, {}, kProgramFolder), 1);
    EXPECT_TRUE(boxes.Texts().empty());
    // The probes follow the table order, and each one asks for the version text.
    const std::vector<std::wstring> order = {
        L"probe Hobrine.DialCtrl version", L"probe Brellomar.BrellomarSvr version",
        L"probe Pelvarost.PelvarostSvr version", L"probe Zentabrel.ZentabrelSvr version",
        L"probe Quorvi.QuorviClient version"};
    EXPECT_EQ(system.Probes(), order);
}

// Two failures (one object that cannot be created, one reporting a lower version) still end with
// all five components probed. Only a single error box with kComponentFailureText is shown, not one
// box per failure.
TEST(ComponentCheck, EveryComponentIsTriedAndOneMessageShown) {
    ScriptedComponents system;
    system.AllPresent();
    // With no files listed, the attempt to register this object's DLL finds nothing, so it stays
    // missing.
    system.objects.erase(L"Brellomar.BrellomarSvr");
    system.objects[L"Quorvi.QuorviClient"].versionText = L"[Quorvi.dll 1.0.0.1]";
    CMessageBoxRecorder boxes;
    EXPECT_EQ(CheckComponents(system, {}, kProgramFolder), 0);
    EXPECT_EQ(system.Probes().size(), 5u);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, kComponentFailureText);
    EXPECT_EQ(boxes.Requests()[0].type, static_cast<UINT>(MB_ICONERROR));
}

// A short version report is judged on the places it has, not read as 1.0.0.0 and taken for a
// component too old to start with.
TEST(ComponentCheck, AShortVersionReportIsNoFatalError) {
    ScriptedComponents system;
    system.AllPresent();
    system.objects[L"Quorvi.QuorviClient"].versionText = L"[Quorvi.dll 1.0]";
    CMessageBoxRecorder boxes;
    EXPECT_EQ(CheckComponents(system, {}, kProgramFolder), 1);
    EXPECT_TRUE(boxes.Texts().empty());
}

// An object that reports no version counts as present and passes, even against the required
// 1.0.0.2.
TEST(ComponentCheck, AnObjectWithoutVersionPasses) {
    ScriptedComponents system;
    system.objects[L"Hobrine.DialCtrl"] = {true, L""};
    CComponentCheck check(system, {}, kProgramFolder);
    EXPECT_EQ(check.CheckObject(L"Hobrine.DialCtrl", L"1.0.0.2"), 1);
}

TEST(ComponentCheck, RegisteredFromTheProgramFolderAndTriedAgain) {
    ScriptedComponents system;
    system.objects[L"Hobrine.DialCtrl"] = {false, L"[Hobrine.dll 1.0.0.2]"};
    system.files[kProgramFolder + L"Hobrine.dll"] = L"1.0.0.2";
    system.registration[kProgramFolder + L"Hobrine.dll"] = true;
    CComponentCheck check(system, {}, kProgramFolder);
    EXPECT_EQ(check.CheckComponent(L"Hobrine.DialCtrl", L"Hobrine.dll", L"1.0.0.2"), 1);
    const std::vector<std::wstring> steps = {
        L"probe Hobrine.DialCtrl version",
        L"file " + kProgramFolder + L"Hobrine.dll",
        L"version " + kProgramFolder + L"Hobrine.dll",
        L"register " + kProgramFolder + L"Hobrine.dll",
        L"probe Hobrine.DialCtrl version",
    };
    EXPECT_EQ(system.log, steps);
}

TEST(ComponentCheck, RegistrationThatDoesNotBringTheObjectFails) {
    ScriptedComponents system;
    // The third field is false, so registration reports success but the object stays uncreatable
    // and the second probe fails.
    system.objects[L"Hobrine.DialCtrl"] = {false, L"", false};
    system.files[kProgramFolder + L"Hobrine.dll"] = L"1.0.0.2";
    system.registration[kProgramFolder + L"Hobrine.dll"] = true;
    CComponentCheck check(system, {}, kProgramFolder);
    EXPECT_EQ(check.CheckComponent(L"Hobrine.DialCtrl", L"Hobrine.dll", L"1.0.0.2"), 0);
}

TEST(ComponentCheck, FailedDllRegisterServerIsAFailure) {
    ScriptedComponents system;
    system.objects[L"Hobrine.DialCtrl"] = {false, L"[Hobrine.dll 1.0.0.2]"};
    system.files[kProgramFolder + L"Hobrine.dll"] = L"1.0.0.2";
    system.registration[kProgramFolder + L"Hobrine.dll"] = false;
    CComponentCheck check(system, {}, kProgramFolder);
    EXPECT_EQ(check.CheckComponent(L"Hobrine.DialCtrl", L"Hobrine.dll", L"1.0.0.2"), 0);
    // A failed DllRegisterServer ends the attempt, so no second probe is made.
    EXPECT_EQ(system.Probes().size(), 1u);
}

TEST(ComponentCheck, EmptyDllDirIsSkippedAndAnOldDllDirCopyPassedOver) {
    ScriptedComponents system;
    // With an empty DllDir, only the program folder is asked for, with a single file query that
    // fails.
    CComponentCheck noDllDir(system, {}, kProgramFolder);
    EXPECT_EQ(noDllDir.RegisterComponent(L"Quorvi.dll", L"1.0.0.2"), 0);
    EXPECT_EQ(system.log, std::vector<std::wstring>{L"file " + kProgramFolder + L"Quorvi.dll"});

    system.log.clear();
    system.files[L"D:\\Shared\\Quorvi.dll"] = L"1.0.0.1";
    system.files[kProgramFolder + L"Quorvi.dll"] = L"1.0.0.6";
    system.registration[kProgramFolder + L"Quorvi.dll"] = true;
    CComponentCheck withDllDir(system, {L"D:\\Shared", 0}, kProgramFolder);
    EXPECT_EQ(withDllDir.RegisterComponent(L"Quorvi.dll", L"1.0.0.2"), 1);
    EXPECT_EQ(system.log.back(), L"register " + kProgramFolder + L"Quorvi.dll");
}

TEST(ComponentCheck, SkipCheckVerOnlyAsksForTheObject) {
    ScriptedComponents system;
    system.objects[L"Quorvi.QuorviClient"] = {true, L"[Quorvi.dll 0.0.0.1]"};
    system.objects[L"Hobrine.DialCtrl"] = {false, L""};
    system.files[L"D:\\Shared\\Hobrine.dll"] = L"0.1";
    system.registration[L"D:\\Shared\\Hobrine.dll"] = true;
    CComponentCheck check(system, {L"D:\\Shared\\", 1}, kProgramFolder);
    EXPECT_EQ(check.CheckComponent(L"Quorvi.QuorviClient", L"Quorvi.dll", L"1.0.0.2"), 1);
    EXPECT_EQ(check.CheckComponent(L"Hobrine.DialCtrl", L"Hobrine.dll", L"1.0.0.2"), 1);
    for (const std::wstring& line : system.log) {
        EXPECT_FALSE(line.starts_with(L"version ")) << "no file version is read";
        EXPECT_FALSE(line.ends_with(L" version")) << "no GetVer is called";
    }
}

TEST(ComponentCheckSettings, ReadFromTheCommonFilesKey) {
    ScratchRegistryKey scratch;
    // A key with no values gives an empty DllDir.
    EXPECT_EQ(ReadComponentCheckSettings(scratch.Root(), scratch.Path()).DllDir, L"");
    const wchar_t folder[] = L"D:\\Shared";
    const DWORD skip = 1;
    // sizeof(folder) includes the terminating null, as REG_SZ data carries it.
    RegSetKeyValueW(scratch.Root(), scratch.Path().c_str(), L"DllDir", REG_SZ, folder,
                    sizeof(folder));
    RegSetKeyValueW(scratch.Root(), scratch.Path().c_str(), L"DllSkipCheckVer", REG_DWORD, &skip,
                    sizeof(skip));
    const ComponentCheckSettings settings =
        ReadComponentCheckSettings(scratch.Root(), scratch.Path());
    EXPECT_EQ(settings.DllDir, folder);
    EXPECT_EQ(settings.DllSkipCheckVer, 1u);
}

// The system itself, with the components registered in the test session.
TEST(SystemComponents, ReadsTheVersionOfARegisteredComponent) {
    // CoInitialize is paired with the CoUninitialize at the end of the test.
    CoInitialize(nullptr);
    CSystemComponents system;
    CComponentCheck check(system, {}, TAVIK_DIST_DIR L"\\");
    EXPECT_EQ(check.CheckObject(L"Zentabrel.ZentabrelSvr", L"1.0.0.1"), 1);
    EXPECT_EQ(check.CheckObject(L"Zentabrel.ZentabrelSvr", L"1.0.0.2"), 0);
    // An unregistered ProgID fails even with no required version.
    EXPECT_EQ(check.CheckObject(L"Tavik.NoSuchComponent", L""), 0);
    EXPECT_EQ(system.GetFileVersion(TAVIK_DIST_DIR L"\\Quorvi.dll"), L"1.0.0.6");
    EXPECT_TRUE(system.IsFile(TAVIK_DIST_DIR L"\\Quorvi.dll"));
    // A directory is not reported as a file.
    EXPECT_FALSE(system.IsFile(TAVIK_DIST_DIR));
    CoUninitialize();
}

TEST(SystemComponents, ALibraryWithoutRegistrationIsNotRegistered) {
    CSystemComponents system;
    // Both a DLL without a registration entry and a missing file make RegisterDll return false.
    EXPECT_FALSE(system.RegisterDll(TAVIK_DIST_DIR L"\\Lang\\English.dll"));
    EXPECT_FALSE(system.RegisterDll(TAVIK_DIST_DIR L"\\NoSuch.dll"));
}

} // namespace
