// CThemeTabCtrl: the paged tab control of the tabbed editor window with tabs drawn from the
// theme ("MainEditorDlg/TabControl"): vertical colour gradients (a selected tab from top to
// bottom, the others from both edges toward the middle), a font per state and a frame around
// the page area, open under the selected tab.
#pragma once

#include "MyTabCtrl.h"
#include "ThemeUtil.h"
#include "ui/Gdi.h"
#include "ui/UiHandles.h"

#include <string>

// How one state of the tabs looks.
struct TabLook {
    COLORREF textColour;
    COLORREF gradientFrom;
    COLORREF gradientTo;
    std::wstring face;
    int size;
    int weight;
    int italic;
};

class CThemeTabCtrl : public MyTabCtrl, public ThemeUtil {
    DECLARE_MESSAGE_MAP()

public:
    CThemeTabCtrl();

    void LoadTheme(const std::wstring& fragment);
    bool IsOwnerDrawn() const { return ownerDraw_; }

private:
    void OnPaint();
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);

    void RecordPageArea();
    TabLook ReadTabLook(const std::wstring& prefix, const TabLook& fallback) const;
    COLORREF ReadRgb(const std::wstring& prefix) const;
    void DrawPageFrame(HDC dc, const RECT& selectedTab) const;
    void DrawTab(HDC dc, int item, const RECT& rect) const;
    void DrawGradientRows(HDC dc, const RECT& rect, bool selected, bool first,
                          const TabLook& look) const;

    COLORREF tabBackground_;
    TabLook selected_;
    TabLook unselected_;
    COLORREF frameColour_ = RGB(0, 0, 0);
    RECT pageArea_{};
    CPen framePen_;
    bool ownerDraw_ = false;
    SIZE tabSize_{};
};
