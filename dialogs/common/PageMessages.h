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
// Posted by a record page to itself while it fills a grid that its worker refreshed
// (kWmRefreshGrid): each fills the next rows, so that the page's thread answers the messages that
// came meanwhile between them while the worker waits for the grid.
constexpr UINT kWmFillGridStep = WM_APP + 0x212;
