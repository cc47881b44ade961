/*
 * An in-place date and time picker that edits one cell's time value, together with conversions
 * between that value and local calendar time. Open creates the picker control, shows the value,
 * takes the grid's font and the focus, and forwards a typed first character. When the calendar
 * drops down, it is subclassed by a watcher. Any focus loss in the calendar, and its close-up,
 * post a check message that, once focus has settled, keeps the edit, takes the focus back, or ends
 * the edit. EndEdit writes a valid picked time back through time_, reports the end of edit with
 * the control's text and posts WM_CLOSE.
 */
#include "InPlaceDateTime.h"

#include "WindowUtil.h"

#include <commctrl.h>

#include <memory>

namespace {

// FILETIME counts 100-nanosecond intervals, so one second is ten million ticks.
constexpr int64_t kFileTimeTicksPerSecond = 10000000;
// The FILETIME count at second zero of the value's time scale; adding it turns the value's seconds
// into FILETIME ticks.
constexpr int64_t kFileTimeOf1970 = 116444736000000000LL;
// Posted to the picker to look where the focus went once the calendar lost it or closed.
constexpr UINT kCheckFocusMessage = WM_APP + 0x2201;

} // namespace

// For example, GetTime() = 1 gives ticks = kFileTimeOf1970 + 10000000. The 64-bit tick count is
// split into the low and high DWORD halves of a FILETIME, then converted to UTC calendar time and
// shifted to the current time zone.
SYSTEMTIME LocalSystemTimeOf(const CDateTimeValue& value) {
    const int64_t ticks = value.GetTime() * kFileTimeTicksPerSecond + kFileTimeOf1970;
    FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utcTime{};
    SYSTEMTIME local{};
    FileTimeToSystemTime(&utc, &utcTime);
    SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &local);
    return local;
}

// Reverses LocalSystemTimeOf. Integer division drops any part of a second, so milliseconds in the
// picked time are lost.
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
    // Registers the date control classes before DATETIMEPICK_CLASSW can be created.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    // The unique_ptr deletes the editor on each early return. After a successful subclass, release
    // hands the pointer out, and the window's destruction deletes the object.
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
    // With no time value, the control keeps whatever date it starts with.
    if (time) {
        SYSTEMTIME local = LocalSystemTimeOf(*time);
        SendMessageW(window, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&local));
    }
    SendMessageW(window, WM_SETFONT, SendMessageW(grid, WM_GETFONT, 0, 0), 0);
    SetFocus(window);
    // A click, Return or navigation key only opens the editor; any other key is passed on as typed
    // input.
    if (firstChar != VK_LBUTTON && firstChar != VK_RETURN && !IsNavigationKey(firstChar)) {
        SendMessageW(window, WM_CHAR, firstChar, 0);
    }
    return picker.release();
}

// clang-format off
BEGIN_MESSAGE_MAP(CInPlaceDateTime, CInPlaceEditor)
    on::Message(WM_KEYUP, &CInPlaceDateTime::OnKeyUp),
    on::Message(WM_KILLFOCUS, &CInPlaceDateTime::OnKillFocus),
    on::ReflectedNotify(DTN_DROPDOWN, &CInPlaceDateTime::OnDropDown),
    on::ReflectedNotify(DTN_CLOSEUP, &CInPlaceDateTime::OnCloseUp),
    on::Message(kCheckFocusMessage, &CInPlaceDateTime::OnCheckFocus),
END_MESSAGE_MAP()
// clang-format on

HWND CInPlaceDateTime::Calendar() const {
    // Null while no calendar is dropped down.
    return reinterpret_cast<HWND>(SendMessageW(GetSafeHwnd(), DTM_GETMONTHCAL, 0, 0));
}

bool CInPlaceDateTime::IsOwnWindow(HWND window) const {
    if (!window) {
        return false;
    }
    HWND calendar = Calendar();
    // The calendar is a separate pop-up rather than the picker's child, so it is tested on its
    // own.
    return window == GetSafeHwnd() || IsChild(GetSafeHwnd(), window) ||
           (calendar && (window == calendar || IsChild(calendar, window)));
}

LRESULT CInPlaceDateTime::OnKeyUp(WPARAM wParam, LPARAM lParam) {
    // Tab, Return and Escape end the edit on key up and are not passed to the control.
    return EndOnKeyUp(static_cast<UINT>(wParam)) ? 0 : Default(WM_KEYUP, wParam, lParam);
}

LRESULT CInPlaceDateTime::OnKillFocus(WPARAM wParam, LPARAM lParam) {
    // The control handles the focus loss first. wParam is the window gaining focus, and the edit
    // ends only when that window is not the picker or its calendar.
    const LRESULT result = Default(WM_KILLFOCUS, wParam, lParam);
    if (!IsOwnWindow(reinterpret_cast<HWND>(wParam))) {
        EndEdit();
    }
    return result;
}

bool CInPlaceDateTime::OnDropDown(NMHDR&, LRESULT&) {
    // Some pickers make the calendar anew at each drop-down, others keep one.
    HWND calendar = Calendar();
    // The watcher is re-attached whenever the calendar handle changes, and left alone when it is
    // the one already watched.
    if (calendar && calendar_.GetSafeHwnd() != calendar) {
        calendar_.SubclassWindow(calendar);
    }
    return false;
}

bool CInPlaceDateTime::OnCloseUp(NMHDR&, LRESULT&) {
    // At close-up the focus has not yet moved, so the decision is posted for later.
    CheckFocusLater();
    return false;
}

void CInPlaceDateTime::CheckFocusLater() {
    PostMessageW(GetSafeHwnd(), kCheckFocusMessage, 0, 0);
}

LRESULT CInPlaceDateTime::OnCheckFocus(WPARAM, LPARAM) {
    // A posted check can arrive after the edit ended; it then does nothing.
    if (HasEnded()) {
        return 0;
    }
    HWND picker = GetSafeHwnd();
    HWND focus = GetFocus();
    HWND calendar = Calendar();
    const bool calendarShown = calendar && IsWindowVisible(calendar);
    // The focus is still in the picker, so the edit goes on.
    if (focus && (focus == picker || IsChild(picker, focus))) {
        return 0;
    }
    // The focus is in the open calendar, so the edit goes on.
    if (calendarShown && IsOwnWindow(focus)) {
        return 0;
    }
    // A calendar that closed leaves the focus to the top-level window (or to nobody): it was the
    // picker's, so the picker takes it back and the edit goes on.
    if (!calendarShown && (!focus || focus == GetAncestor(picker, GA_ROOT))) {
        SetFocus(picker);
        return 0;
    }
    // The focus went to some other window, so the edit ends.
    EndEdit();
    return 0;
}

LRESULT CPickerCalendarWatch::OnKillFocus(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_KILLFOCUS, wParam, lParam);
    // Focus leaving the calendar is only checked once it has settled; it may go back to the
    // picker.
    picker_.CheckFocusLater();
    return result;
}

// clang-format off
BEGIN_MESSAGE_MAP(CPickerCalendarWatch, CWnd)
    on::Message(WM_KILLFOCUS, &CPickerCalendarWatch::OnKillFocus),
END_MESSAGE_MAP()
// clang-format on

void CInPlaceDateTime::EndEdit() {
    // The edit ends once; later focus losses or key presses do nothing.
    if (HasEnded()) {
        return;
    }
    HWND window = GetSafeHwnd();
    std::wstring text;
    if (window && IsWindow(window)) {
        SYSTEMTIME picked{};
        // The cell value is written only when the control reports a valid time, so a picker
        // holding no date leaves the value untouched.
        if (time_ && SendMessageW(window, DTM_GETSYSTEMTIME, 0,
                                  reinterpret_cast<LPARAM>(&picked)) == GDT_VALID) {
            *time_ = ValueOfLocalSystemTime(picked);
        }
        text = GetWindowTextString(window);
    }
    // WM_CLOSE is posted only if this call actually sent the notification and the window survived
    // it. Because it is posted, the window closes after the current message returns.
    if (NotifyEndOfEdit(text) && window && IsWindow(window)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}
