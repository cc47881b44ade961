// The module object of an in-process COM server: it answers the four DLL exports from a
// description of the server's classes, registration scripts and script variables.
#pragma once

#include "ComObject.h"
#include "Registrar.h"

#include <span>

namespace com {

struct ServerClass {
    const CLSID* clsid;
    CreateFunction create; // com::CreateComObject<TheClass>
};

struct ServerDescription {
    std::span<const ServerClass> classes;
    // Resource ids of the "REGISTRY" scripts, run in this order to register and in reverse to
    // unregister; %MODULE% is the server's own path, the other %NAME%s come from variables.
    std::span<const UINT> registryScripts;
    std::span<const ScriptVariable> variables;
};

class ServerModule {
public:
    explicit constexpr ServerModule(ServerDescription description) : description_(description) {}

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) const;
    HRESULT CanUnloadNow() const;
    // Runs the scripts, then registers the embedded type library. Stops at the first failure
    // and returns it.
    HRESULT RegisterServer() const;
    // Unregisters the type library, then runs the scripts in reverse order to remove their keys.
    HRESULT UnregisterServer() const;

private:
    HRESULT RunScripts(RegistrationStep step) const;

    ServerDescription description_;
};

} // namespace com
