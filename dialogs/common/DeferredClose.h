// CDeferredClose: how a window closes while its worker (or one of its pages' workers) runs. The
// operation is aborted at once, and the window ends only after the worker has ended, never while
// the worker still sends to it or uses what it holds.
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
    // Signals abort to a running operation. True when the window may end now (no worker runs);
    // otherwise the close waits for TakePending.
    bool Request(CTavikApp& app, bool workerRunning) {
        app.AbortOperation();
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
