// How every window with a worker (the editor pages, backup and restore, the synchrony page, the
// dial-up window) starts one of its long operations: the engine's operation control around the
// window's own work, written once.
//
//     // UI thread, after any file dialog: the chosen path goes into the work by value.
//     StartPageOperation(app_, worker_, GetSafeHwnd(),
//                        [this, choice] { return ImportFile(choice); });
//
// In this order: nothing at all while the window's worker runs (the command is dropped); a new
// progress window (not shown yet: the work shows it with CTavikApp::ShowProgressDialog when it
// starts on the phone or a file); the engine's abort and pause events reset; the user interface
// disabled at once (CTavikApp::EnableUi(0): every window's commands and cell editing go off, so
// that no second operation starts and no record changes while this one asks its first question);
// then the worker runs the work and ends the operation with CTavikApp::FinishOperation(result, 1),
// which closes the port, reports the result in the progress window and enables the user interface
// again. Work that throws ends the operation with kResultOperationFailed and its message in the
// progress window. The work talks to the user only through the engine (its questions and
// progress) and to its window only by SendMessage (grid refreshes); what the window does after
// the operation it does on its own thread, on kWmWorkerEnded.
#pragma once

#include "PageWorker.h"
#include "TavikApp.h"

#include <functional>

// The work returns the operation's result code (0 success).
using PageWork = std::function<int()>;

// The work's result, on the worker's thread. Work that throws (memory running out on a hostile
// file, any other exception) gives kResultOperationFailed, after failed, when given, has told the
// user (in the words of kStrOperationFailedUnexpectedly); the exception goes no further.
int ResultOfWork(const PageWork& work, const std::function<void()>& failed);

// True when the worker was started.
bool StartPageOperation(CTavikApp& app, CPageWorker& worker, HWND window, PageWork work);

// The same start in the progress window that the window made beforehand with
// CTavikApp::CreateProgressDialog, while the user still chose what to do (the backup makes it
// while its file dialog is open, so that making it never holds the window when the user waits).
bool StartPageOperationInMadeProgress(CTavikApp& app, CPageWorker& worker, HWND window,
                                      PageWork work);
