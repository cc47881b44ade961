#include "ThemeDialog.h"

#include "ThemeMessages.h"

namespace {

// The caption buttons' element names below "Title", in button order.
constexpr const wchar_t* kButtonNames[kTitleButtonCount] = {L"BtnMin", L"BtnMax", L"BtnClose",
                                                           L"BtnRestore"};
constexpr const wchar_t* kStateKeys[kTitleButtonStateCount] = {L"Bitmap", L"BitmapFocus",
                                                              L"BitmapDisable"};

// Caption drawing messages some systems send to windows with a caption; the skinned frame draws
// its caption itself.
constexpr UINT kNcUahDrawCaption = 0xAE;
constexpr UINT kNcUahDrawFrame = 0xAF;
// A right click on the window's task bar button.
constexpr UINT kTaskBarMenu = 0x313;

// The low four bits of a system command are the system's own.
constexpr UINT kSystemCommandMask = 0xFFF0;

bool IsSystemMenuChoice(UINT command) {
    if (command == kSystemMenuAboutCommand) {
        return true;
    }
    switch (command & kSystemCommandMask) {
    case SC_SIZE:
    case SC_MOVE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_CLOSE:
    case SC_MOUSEMENU:
    case SC_RESTORE:
        return true;
    default:
        return false;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CThemeDialog, CDialog)
    on::Message(WM_NCCALCSIZE, &CThemeDialog::OnNcCalcSize),
    on::Message(WM_NCPAINT, &CThemeDialog::OnNcPaint),
    on::Message(WM_NCACTIVATE, &CThemeDialog::OnNcActivate),
    on::Message(WM_MOVE, &CThemeDialog::OnMove),
    on::Message(WM_SETTEXT, &CThemeDialog::OnSetText),
    on::Message(kNcUahDrawCaption, &CThemeDialog::OnNcUahDrawCaption),
    on::Message(kNcUahDrawFrame, &CThemeDialog::OnNcUahDrawFrame),
    on::Paint(&CThemeDialog::PaintClient),
    on::Message(WM_ERASEBKGND, &CThemeDialog::OnEraseBkgnd),
    on::Message(WM_CTLCOLORDLG, &CThemeDialog::OnCtlColorDlg),
    on::Size(&CThemeDialog::OnSize),
    on::Message(WM_SYSCOMMAND, &CThemeDialog::OnSysCommand),
    on::Message(WM_INITMENU, &CThemeDialog::OnInitMenu),
    on::Message(WM_NCHITTEST, &CThemeDialog::OnNcHitTest),
    on::Message(WM_NCLBUTTONDOWN, &CThemeDialog::OnNcLButtonDown),
    on::Message(WM_NCMOUSEMOVE, &CThemeDialog::OnNcMouseMove),
    on::Message(WM_NCRBUTTONDOWN, &CThemeDialog::OnNcRButtonDown),
    on::Message(WM_ACTIVATE, &CThemeDialog::OnActivate),
    on::Message(kThemeEnableCloseButton, &CThemeDialog::OnEnableCloseRequest),
    on::Message(WM_GETTITLEBARINFOEX, &CThemeDialog::OnGetTitleBarInfoEx),
END_MESSAGE_MAP()

CThemeDialog::CThemeDialog(UINT templateId) : CDialog(templateId) {}

void CThemeDialog::LoadButtonTheme(int button, const wchar_t* name) {
    const std::wstring prefix = std::wstring(L"Title/") + name + L"/";
    for (int state = 0; state < kTitleButtonStateCount; ++state) {
        int found = 0;
        const std::wstring file = ReadString(prefix + kStateKeys[state], &found);
        if (found) {
            buttonImages_[button][state].Load(file);
        } else {
            buttonImages_[button][state].Delete();
        }
    }
    int placed = 0;
    buttonStart_[button] = ReadPoint(prefix + L"StartPos", &placed);
    buttonPlaced_[button] = placed != 0;
    buttonSize_[button] = ReadSize(prefix + L"Size");
}

void CThemeDialog::LoadTheme(const std::wstring& fragment) {
    SetStyle(fragment);
    int found = 0;
    const std::wstring title = ReadString(L"Title/Bitmap", &found);
    found ? (void)titleBitmap_.Load(title) : titleBitmap_.Delete();
    const std::wstring body = ReadString(L"Body/Bitmap", &found);
    found ? (void)bodyBitmap_.Load(body) : bodyBitmap_.Delete();
    bodyStretch_ = ReadInt(L"Body/AutoStretch") != 0;
    bodyMask_ = ReadOptionalColour(L"Body/BitmapMaskColor");

    statusBarHeight_ = ReadInt(L"Size/StatusBarHeight");
    titleHeight_ = ReadInt(L"Size/TitleHeight");
    frameDepth_ = ReadInt(L"Size/FrameDepth");
    menuHeight_ = ReadInt(L"Size/MenuHeight");

    frameColour_ = ReadOptionalColour(L"Frame/BackColor");
    titleColour_ = ReadOptionalColour(L"Title/BackColor");
    bodyColour_ = ReadOptionalColour(L"Body/BackColor");
    bodyBrush_.reset(bodyColour_ ? CreateSolidBrush(*bodyColour_) : nullptr);
    for (int button = 0; button < kTitleButtonCount; ++button) {
        LoadButtonTheme(button, kButtonNames[button]);
    }

    ownerDraw_ = ReadInt(L"OwnerDraw") == 1;
    ownerDrawSystemMenu_ = ReadInt(L"Title/OwnerDrawSystemMenu") == 1;
    drawTitleText_ = ReadInt(L"Title/Text/DrawText") == 1;
    titleTextColour_ = ReadOptionalColour(L"Title/Text/Color");
    const std::wstring font = ReadString(L"Title/Text/Font", &found);
    titleFont_ = found ? std::optional<std::wstring>(font) : std::nullopt;
    const POINT textPos = ReadPoint(L"Title/Text/StartPos", &found);
    titleTextPos_ = found ? std::optional<POINT>(textPos) : std::nullopt;

    ApplyWindowSize();
}

void CThemeDialog::ApplyWindowSize() {
    HWND window = GetSafeHwnd();
    if (!window || !ownerDraw_) {
        return;
    }
    SIZE size = ReadSize(L"Size/WindowSize");
    // The frame's size changes with the skin: the new frame is calculated first.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (size.cx > 0 && size.cy > 0) {
        if (menuHeight_ > 0) {
            size.cy += menuHeight_;
        }
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        KeepTemplateClientSize();
    }
    if (ownerDrawSystemMenu_) {
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        buttonEnabled_[kButtonMax] = buttonEnabled_[kButtonRestore] = (style & WS_MAXIMIZEBOX) != 0;
        buttonVisible_[kButtonMax] = !IsZoomed(window);
        buttonVisible_[kButtonRestore] = IsZoomed(window) != 0;
        buttonEnabled_[kButtonMin] = (style & WS_MINIMIZEBOX) != 0;
        buttonEnabled_[kButtonClose] = true;
        resizable_ = (style & WS_THICKFRAME) != 0;
        // The system must draw no caption buttons of its own.
        SetWindowLongPtrW(window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_SYSMENU));
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The dialog manager sized the window for the system's frame around the template's client
// area; the skinned frame is another size, and the template's controls must still fit. The
// template's size is taken once, while the window still has the dialog manager's size.
void CThemeDialog::KeepTemplateClientSize() {
    HWND window = GetSafeHwnd();
    RECT windowRect = {};
    GetWindowRect(window, &windowRect);
    if (!templateClient_) {
        RECT systemFrame = {0, 0, 0, 0};
        AdjustWindowRectEx(&systemFrame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                           FALSE, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
        templateClient_ = SIZE{
            windowRect.right - windowRect.left - (systemFrame.right - systemFrame.left),
            windowRect.bottom - windowRect.top - (systemFrame.bottom - systemFrame.top)};
    }
    RECT client = {};
    GetClientRect(window, &client);
    const int width = windowRect.right - windowRect.left + templateClient_->cx - client.right;
    const int height = windowRect.bottom - windowRect.top + templateClient_->cy - client.bottom;
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CThemeDialog::OnInitDialog() {
    ApplyWindowSize();
    return CDialog::OnInitDialog();
}

LRESULT CThemeDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The skinned system menu is a popup owned by the dialog, so its choices arrive as menu
    // commands; they go on as the system commands they are. The default handling of SC_CLOSE
    // sends WM_CLOSE itself: the dialog is closed once.
    if (message == WM_COMMAND && HIWORD(wParam) == 0 && lParam == 0 &&
        IsSystemMenuChoice(LOWORD(wParam))) {
        return SendMessageW(GetSafeHwnd(), WM_SYSCOMMAND, wParam, lParam);
    }
    if (message == kTaskBarMenu) {
        ShowSystemMenu(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

LRESULT CThemeDialog::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_NCCALCSIZE, wParam, lParam);
    RecalcFrameLayout();
    if (ownerDraw_) {
        RECT* proposed = reinterpret_cast<RECT*>(lParam);
        *proposed = SkinnedClientRect(*proposed, layout_);
    }
    return result;
}

LRESULT CThemeDialog::OnNcPaint(WPARAM wParam, LPARAM lParam) {
    if (!ownerDraw_) {
        return Default(WM_NCPAINT, wParam, lParam);
    }
    PaintFrame();
    return 0;
}

// The system's handling of these messages may draw its own caption over the skinned one.
LRESULT CThemeDialog::DefaultThenPaintFrame(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(message, wParam, lParam);
    PaintFrame();
    return result;
}

LRESULT CThemeDialog::OnNcActivate(WPARAM wParam, LPARAM lParam) {
    return DefaultThenPaintFrame(WM_NCACTIVATE, wParam, lParam);
}

LRESULT CThemeDialog::OnMove(WPARAM wParam, LPARAM lParam) {
    return DefaultThenPaintFrame(WM_MOVE, wParam, lParam);
}

LRESULT CThemeDialog::OnSetText(WPARAM wParam, LPARAM lParam) {
    return DefaultThenPaintFrame(WM_SETTEXT, wParam, lParam);
}

LRESULT CThemeDialog::OnNcUahDrawCaption(WPARAM wParam, LPARAM lParam) {
    if (!ownerDrawSystemMenu_) {
        return DefaultThenPaintFrame(kNcUahDrawCaption, wParam, lParam);
    }
    PaintFrame();
    return 0;
}

LRESULT CThemeDialog::OnNcUahDrawFrame(WPARAM wParam, LPARAM lParam) {
    if (!ownerDrawSystemMenu_) {
        return DefaultThenPaintFrame(kNcUahDrawFrame, wParam, lParam);
    }
    PaintFrame();
    return 0;
}

LRESULT CThemeDialog::OnEraseBkgnd(WPARAM wParam, LPARAM lParam) {
    if (ownerDraw_ && bodyBitmap_.IsLoaded() && !bodyMask_) {
        return TRUE;
    }
    return Default(WM_ERASEBKGND, wParam, lParam);
}

LRESULT CThemeDialog::OnCtlColorDlg(WPARAM wParam, LPARAM lParam) {
    if (ownerDraw_ && bodyColour_ && reinterpret_cast<HWND>(lParam) == GetSafeHwnd()) {
        return reinterpret_cast<LRESULT>(bodyBrush_.get());
    }
    return Default(WM_CTLCOLORDLG, wParam, lParam);
}

void CThemeDialog::OnSize(UINT type, int cx, int cy) {
    Default(WM_SIZE, type, MAKELPARAM(cx, cy));
    RecalcFrameLayout();
    PaintFrame();
    InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

LRESULT CThemeDialog::OnSysCommand(WPARAM wParam, LPARAM lParam) {
    if (ownerDraw_) {
        PaintFrame();
    }
    return Default(WM_SYSCOMMAND, wParam, lParam);
}

LRESULT CThemeDialog::OnInitMenu(WPARAM wParam, LPARAM lParam) {
    if (!ownerDraw_) {
        return Default(WM_INITMENU, wParam, lParam);
    }
    LockWindowUpdate(GetSafeHwnd());
    const LRESULT result = Default(WM_INITMENU, wParam, lParam);
    LockWindowUpdate(nullptr);
    PaintFrame();
    return result;
}

// Only the frame is drawn again: the system's activation may have drawn its own caption over it,
// while nothing in the client looks different in an active window (its controls draw their own
// focus). Drawing the whole window, children and all, would leave a window that is left (a
// progress window shown over it) answering nothing for as long as that takes.
LRESULT CThemeDialog::OnActivate(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_ACTIVATE, wParam, lParam);
    if (!IsIconic(GetSafeHwnd())) {
        PaintFrame();
    }
    return result;
}
