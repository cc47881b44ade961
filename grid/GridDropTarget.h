// Connects one grid window to OLE drag and drop: registers the window as a drop target and hands
// each drag event, in the grid's client coordinates, to the grid's own drag handlers, which decide
// what a drop means. Events for a pointer over another window do nothing (no effect, no drop).
//
// The grid owns its target for its whole life; OLE's references to it are not counted, so the
// target must be revoked (Revoke, or the grid window's destruction) before it dies.
#pragma once

#include <windows.h>
#include <ole2.h>

class CGridCtrl;

class CGridDropTarget : public IDropTarget {
public:
    CGridDropTarget() = default;
    virtual ~CGridDropTarget() { Revoke(); }
    CGridDropTarget(const CGridDropTarget&) = delete;
    CGridDropTarget& operator=(const CGridDropTarget&) = delete;

    // False when already registered, while another registration runs, for a grid without a
    // window, or when OLE refuses the window.
    bool Register(CGridCtrl* grid);
    void Revoke();
    bool IsRegistered() const { return registered_; }

    // While a drag scrolls the grid: copy with Ctrl held, else move; nothing over another window.
    DWORD OnDragScroll(HWND window, DWORD keyState) const;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // IDropTarget
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point,
                                   DWORD* effect) override;

private:
    // The grid when the screen point lies over its window; the point then in client coordinates.
    CGridCtrl* GridUnder(POINTL screenPoint, POINT& clientPoint) const;

    CGridCtrl* grid_ = nullptr;
    HWND window_ = nullptr;
    bool registered_ = false;
    IDataObject* dragData_ = nullptr; // the data of the drag in progress, for DragOver
};
