// CHyperButtonEx: the owner-drawn push button under every themed button. It follows the mouse
// itself (hover look while the pointer is over it, hand cursor, tool tip), paints a colour
// shade into a rounded face when round, and draws its caption word-wrapped and centred in its
// own colours and font.
//
//   CHyperButtonEx button;
//   button.SubclassButton(IDC_BACKUP, dialog);
//   button.SetRoundCorners(12, 12);
//   button.SetUpShade(kShadeToBottom, 8, 0, 10, RGB(90, 140, 210));   // and over, down
//   button.SetTextFont(L"Arial", 10, 500, 0);
//
// The parent reflects WM_DRAWITEM to it (CThemeDialog does).
#pragma once

#include "CeXDib.h"
#include "ui/CommonControls.h"
#include "ui/Controls.h"
#include "ui/Gdi.h"
#include "ui/UiHandles.h"

#include <windows.h>

#include <string>

class CHyperButtonEx : public CButton {
    DECLARE_MESSAGE_MAP()

public:
    CHyperButtonEx();

    // Binds the dialog's button, makes it owner-drawn when asked for, and gives it its tool tip.
    bool SubclassButton(int controlId, HWND dialog);
    void SetOwnerDraw(bool on);

    void SetRoundCorners(int cx, int cy);
    void SetBold(bool bold) { bold_ = bold; }
    void SetTextColour(COLORREF colour) { textColour_ = colour; }
    void SetHoverTextColour(COLORREF colour) { hoverTextColour_ = colour; }
    // A face of "Default" goes back to the window's own font. The face is cut to what a font
    // description holds (31 characters).
    void SetTextFont(const std::wstring& face, int size, int weight, int italic);
    void SetToolTipText(const std::wstring& text);

    // Shades from white to colour, of the button's present size; nothing before it has a window.
    // The highlight value is accepted as the theme gives it; the shading has no use for it.
    void SetUpShade(int style, BYTE granularity, BYTE highlight, BYTE colouring, COLORREF colour);
    void SetOverShade(int style, BYTE granularity, BYTE highlight, BYTE colouring,
                      COLORREF colour);
    void SetDownShade(int style, BYTE granularity, BYTE highlight, BYTE colouring,
                      COLORREF colour);

    // Owners mark a chosen button by painting it with the down shade at rest (0), and reset it
    // (1); and may clear the hover look.
    int restingShade = 1;
    int hovered = 0;

    const LOGFONTW& GetFontDescription() const { return font_; }

protected:
    // Draws the owner-drawn button; called for the reflected WM_DRAWITEM.
    virtual void DrawItem(const DRAWITEMSTRUCT& item);

private:
    bool OnDrawItem(WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnMouseMove(UINT flags, POINT point);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);

    void BuildButtonShade(CCeXDib& target, int style, BYTE granularity, BYTE colouring,
                          COLORREF colour);
    bool PointerIsOutside() const;
    void DrawFace(HDC dc, RECT rect);
    void DrawCaption(HDC dc, const RECT& itemRect);

    std::wstring toolTipText_;
    bool mouseDown_ = false;
    int cornerWidth_ = 16;
    int cornerHeight_ = 16;
    COLORREF backColour_;
    LOGFONTW font_ = {};
    COLORREF textColour_ = RGB(0, 0, 140);
    COLORREF hoverTextColour_ = RGB(0, 0, 255);
    COLORREF faceColour_ = RGB(255, 255, 255);
    COLORREF hoverFaceColour_ = RGB(255, 255, 255);
    COLORREF borderColour_;
    bool ownerDraw_ = false;
    bool bold_ = false;
    bool customFont_ = false;
    bool round_ = false;
    bool enabled_ = true;
    bool backSampled_ = false;
    CToolTipCtrl toolTip_;
    HCURSOR handCursor_;
    CCeXDib upShade_;
    CCeXDib downShade_;
    CCeXDib overShade_;
};
