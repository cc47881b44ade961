#include "InPlaceDateTime.h"

#include "WindowUtil.h"

#include <commctrl.h>

#include <memory>

namespace {

constexpr int64_t kFileTimeTicksPerSecond = 10000000;
constexpr int64_t kFileTimeOf1970 = 116444736000000000LL;

} // namespace

SYSTEMTIME LocalSystemTimeOf(const CDateTimeValue& value) {
    const int64_t ticks = value.GetTime() * kFileTimeTicksPerSecond + kFileTimeOf1970;
    FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utcTime{};
    SYSTEMTIME local{};
    FileTimeToSystemTime(&utc, &utcTime);
    SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &local);
    return local;
}

CDateTimeValue ValueOfLocalSystemTime(const SYSTEMTIME& local) {
    SYSTEMTIME utcTime{};
    FILETIME utc{};
    TzSpecificLocalTimeToSystemTime(nullptr, &local, &utcTime);
    SystemTimeToFileTime(&utcTime, &utc);
    const int64_t ticks =
        (static_cast<int64_t>(utc.dwHighDateTime) << 32 | utc.dwLowDateTime) - kFileTimeOf1970;
    const int64_t seconds = ticks / kFileTimeTicksPerSecond;
    return CDateTimeValue(static_cast<DWORD>(seconds), static_cast<DWORD>(seconds >> 32));
}

CInPlaceDateTime::CInPlaceDateTime(HWND grid, int row, int col, UINT firstChar,
                                   CDateTimeValue* time, COLORREF textColour, COLORREF backColour)
    : CInPlaceEditor(grid, row, col, firstChar), time_(time), textColour_(textColour),
      backColour_(backColour) {}

CInPlaceDateTime* CInPlaceDateTime::Open(HWND grid, const RECT& rect, DWORD style, UINT id,
                                         int row, int col, COLORREF textColour,
                                         COLORREF backColour, CDateTimeValue* time,
                                         UINT firstChar) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    std::unique_ptr<CInPlaceDateTime> picker(
        new CInPlaceDateTime(grid, row, col, firstChar, time, textColour, backColour));
    HWND window = CreateWindowExW(0, DATETIMEPICK_CLASSW, L"",
                                  style | WS_CHILD | WS_VISIBLE | WS_BORDER, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, grid,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) {
        return nullptr;
    }
    if (!picker->SubclassWindow(window)) {
        ::DestroyWindow(window);
        return nullptr;
    }
    if (time) {
        SYSTEMTIME local = LocalSystemTimeOf(*time);
        SendMessageW(window, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&local));
    }
    SendMessageW(window, WM_SETFONT, SendMessageW(grid, WM_GETFONT, 0, 0), 0);
    SetFocus(window);
    if (firstChar != VK_LBUTTON && firstChar != VK_RETURN && !IsNavigationKey(firstChar)) {
        SendMessageW(window, WM_CHAR, firstChar, 0);
    }
    return picker.release();
}

// clang-format off
BEGIN_MESSAGE_MAP(CInPlaceDateTime, CInPlaceEditor)
    on::Message(WM_KEYUP, &CInPlaceDateTime::OnKeyUp),
    on::Message(WM_KILLFOCUS, &CInPlaceDateTime::OnKillFocus),
END_MESSAGE_MAP()
// clang-format on

LRESULT CInPlaceDateTime::OnKeyUp(WPARAM wParam, LPARAM lParam) {
    return EndOnKeyUp(static_cast<UINT>(wParam)) ? 0 : Default(WM_KEYUP, wParam, lParam);
}

LRESULT CInPlaceDateTime::OnKillFocus(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_KILLFOCUS, wParam, lParam);
    HWND focus = reinterpret_cast<HWND>(wParam);
    if (focus != GetSafeHwnd() && !IsChild(GetSafeHwnd(), focus)) {
        EndEdit();
    }
    return result;
}

void CInPlaceDateTime::EndEdit() {
    if (HasEnded()) {
        return;
    }
    HWND window = GetSafeHwnd();
    std::wstring text;
    if (window && IsWindow(window)) {
        SYSTEMTIME picked{};
        if (time_ && SendMessageW(window, DTM_GETSYSTEMTIME, 0,
                                  reinterpret_cast<LPARAM>(&picked)) == GDT_VALID) {
            *time_ = ValueOfLocalSystemTime(picked);
        }
        text = GetWindowTextString(window);
    }
    if (NotifyEndOfEdit(text) && window && IsWindow(window)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}
