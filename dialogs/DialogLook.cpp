/*
 * Gives the small dialogs the program's icon at either system size and the look of their question
 * text in a rich edit.
 */
#include "DialogLook.h"

#include "Resource.h"
#include "ui/RichEdit.h"

#include <richedit.h>

namespace {

constexpr LONG kQuestionTextHeightTwips = 200; // 10 point
constexpr COLORREF kQuestionTextColour = RGB(0, 0, 255);

HICON LoadProgramIconSized(int size) {
    // LR_SHARED leaves the handle to the system, so callers must never destroy it.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TAVIK),
                                         IMAGE_ICON, size, size, LR_SHARED));
}

} // namespace

void SetProgramSmallIcon(HWND window) {
    SendMessageW(window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(LoadProgramIconSized(GetSystemMetrics(SM_CXSMICON))));
}

HICON LoadProgramIcon() {
    return LoadProgramIconSized(GetSystemMetrics(SM_CXICON));
}

void ShowQuestionText(HWND richEdit, const std::wstring& text) {
    SetDefaultCharFormat(richEdit, CFM_BOLD | CFM_SIZE | CFM_COLOR, CFE_BOLD,
                         kQuestionTextHeightTwips, kQuestionTextColour);
    // The read-only box takes the button-face colour so that it blends into the dialog.
    SendMessageW(richEdit, EM_SETBKGNDCOLOR, 0, GetSysColor(COLOR_BTNFACE));
    SetWindowTextW(richEdit, text.c_str());
}
