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
// window's middle (with inputOnly, only one that would take a click or keys meant for it); null
// when there is none.
HWND OwnWindowOver(HWND window, bool inputOnly = false);
// The same over a point of the screen.
HWND OwnWindowOverPoint(HWND window, POINT screenPoint, bool inputOnly);

// Why the user could not reach the window with the mouse or the keyboard now: it is not usable, or
// a window of its program covers it; empty when they could.
std::wstring WhyNotReachable(HWND window);
// The same at a point of the screen in the window, where a click is aimed.
std::wstring WhyNotReachableAt(HWND window, POINT screenPoint);

// Waits until the user could use the window, as a user waits for a greyed control or for a box
// over it to go, up to AnswerMs; why not (whyNot's answer) when they still cannot then.
std::wstring WaitUntilUsable(HWND window, const std::function<std::wstring()>& whyNot);

// Waits until the user could reach the window (see WaitUntilUsable); where they still cannot, the
// step ("<doing> <window>") fails, naming why, and the answer is false.
bool WaitUntilReachable(HWND window, const wchar_t* doing, const Where& where);

// The state of the command's item in the system menu of the top-level window, as its program
// reads it (a MenuItemState of probe/MenuProbe.h); false, the step failed, where no answer came.
bool SystemMenuItemState(HWND top, UINT command, const Where& where, LRESULT& state);

// The process whose thread made the window (0 for none).
DWORD ProcessOf(HWND window);

// A key's press and release, posted to the control that has the keyboard of the window's thread
// (the window itself where none has) as the keyboard delivers them.
void PostKeyToFocus(HWND window, WORD virtualKey);

// A real left click at the point of the screen, wherever the pointer was: the pointer put there,
// the step before a press run (see SetStepBeforePress), then the press and release, as a click of
// its own (a click soon after the driver's last one waits out the double-click time).
void ClickAtScreenPoint(POINT screenPoint);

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
