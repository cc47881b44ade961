#include "DlgProgress.h"

#include "DialogLook.h"
#include "Resource.h"
#include "StringUtil.h"
#include "WindowUtil.h"
#include "ui/Gdi.h"
#include "ui/MessageBox.h"
#include "ui/RichEdit.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <vector>

namespace {

constexpr UINT_PTR kWaitTimerId = 1000;
constexpr UINT kWaitTickMs = 500;
// How often the window shows the progress reported meanwhile: nobody follows a bar that moves
// faster, and every showing is drawing time that the worker's own work competes with.
constexpr UINT_PTR kShowTimerId = 1001;
constexpr UINT kShowEveryMs = 200;

constexpr LONG kLogTextHeightTwips = 180;     // 9 point
constexpr LONG kWarningTextHeightTwips = 200; // 10 point
constexpr COLORREF kWarningTextColour = RGB(255, 0, 0);

// The labels of the operation's state: title, step and counter.
constexpr int kStatusLabels[] = {IDC_PROGRESS_TITLE, IDC_PROGRESS_STEP, IDC_PROGRESS_COUNTER};

// Message parameters carry the engine's int values.
int IntOf(WPARAM value) {
    return static_cast<int>(value);
}
int IntOf(LPARAM value) {
    return static_cast<int>(value);
}

// The length in the positions that selections count (a paragraph end is one).
LRESULT RichEditLength(HWND richEdit) {
    GETTEXTLENGTHEX request{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return SendMessageW(richEdit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request), 0);
}

} // namespace

DlgProgress::DlgProgress(CTavikApp& app, CPelvarostClient& texts)
    : CDialog(IDD_PROGRESS), app_(app), texts_(texts) {}

// clang-format off
BEGIN_MESSAGE_MAP(DlgProgress, CDialog)
    on::Message(kWmShowQueued, &DlgProgress::OnShowQueued),
    on::Message(WM_WINDOWPOSCHANGING, &DlgProgress::OnPositionChanging),
    on::Message(kWmProgressBegin, &DlgProgress::OnBeginOperation),
    on::Message(kWmProgressEnd, &DlgProgress::OnEndOperation),
    on::Message(kWmProgressStep, &DlgProgress::OnStep),
    on::Message(kWmProgressPosition, &DlgProgress::OnPosition),
    on::Message(kWmProgressFinish, &DlgProgress::OnFinish),
    on::Message(kWmProgressMessage, &DlgProgress::OnMessageText),
    on::Message(kWmProgressLine, &DlgProgress::OnLine),
    on::Message(kWmProgressWritten, &DlgProgress::OnWrittenCount),
    on::Message(kWmProgressUpdated, &DlgProgress::OnUpdatedCount),
    on::Message(kWmProgressWaitOn, &DlgProgress::OnWaitOn),
    on::Message(kWmProgressWaitOff, &DlgProgress::OnWaitOff),
    on::Message(WM_TIMER, &DlgProgress::OnTimer),
    on::Notify(IDC_PROGRESS_WARNING, EN_REQUESTRESIZE, &DlgProgress::OnWarningSizeRequest),
    on::Command(IDC_PROGRESS_ABORT, &DlgProgress::OnAbort),
END_MESSAGE_MAP()
// clang-format on

BOOL DlgProgress::OnInitDialog() {
    CDialog::OnInitDialog();
    windowThread_ = GetCurrentThreadId();
    SetTimer(GetSafeHwnd(), kShowTimerId, kShowEveryMs, nullptr);
    waitTimer_ = 0;
    HWND window = GetSafeHwnd();

    SetProgramSmallIcon(window);
    if (HMENU systemMenu = GetSystemMenu(window, FALSE)) {
        DeleteMenu(systemMenu, SC_CLOSE, MF_BYCOMMAND);
    }

    EnableWindow(Item(IDOK), FALSE);
    SetWindowTextW(window, Text(kStrProcessStatus).c_str());
    SetDlgItemTextW(window, IDOK, Text(kStrExit).c_str());
    SetDlgItemTextW(window, IDC_PROGRESS_ABORT, Text(kStrAbort).c_str());

    HWND warning = Item(IDC_PROGRESS_WARNING);
    ShowWindow(warning, SW_HIDE);
    RECT room{};
    GetWindowRect(warning, &room);
    warningRoom_ = room.bottom - room.top;
    // The box tells the height its text needs whenever that changes.
    SendMessageW(warning, EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE);
    EnableWindow(Item(IDC_PROGRESS_ABORT), FALSE);
    ClearStatus();

    HWND log = Item(IDC_PROGRESS_LOG);
    SetDefaultCharFormat(log, CFM_SIZE | CFM_COLOR, 0, kLogTextHeightTwips, RGB(0, 0, 0));
    SetWindowTextW(log, L"");
    SendMessageW(log, EM_HIDESELECTION, TRUE, 0);
    // No focus yet: the window is made hidden, and a control of it taking the focus would make it
    // the active window while nobody sees it, its owner drawn anew as an inactive window. Shown,
    // it is activated, and the dialog manager then gives its first control the focus.
    return FALSE;
}

void DlgProgress::OnOK() {
    // Enter, like Escape below, closes the window only once the operation has ended: while it
    // runs the window and its Abort button are the user's only hold on the worker.
    if (finished_) {
        CDialog::OnOK();
    }
}

void DlgProgress::OnCancel() {
    // Escape would otherwise hide the window, and with it the Abort button, while the worker
    // goes on.
    if (finished_) {
        CDialog::OnCancel();
    }
}

void DlgProgress::ShowMessageText(const std::wstring& text) {
    HWND warning = Item(IDC_PROGRESS_WARNING);
    if (text.empty()) {
        SetWindowTextW(warning, L"");
        ShowWindow(warning, SW_HIDE);
        return;
    }
    SetDefaultCharFormat(warning, CFM_BOLD | CFM_SIZE | CFM_COLOR, CFE_BOLD,
                         kWarningTextHeightTwips, kWarningTextColour);
    SendMessageW(warning, EM_SETBKGNDCOLOR, 0, GetSysColor(COLOR_BTNFACE));
    SetWindowTextW(warning, text.c_str());
    SendMessageW(warning, EM_REQUESTRESIZE, 0, 0);
    ShowWindow(warning, SW_SHOW);
}

// A warning of a line or two keeps the box small; a long one (a text that names a record and
// its field, a language with longer words) takes the room the template leaves it.
LRESULT DlgProgress::OnWarningSizeRequest(NMHDR& header) {
    HWND warning = Item(IDC_PROGRESS_WARNING);
    // The request names the client area the text needs, margins within it included.
    const LONG needed = reinterpret_cast<const REQRESIZE&>(header).rc.bottom;
    RECT box{};
    RECT client{};
    GetWindowRect(warning, &box);
    GetClientRect(warning, &client);
    const LONG frame = (box.bottom - box.top) - client.bottom;
    SetWindowPos(warning, nullptr, 0, 0, box.right - box.left,
                 std::min<LONG>(needed + frame, warningRoom_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// The worker only adds to the queue: the window's thread looks at it on its own timer. So a
// report costs the worker nothing but the queue's lock, never a message or a wait.
void DlgProgress::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = GetSafeHwnd();
    if (!window) {
        return;
    }
    if (message == kWmProgressLine) {
        queue_.Add({message, wParam, 0, reinterpret_cast<const wchar_t*>(lParam)});
    } else {
        queue_.Add({message, wParam, lParam});
    }
    if (GetCurrentThreadId() == windowThread_) {
        // On the window's own thread nobody waits: everything is shown at once.
        ShowQueuedIfSeen();
    } else if (message == kWmProgressFinish) {
        // Next the worker tells the main window that the operation has ended: by then this window
        // shows all of it.
        SendMessageW(window, kWmShowQueued, 0, 0);
    }
}

// The finish: everything is shown and drawn before the worker tells the main window of the end.
LRESULT DlgProgress::OnShowQueued(WPARAM, LPARAM) {
    if (ShowQueuedIfSeen()) {
        UpdateWindow(Item(IDC_PROGRESS_LOG));
    }
    return 0;
}

// Before the window appears, however it is shown: it comes up showing all it was told while hidden.
LRESULT DlgProgress::OnPositionChanging(WPARAM wParam, LPARAM position) {
    if ((reinterpret_cast<const WINDOWPOS*>(position)->flags & SWP_SHOWWINDOW) != 0) {
        ShowQueued();
    }
    return Default(WM_WINDOWPOSCHANGING, wParam, position);
}

// A hidden window keeps what it is told queued until it is shown: some operations never show it
// (the SMS sender's query of the SIMs), and laying out their log lines and bar for nobody held
// the windows' thread at each of their ends, while the user typed.
bool DlgProgress::ShowQueuedIfSeen() {
    if (!IsWindowVisible(GetSafeHwnd())) {
        return false;
    }
    ShowQueued();
    return true;
}

// The lines shown together go into the log at once, and it is drawn with the window's next
// paint, not here: taking the text and drawing it are each a good part of a look at the queue,
// and the window answers in between.
void DlgProgress::ShowQueued() {
    const std::vector<ProgressMessage> queued = queue_.Take();
    if (queued.empty()) {
        return;
    }
    const bool showing = showingQueued_;
    showingQueued_ = true;
    for (const ProgressMessage& message : queued) {
        const LPARAM lParam = message.message == kWmProgressLine
                                  ? reinterpret_cast<LPARAM>(message.line.c_str())
                                  : message.lParam;
        SendMessageW(GetSafeHwnd(), message.message, message.wParam, lParam);
    }
    showingQueued_ = showing;
    ShowPendingStatus();
    AddPendingLogLines();
}

LRESULT DlgProgress::OnBeginOperation(WPARAM titleId, LPARAM) {
    SetStatusText(IDC_PROGRESS_TITLE, Text(IntOf(titleId)));
    EnableWindow(Item(IDC_PROGRESS_ABORT), TRUE);
    return 0;
}

LRESULT DlgProgress::OnEndOperation(WPARAM titleId, LPARAM result) {
    const std::wstring title = Text(IntOf(titleId));
    if (IntOf(result) != kResultSuccess) {
        const std::wstring error = ErrorText(IntOf(result));
        if (!error.empty()) {
            AppendLine(error);
        }
        AppendLine(WithValues(Text(kStrOperationError), {title}));
    } else {
        AppendLine(WithValues(Text(kStrOperationSuccess), {title}));
        SetBarToTop();
    }
    return 0;
}

LRESULT DlgProgress::OnStep(WPARAM stepId, LPARAM) {
    SetStatusText(IDC_PROGRESS_STEP, Text(IntOf(stepId)));
    return 0;
}

LRESULT DlgProgress::OnPosition(WPARAM total, LPARAM done) {
    HWND bar = Item(IDC_PROGRESS_BAR);
    if (IntOf(done) == 0) {
        // The bar's range has 16 bits; the counter shows the whole numbers.
        SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, IntOf(total)));
    }
    SendMessageW(bar, PBM_SETPOS, IntOf(done), 0);
    SetStatusText(IDC_PROGRESS_COUNTER, FormatString(L"(%d/%d)", IntOf(done), IntOf(total)));
    return 0;
}

LRESULT DlgProgress::OnFinish(WPARAM summary, LPARAM result) {
    finished_ = true;
    EnableWindow(Item(IDOK), TRUE);
    EnableWindow(Item(IDC_PROGRESS_ABORT), FALSE);
    const int code = IntOf(result);
    if (code == kResultSuccess) {
        SetDlgItemTextW(GetSafeHwnd(), IDOK, Text(kStrFinish).c_str());
    }
    if (code == kResultPhoneAbort) {
        AppendLine(Text(kStrProcessAbortByMobile));
    }
    if (IntOf(summary) == 1) {
        AppendLine(Text(code == kResultSuccess ? kStrProcessSuccess : kStrProcessError));
        if (code == kResultSuccess) {
            ClearStatus();
        }
    }
    return 0;
}

LRESULT DlgProgress::OnMessageText(WPARAM textId, LPARAM) {
    if (IntOf(textId) >= 1) {
        AppendLine(Text(IntOf(textId)));
    }
    return 0;
}

LRESULT DlgProgress::OnLine(WPARAM, LPARAM text) {
    AppendLine(reinterpret_cast<const wchar_t*>(text));
    return 0;
}

LRESULT DlgProgress::OnWrittenCount(WPARAM count, LPARAM) {
    AppendLine(WithNumber(Text(kStrTotalWritten), IntOf(count)));
    return 0;
}

LRESULT DlgProgress::OnUpdatedCount(WPARAM count, LPARAM) {
    AppendLine(WithNumber(Text(kStrTotalUpdated), IntOf(count)));
    return 0;
}

LRESULT DlgProgress::OnWaitOn(WPARAM range, LPARAM) {
    waitTimer_ = SetTimer(GetSafeHwnd(), kWaitTimerId, kWaitTickMs, nullptr);
    HWND bar = Item(IDC_PROGRESS_BAR);
    if (IntOf(range) > 0) {
        SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, IntOf(range)));
    }
    SendMessageW(bar, PBM_SETPOS, 0, 0);
    SetStatusText(IDC_PROGRESS_COUNTER, Text(kStrPleaseWait));
    return 0;
}

LRESULT DlgProgress::OnWaitOff(WPARAM, LPARAM) {
    if (waitTimer_ == 0) {
        return 0;
    }
    KillTimer(GetSafeHwnd(), waitTimer_);
    waitTimer_ = 0;
    SetBarToTop();
    SetStatusText(IDC_PROGRESS_COUNTER, L"");
    return 0;
}

LRESULT DlgProgress::OnTimer(WPARAM timerId, LPARAM lParam) {
    if (timerId == kShowTimerId) {
        ShowQueuedIfSeen();
        return 0;
    }
    if (timerId != kWaitTimerId) {
        return Default(WM_TIMER, timerId, lParam);
    }
    HWND bar = Item(IDC_PROGRESS_BAR);
    PBRANGE range{};
    SendMessageW(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    // An empty range has nowhere to creep to; the bar stays where it is.
    if (range.iHigh == range.iLow) {
        return 0;
    }
    int position = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)) + 1;
    if (position > range.iHigh) {
        position = (position - range.iLow) % (range.iHigh - range.iLow) + range.iLow;
    }
    SendMessageW(bar, PBM_SETPOS, position, 0);
    return 0;
}

void DlgProgress::OnAbort() {
    // The worker stands still at its next record while the user decides.
    app_.PauseOperation();
    if (ShowMessageBox(Text(kStrAbortWarning), MB_YESNO | MB_ICONHAND, GetSafeHwnd()) == IDYES) {
        app_.AbortOperation();
    } else {
        app_.ResumeOperation();
    }
}

void DlgProgress::AppendLine(const std::wstring& text) {
    HWND wrapped = Item(IDC_PROGRESS_WRAPPED_LOG);
    for (std::wstring rest = text; !rest.empty();) {
        const int count = FitCount(rest);
        const LRESULT index = SendMessageW(wrapped, LB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(rest.substr(0, count).c_str()));
        SendMessageW(wrapped, LB_SETCURSEL, index, 0);
        rest.erase(0, count);
    }

    pendingLogLines_ += (pendingLogLines_.empty() ? L"" : L"\n") + text;
    if (!showingQueued_) {
        AddPendingLogLines();
        UpdateWindow(Item(IDC_PROGRESS_LOG));
    }
}

void DlgProgress::AddPendingLogLines() {
    if (pendingLogLines_.empty()) {
        return;
    }
    // The rich edit would draw itself while it takes the text, which costs many times what the
    // text does; it is drawn once instead.
    HWND log = Item(IDC_PROGRESS_LOG);
    SendMessageW(log, WM_SETREDRAW, FALSE, 0);
    const LRESULT end = RichEditLength(log);
    const std::wstring lines = (end > 0 ? L"\n" : L"") + pendingLogLines_;
    pendingLogLines_.clear();
    SendMessageW(log, EM_SETSEL, end, end);
    SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lines.c_str()));
    SendMessageW(log, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(log, nullptr, TRUE);
}

int DlgProgress::FitCount(const std::wstring& text) const {
    HWND wrapped = Item(IDC_PROGRESS_WRAPPED_LOG);
    RECT client{};
    GetClientRect(wrapped, &client);
    CClientDC dc(wrapped);
    // Measured in the font the list box draws with, not the device context's default.
    CSelectObject font(dc.GetSafeHdc(),
                       reinterpret_cast<HGDIOBJ>(SendMessageW(wrapped, WM_GETFONT, 0, 0)));
    const int length = static_cast<int>(text.size());
    int fit = 0;
    SIZE extent{};
    if (!GetTextExtentExPointW(dc.GetSafeHdc(), text.c_str(), length, client.right, &fit, nullptr,
                               &extent)) {
        return length;
    }
    // A width that holds no character at all still takes one per piece, so the cutting ends.
    return std::clamp(fit, 1, length);
}

std::wstring DlgProgress::ErrorText(int result) const {
    switch (result) {
    case kResultNoReply:
        return Text(kStrMobileBusy);
    case kResultStorageAbsent:
        return Text(kStrStorageWentAway);
    default:
        return std::wstring();
    }
}

void DlgProgress::ClearStatus() {
    for (int id : kStatusLabels) {
        SetStatusText(id, L"");
    }
    ShowWindow(Item(IDC_PROGRESS_WARNING), SW_HIDE);
}

void DlgProgress::SetStatusText(int id, const std::wstring& text) {
    if (showingQueued_) {
        pendingStatus_[id] = text;
    } else {
        SetDlgItemTextW(GetSafeHwnd(), id, text.c_str());
    }
}

// A label draws itself as soon as it takes a text: it takes only a new one.
void DlgProgress::ShowPendingStatus() {
    for (const auto& [id, text] : pendingStatus_) {
        if (GetWindowTextString(Item(id)) != text) {
            SetDlgItemTextW(GetSafeHwnd(), id, text.c_str());
        }
    }
    pendingStatus_.clear();
}

void DlgProgress::SetBarToTop() {
    HWND bar = Item(IDC_PROGRESS_BAR);
    SendMessageW(bar, PBM_SETPOS, SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 0);
}

std::unique_ptr<IProgressWindow> CreateDlgProgress(CTavikApp& app, CPelvarostClient& texts,
                                                   HWND parent) {
    LoadRichEditLibrary();
    auto dialog = std::make_unique<DlgProgress>(app, texts);
    if (!dialog->Create(parent)) {
        return nullptr;
    }
    return dialog;
}
