/*
 * Creates a component from a ProgID or braced CLSID string and runs it, passing the first failing
 * HRESULT back unchanged.
 */
#include "ComponentCreation.h"

#include <ole2.h>

namespace com {
namespace {

constexpr DWORD kComponentContext =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

} // namespace

HRESULT CreateComponent(const wchar_t* progId, Microsoft::WRL::ComPtr<IUnknown>& object) {
    CLSID clsid{};
    // A leading brace selects CLSIDFromString, so "{...}" text is parsed as a CLSID rather than
    // looked up as a ProgID.
    HRESULT result =
        progId[0] == L'{' ? CLSIDFromString(progId, &clsid) : CLSIDFromProgID(progId, &clsid);
    if (FAILED(result)) {
        return result;
    }
    result = CoCreateInstance(clsid, nullptr, kComponentContext, IID_PPV_ARGS(&object));
    if (FAILED(result)) {
        return result;
    }
    return OleRun(object.Get());
}

} // namespace com
