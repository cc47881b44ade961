/*
 * Makes a window's tool bar and fits the window to it: CreatePageToolBar builds, skins and lays
 * out the bar, MoveBelowBar pushes the other children below it, and FillToolTipText answers the
 * bar's tool-tip requests with texts looked up by command id.
 */
#include "PageToolBar.h"

#include "ThemeStyle.h"
#include "ui/ToolBar.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

namespace {

constexpr DWORD kToolBarStyle = WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER;
// Room between the tool bar and the controls under it.
constexpr int kToolBarGap = 4;
// A tool tip's text buffer holds this many characters and its terminator.
constexpr size_t kToolTipChars = 79;

} // namespace

std::unique_ptr<CThemeToolBar> CreatePageToolBar(HWND window, UINT id, UINT resource,
                                                 const wchar_t* themeKey) {
    auto toolBar = std::make_unique<CThemeToolBar>();
    toolBar->Create(kToolBarStyle, window, id);
    toolBar->LoadToolBar(GetModuleHandleW(nullptr), resource);
    const std::wstring theme = ThemeStyle(themeKey);
    if (!theme.empty()) {
        toolBar->LoadTheme(theme);
    } else if (const auto buttons = LoadToolBarResource(GetModuleHandleW(nullptr), resource)) {
        // Separators have no image, so only the other commands are counted: commands {A,
        // separator, B, C} give 3 images for TB_ADDBITMAP.
        const auto images = std::count_if(buttons->commands.begin(), buttons->commands.end(),
                                          [](UINT command) { return command != kToolBarSeparator; });
        TBADDBITMAP bitmap{GetModuleHandleW(nullptr), resource};
        SendMessageW(toolBar->GetSafeHwnd(), TB_ADDBITMAP, static_cast<WPARAM>(images),
                     reinterpret_cast<LPARAM>(&bitmap));
    }
    LayoutBars(window, {toolBar->GetSafeHwnd()}, nullptr);
    return toolBar;
}

void MoveBelowBar(HWND window, HWND bar, const std::vector<int>& shrinkingIds) {
    RECT barRect{};
    GetWindowRect(bar, &barRect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&barRect), 2);
    // Stays INT_MAX only when the window has no child but the bar, and then nothing moves.
    int top = INT_MAX;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child != bar) {
            RECT rect{};
            GetWindowRect(child, &rect);
            top = std::min<int>(top, rect.top);
        }
    }
    POINT topLeft{0, top};
    ScreenToClient(window, &topLeft);
    // How far the highest child must go down to sit kToolBarGap below the bar: bar bottom 40 and
    // highest top 30 give 40 + 4 - 30 = 14; zero or less means the children already clear it.
    const int shift = barRect.bottom + kToolBarGap - topLeft.y;
    if (top == INT_MAX || shift <= 0) {
        return;
    }
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == bar) {
            continue;
        }
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        const bool shrinks = std::find(shrinkingIds.begin(), shrinkingIds.end(),
                                       GetDlgCtrlID(child)) != shrinkingIds.end();
        // A shrinking child keeps its bottom edge: it moves down by shift and loses as much
        // height, never below zero, so 200 high with a shift of 14 becomes 186.
        const int height = rect.bottom - rect.top - (shrinks ? shift : 0);
        SetWindowPos(child, nullptr, rect.left, rect.top + shift, rect.right - rect.left,
                     std::max(height, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT FillToolTipText(NMHDR& header, CPelvarostClient& texts) {
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
    UINT_PTR id = header.idFrom;
    // With TTF_IDISHWND the tool's id is its window handle, so the command id is that control's
    // id.
    if (info.uFlags & TTF_IDISHWND) {
        id = static_cast<UINT_PTR>(GetDlgCtrlID(reinterpret_cast<HWND>(header.idFrom)));
    }
    // An id of 0 names no command, so no text is filled in.
    if (id == 0) {
        return 0;
    }
    // Cut to kToolTipChars, copied into the fixed szText buffer and terminated in its last place.
    const std::wstring text = texts.GetText(static_cast<int>(id)).substr(0, kToolTipChars);
    wcsncpy(info.szText, text.c_str(), std::size(info.szText) - 1);
    info.szText[std::size(info.szText) - 1] = L'\0';
    info.lpszText = info.szText;
    SetWindowPos(header.hwndFrom, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}
