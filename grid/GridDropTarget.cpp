/*
 * Connects one grid window to OLE drag and drop and passes each drag event on to the grid.
 * Register stores the grid and its window, and the IDropTarget callbacks use them. GridUnder turns
 * each screen point into grid client coordinates, or rejects it when the point is not over the
 * grid's window. DragEnter saves the data object so that DragOver can pass it on, and DragLeave
 * and Drop clear it again.
 */
#include "GridDropTarget.h"

#include "GridCtrl.h"

namespace {

// One registration at a time across all targets of the thread.
bool registering = false;

} // namespace

// grid_ and window_ are set before RegisterDragDrop runs, so they stay set even when OLE refuses
// the window and registered_ stays false.
bool CGridDropTarget::Register(CGridCtrl* grid) {
    if (registered_ || registering) {
        return false;
    }
    registering = true;
    if (!grid || !grid->GetSafeHwnd()) {
        registering = false;
        return false;
    }
    grid_ = grid;
    window_ = grid->GetSafeHwnd();
    registered_ = SUCCEEDED(RegisterDragDrop(window_, this));
    registering = false;
    return registered_;
}

// The flag is cleared before the call, so a second Revoke, such as the one the destructor makes,
// does nothing.
void CGridDropTarget::Revoke() {
    if (registered_) {
        registered_ = false;
        RevokeDragDrop(window_);
    }
}

DWORD CGridDropTarget::OnDragScroll(HWND window, DWORD keyState) const {
    if (!grid_ || window != window_) {
        return DROPEFFECT_NONE;
    }
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::QueryInterface(REFIID iid, void** object) {
    if (!object) {
        return E_POINTER;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// WindowFromPoint returns the deepest window under the point, so a child window lying over the
// grid counts as outside it and gives nullptr.
CGridCtrl* CGridDropTarget::GridUnder(POINTL screenPoint, POINT& clientPoint) const {
    clientPoint = {screenPoint.x, screenPoint.y};
    if (!grid_ || WindowFromPoint(clientPoint) != window_) {
        return nullptr;
    }
    ScreenToClient(window_, &clientPoint);
    return grid_;
}

// OLE gives DragOver no data object, so the one from DragEnter is kept in dragData_ until
// DragLeave or Drop.
HRESULT STDMETHODCALLTYPE CGridDropTarget::DragEnter(IDataObject* data, DWORD keyState,
                                                     POINTL point, DWORD* effect) {
    dragData_ = data;
    POINT client;
    CGridCtrl* grid = GridUnder(point, client);
    *effect = grid ? grid->OnDragEnter(data, keyState, client) : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
    POINT client;
    CGridCtrl* grid = GridUnder(point, client);
    *effect = grid ? grid->OnDragOver(dragData_, keyState, client) : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::DragLeave() {
    dragData_ = nullptr;
    if (grid_) {
        grid_->OnDragLeave();
    }
    return S_OK;
}

// On entry *effect holds the effects the source allows, and OnDrop receives them. A refused drop
// or a point off the grid reports DROPEFFECT_NONE back to the source.
HRESULT STDMETHODCALLTYPE CGridDropTarget::Drop(IDataObject* data, DWORD, POINTL point,
                                                DWORD* effect) {
    dragData_ = nullptr;
    POINT client;
    CGridCtrl* grid = GridUnder(point, client);
    if (!grid || !grid->OnDrop(data, *effect, client)) {
        *effect = DROPEFFECT_NONE;
    }
    return S_OK;
}
