// The server's module object and the four exports (Zentabrel.def).
#include "ZentabrelIds.h"
#include "ZentabrelSvr.h"

namespace {

// Each entry pairs a class id with the function that creates objects of that class.
constexpr com::ServerClass kClasses[] = {
    {&CLSID_ZentabrelSvr, &com::CreateComObject<CZentabrelSvr>},
};
constexpr UINT kRegistryScripts[] = {IDR_ZENTABREL_APPID, IDR_ZENTABRELSVR};
// APPID is bound to the AppID string in ZentabrelIds.h, the same header the resource script reads.
constexpr com::ScriptVariable kScriptVariables[] = {{L"APPID", kZentabrelAppId}};

const com::ServerModule CZentabrelModule({kClasses, kRegistryScripts, kScriptVariables});

} // namespace

// Each of the four exports only forwards to the module object.
STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv) {
    return CZentabrelModule.GetClassObject(clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() {
    return CZentabrelModule.CanUnloadNow();
}

STDAPI DllRegisterServer() {
    return CZentabrelModule.RegisterServer();
}

STDAPI DllUnregisterServer() {
    return CZentabrelModule.UnregisterServer();
}
