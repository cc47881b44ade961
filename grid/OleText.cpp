/*
 * Implements the grid's OLE text objects. NewTextDataObject copies the text into a global memory
 * block owned by a reference-counted CTextDataObject, which hands out a fresh copy of that block
 * on each GetData call and frees the block when it is destroyed. CGridDropSource keeps no
 * reference count and decides each step of a drag from the Escape key and the left mouse button.
 */
#include "OleText.h"

#include "ClipboardText.h"

#include "com/ComObject.h"

#include <shlobj.h>

#include <cstring>
#include <new>

namespace {

class CTextDataObject : public IDataObject {
public:
    explicit CTextDataObject(HGLOBAL text) : text_(text) {}
    // The object owns text_ from construction on, so the block must not be freed elsewhere once it
    // is handed in.
    virtual ~CTextDataObject() { GlobalFree(text_); }

    void* FindInterface(REFIID iid) { return com::FindInterface<IDataObject>(this, iid); }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!format || !medium) {
            return E_INVALIDARG;
        }
        const HRESULT offered = QueryGetData(format);
        if (offered != S_OK) {
            return offered;
        }
        const SIZE_T size = GlobalSize(text_);
        // Each request gets its own copy with a null pUnkForRelease, so the receiver frees that
        // medium and the stored block stays intact for later requests.
        HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
        void* target = copy ? GlobalLock(copy) : nullptr;
        const void* source = GlobalLock(text_);
        // On failure, only what was actually allocated or locked is undone.
        if (!target || !source) {
            if (copy) {
                GlobalFree(copy);
            }
            if (source) {
                GlobalUnlock(text_);
            }
            return E_OUTOFMEMORY;
        }
        std::memcpy(target, source, size);
        GlobalUnlock(text_);
        GlobalUnlock(copy);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        if (!format) {
            return E_INVALIDARG;
        }
        if (format->cfFormat != CF_UNICODETEXT) {
            return DV_E_FORMATETC;
        }
        // Only Unicode text in global memory is offered; a request that allows several media
        // succeeds when HGLOBAL is among them.
        return (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_TYMED;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        if (out) {
            out->ptd = nullptr;
        }
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        if (direction != DATADIR_GET) {
            return E_NOTIMPL;
        }
        FORMATETC offered{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // Lists the single offered format through the shell's standard enumerator.
        return SHCreateStdEnumFmtEtc(1, &offered, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    HGLOBAL text_;
};

} // namespace

IDataObject* NewTextDataObject(std::wstring_view text) {
    HGLOBAL block = NewUnicodeBlock(text);
    if (!block) {
        return nullptr;
    }
    // With nothrow new, a failed allocation yields null, and the block is freed here because no
    // object owns it yet.
    auto* object = new (std::nothrow) com::ComObject<CTextDataObject>(block);
    if (!object) {
        GlobalFree(block);
        return nullptr;
    }
    object->AddRef();
    return object;
}

HRESULT STDMETHODCALLTYPE CGridDropSource::QueryInterface(REFIID iid, void** object) {
    if (!object) {
        return E_POINTER;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropSource)) {
        *object = static_cast<IDropSource*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CGridDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    if (escapePressed) {
        return DRAGDROP_S_CANCEL;
    }
    // Escape cancels the drag, releasing the left button drops, and otherwise the drag goes on.
    return (keyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}
