// The messages by which a window's worker thread and the pages of a window tell the window's own
// thread about the worker's end. The engine's messages (progress, questions, grid refresh) are in
// EngineMessages.h.
#pragma once

#include <windows.h>

// Posted by CPageWorker to its window once the worker's operation has returned; the window's
// thread then ends the worker (CPageWorker::OnEnded) and does its after-work.
constexpr UINT kWmWorkerEnded = WM_APP + 0x210;
// Sent by a page of a tabbed window to its top-level window after its worker has ended, so that a
// close that waited for the worker can happen.
constexpr UINT kWmPageWorkerEnded = WM_APP + 0x211;
// Sent by a worker to its window after a grid refresh (kWmRefreshGrid, wParam: the storage
// position), again until it returns 0: each fills the next rows of that grid, so that the
// window's thread answers other messages between them while the worker waits for the grid.
constexpr UINT kWmFillGridStep = WM_APP + 0x212;
