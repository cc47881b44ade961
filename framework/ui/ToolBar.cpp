/*
 * Turns RT_TOOLBAR resources into tool bar buttons. LoadToolBarResource finds and locks the
 * resource bytes, ParseToolBarResource checks and decodes them, and AddButtons makes TBBUTTONs for
 * a control that Create has already made. LayoutBars, apart from the class, places visible bars
 * and the status bar in a frame and returns the area left.
 */
#include "ToolBar.h"

#include "CommonControls.h"

#include <commctrl.h>

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CToolBarCtrl, CWnd)

namespace {

constexpr WORD kToolBarResourceVersion = 1;
constexpr size_t kHeaderWords = 4;

// Reads word index from little-endian bytes; index 3 reads bytes 6 and 7. Callers check the size
// first.
WORD WordAt(std::span<const BYTE> data, size_t index) {
    return static_cast<WORD>(data[2 * index] | (data[2 * index + 1] << 8));
}

int HeightOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

} // namespace

std::optional<ToolBarResource> ParseToolBarResource(std::span<const BYTE> data) {
    if (data.size() < 2 * kHeaderWords) {
        return std::nullopt;
    }
    const WORD version = WordAt(data, 0);
    const WORD width = WordAt(data, 1);
    const WORD height = WordAt(data, 2);
    const size_t count = WordAt(data, 3);
    if (version != kToolBarResourceVersion || width == 0 || height == 0 ||
        data.size() < 2 * (kHeaderWords + count)) {
        return std::nullopt;
    }
    ToolBarResource bar{width, height, {}};
    for (size_t i = 0; i < count; ++i) {
        bar.commands.push_back(WordAt(data, kHeaderWords + i));
    }
    return bar;
}

std::optional<ToolBarResource> LoadToolBarResource(HINSTANCE instance, UINT resourceId) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(resourceId),
                                MAKEINTRESOURCEW(kToolBarResourceType));
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) {
        return std::nullopt;
    }
    // SizeofResource bounds the span, so the parser's size checks apply to the resource's real
    // length.
    return ParseToolBarResource({static_cast<const BYTE*>(bytes), SizeofResource(instance, found)});
}

bool CToolBarCtrl::Create(DWORD style, HWND parent, UINT id) {
    return LoadCommonControls() &&
           CreateEx(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | CCS_NOPARENTALIGN | style, {0, 0, 0, 0},
                    parent, id);
}

bool CToolBarCtrl::LoadToolBar(HINSTANCE instance, UINT resourceId) {
    std::optional<ToolBarResource> buttons = LoadToolBarResource(instance, resourceId);
    return buttons && AddButtons(*buttons);
}

bool CToolBarCtrl::AddButtons(const ToolBarResource& buttons) {
    std::vector<TBBUTTON> added;
    // Only real buttons take image indices. For commands 5, 0, 7, button 5 gets image 0 and button
    // 7 gets image 1, and the separator takes none.
    int image = 0;
    for (UINT command : buttons.commands) {
        TBBUTTON button{};
        button.idCommand = static_cast<int>(command);
        if (command == kToolBarSeparator) {
            button.fsStyle = BTNS_SEP;
        } else {
            button.iBitmap = image++;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
        }
        added.push_back(button);
    }
    HWND bar = GetSafeHwnd();
    // Sent before TB_ADDBUTTONSW, so the control knows the size of the TBBUTTON entries it reads.
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(buttons.imageWidth, buttons.imageHeight));
    return SendMessageW(bar, TB_ADDBUTTONSW, added.size(),
                        reinterpret_cast<LPARAM>(added.data())) != FALSE;
}

int CToolBarCtrl::GetButtonCount() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), TB_BUTTONCOUNT, 0, 0));
}

RECT LayoutBars(HWND frame, std::initializer_list<HWND> toolBars, HWND statusBar) {
    RECT area{};
    GetClientRect(frame, &area);
    for (HWND bar : toolBars) {
        if (!IsWindowVisible(bar)) {
            continue;
        }
        // Placed at full width with its current height. TB_AUTOSIZE then lets the bar settle its
        // own height, which is read again to advance the top.
        SetWindowPos(bar, nullptr, area.left, area.top, area.right - area.left, HeightOf(bar),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(bar, TB_AUTOSIZE, 0, 0);
        area.top += HeightOf(bar);
    }
    if (statusBar && IsWindowVisible(statusBar)) {
        // A status bar places itself at the bottom of its parent when told of a size change.
        SendMessageW(statusBar, WM_SIZE, 0, 0);
        area.bottom -= HeightOf(statusBar);
    }
    // Keeps the rectangle from inverting when the bars need more than the client height. A
    // 100-high area with 80 above and 30 below gives bottom 70, raised to top 80.
    area.bottom = std::max(area.bottom, area.top);
    return area;
}
