// DlgProgress: the modeless window that shows one long operation while a worker runs it: a log
// of result lines, a progress bar with a done-of-total counter, the current step, a red warning
// line, and the buttons Abort and OK ("Exit", or "Finish" after a successful operation).
//
// The engine creates one per operation (CTavikApp::CreateProgressDialog through
// CreateDlgProgress, with the program's one multi-language client) and feeds it only by the
// progress messages of EngineMessages.h, from the worker thread. The worker does not wait for the
// window while the operation runs: the messages are queued (ProgressQueue.h), and the window shows
// them, in their order, a few times a second, the bar positions in between skipped. Only the
// finish waits until the window shows everything. A window kept hidden shows nothing until it
// is shown, and then all of it at once. Its one way back into the operation is Abort,
// which pauses the operation, asks the user, and then aborts or resumes it through the engine's
// events.
#pragma once

#include "PelvarostClient.h"
#include "ProgressQueue.h"
#include "TavikApp.h"
#include "ui/Dialog.h"
#include "WindowTextIds.h"

#include <map>
#include <memory>
#include <string>

class DlgProgress : public CDialog, public IProgressWindow {
    DECLARE_MESSAGE_MAP()

public:
    // Texts come from the multi-language client in the selected language.
    DlgProgress(CTavikApp& app, CPelvarostClient& texts);

    HWND GetProgressHwnd() const override { return GetSafeHwnd(); }
    // Empty text clears and hides the warning line; any other is shown there in bold red 10-point
    // type on the button face, the box as tall as the text (up to the room the template gives it).
    void ShowMessageText(const std::wstring& text) override;
    // Any thread; see above.
    void Deliver(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // Sent by the worker with the finish: everything queued is to be shown now.
    static constexpr UINT kWmShowQueued = WM_APP + 1;

    LRESULT OnShowQueued(WPARAM, LPARAM);
    LRESULT OnPositionChanging(WPARAM wParam, LPARAM position);
    void ShowQueued();
    // False, showing nothing, while the window is hidden.
    bool ShowQueuedIfSeen();
    LRESULT OnBeginOperation(WPARAM titleId, LPARAM);
    LRESULT OnEndOperation(WPARAM titleId, LPARAM result);
    LRESULT OnStep(WPARAM stepId, LPARAM);
    LRESULT OnPosition(WPARAM total, LPARAM done);
    LRESULT OnFinish(WPARAM summary, LPARAM result);
    LRESULT OnMessageText(WPARAM textId, LPARAM);
    LRESULT OnLine(WPARAM, LPARAM text);
    LRESULT OnWrittenCount(WPARAM count, LPARAM);
    LRESULT OnUpdatedCount(WPARAM count, LPARAM);
    LRESULT OnWaitOn(WPARAM range, LPARAM);
    LRESULT OnWaitOff(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM timerId, LPARAM);
    LRESULT OnWarningSizeRequest(NMHDR& header);
    void OnAbort();

    // Adds a line to the log, and its pieces cut to the width of the hidden list box. While queued
    // progress is shown the log's lines wait for AddPendingLogLines.
    void AppendLine(const std::wstring& text);
    void AddPendingLogLines();
    // How many leading characters of text fit the hidden list box's width (at least 1).
    int FitCount(const std::wstring& text) const;
    // The text added before the error line of a failed operation; empty for most codes.
    std::wstring ErrorText(int result) const;
    void ClearStatus();
    // Sets a label of the operation's state; while queued progress is shown, only its last text
    // of the look is kept, for ShowPendingStatus.
    void SetStatusText(int id, const std::wstring& text);
    void ShowPendingStatus();
    void SetBarToTop();

    std::wstring Text(int textId) const { return texts_.GetText(textId); }
    HWND Item(int id) const { return GetDlgItem(GetSafeHwnd(), id); }

    CTavikApp& app_;
    CPelvarostClient& texts_;
    CProgressQueue queue_;
    // The thread that runs the window, known without asking the window system at every report.
    DWORD windowThread_ = 0;
    // True while queued progress is shown: its lines go into the log together after it, and each
    // label takes only its last text, once. Each text a label takes is drawn at once, and a look
    // at the queue may hold many for the same label.
    bool showingQueued_ = false;
    std::wstring pendingLogLines_;
    std::map<int, std::wstring> pendingStatus_;
    UINT_PTR waitTimer_ = 0;
    // The warning box's height in the template: the most it grows to.
    int warningRoom_ = 0;
    // Set by the finish message: OK and Escape end the window only after that.
    bool finished_ = false;
};

// Creates a progress window owned by parent, not yet shown; null when it could not be created.
// The start-up hands this to CTavikApp::SetProgressWindowFactory.
std::unique_ptr<IProgressWindow> CreateDlgProgress(CTavikApp& app, CPelvarostClient& texts,
                                                   HWND parent);
