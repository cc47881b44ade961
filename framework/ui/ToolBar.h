// Tool bars from the program's RT_TOOLBAR resources, and the layout of a frame's bars.
//
//     CToolBarCtrl bar;
//     bar.Create(WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, frame, IDC_MAIN_BAR);
//     bar.LoadToolBar(instance, IDR_MAIN_BAR);         // buttons and image size from the resource
//     SendMessageW(bar.GetSafeHwnd(), TB_SETIMAGELIST, 0,
//                  reinterpret_cast<LPARAM>(images.get()));   // image k for button k
//
//     void CMainFrame::OnSize(UINT, int, int) {
//         RECT view = LayoutBars(GetSafeHwnd(), {bar.GetSafeHwnd()}, status.GetSafeHwnd());
//         MoveWindow(view_.GetSafeHwnd(), view.left, view.top, view.right - view.left,
//                    view.bottom - view.top, TRUE);
//     }
//
// The resource (type RT_TOOLBAR, 241), all little-endian WORDs: version (1), image width, image
// height, count, then count command ids, where 0 stands for a separator. Button k (separators not
// counted) shows image k of the bar's image lists. Write it in a resource script as raw words:
//     IDR_MAIN_BAR 241 BEGIN 1, 16, 15, 4, ID_FILE_OPEN, 0, ID_FILE_SAVE, ID_HELP END
// windres's own TOOLBAR statement writes another layout (32-bit fields and no version), which
// ParseToolBarResource rejects.
#pragma once

#include "Wnd.h"

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

inline constexpr WORD kToolBarResourceType = 241;
inline constexpr UINT kToolBarSeparator = 0;

struct ToolBarResource {
    int imageWidth;
    int imageHeight;
    std::vector<UINT> commands; // kToolBarSeparator for a separator
};

// The resource's contents; nothing when it is shorter than its count says, of another version,
// or has an empty image size.
std::optional<ToolBarResource> ParseToolBarResource(std::span<const BYTE> data);
// The resource of that id in the module; nothing when it is missing or malformed.
std::optional<ToolBarResource> LoadToolBarResource(HINSTANCE instance, UINT resourceId);

class CToolBarCtrl : public CWnd {
    DECLARE_RUNTIME_CLASS(CToolBarCtrl)

public:
    // Adds WS_CHILD and CCS_NOPARENTALIGN to style: the frame places the bar (LayoutBars).
    bool Create(DWORD style, HWND parent, UINT id);
    // Sets the image size and adds the buttons (enabled, plain push buttons) of the resource.
    // False when the resource is missing or malformed; the bar is then left as it was.
    bool LoadToolBar(HINSTANCE instance, UINT resourceId);
    bool AddButtons(const ToolBarResource& buttons);
    int GetButtonCount() const;
};

// Stacks the tool bars along the top of frame's client area, each as high as it sizes itself
// (TB_AUTOSIZE) and as wide as the area, lets the status bar (null: none) place itself at the
// bottom, and returns the client area that is left between them. Hidden bars take no room.
RECT LayoutBars(HWND frame, std::initializer_list<HWND> toolBars, HWND statusBar);
