// Inside the driver: how a step that the program must answer is sent, and how a step that fails
// is reported in the running test, named and at the test's line.
//
//     const Step step{L"reading the text", window, where};
//     const LRESULT length = Ask(step, WM_GETTEXTLENGTH, 0, 0);   // fails the test unanswered
//
// Every message the driver sends goes with the one time-out AnswerMs, SMTO_NORMAL: not
// SMTO_ABORTIFHUNG, since a thread that has not looked at its messages for five seconds counts
// as hung, and a program that shows a message box while it starts (after seconds of loading on a
// busy machine) is such a thread until the box's own loop first asks for a message; a read of
// the box's text in that moment would come back at once, unanswered.
#pragma once

#include "UiDriver.h"

#include <windows.h>

#include <functional>
#include <string>

namespace uidriver {

// The text control of a system message box.
inline constexpr int kMessageBoxTextId = 0xFFFF;

// A step of the test: what it does, to which window, and where in the test.
struct Step {
    const wchar_t* what; // "reading the text", "choosing the item", ...
    HWND window;
    Where where;
};

// Fails the running test at the step's place in the test.
void Fail(const Where& where, const std::wstring& text);

// The window as the failure names it: its class, its text, its id and its top-level window's
// title, read without sending it anything (it may be the one that does not answer).
std::wstring Describe(HWND window);

// Why the user could not use the window now: it is not there, hidden, or it or a window it lies
// in is disabled; empty when they could.
std::wstring WhyNotUsable(HWND window);

// The program's own shown top-level window that lies above the window's top-level window over the
// window's middle (with inputOnly, only one that would take keys meant for it); null when there
// is none.
HWND OwnWindowOver(HWND window, bool inputOnly = false);

// Why the user could not reach the window with the keyboard now: it is not usable, or a window of
// its program covers it; empty when they could.
std::wstring WhyNotReachable(HWND window);

// The window's client area on the screen.
RECT ClientOnScreen(HWND window);

// Where a real click on the area of the window (its client coordinates) reaches the window, as
// the user sees it (Sight.cpp): the area's middle where that is in sight, else the middle of the
// largest part of it in sight, as a point of the screen; why no point is (empty where one is).
std::wstring WhyNoPointInSight(HWND window, const RECT& clientArea, POINT& screenPoint);
// Why a real click at the point of the screen would not reach the window; empty where it would.
std::wstring WhyPointNotInSight(HWND window, POINT screenPoint);

// Waits until the user could use the window, as a user waits for a greyed control or for a box
// over it to go, up to AnswerMs; why not (whyNot's answer) when they still cannot then.
std::wstring WaitUntilUsable(HWND window, const std::function<std::wstring()>& whyNot,
                             const Where& where);

// Asks the thread of the window through the probe (a ProbeQuestion of probe/ThreadProbe.h, about
// the command where it asks about a menu item); why no answer came (empty where one did).
std::wstring WhyProbeGotNoAnswer(HWND window, UINT command, LPARAM question, LRESULT& answer);
// The same for a step: where no answer came, the step fails, named (false).
bool AskProbe(const Step& step, UINT command, LPARAM question, LRESULT& answer);

// The state of the command's item in the system menu of the top-level window, as its program
// reads it (a MenuItemState of probe/ThreadProbe.h); false, the step failed, where no answer came.
bool SystemMenuItemState(HWND top, UINT command, const Where& where, LRESULT& state);

// Where the caption of the top-level window lies on the screen: the system's, or the strip above
// the client area where the window has no system menu and its program draws the caption.
RECT CaptionBar(HWND window);

// The process whose thread made the window (0 for none).
DWORD ProcessOf(HWND window);
// The full path of the process's program; empty where the system does not tell it.
std::wstring ProgramPathOf(DWORD process);
// The input state of the thread that made the window: its focus, active window and capture.
GUITHREADINFO InputOfThread(HWND window);

enum class MouseButton { kLeft, kRight };

// A real click at the point of the screen, wherever the pointer was: the pointer put there, the
// step before a press run (see SetStepBeforePress), then the press and release, as a click of
// its own (a click soon after the driver's last one waits out the double-click time).
void ClickAtScreenPoint(POINT screenPoint, MouseButton button = MouseButton::kLeft);

// A real click on the window at the point of the screen that aim finds, once the user could make
// it: aim tells why they could not click now (empty where they could) and where the click goes,
// and the step waits for it as Click does. The window's top-level window is brought to the front
// first and aimed at again, as the click itself brings it there. Where the user could not click,
// the step ("<doing> <window>") fails, naming why, and gets no click (false).
bool ClickWhere(HWND window, const std::wstring& doing,
                const std::function<std::wstring(POINT&)>& aim, const Where& where,
                MouseButton button = MouseButton::kLeft);
// The same at the area of the window (its client coordinates), wherever it is in sight.
bool ClickArea(HWND window, const RECT& clientArea, const std::wstring& doing, const Where& where,
               MouseButton button = MouseButton::kLeft);

// Scrolls the window with the arrows of its vertical scroll bar, as the user does, until some of
// the area that `area` gives (the window's client coordinates; false where there is none) shows in
// its client area; the clicks count as the step's on `clicked` (the control the step names). Where
// the window has no scroll bar, or its arrows do not bring the area into sight, the step
// ("<doing> <clicked>") fails (false).
bool ScrollIntoSight(HWND window, HWND clicked, const std::function<bool(RECT&)>& area,
                     const std::wstring& doing, const Where& where);

// Sends the message with the driver's time-out; false when the window is not there or did not
// answer in time.
bool TrySend(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Sends the message of a step that the program must answer: unanswered, the test fails, naming
// the step and why, and the result is 0 (false from the second form).
LRESULT Ask(const Step& step, UINT message, WPARAM wParam, LPARAM lParam);
bool Ask(const Step& step, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The window's text when it answers in time; empty otherwise, without failing (a window met while
// searching may go meanwhile).
std::wstring TextIfAnswered(HWND window);

// Asks a message that fills a buffer in the receiver's own memory when the receiver is another
// process: the system copies no common control's buffer across processes.
LRESULT AskWithBuffer(const Step& step, UINT message, WPARAM wParam, void* buffer, SIZE_T bytes);
template <class Buffer>
LRESULT AskWithBuffer(const Step& step, UINT message, WPARAM wParam, Buffer& buffer) {
    return AskWithBuffer(step, message, wParam, &buffer, sizeof(buffer));
}

} // namespace uidriver
