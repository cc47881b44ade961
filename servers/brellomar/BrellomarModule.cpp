// The server's module object and the four exports (Brellomar.def).
#include "BrellomarIds.h"
#include "BrellomarSvr.h"

namespace {

// One entry per creatable class: its class id and the function that makes its objects.
constexpr com::ServerClass kClasses[] = {
    {&CLSID_BrellomarSvr, &com::CreateComObject<CBrellomarSvr>},
};
// The registry script resources given to the module, the AppID's before the class's, with APPID as
// their one variable.
constexpr UINT kRegistryScripts[] = {IDR_BRELLOMAR_APPID, IDR_BRELLOMARSVR};
constexpr com::ScriptVariable kScriptVariables[] = {{L"APPID", kBrellomarAppId}};

// All four exports below forward to this single module object.
const com::ServerModule CBrellomarModule({kClasses, kRegistryScripts, kScriptVariables});

} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv) {
    return CBrellomarModule.GetClassObject(clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() {
    return CBrellomarModule.CanUnloadNow();
}

STDAPI DllRegisterServer() {
    return CBrellomarModule.RegisterServer();
}

STDAPI DllUnregisterServer() {
    return CBrellomarModule.UnregisterServer();
}
