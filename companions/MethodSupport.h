// Shared by the methods of our companion components: no exception ever leaves a method, and
// texts go out as BSTRs that the caller frees.
#pragma once

#include "com/Automation.h"

#include <new>
#include <string>

// Runs a method body and answers E_OUTOFMEMORY when it runs out of memory.
template <class Body> HRESULT Guarded(Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// Fills an [out, retval] BSTR*; may throw std::bad_alloc, so call it inside Guarded.
inline HRESULT ReturnText(const std::wstring& text, BSTR* out) {
    if (!out) {
        return E_POINTER;
    }
    *out = com::Bstr(text).Detach();
    return S_OK;
}
