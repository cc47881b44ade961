/*
 * Runs the startup component check. CheckComponents feeds each row to CComponentCheck. That class
 * probes the object through IComponentSystem, compares the reported version with the minimum and,
 * on failure, registers the first qualifying DLL candidate and probes again. CSystemComponents
 * does the real work: COM creation, file tests, reading version resources and calling
 * DllRegisterServer. The registry settings are read once and copied into the check, so later
 * changes to them do not affect a check already built.
 */
#include "ComponentCheck.h"

#include "com/ComponentCreation.h"
#include "PathUtil.h"
#include "RegistryKey.h"
#include "StringUtil.h"
#include "com/VersionInfo.h"
#include "ui/MessageBox.h"

#include <oleauto.h>

#include <algorithm>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// The automation name looked up on every probed object; an object without it simply reports no
// version.
constexpr wchar_t kVersionMethod[] = L"GetVer";
// The locale of the "GetVer" call, as the components expect it.
constexpr LCID kVersionCallLocale = 0x800;
// The only argument passed to GetVer, as a VT_I4.
constexpr long kVersionOptionFull = 0;

// For example "C:\Dlls" and "Quorvi.dll" give "C:\Dlls\Quorvi.dll"; a folder that already ends in
// a slash gets no second separator.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    return EndsWithSlash(folder) ? folder + name : folder + L"\\" + name;
}

// The text "GetVer" returns for option 0; empty when the object has no such method.
std::wstring AskVersionText(IDispatch& object) {
    LPOLESTR name = const_cast<LPOLESTR>(kVersionMethod);
    DISPID id = DISPID_UNKNOWN;
    // Non-positive ids, DISPID_UNKNOWN (-1) as well as DISPID_VALUE (0), count as no such method.
    if (FAILED(object.GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)) || id <= 0) {
        return {};
    }
    VARIANTARG option;
    VariantInit(&option);
    option.vt = VT_I4;
    option.lVal = kVersionOptionFull;
    // One positional argument and no named ones.
    DISPPARAMS parameters{&option, nullptr, 1, 0};
    VARIANT result;
    VariantInit(&result);
    std::wstring text;
    // Only a non-null BSTR result is kept; any other variant type leaves the text empty, which
    // CheckObject treats as no version reported.
    if (SUCCEEDED(object.Invoke(id, IID_NULL, kVersionCallLocale, DISPATCH_METHOD, &parameters,
                                &result, nullptr, nullptr)) &&
        result.vt == VT_BSTR && result.bstrVal != nullptr) {
        // SysStringLen takes the BSTR's full stored length, so the copy does not stop at an
        // embedded null.
        text.assign(result.bstrVal, SysStringLen(result.bstrVal));
    }
    // Cleared on every path, since Invoke may have filled the result even when it is not a string.
    VariantClear(&result);
    return text;
}

} // namespace

ComponentCheckSettings ReadComponentCheckSettings(HKEY root, const std::wstring& path) {
    ComponentCheckSettings settings;
    CRegistryKey key;
    // When the key cannot be opened, both settings keep their defaults.
    if (key.Open(root, path)) {
        key.GetString(L"DllDir", settings.DllDir);
        key.GetDword(L"DllSkipCheckVer", settings.DllSkipCheckVer);
    }
    return settings;
}

// ---- CSystemComponents --------------------------------------------------------------------

bool CSystemComponents::ProbeObject(const std::wstring& progId, bool readVersion,
                                    std::wstring& versionText) {
    // Cleared first, so a false return never leaves stale text from an earlier probe.
    versionText.clear();
    ComPtr<IUnknown> object;
    ComPtr<IDispatch> automation;
    // Creation and the IDispatch query must both succeed; both references are released when the
    // ComPtrs leave scope.
    if (FAILED(com::CreateComponent(progId.c_str(), object)) || FAILED(object.As(&automation))) {
        return false;
    }
    if (readVersion) {
        versionText = AskVersionText(*automation.Get());
    }
    return true;
}

bool CSystemComponents::IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A directory with the DLL's name does not count as a candidate.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring CSystemComponents::GetFileVersion(const std::wstring& path) {
    com::CVersionInfo version;
    return version.GetFileItem(path, com::kFileVersion);
}

bool CSystemComponents::RegisterDll(const std::wstring& path) {
    using RegisterServer = HRESULT(STDAPICALLTYPE*)();
    HMODULE library = LoadLibraryW(path.c_str());
    if (library == nullptr) {
        return false;
    }
    const auto registerServer = reinterpret_cast<RegisterServer>(
        reinterpret_cast<void*>(GetProcAddress(library, "DllRegisterServer")));
    // A DLL without the DllRegisterServer export counts as failed; the library is freed either
    // way.
    const bool registered = registerServer != nullptr && SUCCEEDED(registerServer());
    FreeLibrary(library);
    return registered;
}

// ---- CComponentCheck ----------------------------------------------------------------------

CComponentCheck::CComponentCheck(IComponentSystem& system, ComponentCheckSettings settings,
                                 std::wstring programFolder)
    : system_(system), settings_(std::move(settings)), programFolder_(std::move(programFolder)) {}

int CComponentCheck::CheckComponent(const std::wstring& progId, const std::wstring& dllName,
                                    const std::wstring& minVersion) {
    // Only exactly 1 switches the version test off; any other value keeps the minimum.
    const std::wstring required = settings_.DllSkipCheckVer == 1 ? L"" : minVersion;
    if (CheckObject(progId, required) == 1) {
        return 1;
    }
    // A registration only helps when the object is there afterwards.
    return RegisterComponent(dllName, required) == 1 ? CheckObject(progId, required) : 0;
}

// The version is asked for only when there is a minimum. An object that answers with no parseable
// version passes, so only a reported version below the minimum fails here.
int CComponentCheck::CheckObject(const std::wstring& progId, const std::wstring& minVersion) {
    std::wstring versionText;
    if (!system_.ProbeObject(progId, !minVersion.empty(), versionText)) {
        return 0;
    }
    const std::wstring installed = ParseVersionText(versionText);
    if (minVersion.empty() || installed.empty()) {
        return 1;
    }
    return CompareVersions(minVersion, installed);
}

int CComponentCheck::RegisterComponent(const std::wstring& dllName,
                                       const std::wstring& minVersion) {
    std::vector<std::wstring> candidates;
    // An empty DllDir names no folder; joining it would search the root of the current drive.
    if (!settings_.DllDir.empty()) {
        candidates.push_back(JoinPath(settings_.DllDir, dllName));
    }
    // The candidates are tried in order. The first one that qualifies is the only one registered,
    // so a failed registration there is not retried with the program folder's copy.
    candidates.push_back(JoinPath(programFolder_, dllName));
    // A file without a FileVersion fails whenever a minimum applies, because CompareVersions
    // returns 0 on an empty version.
    const auto qualifies = [&](const std::wstring& path) {
        return system_.IsFile(path) &&
               (minVersion.empty() ||
                CompareVersions(minVersion, system_.GetFileVersion(path)) == 1);
    };
    const auto found = std::find_if(candidates.begin(), candidates.end(), qualifies);
    if (found == candidates.end()) {
        return 0;
    }
    return system_.RegisterDll(*found) ? 1 : 0;
}

int CComponentCheck::CompareVersions(const std::wstring& required, const std::wstring& installed) {
    if (required.empty() || installed.empty()) {
        return 0;
    }
    std::vector<std::wstring> requiredPieces;
    std::vector<std::wstring> installedPieces;
    SplitString(required, requiredPieces, L".");
    SplitString(installed, installedPieces, L".");
    // A component that reports a short version ("1.0") is judged on the pieces it reports.
    const size_t count = std::min(requiredPieces.size(), installedPieces.size());
    for (size_t i = 0; i < count; ++i) {
        // The pieces are compared as values from ParseDecimal, not as text, so "10" ranks above
        // "2".
        const int need = ParseDecimal(requiredPieces[i]);
        const int have = ParseDecimal(installedPieces[i]);
        if (have != need) {
            return have > need ? 1 : 0;
        }
    }
    // Reached when every shared place is equal; an equal version passes.
    return 1;
}

std::wstring CComponentCheck::ParseVersionText(const std::wstring& text) {
    std::wstring inner = text;
    const size_t first = inner.find_first_not_of(L"[]");
    const size_t last = inner.find_last_not_of(L"[]");
    inner = first == std::wstring::npos ? L"" : inner.substr(first, last - first + 1);
    std::vector<std::wstring> words;
    SplitString(inner, words, L" ");
    return GetAtSafe(words, 1);
}

int CheckComponents(IComponentSystem& system, const ComponentCheckSettings& settings,
                    const std::wstring& programFolder) {
    // Both S_OK and S_FALSE count as success and are balanced below; when the thread already has
    // another apartment, that one is left untouched.
    const HRESULT com = CoInitialize(nullptr);
    CComponentCheck check(system, settings, programFolder);
    int passed = 1;
    // Every row is checked even after a failure, so each failing component gets its own
    // registration attempt.
    for (const ComponentRow& row : kComponents) {
        if (check.CheckComponent(row.ProgId, row.DllName, row.MinVersion) != 1) {
            passed = 0;
        }
    }
    // COM is released before the message box, so the box runs without the check's apartment.
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    if (passed == 0) {
        ShowMessageBox(kComponentFailureText, MB_ICONERROR);
    }
    return passed;
}
