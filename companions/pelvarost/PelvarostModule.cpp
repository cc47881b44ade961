// The four exports of Pelvarost.dll.
#include "PelvarostIds.h"
#include "PelvarostSvr.h"

namespace {

// The server has one class, CLSID_PelvarostSvr, built by com::CreateComObject, and one script
// resource, IDR_PELVAROSTSVR.
constexpr com::ServerClass kClasses[] = {
    {&CLSID_PelvarostSvr, &com::CreateComObject<CPelvarostSvr>}};
constexpr UINT kScripts[] = {IDR_PELVAROSTSVR};
const com::ServerModule CPelvarostModule({kClasses, kScripts, {}});

} // namespace

// Each export hands the call on to the module object.
STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv) {
    return CPelvarostModule.GetClassObject(clsid, iid, ppv);
}
STDAPI DllCanUnloadNow() {
    return CPelvarostModule.CanUnloadNow();
}
STDAPI DllRegisterServer() {
    return CPelvarostModule.RegisterServer();
}
STDAPI DllUnregisterServer() {
    return CPelvarostModule.UnregisterServer();
}
