// A small driver for tests that use the real program as a person would: the program runs as a
// process of its own in the test's Wine prefix, and the test finds its windows, reads them and
// acts on them from outside, by window messages and by real input.
//
//     CProgramProcess program;
//     ASSERT_TRUE(program.Start(TAVIK_DIST_DIR L"\\Tavik.exe"));
//     HWND main = WaitForTopWindow(program.Id(), L"#32770", L"Tavik", 5000);
//     Click(Control(main, 1129));
//     HWND box = WaitForMessageBox(program.Id(), 5000);
//     AnswerMessageBox(box, L"...", IDOK);
//     SaveScreenshot(main, L"main.png");      // for people, never for assertions
//     program.ExpectEnd(0);                   // the next step ends it, with exit code 0
//     ClickCloseBox(main);
//     EXPECT_TRUE(program.WaitForExit(5000));
//     program.CheckEnd();
//
// Everything that waits takes a deadline and never blocks beyond it; messages to the program
// are posted, or sent with a time-out, so a modal box in the program cannot hang the test.
//
// The driver stands in for the user, so it cannot do what the user cannot, and it fails the
// running test, naming the step and the call's place in the test, where the user would be stuck:
// a click on a button that is missing, hidden or disabled (or in a disabled window), or of which
// no point is in sight, keys to a window that another window of its program covers, typing into
// a box that has not the keyboard, a greyed menu item or close box, an answer to a message box
// that lacks the button or says something else, and a read that the program does not answer
// within AnswerMs or of a window that is not there. Such a read gives the
// empty value afterwards, but the test has failed already, so a check of that empty value
// cannot pass for the program.
//
// Clicks, keys and typed characters are real input (the system's input queue), which goes to the
// window in front and the control there that has the keyboard, and to whatever lies under the
// pointer: a test that uses them runs on a desk of its own (tavik_test ON_DESK), alone on its
// display, where nothing but its program takes the front.
//
// A program the test started must not end by itself: the test says beforehand which of its steps
// ends it and with which exit code (CProgramProcess::ExpectEnd). Any other end fails the test,
// naming the exit code, at the next step that waits (and where a fixture checks it at the end).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

namespace uidriver {

// How often the waits below look again.
constexpr DWORD kPollMs = 20;
// How long the program may take to answer one message the driver sends, and how long a control
// the test clicks may take to become usable.
constexpr DWORD kAnswerMs = 10000;

// The time the driver now gives the program before a step fails (the message unanswered, the
// control still unusable): kAnswerMs, or less while a ShorterAnswerTime lives.
DWORD AnswerMs();

// For the driver's own tests of its failing steps: while it lives, a step fails after the shorter
// time, so each failure such a test provokes on purpose comes without the full wait.
class ShorterAnswerTime {
public:
    explicit ShorterAnswerTime(DWORD answerMs);
    ~ShorterAnswerTime();
    ShorterAnswerTime(const ShorterAnswerTime&) = delete;
    ShorterAnswerTime& operator=(const ShorterAnswerTime&) = delete;

private:
    DWORD before_;
};

// Where a call stands in the test: the driver's failures are reported at that line.
using Where = std::source_location;

// Polls the condition until it holds or timeoutMs has passed; its last answer. A program of the
// test that has ended otherwise than announced (CProgramProcess::ExpectEnd) fails the test there,
// naming its exit code, and ends the wait at once: what the test waits for will not come.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs,
               Where where = Where::current());

// One started program. The destructor ends it when it still runs, so a failing test leaves no
// process behind; it ends with the test process too, however that ends (EndsWithTest.h).
//
// The program is watched from its start: its end is expected only once the test has announced
// it (ExpectEnd, just before the step that ends it) and only with the exit code announced. Where
// it ends otherwise (a crash, an abort, a close nobody asked for), the next wait of the driver
// (WaitUntil, and every step that waits through it) fails the test, naming the program and its
// exit code; so does CheckEnd, which a fixture calls as the test ends.
class CProgramProcess {
public:
    CProgramProcess();
    ~CProgramProcess();
    CProgramProcess(const CProgramProcess&) = delete;
    CProgramProcess& operator=(const CProgramProcess&) = delete;

    // Starts the program with the arguments, in its own folder; false when it could not start.
    // No end of it is expected yet.
    bool Start(const std::wstring& exePath, const std::wstring& arguments = L"");
    DWORD Id() const { return info_.dwProcessId; }
    bool IsRunning() const;
    // True when the process ended within the time.
    bool WaitForExit(DWORD timeoutMs) const;
    // The exit code; STILL_ACTIVE while it runs.
    DWORD ExitCode() const;
    // Ends the process at once and waits for it; the test's own doing, so no failure.
    void Terminate();

    // The test's next step ends the program, with this exit code.
    void ExpectEnd(DWORD exitCode = 0);
    // Where the program has ended otherwise than announced (before ExpectEnd, or with another
    // exit code), the test fails at the place given, naming the exit code, once for the program;
    // false then. True while it runs and where it ended as announced.
    bool CheckEnd(Where where = Where::current()) const;

private:
    // Why its end is not the one announced; empty while it runs or where it is.
    std::wstring UnexpectedEnd() const;

    PROCESS_INFORMATION info_{};
    std::wstring name_;
    std::optional<DWORD> expectedExitCode_;
    mutable std::atomic<bool> endReported_{false};
};

// Fails the test at the place given for every program of the test that has ended otherwise than
// announced (see CProgramProcess::CheckEnd); false where one has.
bool CheckProgramEnds(Where where = Where::current());

// ---- Finding windows ----------------------------------------------------------------------

// The visible top-level windows of the process, in z-order; an empty class or title matches
// every window.
std::vector<HWND> TopWindows(DWORD processId, const std::wstring& className = L"",
                             const std::wstring& title = L"");
// The first of TopWindows, or null.
HWND FindTopWindow(DWORD processId, const std::wstring& className, const std::wstring& title);
HWND WaitForTopWindow(DWORD processId, const std::wstring& className, const std::wstring& title,
                      DWORD timeoutMs, Where where = Where::current());
// The child control with the id, or null.
HWND Control(HWND parent, int id);
// The shown control with the id anywhere below the window (such as on the shown page of a tab
// control, whose hidden pages hold controls of the same ids), or null.
HWND ShownControl(HWND window, int id);
// The first window with the id anywhere below root (a control of a page inside a tab control),
// or null.
HWND Descendant(HWND root, int id);

// ---- Reading windows ----------------------------------------------------------------------

std::wstring ClassOf(HWND window);
// The window's text, asked with a time-out.
std::wstring Text(HWND window, Where where = Where::current());
bool IsShown(HWND window);
bool IsEnabled(HWND window);
// Whether the window is there and hidden, or there and disabled. A window that is not there fails
// the test (false): a check that a control is hidden or greyed must not pass where the program
// lacks the control.
bool IsHidden(HWND window, Where where = Where::current());
bool IsDisabled(HWND window, Where where = Where::current());
// The user looks at the window for lookMs, as at a report before confirming it: a window of its
// own program that lies over its middle, above its top-level window, at any time meanwhile (seen
// in two looks a poll apart) fails the test, naming the step and that window (false). Another
// program's window over it is no fault of the program's (test programs share the display) and
// does not count.
bool ExpectInSight(HWND window, DWORD lookMs, const wchar_t* step, Where where = Where::current());
// The user looks at the program for lookMs, as after a step that must not bring up a message (a
// box may come a moment after the step's own result): a message box of the program that shows at
// any time meanwhile fails the test, naming the step and what the box says (false).
bool ExpectNoMessageBox(DWORD processId, DWORD lookMs, const wchar_t* step,
                        Where where = Where::current());
// The same for every top-level window of the window's program but the window itself (a message
// that must be all the program shows).
bool ExpectAlone(HWND window, DWORD lookMs, const wchar_t* step, Where where = Where::current());
// A check box's or radio button's state (BST_CHECKED and so on).
LRESULT CheckState(HWND button, Where where = Where::current());
// The text of one part of a status bar.
std::wstring StatusBarText(HWND statusBar, int part, Where where = Where::current());
// A list box's items, in order, and the index of its selected item (-1 for none).
std::vector<std::wstring> ListBoxItems(HWND listBox, Where where = Where::current());
int ListBoxSelection(HWND listBox, Where where = Where::current());
// A combo box's items, in order, and the selected one (empty when none is).
std::vector<std::wstring> ComboBoxItems(HWND comboBox, Where where = Where::current());
std::wstring SelectedComboBoxItem(HWND comboBox, Where where = Where::current());
// The number of tabs of a tab control.
int TabCount(HWND tabControl, Where where = Where::current());
// Whether the tool bar has a button of the command.
bool HasToolBarButton(HWND toolBar, int commandId, Where where = Where::current());
// Whether a tool bar's button of the command is enabled (false when it has none).
bool IsToolBarButtonEnabled(HWND toolBar, int commandId, Where where = Where::current());
// Whether it is there and disabled; a button that is not there fails the test (false).
bool IsToolBarButtonDisabled(HWND toolBar, int commandId, Where where = Where::current());
// The text on the system's clipboard; empty when it holds none. The program that put it there
// must be answering messages. A clipboard that another program keeps open beyond AnswerMs fails
// the test.
std::wstring ClipboardText(Where where = Where::current());
// Waits, without opening the clipboard, until it changed since it had the sequence number
// (GetClipboardSequenceNumber) and the process holds it: a program's copy copies nothing while
// another program has the clipboard open, as a read of it does. False when not in time.
bool WaitForClipboardFrom(DWORD processId, DWORD sequenceBefore, DWORD timeoutMs,
                          Where where = Where::current());

// ---- Acting on windows --------------------------------------------------------------------
//
// The driver acts where the user acts: a real click (mouse input through the system's input
// queue) at a point of the control that is in sight, or the keys the user would press. A point
// is in sight where no other window takes the click: a window above its top-level window, a
// sibling above it (or above a window it lies in) or a child of its own; the parts that its
// parents' client areas or the screen cut off are not shown at all. A click goes to the middle of
// the control where that is in sight, else to the middle of the largest part in sight. Each step
// waits, as the user waits, for the control to be shown and enabled in an enabled window and for
// a point of it in sight, up to AnswerMs; then it brings the control's top-level window to the
// front, as the click brings it there. Where the user could still not act, the step fails the
// test, naming the control and why (greyed, hidden, covered by which window, cut off), and does
// nothing (false).

// A real left click on the window (a button, a check box, a box to click into).
bool Click(HWND window, Where where = Where::current());
// The same at a point of the window's client area, which must be in sight itself.
bool ClickWithMouseAt(HWND window, POINT clientPoint, Where where = Where::current());
// A real right click on the window (see Click); the window then asks for its context menu.
bool RightClick(HWND window, Where where = Where::current());
// Makes the window's top-level window the foreground one and waits until it is; false when it
// did not become so in time.
bool BringToFront(HWND window, DWORD timeoutMs, Where where = Where::current());
// For the driver's own tests: a step that every real click runs between putting the pointer on
// its point and pressing, where another program on the display may move the pointer at any
// time; an empty step (the default) runs nothing.
void SetStepBeforePress(std::function<void()> step);
// The mouse moved to the point of the screen through the system's input queue, as the user
// moves it (a hover that shows a tool tip).
void MoveMouseTo(POINT screenPoint);
// A click on a tab of a tab control (see Click); a tab that is not there fails the test (false).
bool ClickTab(HWND tabControl, int index, Where where = Where::current());
// A click on the tool bar's button of the command (see Click); a button that is missing, hidden
// or disabled fails the test, naming it (false).
bool ClickToolBarButton(HWND toolBar, int commandId, Where where = Where::current());
// Chooses a list box's item (counting from 0) with a click on it, scrolled into sight first as the
// user scrolls to it; an item that is not there fails the test (false).
bool SelectListBoxItem(HWND listBox, int index, Where where = Where::current());
// Chooses the combo box's item of the text as the user picks it: a click on the box's button
// drops its list, a click on the item (scrolled into sight) takes it, and the step goes on once
// the list has closed with the item chosen. False, and nothing done, while the box has no such
// item (a list the program is still filling: the caller may wait for it).
bool ChooseComboBoxItem(HWND comboBox, const std::wstring& text, Where where = Where::current());

// The window that has the keyboard focus in the window's thread, or null.
HWND FocusOf(HWND window);
// Waits until the control has the keyboard focus of its thread; false when it did not get it in
// time. Nothing is done meanwhile: each test has its desk to itself, so only the program itself
// can take the keyboard from the control.
bool WaitForKeyboard(HWND control, DWORD timeoutMs, Where where = Where::current());
// A real key press and release, to whichever window has the keyboard of the desktop, unchecked
// (for a test's own windows, and for a user who presses a key while a window is busy).
void PressKey(WORD virtualKey);
//
// The keyboard steps below type real keys (the system's input queue) once they would reach the
// window: the window usable (a box to type into not read-only; a window to press keys in not
// covered by another window of its program over its middle), its top-level window the one in
// front, and the keyboard of its thread with it or with a control inside it. The user waits for that up to AnswerMs, as for a box that comes or a caret that moves
// there; where it does not come, the step fails, naming why (the window in front, or who has the
// keyboard), and types nothing (false). A step ends once the program's thread has taken all its
// keys from its queue, each key's character handled before the next key: a program that does not
// take them within AnswerMs fails the test.
//
// Keys pressed together, as Ctrl+A is ({VK_CONTROL, 'A'}): pressed in their order, released in
// the other.
bool PressKeysTogether(HWND window, std::initializer_list<WORD> keys,
                       Where where = Where::current());
// A key pressed and released.
bool PressKeyIn(HWND window, WORD virtualKey, Where where = Where::current());
// The same with Alt held (Alt+F4).
bool PressAltKeyIn(HWND window, WORD virtualKey, Where where = Where::current());
// Types the text's characters (Chinese included) into the window, as the keyboard of the user's
// language makes them; each may change what the window shows before the next. A read-only box
// gets none and fails the test.
bool TypeCharacters(HWND window, const std::wstring& text, Where where = Where::current());
// Replaces the text of an edit box (or a rich edit box) as the user does: a click into the box
// where the keyboard is elsewhere, then the caret to the end and Backspace for each character
// there, and once the box is empty the text's characters (see TypeCharacters). The box's limits
// and the program's own rules for typing apply to each key, so the box may end up with less than
// the text. A box that is read-only, that the click does not give the keyboard, or that Backspace
// leaves text in fails the test, naming why (false).
bool TypeText(HWND box, const std::wstring& text, Where where = Where::current());
// A real click on the window's close box, once the user could press it: the window usable and its
// close box in sight and not greyed, where the user sees it: at the right end of the system's
// caption (a window with a system menu, the box greyed with the menu's Close), or where its
// picture shows in a caption the program draws itself (SetDrawnCaptionButtons). A box that is
// not so within AnswerMs fails the test, naming why, and gets no click (false).
bool ClickCloseBox(HWND window, Where where = Where::current());
// The same with the minimise box.
bool ClickMinimiseBox(HWND window, Where where = Where::current());
// A button of a caption that a program draws itself (the skinned frame of its windows, which
// have no system menu): its pictures as bitmap files, relative to the folder of the program's
// executable, as the button shows normally, under the pointer and greyed (empty where the program
// draws no such picture).
struct DrawnCaptionButton {
    std::wstring normal;
    std::wstring hovered;
    std::wstring greyed;
};
struct DrawnCaptionButtons {
    DrawnCaptionButton close;
    DrawnCaptionButton minimise;
};
// The caption buttons that the programs the test drives draw themselves. Until they are set, a
// window without a system menu shows no button the driver can find.
void SetDrawnCaptionButtons(DrawnCaptionButtons buttons);
// A message the system sends the program (a log-off, a device's arrival), sent; the program must
// answer it within AnswerMs, or the test fails. Its answer.
LRESULT SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                    Where where = Where::current());

// For an in-process unit test of a window of its own process, run on the desktop that every test
// program shares, where a real click could reach another program's window: the click a button
// reports, posted (BN_CLICKED to its parent; a check box or radio button gets BM_CLICK and
// changes its state as under the mouse) once it is shown and enabled in an enabled window. No
// test of Tavik.exe uses it: those click (Click).
bool PostButtonClick(HWND button, Where where = Where::current());

// ---- Menus -------------------------------------------------------------------------------
//
// The driver reads a program's menus through a probe that the system loads into the program (its
// menus can be read only there); it picks what the user sees, as the user does.

// Picks the command's item, as the user does: in the popup menu open now (one the test opened
// where the user would, such as with the keyboard at the focus), or else in the menu that a right
// click in the window's middle opens (see RightClick); a drop-down on the way is opened first.
// Items of open menus are clicked with the real mouse. A window the user cannot reach, an item
// that no such menu shows, and a greyed one fail the test, naming why; the menus opened are
// closed again and nothing is picked (false).
bool PickMenuItem(HWND window, UINT commandId, Where where = Where::current());
// Opens the menus on the way to the command's item as PickMenuItem does, and leaves them open
// with the item in sight, greyed or not (for a picture; PickMenuItem picks it from there). An item
// that no such menu shows fails the test, the menus opened are closed again (false).
bool ShowMenuItem(HWND window, UINT commandId, Where where = Where::current());
// Picks the command of the window's system menu as the user does: a real right click on the
// caption of the window's top-level window opens the menu (see Click), and its item is clicked
// (see PickMenuItem); a caption whose right click opens no menu with the item fails the test
// (false).
bool PickSystemMenuItem(HWND window, UINT commandId, Where where = Where::current());

// ---- Popup menus --------------------------------------------------------------------------
//
// A popup menu (a right-click menu, a drop-down) runs its own loop on the thread of the window
// that opened it and takes the keys of that window (PressKeyIn: VK_ESCAPE closes it). A menu
// opened by a click comes up under the pointer, and takes the pointer's arrival as a move of the
// mouse onto it, which clears the selection that keys made: entries are reached with the mouse
// (ShowMenuItem, PickMenuItem).

// The open popup menus of the process, the last opened first.
std::vector<HWND> PopupMenus(DWORD processId);
// Waits until the process shows at least `count` popup menus; the last opened, or null.
HWND WaitForPopupMenu(DWORD processId, DWORD timeoutMs, size_t count = 1,
                      Where where = Where::current());

// ---- Message boxes ------------------------------------------------------------------------

// The first visible message box ("#32770" with the box's text control) of the process.
HWND FindMessageBox(DWORD processId);
HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs, Where where = Where::current());
std::wstring MessageBoxText(HWND box, Where where = Where::current());
// Presses the box's button (IDOK, IDYES, ...) once the box is seen to say the text: a box that
// is missing, says something else or offers no such button fails the test, naming what it
// shows, and is left unanswered (false), as a user would not answer a question not asked.
bool AnswerMessageBox(HWND box, const std::wstring& expectedText, int buttonId,
                      Where where = Where::current());

// ---- File dialogs -------------------------------------------------------------------------

// The first visible file dialog (open or save) of the process, or null.
HWND FindFileDialog(DWORD processId);
HWND WaitForFileDialog(DWORD processId, DWORD timeoutMs, Where where = Where::current());
// Chooses the filter (counting from 1, as the program reads it) in the list of types and types
// the full path (with backslashes) into the file-name box; false where a step failed.
bool FillInFileDialog(HWND dialog, const std::wstring& path, int filterIndex,
                      Where where = Where::current());
// Fills the dialog in, then clicks its OK button.
bool AnswerFileDialog(HWND dialog, const std::wstring& path, int filterIndex,
                      Where where = Where::current());

// ---- Trees --------------------------------------------------------------------------------

// An item of a tree view with check boxes: its depth (0 at the root) and whether it is ticked.
struct TreeItemState {
    HTREEITEM item;
    int depth;
    bool checked;
};
// Every item of the tree, expanded or not, in depth-first order.
std::vector<TreeItemState> TreeItems(HWND tree, Where where = Where::current());
// The tree's selected item, or null.
HTREEITEM TreeSelection(HWND tree, Where where = Where::current());
// A real click on the item's check box (see ClickWithMouseAt); false, and no click, when the
// item shows no box.
bool ClickTreeCheckBox(HWND tree, HTREEITEM item, Where where = Where::current());
// A real click on the middle of the item's label, the tree scrolled to it first as the user
// scrolls it; a label that does not come in sight within AnswerMs fails the test (false).
bool ClickTreeItemLabel(HWND tree, HTREEITEM item, Where where = Where::current());

// ---- Pictures for people ------------------------------------------------------------------

// Writes what the screen shows of the window (children and the program's own popups over it
// included) to a PNG file, making its folder where there is none, once the window has painted
// (or a short wait has passed). Another program's window over it is first put below it, without
// activating it; the window's place in front of the other programs' windows stays so. False when
// it could not be captured or written.
bool SaveScreenshot(HWND window, const std::wstring& pngPath);

} // namespace uidriver
