// A window's own yes/no question (the editors' first-read questions), as opposed to a worker's,
// which the engine routes through the main window (CTavikApp::AskYesNo).
//
//     if (AskWindowQuestion(app_, texts_, GetSafeHwnd(), Text(kStrLoadAllContacts)) == kAnswerYes)
//
// It is asked modally on the window's own thread, announced to the engine as a prompt before and
// after it (CTavikApp::NotifyPromptState 0 and 1: the member windows' system menus are off
// meanwhile). Escape answers No.
#pragma once

#include "PelvarostClient.h"
#include "TavikApp.h"

#include <windows.h>

#include <string>

// kAnswerYes or kAnswerNo.
int AskWindowQuestion(CTavikApp& app, CPelvarostClient& texts, HWND owner,
                      const std::wstring& question);

// Before an operation that empties the editors' record lists (synchronisation, backup, restore):
// true when no list holds records, or when the user answered the question Yes, so that nothing
// changed in an editor and not yet written or saved goes without a word.
bool ConfirmEmptyingRecordLists(CTavikApp& app, CPelvarostClient& texts, HWND owner,
                                const std::wstring& question);
