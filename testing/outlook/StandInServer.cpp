// The stand-in's server: Outlook's application class, served from the store file named by the
// environment (StoreSession.h), and a registration that writes only the class id's in-process
// server key. The test session registers it in its own Wine prefix; it never ships.
#include "StandInObjects.h"

#include "com/Registrar.h"
#include "com/ServerModule.h"
#include "com/ThisModule.h"

namespace {

constexpr UINT kRegistrationScript = 101;

const CLSID kApplicationClsid = {
    0x0006F03A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

HRESULT CreateApplication(IUnknown* outer, REFIID iid, void** ppv) {
    if (!ppv) {
        return E_POINTER;
    }
    *ppv = nullptr;
    if (outer) {
        return CLASS_E_NOAGGREGATION;
    }
    std::shared_ptr<standin::CStoreSession> session;
    HRESULT result = standin::CStoreSession::Open(session);
    if (FAILED(result)) {
        return result;
    }
    VARIANT application;
    if (FAILED(result = standin::NewObject<standin::CApplicationObject>(&application, session))) {
        return result;
    }
    result = application.pdispVal->QueryInterface(iid, ppv);
    VariantClear(&application);
    return result;
}

constexpr com::ServerClass kClasses[] = {{&kApplicationClsid, &CreateApplication}};
const com::ServerModule kStandInModule({kClasses, {}, {}});

HRESULT RunScript(com::RegistrationStep step) {
    const std::wstring path = com::ThisModulePath();
    const com::ScriptVariable variables[] = {{L"MODULE", path}};
    return com::RunRegistryScriptResource(com::ThisModule(), kRegistrationScript, variables, step);
}

} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv) {
    return kStandInModule.GetClassObject(clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() {
    return kStandInModule.CanUnloadNow();
}

STDAPI DllRegisterServer() {
    return RunScript(com::RegistrationStep::Register);
}

STDAPI DllUnregisterServer() {
    return RunScript(com::RegistrationStep::Unregister);
}
