// The check of the five COM components the program creates at run time, before the engine
// starts: each must be creatable by its ProgID and report at least its minimum version. A
// component that fails is looked for as a DLL (in the folder of the machine-wide setting
// "DllDir", then in the program folder), registered through its own DllRegisterServer, and
// created once more. When a component still fails, the program shows one message and ends.
//
//     if (!CheckComponents(CSystemComponents(), ReadComponentCheckSettings(), GetAppDir()))
//         return; // "Fatal error found. Please re-install program." has been shown
#pragma once

#include <windows.h>

#include <string>

// The message shown once when a component fails its check.
constexpr wchar_t kComponentFailureText[] = L"Fatal error found. Please re-install program.";

// Where the machine keeps the components' folder and the version-check switch.
constexpr wchar_t kCommonFilesKey[] = L"Software\\Darnwick\\Common Files";

struct ComponentCheckSettings {
    std::wstring DllDir;      // empty: no such folder, only the program folder is searched
    DWORD DllSkipCheckVer = 0; // 1: a component that can be created passes
};

// "DllDir" and "DllSkipCheckVer" of the key; empty and 0 when the key or a value is missing.
ComponentCheckSettings ReadComponentCheckSettings(HKEY root = HKEY_LOCAL_MACHINE,
                                                  const std::wstring& path = kCommonFilesKey);

struct ComponentRow {
    const wchar_t* MinVersion;
    const wchar_t* DllName;
    const wchar_t* ProgId;
};

// The components in the order they are checked.
inline constexpr ComponentRow kComponents[] = {
    {L"1.0.0.2", L"Hobrine.dll", L"Hobrine.DialCtrl"},
    {L"1.0.0.1", L"Brellomar.dll", L"Brellomar.BrellomarSvr"},
    {L"1.0.0.1", L"Pelvarost.dll", L"Pelvarost.PelvarostSvr"},
    {L"1.0.0.1", L"Zentabrel.dll", L"Zentabrel.ZentabrelSvr"},
    {L"1.0.0.2", L"Quorvi.dll", L"Quorvi.QuorviClient"},
};

// What the check asks of the system. CSystemComponents is the system itself; tests script it.
class IComponentSystem {
public:
    virtual ~IComponentSystem() = default;
    // Creates the object of the ProgID (then releases it). True when it was created; when
    // readVersion is set, versionText is what its automation method "GetVer" returned for 0,
    // empty when it has none or the call failed.
    virtual bool ProbeObject(const std::wstring& progId, bool readVersion,
                             std::wstring& versionText) = 0;
    virtual bool IsFile(const std::wstring& path) = 0;
    // The "FileVersion" of the file's version resource; empty when it has none.
    virtual std::wstring GetFileVersion(const std::wstring& path) = 0;
    // Loads the DLL and calls its DllRegisterServer; true only when that reported success.
    virtual bool RegisterDll(const std::wstring& path) = 0;
};

class CSystemComponents : public IComponentSystem {
public:
    bool ProbeObject(const std::wstring& progId, bool readVersion,
                     std::wstring& versionText) override;
    bool IsFile(const std::wstring& path) override;
    std::wstring GetFileVersion(const std::wstring& path) override;
    bool RegisterDll(const std::wstring& path) override;
};

class CComponentCheck {
public:
    // programFolder ends with its separator.
    CComponentCheck(IComponentSystem& system, ComponentCheckSettings settings,
                    std::wstring programFolder);

    // 1 when the component passes: directly, or after its DLL was registered again.
    int CheckComponent(const std::wstring& progId, const std::wstring& dllName,
                       const std::wstring& minVersion);
    // 1 when the object can be created and its version (when it reports one) is at least
    // minVersion; an empty minVersion only asks for the object.
    int CheckObject(const std::wstring& progId, const std::wstring& minVersion);
    // 1 when a candidate DLL (DllDir, then the program folder) exists, has at least minVersion
    // (unless that is empty) and registered itself successfully.
    int RegisterComponent(const std::wstring& dllName, const std::wstring& minVersion);

    // 1 when installed is at least required as an ordered list of dot-separated numbers
    // (2.0.0.1 passes 1.0.0.2), comparing only the places both have ("1.0" passes 1.0.0.2);
    // 0 when either is empty.
    static int CompareVersions(const std::wstring& required, const std::wstring& installed);
    // The version in a "GetVer" text: "[Quorvi.dll 1.0.0.2]" gives "1.0.0.2"; empty when the
    // text has no second word.
    static std::wstring ParseVersionText(const std::wstring& text);

private:
    IComponentSystem& system_;
    ComponentCheckSettings settings_;
    std::wstring programFolder_;
};

// Checks every row of kComponents in order, without stopping at a failure; when any failed,
// shows kComponentFailureText (error icon) through the program's message box and returns 0.
// COM is initialised on the calling thread for the check.
int CheckComponents(IComponentSystem& system, const ComponentCheckSettings& settings,
                    const std::wstring& programFolder);
