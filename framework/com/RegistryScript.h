// Registration scripts: the text form in which a server lists the registry keys it owns, kept
// in its resources as type "REGISTRY" and run by DllRegisterServer and DllUnregisterServer.
//
//     HKCR
//     {
//         NoRemove CLSID
//         {
//             ForceRemove {57B4D06B-5CD7-48E8-874F-621727903149} = s 'ZentabrelSvr Class'
//             {
//                 InprocServer32 = s '%MODULE%'
//                 {
//                     val ThreadingModel = s 'Apartment'
//                 }
//             }
//         }
//     }
//
// A key is a name (bare, or quoted in '' with '' standing for one quote), optionally "= s
// 'text'" for its default value and a block of named values ("val Name = s 'text'") and
// subkeys. Register creates every key and value. NoRemove keeps a key when unregistering (its
// own values and subkeys are still removed); ForceRemove deletes the key's whole tree before
// registering it anew. %NAME% is replaced by the variable NAME; the replacement is plain text
// and never read as script, so a path with quotes or braces in it cannot change the keys.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace com {

struct ScriptVariable {
    std::wstring_view name;
    std::wstring_view value;
};

enum class KeyRemoval { Normal, NoRemove, ForceRemove };

struct RegistryValue {
    std::wstring name;
    std::wstring text;
};

struct RegistryKey {
    KeyRemoval removal = KeyRemoval::Normal;
    std::wstring name;
    std::optional<std::wstring> defaultText;
    std::vector<RegistryValue> values;
    std::vector<RegistryKey> subkeys;
};

struct RegistryRoot {
    HKEY root = nullptr;
    std::vector<RegistryKey> keys;
};

struct ParsedRegistryScript {
    std::vector<RegistryRoot> roots;
    std::wstring error; // empty when the script was read whole
};

ParsedRegistryScript ParseRegistryScript(std::wstring_view script,
                                         std::span<const ScriptVariable> variables);

} // namespace com
