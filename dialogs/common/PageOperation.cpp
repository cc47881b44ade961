#include "PageOperation.h"

#include "WindowTextIds.h"

namespace {

// The work's result. Work that throws (memory running out on a hostile file, any other
// exception) ends its operation as a failure, told in words; the program goes on with its lists
// as the work left them, which changes a list only once it has read everything for it.
int ResultOfWork(CTavikApp& app, const PageWork& work) {
    try {
        return work();
    } catch (...) {
        // The work may have thrown before it showed the window.
        app.ShowProgressDialog();
        app.ShowProgressMessage(kStrOperationFailedUnexpectedly);
        return kResultOperationFailed;
    }
}

} // namespace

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
        app.FinishOperation(ResultOfWork(app, work), 1);
    });
    if (!started) {
        app.EnableUi(1);
    }
    return started;
}
