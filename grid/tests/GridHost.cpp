/*
 * Implements the test host. A window class of its own has a procedure that logs each WM_NOTIFY
 * coming from the grid's id and returns the test's answer, and counts the grid's WM_COMMAND
 * messages. The constructor registers the class, creates and shows the window, and stores this in
 * GWLP_USERDATA so the static procedure can reach the host. It then creates the grid as a child,
 * runs the queue and focuses the grid. The input helpers send messages synchronously to the grid
 * or to the open editor, faking Ctrl and Shift through the thread's keyboard state. The clipboard
 * helpers go through OLE data objects.
 */
#include "GridHost.h"

#include "ClipboardText.h"
#include "OleText.h"

#include <wrl/client.h>

namespace {

// The name under which the host's window class is registered.
constexpr wchar_t kHostClass[] = L"TavikGridTestHost";
// The screen position of the host window.
constexpr int kLeft = 760;
constexpr int kTop = 560;

// MAKELPARAM puts x in the low word and y in the high word, each cut to 16 bits, as mouse messages
// carry them.
LPARAM PointParam(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

} // namespace

LRESULT CALLBACK CGridHost::HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages arriving during CreateWindowExW, before SetWindowLongPtrW runs, read 0 here and
    // fall through to DefWindowProcW.
    auto* host = reinterpret_cast<CGridHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (host && message == WM_NOTIFY) {
        const auto* notify = reinterpret_cast<const GridNotify_s*>(lParam);
        // Notifications from other controls, such as the in-place editor, are not logged and go to
        // DefWindowProcW.
        if (notify->hdr.idFrom == kGridId) {
            const UINT code = notify->hdr.code;
            host->events.push_back({code, notify->iRow, notify->iColumn});
            // With no answer set the reply is 0, which the grid takes as consent; the tests use -1
            // to veto.
            return host->answer ? host->answer(code, notify->iRow, notify->iColumn) : 0;
        }
    }
    if (host && message == WM_COMMAND && LOWORD(wParam) == kGridId) {
        host->commands++;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

CGridHost::CGridHost(int rows, int cols, int fixedRows, int fixedCols, SIZE size) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &CGridHost::HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one is the Win32 way to give a class a system-colour background
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHostClass;
    // Every host registers the class again. A repeat registration fails, but the class already
    // registered stays usable.
    RegisterClassW(&wc);
    // The window is 40 pixels wider and 60 taller than the grid, leaving room for the frame, the
    // caption and the 8-pixel margin used below.
    window_ = CreateWindowExW(0, kHostClass, L"Grid host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              kLeft, kTop, size.cx + 40, size.cy + 60, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    // This must precede any message that needs the host; until then HostProc treats the window as
    // hostless.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    // The grid is made only after the parent window exists, because Create needs the parent's
    // handle.
    grid_ = std::make_unique<CGridCtrl>(rows, cols, fixedRows, fixedCols);
    RECT rect{8, 8, 8 + size.cx, 8 + size.cy};
    grid_->Create(rect, window_, kGridId);
    // Creation and show messages are dispatched before focus is taken, so TakeFocus starts from a
    // settled window.
    Pump();
    TakeFocus();
}

CGridHost::~CGridHost() {
    // The thread's keyboard state is left with Ctrl and Shift up for whatever runs next.
    SetModifiers(false, false);
    // The grid is destroyed before its parent window, the reverse of construction.
    grid_.reset();
    DestroyWindow(window_);
    Pump();
}

void CGridHost::FillCells() {
    CGridCtrl& grid = *grid_;
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            std::wstring text;
            // Fixed rows are tested first, so the corner cell (0,0) reads "C0" rather than "0".
            if (row < grid.GetFixedRowCount()) {
                text = L"C" + std::to_wstring(col);
            } else if (col < grid.GetFixedColumnCount()) {
                text = std::to_wstring(row);
            } else {
                text = L"r" + std::to_wstring(row) + L"c" + std::to_wstring(col);
            }
            grid.SetItemText(row, col, text);
        }
    }
}

std::vector<GridEvent> CGridHost::EventsOf(UINT code) const {
    std::vector<GridEvent> found;
    for (const GridEvent& event : events) {
        if (event.code == code) {
            found.push_back(event);
        }
    }
    return found;
}

bool CGridHost::TakeFocus() {
    SetForegroundWindow(window_);
    SetFocus(GridWindow());
    Pump();
    // The result is true only if the grid really ended up with the focus, since
    // SetForegroundWindow can be refused.
    return GetFocus() == GridWindow();
}

void CGridHost::Pump() {
    MSG msg;
    // Dispatching can post further messages, so the queue is drained up to three times; anything
    // posted during the third round stays queued.
    for (int round = 0; round < 3; ++round) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void CGridHost::SetModifiers(bool ctrl, bool shift) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit 0x80 marks a key as down in a keyboard-state table. The generic and left-hand
    // codes are both set, and the right-hand codes are left as they were.
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_LSHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
}

HWND CGridHost::KeyTarget() const {
    HWND editor = GetDlgItem(GridWindow(), kInPlaceEditorId);
    if (!editor) {
        return GridWindow();
    }
    // When the editor has an "Edit" child, keys go to that child; otherwise they go to the editor
    // window itself.
    HWND field = FindWindowExW(editor, nullptr, L"Edit", nullptr);
    return field ? field : editor;
}

void CGridHost::Key(UINT key, bool ctrl, bool shift) {
    SetModifiers(ctrl, shift);
    HWND target = KeyTarget();
    // SendMessageW runs the handler before returning, so a key's effect is visible as soon as Key
    // returns. No WM_CHAR results, because TranslateMessage never sees these messages; Char sends
    // characters.
    SendMessageW(target, WM_KEYDOWN, key, 1);
    // This key-up lParam is a repeat count of 1 with the previous-state and transition bits set,
    // as for a real release.
    SendMessageW(target, WM_KEYUP, key, 0xC0000001);
    SetModifiers(false, false);
}

void CGridHost::Char(wchar_t ch) {
    HWND target = KeyTarget();
    SendMessageW(target, WM_CHAR, ch, 1);
}

void CGridHost::LeftDown(POINT point, bool ctrl, bool shift) {
    const WPARAM flags = MK_LBUTTON | (ctrl ? MK_CONTROL : 0) | (shift ? MK_SHIFT : 0);
    // Ctrl and Shift reach mouse input only through the wParam flags; the keyboard state is not
    // faked here.
    SendMessageW(GridWindow(), WM_LBUTTONDOWN, flags, PointParam(point));
}

void CGridHost::MouseMove(POINT point, bool leftDown) {
    SendMessageW(GridWindow(), WM_MOUSEMOVE, leftDown ? MK_LBUTTON : 0, PointParam(point));
}

void CGridHost::LeftUp(POINT point) {
    SendMessageW(GridWindow(), WM_LBUTTONUP, 0, PointParam(point));
}

void CGridHost::Click(POINT point, bool ctrl, bool shift) {
    LeftDown(point, ctrl, shift);
    LeftUp(point);
}

void CGridHost::DoubleClick(POINT point) {
    // Down, up, double-click, up is the order Windows delivers for a double click.
    Click(point);
    SendMessageW(GridWindow(), WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(point));
    SendMessageW(GridWindow(), WM_LBUTTONUP, 0, PointParam(point));
}

void CGridHost::RightClick(POINT point) {
    SendMessageW(GridWindow(), WM_RBUTTONDOWN, MK_RBUTTON, PointParam(point));
    SendMessageW(GridWindow(), WM_RBUTTONUP, 0, PointParam(point));
}

POINT CGridHost::CellCentre(int row, int col) {
    RECT rect{};
    // GetCellRect's result is not checked: for a cell not shown the rectangle stays zero and the
    // centre comes out as (0,0).
    grid_->GetCellRect(row, col, rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::wstring ReadClipboardText() {
    Microsoft::WRL::ComPtr<IDataObject> data;
    // Each failure returns a distinct marker text rather than an empty string, so a failed
    // comparison shows which step failed.
    if (FAILED(OleGetClipboard(&data))) {
        return L"<no clipboard>";
    }
    FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) {
        return L"<no text>";
    }
    std::wstring text = TextOfUnicodeBlock(medium.hGlobal);
    // The text is copied out of the block before ReleaseStgMedium frees it.
    ReleaseStgMedium(&medium);
    return text;
}

void WriteClipboardText(const std::wstring& text) {
    Microsoft::WRL::ComPtr<IDataObject> data;
    // Attach takes the pointer without adding a reference; the ComPtr releases one reference when
    // it goes out of scope.
    data.Attach(NewTextDataObject(text));
    OleSetClipboard(data.Get());
}
