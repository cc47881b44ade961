// The four exports of Hobrine.dll.
#include "DialCtrl.h"
#include "HobrineIds.h"

namespace {

// One class is served: CDialCtrl under CLSID_DialCtrl, registered by the IDR_DIALCTRL script.
constexpr com::ServerClass kClasses[] = {{&CLSID_DialCtrl, &com::CreateComObject<CDialCtrl>}};
constexpr UINT kScripts[] = {IDR_DIALCTRL};
const com::ServerModule CHobrineModule({kClasses, kScripts, {}});

} // namespace

// Each export hands straight to the module object.
STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv) {
    return CHobrineModule.GetClassObject(clsid, iid, ppv);
}
STDAPI DllCanUnloadNow() {
    return CHobrineModule.CanUnloadNow();
}
STDAPI DllRegisterServer() {
    return CHobrineModule.RegisterServer();
}
STDAPI DllUnregisterServer() {
    return CHobrineModule.UnregisterServer();
}
