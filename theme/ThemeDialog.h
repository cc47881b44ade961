// CThemeDialog: the base of every dialog with a themed look. It stays a normal dialog, but when
// its theme says "OwnerDraw" it paints its frame itself: a title bar (colour, bitmap, text),
// four caption buttons (minimise, maximise, close, restore) with normal, hover and disabled
// images, coloured edges, and a body bitmap behind the controls. With "Title/OwnerDrawSystemMenu"
// its own buttons and system menu replace the system's. Without a fragment, or with
// "OwnerDraw" 0, it is a plain dialog.
//
//   class DlgBackup : public CThemeDialog { DECLARE_MESSAGE_MAP() ... };
//   std::wstring fragment;  S_XmlNodeTag pos;
//   if (TheThemeDatabase().GetControlStyle(L"BackupDlg", fragment, pos)) {
//       backup.LoadTheme(fragment);          // before or after the window exists
//   }
//   backup.Create(parent);
//
// A derived dialog calls CThemeDialog::OnInitDialog first in its own, and PaintClient from its
// own WM_PAINT handler if it has one. Everything runs on the dialog's thread, except
// EnableCloseButton, which a worker may call: the change is then posted to the dialog's thread.
#pragma once

#include "FrameLayout.h"
#include "ThemeBitmap.h"
#include "ThemeUtil.h"
#include "ui/Dialog.h"
#include "ui/Gdi.h"
#include "ui/UiHandles.h"

#include <array>
#include <optional>
#include <string>

// The image states of a caption button.
enum TitleButtonState { kStateNormal = 0, kStateHover = 1, kStateDisabled = 2 };
constexpr int kTitleButtonStateCount = 3;

// The entry a program adds to its main window's system menu (its About box). Chosen from the
// skinned system menu it arrives, as the system's own entries do, as WM_SYSCOMMAND.
constexpr UINT kSystemMenuAboutCommand = 0x10;

class CThemeDialog : public CDialog, public ThemeUtil {
    DECLARE_MESSAGE_MAP()

public:
    CThemeDialog(UINT templateId);

    // Applies a fragment of the theme style database.
    void LoadTheme(const std::wstring& fragment);
    // Sizes the window as the theme says (does nothing before the window exists or unless
    // owner-drawn) and takes the caption buttons' states from the window's style.
    void ApplyWindowSize();

    // Whether the skinned system menu may be shown (off while a modal prompt is open).
    void SetSystemMenuEnabled(int enabled) { systemMenuEnabled_ = enabled != 0; }
    // Enables or disables closing by the close button and the system menu. Safe from any thread.
    void EnableCloseButton(bool on);

    bool IsOwnerDrawn() const { return ownerDraw_; }
    bool IsButtonEnabled(TitleButton button) const { return buttonEnabled_[button]; }
    bool IsButtonVisible(TitleButton button) const { return buttonVisible_[button]; }
    int GetButtonHoverState(TitleButton button) const { return hoverState_[button]; }
    // Window coordinates.
    const FrameLayout& GetFrameLayout() const { return layout_; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The double-buffered client painting, then the frame again, for the WM_PAINT handlers of
    // derived dialogs.
    void PaintClient();

private:
    // ---- frame layout and painting (ThemeDialogPaint.cpp) ----
    void RecalcFrameLayout();
    void DrawFrame(HDC dc);
    void DrawTitleText(HDC dc);
    void DrawButtons(HDC dc);
    void DrawButtonImage(HDC dc, int button, int state);
    void PaintFrame();
    void DrawBody(HDC dc);
    void FillEdges(HDC dc);
    void RedrawChildren(const RECT& update);

    // ---- caption buttons and system menu (ThemeDialogCaption.cpp) ----
    UINT HitTest(POINT screen);
    bool PressTitleButton(POINT windowPoint);
    void TrackHover(POINT windowPoint);
    void ShowSystemMenu(int x, int y);
    void ApplyCloseButton(bool on);
    POINT ToWindowPoint(POINT screen) const;

    // ---- messages ----
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    LRESULT DefaultThenPaintFrame(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcUahDrawCaption(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcUahDrawFrame(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColorDlg(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnableCloseRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTitleBarInfoEx(WPARAM wParam, LPARAM lParam);

    void LoadButtonTheme(int button, const wchar_t* name);
    void KeepTemplateClientSize();

    CThemeBitmap titleBitmap_;
    CThemeBitmap bodyBitmap_;
    bool bodyStretch_ = false;
    std::optional<COLORREF> bodyMask_;
    std::array<std::array<CThemeBitmap, kTitleButtonStateCount>, kTitleButtonCount> buttonImages_;
    std::array<bool, kTitleButtonCount> buttonPlaced_{};
    std::array<POINT, kTitleButtonCount> buttonStart_{};
    std::array<SIZE, kTitleButtonCount> buttonSize_{};
    std::array<bool, kTitleButtonCount> buttonEnabled_{true, true, true, true};
    std::array<bool, kTitleButtonCount> buttonVisible_{true, true, true, true};
    std::array<int, kTitleButtonCount> hoverState_{};
    bool resizable_ = false;
    std::optional<COLORREF> frameColour_;
    std::optional<COLORREF> titleColour_;
    std::optional<COLORREF> bodyColour_;
    CBrush bodyBrush_;
    bool ownerDraw_ = false;
    bool ownerDrawSystemMenu_ = false;
    int statusBarHeight_ = 0;
    int titleHeight_ = 0;
    int frameDepth_ = 0;
    int menuHeight_ = 0;
    bool drawTitleText_ = false;
    std::optional<COLORREF> titleTextColour_;
    std::optional<std::wstring> titleFont_;
    std::optional<POINT> titleTextPos_;
    bool systemMenuEnabled_ = true;
    std::optional<SIZE> templateClient_;
    FrameLayout layout_;
};
