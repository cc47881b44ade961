// The server's module object and the four exports (Quorvi.def).
#include "QuorviClient.h"
#include "QuorviIds.h"

namespace {

// The one class the module can create, paired with the function that creates it.
constexpr com::ServerClass kClasses[] = {
    {&CLSID_QuorviClient, &com::CreateComObject<CQuorviClient>},
};
constexpr UINT kRegistryScripts[] = {IDR_QUORVI_APPID, IDR_QUORVICLIENT};
constexpr com::ScriptVariable kScriptVariables[] = {{L"APPID", kQuorviAppId}};

// The module is built from three tables: the creatable class, the two registry script resources,
// and APPID bound to kQuorviAppId.
const com::ServerModule CQuorviModule({kClasses, kRegistryScripts, kScriptVariables});

} // namespace

// Each of the four exports forwards to CQuorviModule.
STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv) {
    return CQuorviModule.GetClassObject(clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() {
    return CQuorviModule.CanUnloadNow();
}

STDAPI DllRegisterServer() {
    return CQuorviModule.RegisterServer();
}

STDAPI DllUnregisterServer() {
    return CQuorviModule.UnregisterServer();
}
