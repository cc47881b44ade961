// CDeferredClose: how a window closes (its close box, Alt+F4, Escape) while it has a worker.
//
// While an operation of the window runs (CTavikApp::IsOperationRunning; while a window is open
// the main window and the other work windows wait behind it, so every operation is its own) a
// close does nothing at all: stopping a write half-way can leave the phone's storage
// half-written, so an operation ends early only by the progress window's Abort, which warns and
// asks first. A dial-up connection that holds the phone's port is no operation of the window and
// never keeps it open. Once the operation has finished, its worker may still be ending: the
// window then closes only after the worker has ended, never while the worker still sends to it or
// uses what it holds.
//
//     void DlgBackup::OnClose() {
//         if (close_.Request(app_, worker_.IsRunning())) { EndDialog(IDCANCEL); }
//     }
//     // after the worker ended (kWmWorkerEnded):
//     if (close_.TakePending()) { EndDialog(IDCANCEL); }
#pragma once

#include "TavikApp.h"

class CDeferredClose {
public:
    // True when the window may end now (no operation, no worker). False while an operation runs
    // (the close is dropped) or while its worker is still ending (the close waits for
    // TakePending).
    bool Request(CTavikApp& app, bool workerRunning) {
        if (app.IsOperationRunning() == 1) {
            return false;
        }
        pending_ = workerRunning;
        return !workerRunning;
    }
    // A close the user confirmed in a question during which an operation of the window began (a
    // connection notice starts one): carried out once that worker has ended. True when no worker
    // runs and the window may end now.
    bool RequestAfterQuestion(bool workerRunning) {
        pending_ = workerRunning;
        return !workerRunning;
    }
    // True, once, when a close waits for the worker that has just ended.
    bool TakePending() {
        const bool pending = pending_;
        pending_ = false;
        return pending;
    }

private:
    bool pending_ = false;
};
