// CThemeWnd: a label or panel of a themed dialog (a static control bound by SubclassDlgItem):
// colours, font and an optional bitmap ("Graph") from its theme fragment.
//
//   CThemeWnd storage;
//   storage.SubclassDlgItem(IDC_STORAGE, dialog);
//   storage.LoadTheme(fragment);        // "PbEditorDlg/CWnd_Storage"
//
// Its parent reflects WM_CTLCOLOR* to it (CThemeDialog does), so the label's text is drawn in
// its own colours over its own brush.
#pragma once

#include "ThemeBitmap.h"
#include "ThemeUtil.h"
#include "ui/Gdi.h"
#include "ui/UiHandles.h"
#include "ui/Wnd.h"

#include <optional>
#include <string>

class CThemeWnd : public CWnd, public ThemeUtil {
    DECLARE_MESSAGE_MAP()

public:
    CThemeWnd();

    void LoadTheme(const std::wstring& fragment);
    // Grows the window to the graph bitmap's size when the theme asks for it.
    void FitToBitmap();

    HBRUSH GetBackgroundBrush() const { return background_.get(); }

private:
    bool OnCtlColor(WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnPaint();
    void DrawGraph(HDC dc);

    bool ownerDraw_ = false;
    std::optional<COLORREF> backColour_;
    std::optional<COLORREF> textColour_;
    CBrush background_;
    CFont font_;
    bool drawGraph_ = false;
    CThemeBitmap graph_;
    bool autoStretch_ = false;
    bool autoMinSize_ = false;
    std::optional<COLORREF> mask_;
};
