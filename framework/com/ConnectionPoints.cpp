/*
 * Gives EmptyConnectionPointContainer its two methods: enumeration hands out a fresh enumerator
 * that yields no points, and lookup by interface always fails with CONNECT_E_NOCONNECTION.
 */
#include "ConnectionPoints.h"

#include "ComObject.h"

namespace com {
namespace {

// An enumerator over no connection points; it holds no state, so Reset and Clone have nothing to
// keep or copy.
class EmptyConnectionPointEnum : public IEnumConnectionPoints {
public:
    void* FindInterface(REFIID iid) { return com::FindInterface<IEnumConnectionPoints>(this, iid); }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint**, ULONG* fetched) override {
        if (fetched) {
            *fetched = 0;
        }
        // Nothing is ever fetched: a request for zero items succeeds, and any positive count gets
        // S_FALSE with *fetched set to 0.
        return count == 0 ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return count == 0 ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** copy) override {
        return CreateComObject<EmptyConnectionPointEnum>(nullptr, IID_IEnumConnectionPoints,
                                                         reinterpret_cast<void**>(copy));
    }
};

} // namespace

HRESULT STDMETHODCALLTYPE
EmptyConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** points) {
    return CreateComObject<EmptyConnectionPointEnum>(nullptr, IID_IEnumConnectionPoints,
                                                     reinterpret_cast<void**>(points));
}

HRESULT STDMETHODCALLTYPE
EmptyConnectionPointContainer::FindConnectionPoint(REFIID, IConnectionPoint** point) {
    if (!point) {
        return E_POINTER;
    }
    *point = nullptr;
    return CONNECT_E_NOCONNECTION;
}

} // namespace com
