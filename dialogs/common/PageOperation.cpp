#include "PageOperation.h"

#include "WindowTextIds.h"

// The program goes on with its lists as the work left them, which changes a list only once it
// has read everything for it.
int ResultOfWork(const PageWork& work, const std::function<void()>& failed) {
    try {
        return work();
    } catch (...) {
        if (failed) {
            failed();
        }
        return kResultOperationFailed;
    }
}

bool StartPageOperation(CTavikApp& app, CPageWorker& worker, HWND window, PageWork work) {
    if (worker.IsRunning()) {
        return false;
    }
    app.CreateProgressDialog(window);
    return StartPageOperationInMadeProgress(app, worker, window, std::move(work));
}

bool StartPageOperationInMadeProgress(CTavikApp& app, CPageWorker& worker, HWND window,
                                      PageWork work) {
    if (worker.IsRunning()) {
        return false;
    }
    app.ResetOperationEvents();
    app.EnableUi(0);
    const bool started = worker.Start(window, [&app, work = std::move(work)] {
        // An operation that failed so ends as a failure, told in its progress window, which the
        // work may not have shown yet.
        const int result = ResultOfWork(work, [&app] {
            app.ShowProgressDialog();
            app.ShowProgressMessage(kStrOperationFailedUnexpectedly);
        });
        app.FinishOperation(result, 1);
    });
    if (!started) {
        app.EnableUi(1);
    }
    return started;
}
