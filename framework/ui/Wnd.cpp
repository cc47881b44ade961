#include "Wnd.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

// Windows of every thread share the one map; each thread touches only its own windows' entries.
struct HandleMap {
    std::mutex lock;
    std::unordered_map<HWND, CWnd*> objects;
};

HandleMap& TheHandleMap() {
    static HandleMap map;
    return map;
}

// The child window that a notification to its parent comes from, or null.
HWND NotifyingChild(HWND parent, UINT message, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: // null for a menu or an accelerator
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    case WM_MEASUREITEM: {
        // Comes while the control is being created, before the parent could know its handle.
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr
                                         : GetDlgItem(parent, static_cast<int>(item->CtlID));
    }
    default:
        return nullptr;
    }
}

// The object that the window the thread creates next is bound to (see CWnd::CreateBound).
thread_local CWnd* objectToBind = nullptr;

} // namespace

IMPLEMENT_RUNTIME_CLASS(CWnd, CObject)

CWnd::~CWnd() {
    // A window of another thread cannot be destroyed from here; it is at least unbound.
    if (hwnd_ && !::DestroyWindow(hwnd_)) {
        Unbind();
    }
}

CWnd* CWnd::FromHandle(HWND window) {
    HandleMap& map = TheHandleMap();
    std::lock_guard guard(map.lock);
    auto found = map.objects.find(window);
    return found == map.objects.end() ? nullptr : found->second;
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                    const RECT& rect, HWND parent, UINT_PTR idOrMenu, void* createParam) {
    HWND window = CreateBound([&] {
        return CreateWindowExW(exStyle, className, windowName, style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent,
                               reinterpret_cast<HMENU>(idOrMenu), GetModuleHandleW(nullptr),
                               createParam);
    });
    return window != nullptr;
}

HWND CWnd::CreateBound(const std::function<HWND()>& create) {
    if (hwnd_) {
        return nullptr;
    }
    // The system announces a new window to the thread's creation hook before its first message
    // (also for a dialog, whose procedure is attached only later); the hook binds it there.
    CWnd* outerObject = std::exchange(objectToBind, this);
    HHOOK hook = SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, GetCurrentThreadId());
    HWND window = hook ? create() : nullptr;
    if (hook) {
        UnhookWindowsHookEx(hook);
    }
    objectToBind = outerObject;
    if (window && FromHandle(window) != this) {
        ::DestroyWindow(window);
        return nullptr;
    }
    return window;
}

LRESULT CALLBACK CWnd::CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    // Only the first window is ours: the system and the window itself may create more (an input
    // method window, a dialog's controls) while it is being made.
    if (code == HCBT_CREATEWND && objectToBind) {
        std::exchange(objectToBind, nullptr)->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool CWnd::SubclassDlgItem(int controlId, HWND dialog) {
    return SubclassWindow(GetDlgItem(dialog, controlId));
}

bool CWnd::SubclassWindow(HWND window) {
    if (hwnd_ || !window) {
        return false;
    }
    {
        HandleMap& map = TheHandleMap();
        std::lock_guard guard(map.lock);
        if (!map.objects.emplace(window, this).second) {
            return false;
        }
    }
    hwnd_ = window;
    originalProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoundWindowProc)));
    if (!originalProc_) {
        Unbind();
        return false;
    }
    return true;
}

void CWnd::DestroyWindow() {
    if (hwnd_) {
        ::DestroyWindow(hwnd_);
    }
}

bool CWnd::PreTranslateMessage(MSG&) {
    return false;
}

const MessageMap* CWnd::ThisMessageMap() {
    static constexpr MessageMap map{nullptr, {}};
    return &map;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ReflectToChild(message, wParam, lParam, result)) {
        return result;
    }
    if (DispatchMessageMap(GetMessageMap(), *this, message, wParam, lParam, result)) {
        return result;
    }
    return Default(message, wParam, lParam);
}

bool CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND child = NotifyingChild(hwnd_, message, lParam);
    CWnd* object = child ? FromHandle(child) : nullptr;
    if (!object || object == this) {
        return false;
    }
    return DispatchMessageMap(object->GetMessageMap(), *object, ReflectedMessage(message), wParam,
                              lParam, result);
}

LRESULT CWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(originalProc_, hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK CWnd::BoundWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = FromHandle(window);
    if (!object) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = object->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        object->Unbind();
        object->PostNcDestroy();
    }
    return result;
}

void CWnd::Unbind() {
    if (!hwnd_) {
        return;
    }
    // Another subclass on top of ours would lose its place; the procedure is only given back
    // while it is still ours.
    if (GetWindowLongPtrW(hwnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&BoundWindowProc)) {
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(originalProc_));
    }
    {
        HandleMap& map = TheHandleMap();
        std::lock_guard guard(map.lock);
        map.objects.erase(hwnd_);
    }
    hwnd_ = nullptr;
    originalProc_ = nullptr;
}

bool RegisterWindowClass(const wchar_t* className, UINT classStyle, HBRUSH background) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
