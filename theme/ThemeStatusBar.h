// CThemeStatusBarCtrl: a status bar (a bound status bar control) whose panes are drawn by the
// bar itself in the theme's colours ("SyncDlg/StatusBar"). While owner-drawn, the bar keeps the
// panes' texts, since the control then holds only a drawing mark for each.
//
//   CThemeStatusBarCtrl status;
//   status.Create(WS_VISIBLE, dialog, IDC_STATUS);
//   status.LoadTheme(fragment);
//   const int edges[] = {200, -1};
//   status.SetParts(2, edges);
//   status.SetText(L"COM3", 1, 0);
#pragma once

#include "ThemeUtil.h"
#include "ui/CommonControls.h"

#include <optional>
#include <string>
#include <vector>

class CThemeStatusBarCtrl : public CStatusBarCtrl, public ThemeUtil {
    DECLARE_MESSAGE_MAP()

public:
    void LoadTheme(const std::wstring& fragment);

    // A count of 0 or less empties the kept texts.
    void SetParts(int count, const int* rightEdges);
    // type: 0, SBT_NOBORDERS, SBT_POPOUT, ... (owner-drawn panes add SBT_OWNERDRAW themselves)
    void SetText(const std::wstring& text, int pane, int type);
    std::wstring GetText(int pane, int* type = nullptr) const;

    bool IsOwnerDrawn() const { return ownerDraw_; }

private:
    bool OnReflectedDrawItem(WPARAM wParam, LPARAM lParam, LRESULT& result);
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM pane, LPARAM buffer);
    LRESULT OnGetTextLength(WPARAM pane, LPARAM lParam);
    // The type the control holds for the pane.
    WORD PaneType(WPARAM pane);
    void DrawItem(const DRAWITEMSTRUCT& item);

    std::vector<std::wstring> paneTexts_;
    bool ownerDraw_ = false;
    std::optional<COLORREF> backColour_;
    std::optional<COLORREF> textColour_;
};
