// CThemeToolBar: a tool bar whose button strip, sizes and background come from its theme
// fragment ("PbEditorDlg/ToolBar", ...). Right clicks and a left click while both buttons are
// down do nothing.
#pragma once

#include "ThemeUtil.h"
#include "ToolBar24.h"

#include <string>

class CThemeToolBar : public CToolBar24, public ThemeUtil {
    DECLARE_MESSAGE_MAP()

public:
    CThemeToolBar();

    void LoadTheme(const std::wstring& fragment);

    SIZE GetButtonSize() const { return buttonSize_; }

private:
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRightButton(WPARAM wParam, LPARAM lParam);

    bool ownerDraw_ = false;
    bool hasBackground_ = false;
    COLORREF background_;
    SIZE buttonSize_{};
};
