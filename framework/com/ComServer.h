// Tavik's COM server plumbing: everything an in-process server needs, in the order a server
// uses it. Include this one header.
//
// 1. The class. A COM class derives from its interfaces, lists them for QueryInterface and
//    leaves IUnknown to ComObject<T> (ComObject.h). A dual interface gets IDispatch from
//    DualDispatch<IItf>, answered from the type library embedded in the DLL (DualDispatch.h);
//    a class that declares an event interface but fires nothing derives from
//    EmptyConnectionPointContainer (ConnectionPoints.h); one that offers ISupportErrorInfo for
//    its interface derives from SupportErrorInfo<IItf> (SupportErrorInfo.h):
//
//        class CZentabrelSvr : public com::DualDispatch<IZentabrelSvr>,
//                              public com::EmptyConnectionPointContainer {
//        public:
//            void* FindInterface(REFIID iid) {
//                return com::FindInterface<IZentabrelSvr, IDispatch,
//                                          IConnectionPointContainer>(this, iid);
//            }
//            HRESULT STDMETHODCALLTYPE GetVer(long lOption, BSTR* pbstrVer) override {
//                return com::ReportServerVersion(lOption, pbstrVer);     // ServerVersion.h
//            }
//            ...
//        };
//
// 2. The module. One constant table names the classes (with their creation functions, which
//    support aggregation), the "REGISTRY" script resources and the script variables; a
//    ServerModule answers the four exports from it (ServerModule.h):
//
//        constexpr com::ServerClass kClasses[] = {
//            {&CLSID_ZentabrelSvr, &com::CreateComObject<CZentabrelSvr>}};
//        constexpr UINT kScripts[] = {IDR_ZENTABREL_APPID, IDR_ZENTABRELSVR};
//        constexpr com::ScriptVariable kVariables[] = {{L"APPID", kZentabrelAppId}};
//        const com::ServerModule CZentabrelModule({kClasses, kScripts, kVariables});
//
//        STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv) {
//            return CZentabrelModule.GetClassObject(clsid, iid, ppv);
//        }
//        STDAPI DllCanUnloadNow() { return CZentabrelModule.CanUnloadNow(); }
//        STDAPI DllRegisterServer() { return CZentabrelModule.RegisterServer(); }
//        STDAPI DllUnregisterServer() { return CZentabrelModule.UnregisterServer(); }
//
//    and a .def file exports the four names undecorated (PRIVATE).
//
//    In the IDL, declare the interfaces inside the library block, after importlib("stdole2.tlb"):
//    widl 7 writes a wrong LIBID into the type library when the interface stands outside it.
//
// 3. The resources (.rc): "1 TYPELIB" with the .tlb that tavik_idl builds from the IDL, one
//    "<id> REGISTRY" per script file (RegistryScript.h has the script language; %MODULE% is the
//    DLL's path), a VERSIONINFO whose OriginalFilename and ProductVersion GetVer reports, and
//    string 100 with the project name.
//
// 4. Values crossing the interface are owned by Bstr, Variant, SafeArray and SafeArrayData
//    (Automation.h); COM pointers by Microsoft::WRL::ComPtr (<wrl/client.h>); files and registry
//    keys by the owners of win32/Handles.h. Methods never let an exception out: they catch
//    std::bad_alloc and answer E_OUTOFMEMORY.
//
// Clients that prefer _com_ptr_t, _bstr_t and _variant_t (<comdef.h>) link this library for the
// support functions mingw-w64 lacks (ComErrorSupport.cpp).
#pragma once

#include "Automation.h"
#include "ComObject.h"
#include "ConnectionPoints.h"
#include "DualDispatch.h"
#include "ServerModule.h"
#include "ServerVersion.h"
#include "SupportErrorInfo.h"
#include "win32/Handles.h"
