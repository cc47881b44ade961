// The tool bar of a window with commands (the record pages, the SMS sender): made from a tool-bar
// resource, themed when the theme has the window's tool-bar key, with its buttons' tool tips.
//
//     toolBar_ = CreatePageToolBar(GetSafeHwnd(), IDC_EDITOR_TOOLBAR, IDR_TOOLBAR_SMS,
//                                  L"SmsEditorDlg/ToolBar");
//     // the window's TTN_NEEDTEXTW handler:
//     return FillToolTipText(header, texts_);
#pragma once

#include "PelvarostClient.h"
#include "ThemeToolBar.h"

#include <windows.h>

#include <memory>
#include <vector>

// At the top of the window, its buttons flat with tool tips. Without the theme key the plain
// look: the bitmap of the resource's id, one 16 x 15 image per button.
std::unique_ptr<CThemeToolBar> CreatePageToolBar(HWND window, UINT id, UINT resource,
                                                 const wchar_t* themeKey);

// The template places its controls for a small tool bar; a themed one is taller. Every other
// child moves down below the bar, and the children named (grids, edits) give up the height that
// takes.
void MoveBelowBar(HWND window, HWND bar, const std::vector<int>& shrinkingIds);

// A tool's text is the text whose id is the tool's command id.
LRESULT FillToolTipText(NMHDR& header, CPelvarostClient& texts);
