#include "PageOperation.h"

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
        const int result = work();
        app.FinishOperation(result, 1);
    });
    if (!started) {
        app.EnableUi(1);
    }
    return started;
}
