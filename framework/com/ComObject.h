// Reference counting and interface lookup for the COM classes of a server.
//
// A class names the interfaces it answers for and leaves IUnknown to the templates below:
//
//     class CExampleSvr : public com::DualDispatch<IExampleSvr>,
//                         public com::EmptyConnectionPointContainer {
//     public:
//         void* FindInterface(REFIID iid) {
//             return com::FindInterface<IExampleSvr, IDispatch, IConnectionPointContainer>(this,
//                                                                                        iid);
//         }
//         HRESULT STDMETHODCALLTYPE GetVer(long lOption, BSTR* pbstrVer) override;
//     };
//
// com::CreateComObject<CExampleSvr> then makes an instance, on its own (ComObject) or as the
// inner part of an aggregate (AggregatedComObject), and counts it in the module's lock count.
#pragma once

#include "ModuleLock.h"

#include <windows.h>
#include <unknwn.h>

#include <atomic>
#include <new>
#include <utility>

namespace com {

// The address of whichever of Interfaces... is named by iid; null when none is.
template <class... Interfaces, class Object> void* MatchInterface(Object* object, REFIID iid) {
    void* found = nullptr;
    ((IsEqualIID(iid, __uuidof(Interfaces)) ? (found = static_cast<Interfaces*>(object), true)
                                            : false) ||
     ...);
    return found;
}

// The interface lookup of a class: its listed interfaces, and IUnknown (the object's identity)
// through the first of them.
template <class First, class... Rest, class Object>
void* FindInterface(Object* object, REFIID iid) {
    if (IsEqualIID(iid, IID_IUnknown)) {
        return static_cast<IUnknown*>(static_cast<First*>(object));
    }
    return MatchInterface<First, Rest...>(object, iid);
}

// Fills a QueryInterface out-parameter from what FindInterface found.
inline HRESULT AnswerQueryInterface(void* found, void** ppv) {
    if (!ppv) {
        return E_POINTER;
    }
    *ppv = found;
    if (!found) {
        return E_NOINTERFACE;
    }
    static_cast<IUnknown*>(found)->AddRef();
    return S_OK;
}

// An object of class T that is not aggregated: it owns its reference count.
template <class T> class ComObject final : public T {
public:
    template <class... Args> explicit ComObject(Args&&... args) : T(std::forward<Args>(args)...) {
        LockModule();
    }
    ~ComObject() { UnlockModule(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override {
        return AnswerQueryInterface(this->FindInterface(iid), ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

private:
    std::atomic<ULONG> references_{0};
};

// An object of class T inside an aggregate: its interfaces delegate IUnknown to the outer
// object, and only the outer object holds this inner IUnknown, which owns the lifetime.
template <class T> class AggregatedComObject final : public IUnknown {
public:
    explicit AggregatedComObject(IUnknown* outer) : contained_(outer) { LockModule(); }
    ~AggregatedComObject() { UnlockModule(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override {
        if (IsEqualIID(iid, IID_IUnknown)) {
            return AnswerQueryInterface(static_cast<IUnknown*>(this), ppv);
        }
        return AnswerQueryInterface(contained_.FindInterface(iid), ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

private:
    class Contained final : public T {
    public:
        explicit Contained(IUnknown* outer) : outer_(outer) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override {
            return outer_->QueryInterface(iid, ppv);
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return outer_->AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return outer_->Release(); }

    private:
        IUnknown* outer_; // not counted: the outer object owns this one
    };

    Contained contained_;
    std::atomic<ULONG> references_{0};
};

// Creates an object of class T and asks it for iid: the creation function of a class factory.
// With an outer object the caller must ask for IUnknown, as COM's aggregation rules require.
template <class T> HRESULT CreateComObject(IUnknown* outer, REFIID iid, void** ppv) {
    if (!ppv) {
        return E_POINTER;
    }
    *ppv = nullptr;
    if (outer && !IsEqualIID(iid, IID_IUnknown)) {
        return CLASS_E_NOAGGREGATION;
    }
    try {
        if (outer) {
            auto* object = new AggregatedComObject<T>(outer);
            object->AddRef();
            HRESULT result = object->QueryInterface(iid, ppv);
            object->Release();
            return result;
        }
        auto* object = new ComObject<T>();
        object->AddRef();
        HRESULT result = object->QueryInterface(iid, ppv);
        object->Release();
        return result;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

using CreateFunction = HRESULT (*)(IUnknown* outer, REFIID iid, void** ppv);

} // namespace com
