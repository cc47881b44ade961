/*
 * Implements the module object's four exports from its ServerDescription. GetClassObject finds the
 * CLSID in the class table and hands out a new class factory bound to that class's create
 * function, and CanUnloadNow reads the shared module lock count. Registration runs the REGISTRY
 * script resources with the description's variables plus MODULE, and only then registers the type
 * library. Unregistration does the same steps in the opposite order.
 */
#include "ServerModule.h"

#include "ClassFactory.h"
#include "ThisModule.h"
#include "TypeLibrary.h"

#include <string>
#include <vector>

namespace com {

HRESULT ServerModule::GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) const {
    if (!ppv) {
        return E_POINTER;
    }
    *ppv = nullptr;
    // A linear scan: if a CLSID appears twice in the table, the first entry is the one used.
    for (const ServerClass& serverClass : description_.classes) {
        if (!IsEqualCLSID(clsid, *serverClass.clsid)) {
            continue;
        }
        try {
            auto* factory = new ComObject<ClassFactory>(serverClass.create);
            // The temporary reference keeps the factory alive across QueryInterface. The Release
            // after it leaves any reference handed to the caller as the one that owns the factory.
            factory->AddRef();
            HRESULT result = factory->QueryInterface(iid, ppv);
            factory->Release();
            return result;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerModule::CanUnloadNow() const {
    return ModuleLockCount() == 0 ? S_OK : S_FALSE;
}

HRESULT ServerModule::RunScripts(RegistrationStep step) const {
    try {
        std::wstring modulePath = ThisModulePath();
        if (modulePath.empty()) {
            return HRESULT_FROM_WIN32(GetLastError());
        }
        // ScriptVariable holds views, so modulePath and the description's strings must outlive the
        // script runs. Both do, because they live within this block.
        std::vector<ScriptVariable> variables(description_.variables.begin(),
                                              description_.variables.end());
        // MODULE is always the path this DLL was actually loaded from, not a value supplied by the
        // description.
        variables.push_back({L"MODULE", modulePath});
        auto run = [&](UINT id) {
            return RunRegistryScriptResource(ThisModule(), id, variables, step);
        };
        if (step == RegistrationStep::Register) {
            for (UINT id : description_.registryScripts) {
                if (HRESULT result = run(id); FAILED(result)) {
                    return result;
                }
            }
        } else {
            // Mirrors registration: scripts run as A then B to register are run as B then A to
            // unregister.
            for (auto id = description_.registryScripts.rbegin();
                 id != description_.registryScripts.rend(); ++id) {
                if (HRESULT result = run(*id); FAILED(result)) {
                    return result;
                }
            }
        }
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT ServerModule::RegisterServer() const {
    HRESULT result = RunScripts(RegistrationStep::Register);
    if (FAILED(result)) {
        return result;
    }
    return RegisterModuleTypeLib();
}

HRESULT ServerModule::UnregisterServer() const {
    // Both steps always run, even when the first fails. A script failure is reported in preference
    // to a type library failure.
    HRESULT typeLibResult = UnregisterModuleTypeLib();
    HRESULT scriptResult = RunScripts(RegistrationStep::Unregister);
    return FAILED(scriptResult) ? scriptResult : typeLibResult;
}

} // namespace com
