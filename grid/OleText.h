// The OLE objects of the grid's clipboard and drag source: a data object that offers one block
// of Unicode text (CF_UNICODETEXT in global memory), and the drop source of a drag started in the
// grid (drop on button release, cancel on Escape).
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string_view>

// A new data object holding a copy of text with one reference, or null when out of memory.
IDataObject* NewTextDataObject(std::wstring_view text);

class CGridDropSource : public IDropSource {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};
