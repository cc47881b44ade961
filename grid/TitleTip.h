// The pop-up that shows a grid cell's whole text over the cell when the cell cuts it off. The grid
// holds one for its life and shows and hides it as the mouse moves; a click or key on the tip goes
// on to the window beneath it (a quick second click as a double click).
#pragma once

#include "ui/Wnd.h"

#include <commctrl.h>

#include <string>

inline constexpr wchar_t kTitleTipWindowClass[] = L"ZTitleTip";

class CTitleTip : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    CTitleTip();
    ~CTitleTip() override = default;

    // Creates the (hidden) pop-up for parent; true when it exists.
    bool Create(HWND parent);
    void SetParentWnd(HWND parent) { parent_ = parent; }
    // Shows text over title (parent client coordinates) when it does not fit there. hover: the
    // area the mouse may move in while the tip shows (default: title).
    void Show(RECT title, const std::wstring& text, int xOffset = 0, const RECT* hover = nullptr,
              const LOGFONTW* font = nullptr, COLORREF textColour = CLR_DEFAULT,
              COLORREF backColour = CLR_DEFAULT);
    void Hide();
    void Destroy();
    bool IsShown() const;

    bool PreTranslateMessage(MSG& msg) override;


private:
    LRESULT OnMouseMove(WPARAM, LPARAM);
    // The window under a screen point, the parent in place of the tip, and the hit-test code.
    HWND TargetUnder(POINT screen, LRESULT& hitTest) const;
    void RepostPress(const MSG& msg, bool asDoubleClick);

    HWND parent_ = nullptr;
    RECT title_{};
    RECT hover_{};
    DWORD lastPressTime_ = 0xFFFFFFFF;
    UINT doubleClickTime_;
};
