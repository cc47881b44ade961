// Runs registration scripts (RegistryScript.h) against the registry.
#pragma once

#include "RegistryScript.h"

namespace com {

enum class RegistrationStep { Register, Unregister };

// Writes or removes what the parsed script lists. Failures come back as HRESULTs of the
// registry calls; unregistering keys that are already gone succeeds.
HRESULT ApplyRegistryScript(const std::vector<RegistryRoot>& roots, RegistrationStep step);

// Reads the script resource <id> of type "REGISTRY" from module, parses it with the variables and
// applies it. A missing resource gives HRESULT_FROM_WIN32 of the loader's error; a malformed
// script gives SELFREG_E_CLASS and changes nothing.
HRESULT RunRegistryScriptResource(HMODULE module, UINT id,
                                  std::span<const ScriptVariable> variables, RegistrationStep step);

} // namespace com
