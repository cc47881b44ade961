/*
 * A page that summarises which record kinds will be synchronised, and in which direction, and
 * offers Start and Exit. Start asks the user to confirm that the record lists will be emptied,
 * then runs SyncAllWithOutlook on the page's worker. The engine's state notices and the worker's
 * end notice all pass through UpdateButtons, which enables the buttons from the app's flags and
 * the worker's state. A close asked for while the worker runs is kept in close_, and the page ends
 * once the worker reports it has finished.
 */
#include "DlgSynchrony.h"

#include "DialogLook.h"
#include "EngineMessages.h"
#include "PageMessages.h"
#include "PageOperation.h"
#include "SyncDrivers.h"
#include "SyncResources.h"
#include "ThemeStyle.h"
#include "WindowQuestion.h"
#include "WindowTextIds.h"

#include <cwchar>

namespace {

// Theme style paths loaded into the Start and Exit buttons.
constexpr wchar_t kStartButtonTheme[] = L"SynchronyDlg/Button_Start";
constexpr wchar_t kExitButtonTheme[] = L"SynchronyDlg/Button_Exit";

// "<kind>: <from> -> <to>" and the folder below it, for a kind whose folder is chosen.
std::wstring KindLine(const std::function<std::wstring(int)>& text, int kindText,
                      const SyncSetting_s& setting) {
    // A kind with no folder chosen contributes nothing, so the summary lists only the configured
    // kinds.
    if (setting.Folder.Folder.empty()) {
        return L"";
    }
    const std::wstring outlook = text(kStrOutlookSide);
    const std::wstring phone = text(kStrPhoneSide);
    std::wstring line;
    // For example, the phone book going to the phone with folder "Contacts" gives "<phone book>:
    // <Outlook> -> <phone>\n\t(Contacts)\n". Any other direction leaves only the folder line.
    if (setting.Direction == kSyncOutlookToPhone) {
        line = text(kindText) + L": " + outlook + L" -> " + phone + L"\n";
    } else if (setting.Direction == kSyncPhoneToOutlook) {
        line = text(kindText) + L": " + phone + L" -> " + outlook + L"\n";
    }
    return line + L"\t(" + setting.Folder.Folder + L")\n";
}

} // namespace

// The invitation, then the direction heading, then one block for the phone book and one for the
// calendar, each block empty when its folder is unset.
std::wstring SynchronySummary(const std::function<std::wstring(int)>& text,
                              const SyncSetting_s& phoneBook, const SyncSetting_s& calendar) {
    return text(kStrSynchronyInvitation) + L"\n\n" + text(kStrSynchronyDirection) + L":\n" +
           KindLine(text, kStrSynchronyPhoneBook, phoneBook) +
           KindLine(text, kStrSynchronyCalendar, calendar);
}

// clang-format off
BEGIN_MESSAGE_MAP(DlgSynchrony, CThemeDialog)
    on::Command(IDC_SYNCHRONY_START, &DlgSynchrony::OnStart),
    on::Command(IDC_SYNCHRONY_EXIT, &DlgSynchrony::OnExit),
    on::Message(WM_CLOSE, &DlgSynchrony::OnClose),
    on::Message(kWmPhoneConnected, &DlgSynchrony::OnStateNotice),
    on::Message(kWmPhoneLost, &DlgSynchrony::OnStateNotice),
    on::Message(kWmUiEnabled, &DlgSynchrony::OnStateNotice),
    on::Message(kWmUiDisabled, &DlgSynchrony::OnStateNotice),
    on::Message(kWmAnotherInstance, &DlgSynchrony::OnAnotherInstance),
    on::Message(kWmWorkerEnded, &DlgSynchrony::OnWorkerEnded),
END_MESSAGE_MAP()
// clang-format on

DlgSynchrony::DlgSynchrony(CTavikApp& app, CPelvarostClient& texts)
    : CThemeDialog(IDD_SYNCHRONY), app_(app), texts_(texts) {}

BOOL DlgSynchrony::OnInitDialog() {
    CThemeDialog::OnInitDialog();
    HWND page = GetSafeHwnd();
    layout_.Attach(page);
    // The text grows with the page; the buttons keep to its bottom right corner.
    layout_.SetAnchorById(IDC_SYNCHRONY_TEXT, kAnchorStretch, kAnchorStretch);
    // kAnchorFollowFar on both axes keeps each button at the same distance from the bottom right
    // corner.
    layout_.SetAnchorById(IDC_SYNCHRONY_START, kAnchorFollowFar, kAnchorFollowFar);
    layout_.SetAnchorById(IDC_SYNCHRONY_EXIT, kAnchorFollowFar, kAnchorFollowFar);
    SetProgramSmallIcon(page);
    start_.SubclassButton(IDC_SYNCHRONY_START, page);
    exit_.SubclassButton(IDC_SYNCHRONY_EXIT, page);
    start_.LoadTheme(ThemeStyle(kStartButtonTheme));
    exit_.LoadTheme(ThemeStyle(kExitButtonTheme));
    ApplyTexts();
    UpdateButtons();
    return TRUE;
}

void DlgSynchrony::ApplyTexts() {
    HWND page = GetSafeHwnd();
    SetWindowTextW(page, texts_.GetText(kStrSynchronyTitle).c_str());
    SetWindowTextW(start_.GetSafeHwnd(), texts_.GetText(kStrSynchronyStart).c_str());
    SetWindowTextW(exit_.GetSafeHwnd(), texts_.GetText(kStrSynchronyExit).c_str());
    AppSetting_s settings;
    app_.GetOptions(settings);
    ShowQuestionText(GetDlgItem(page, IDC_SYNCHRONY_TEXT),
                     SynchronySummary([this](int id) { return texts_.GetText(id); },
                                      settings.PhoneBookSync, settings.CalendarSync));
}

// Start needs an idle program and the phone (no operation, no dial-up connection); Exit and
// closing need only that no operation of the window runs. Flags of other values leave the
// buttons as they are.
void DlgSynchrony::UpdateButtons() {
    const int uiEnabled = app_.IsUiEnabled();
    const int connected = app_.IsPhoneConnected();
    // Any value outside 0 and 1 leaves the buttons untouched, rather than treating it as enabled
    // or disabled.
    if ((uiEnabled != 0 && uiEnabled != 1) || (connected != 0 && connected != 1)) {
        return;
    }
    // A running worker of this page blocks Start even while the app reports the interface enabled.
    const bool idle = uiEnabled == 1 && !worker_.IsRunning();
    EnableWindow(start_.GetSafeHwnd(), idle && connected == 1);
    const bool closable = app_.IsOperationRunning() == 0 && !worker_.IsRunning();
    EnableWindow(exit_.GetSafeHwnd(), closable);
    EnableCloseButton(closable);
}

void DlgSynchrony::OnStart() {
    // A second Start while the worker runs, or a declined confirmation, changes nothing.
    if (worker_.IsRunning() ||
        !ConfirmEmptyingRecordLists(app_, texts_, GetSafeHwnd(),
                                    texts_.GetText(kStrSynchronyClearsEditors))) {
        return;
    }
    CTavikApp& app = app_;
    // The task captures the app itself, not the page, so it does not refer to the page.
    StartPageOperation(app_, worker_, GetSafeHwnd(), [&app] { return SyncAllWithOutlook(app); });
    // Called at once so Start and Exit are greyed as soon as the worker is running, before any
    // engine notice arrives.
    UpdateButtons();
}

void DlgSynchrony::OnExit() {
    EndDialog(0);
}

// Enter and Escape only bring the focus back to the page.
void DlgSynchrony::OnOK() {
    SetFocus(GetSafeHwnd());
}

void DlgSynchrony::OnCancel() {
    SetFocus(GetSafeHwnd());
}

LRESULT DlgSynchrony::OnClose(WPARAM, LPARAM) {
    // Request decides from the app and the running worker whether the page may end now. A close it
    // does not grant at once is handled in OnWorkerEnded.
    if (close_.Request(app_, worker_.IsRunning())) {
        EndDialog(0);
    }
    return 0;
}

LRESULT DlgSynchrony::OnStateNotice(WPARAM, LPARAM) {
    UpdateButtons();
    return 0;
}

LRESULT DlgSynchrony::OnAnotherInstance(WPARAM, LPARAM) {
    if (IsIconic(GetSafeHwnd())) {
        ShowWindow(GetSafeHwnd(), SW_RESTORE);
    }
    return 0;
}

LRESULT DlgSynchrony::OnWorkerEnded(WPARAM, LPARAM) {
    // The worker is told it has ended first, so that UpdateButtons sees it as stopped and can
    // enable Exit and Start again.
    worker_.OnEnded();
    UpdateButtons();
    // Ends the page only if a close was left pending in close_ while the worker ran.
    if (close_.TakePending()) {
        EndDialog(0);
    }
    return 0;
}

LRESULT DlgSynchrony::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The layout is applied only after the base dialog has handled WM_SIZE.
    const LRESULT result = CThemeDialog::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE) {
        layout_.OnSize();
    }
    return result;
}
