// CRecordPageFill: how a record page fills a grid that its worker has refreshed, a few rows at a
// time on the page's thread, while the worker waits for the fill's end.
//
//     // Page thread, kWmRefreshGrid from the worker: the rows are made and bound at once.
//     { const SyncGridCtrl::CFillInSteps steps(grid); RebuildGrid(position); }
//     return fill_.Begin(GetSafeHwnd(), grid) ? 1 : 0;
//     // Page thread, kWmFillGridStep (and the step timer, see IsStepTimer):
//     fill_.Step();
//     // Worker, after SendMessage(kWmRefreshGrid) answered 1:
//     fill_.WaitUntilFilled();
//     // Page thread, when the page goes away while its worker runs:
//     fill_.Abandon();
//
// The operation ends only after its grid is filled, and until then its window stays busy: a
// close, a key or a click meanwhile is handled as during the rest of the operation (a close does
// nothing). So each step is queued behind what already waits for the page's thread, never ahead
// of it: the page posts each next step to itself, behind the messages posted before it, and while
// a key or a click waits (input comes after posted messages) it waits for a timer instead, which
// comes when nothing else waits. A worker that sent each step itself would have its next step
// taken before the page's queue whenever it sends it quickly enough, on a busy machine the whole
// fill long, and whatever the user did meanwhile would act only after the operation had ended.
#pragma once

#include "SyncGridCtrl.h"
#include "win32/Handles.h"

#include <windows.h>

class CRecordPageFill {
public:
    CRecordPageFill();

    // The grid's rows are made; its fill begun in steps continues on the page's thread. True when
    // steps follow and the worker is to wait for their end; false when the grid is filled already
    // (a page that is going away fills it at once).
    bool Begin(HWND page, SyncGridCtrl& grid);
    // The next rows, and the step after them or the fill's end.
    void Step();
    // The page's timer that stands for a step while the user's input goes first; the page kills
    // it and calls Step.
    static bool IsStepTimer(UINT_PTR timerId) { return timerId == kStepTimer; }
    // The page goes away: a worker waiting for a fill is let go, and no fill waits any more.
    void Abandon();
    // Worker thread: until the fill begun for it has ended.
    void WaitUntilFilled() const;

private:
    static constexpr UINT_PTR kStepTimer = 0x4649;

    void QueueStep();
    void End();

    // Set while no fill runs.
    win32::UniqueHandle ended_;
    HWND page_ = nullptr;
    SyncGridCtrl* grid_ = nullptr;
    bool abandoned_ = false;
};
