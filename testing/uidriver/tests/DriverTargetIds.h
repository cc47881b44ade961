// The window of the driver's test program, as its tests find it.
#pragma once

constexpr wchar_t kTargetClass[] = L"UiDriverTarget";
constexpr wchar_t kTargetTitle[] = L"Driver target";
constexpr int kTargetEdit = 100;
constexpr int kTargetShowButton = 101;
constexpr int kTargetCheckBox = 102;
constexpr int kTargetList = 103;
constexpr int kTargetToolBar = 104;
// Two tabs; choosing one puts "tab <index>" into the edit.
constexpr int kTargetTabs = 105;
// Buttons no user can click: one disabled, one hidden.
constexpr int kTargetDisabledButton = 106;
constexpr int kTargetHiddenButton = 107;
// An edit box no user can type into: read-only.
constexpr int kTargetReadOnlyEdit = 108;
// A read-only rich edit box.
constexpr int kTargetReadOnlyRichEdit = 109;
// The right-click menu: Save, Copy, a greyed item, and a drop-down with Quit and a greyed item.
constexpr int kTargetQuitCommand = 200;
constexpr int kTargetQuitExitCode = 7;
// Opens a save dialog; the edit then shows "<path>|<filter index>".
constexpr int kTargetSaveCommand = 201;
// Puts the edit's text on the clipboard.
constexpr int kTargetCopyCommand = 202;
// Keeps the window's thread from its messages for kTargetHangMs, as a program that hangs.
constexpr int kTargetHangCommand = 203;
constexpr unsigned kTargetHangMs = 15000;
// Greyed items of the right-click menu, at its top and in its drop-down.
constexpr int kTargetGreyedCommand = 204;
constexpr int kTargetGreyedInDropDownCommand = 205;
// Shows a window of the program's own over the target's middle, or takes it away again.
constexpr int kTargetCoverCommand = 206;
constexpr int kTargetUncoverCommand = 207;
// Greys the close box (the system menu's Close).
constexpr int kTargetGreyCloseBoxCommand = 208;
// Shows a window of the program's own over the whole of the target, until uncovered.
constexpr int kTargetCoverWholeCommand = 209;
// Items of the system menu: the first puts "about" into the edit, the second is greyed.
constexpr unsigned kTargetSystemAbout = 0x10;
constexpr unsigned kTargetSystemGreyed = 0x20;
// Tool-bar buttons: the first puts "tool" into the edit, the second is disabled.
constexpr int kTargetToolEnabled = 300;
constexpr int kTargetToolDisabled = 301;
// Boxes to type into: one that takes 5 characters at most, one that takes digits only, and one
// of several lines that starts with two of them.
constexpr int kTargetShortEdit = 110;
constexpr int kTargetShortEditLimit = 5;
constexpr int kTargetDigitsEdit = 111;
constexpr int kTargetLinesEdit = 112;
constexpr wchar_t kTargetLinesText[] = L"first line\r\nsecond line";
// A button that a label over it (a sibling above it that takes clicks) covers whole, one that a
// label covers but its right end, and one inside a group box that lies over it; each puts its
// name into the edit when clicked.
constexpr int kTargetUnderLabelButton = 113;
constexpr int kTargetHalfUnderLabelButton = 114;
constexpr int kTargetInGroupButton = 115;
// A button inside a panel that shows none of it: the panel's client area cuts it off.
constexpr int kTargetCutOffButton = 116;
// A list to choose from with a drop-down: the choice goes into the edit as "combo <item>".
constexpr int kTargetCombo = 117;
// A third column of controls too small for what they hold, each with its vertical scroll bar: a
// tree whose first branch, closed, holds three items ("tree <item>" goes into the edit when one
// is chosen), a list of ten items "Line <n>" and a drop-down list of eight "Month <n>" (their
// choices go into the edit as the other lists' do).
constexpr int kTargetTree = 118;
constexpr wchar_t kTargetTreeBranch[] = L"Contacts";
constexpr const wchar_t* kTargetTreeBranchItems[] = {L"ME", L"SIM 1", L"SIM 2"};
constexpr const wchar_t* kTargetTreeOtherItems[] = {L"Messages", L"Calendar", L"To-do", L"Notes"};
constexpr int kTargetLongList = 119;
constexpr int kTargetLongListItems = 10;
constexpr int kTargetLongCombo = 120;
constexpr int kTargetLongComboItems = 8;
// Ends the program at once, with kTargetEndExitCode, as a crash ends it.
constexpr int kTargetEndCommand = 210;
constexpr int kTargetEndExitCode = 3;
// Shows a window of the program's own beside the target, not over it, which takes the front.
constexpr int kTargetOtherWindowCommand = 211;
// Shows the message box of the Show button kTargetLateBoxMs after the command.
constexpr int kTargetLateBoxCommand = 212;
constexpr unsigned kTargetLateBoxMs = 300;
