#include "TavikDlg.h"

#include "AboutDlg.h"
#include "DialogLook.h"
#include "EngineMessages.h"
#include "PageMessages.h"
#include "Resource.h"
#include "StringUtil.h"
#include "WindowQuestion.h"
#include "WindowTextIds.h"
#include "WindowUtil.h"
#include "ThemeStyle.h"
#include "ui/MessageBox.h"

#include <windowsx.h>

#include <iterator>

namespace {

constexpr UINT kConnectDelayMs = 1000;
// The take-up of an earlier run's connection, whose query failed, is tried again with the
// connect timer; the phone's check waits for it so long, then goes ahead.
constexpr int kTakeUpTries = 10;
// How often the dial-up window's connection, while up, is asked whether it still is.
constexpr UINT_PTR kDialWatchTimerId = 3001;
constexpr UINT kDialWatchMs = 1000;
constexpr UINT kSysCommandAbout = 0x10;
constexpr UINT kSysCommandMask = 0xFFF0;
constexpr DWORD kStatusBarStyle = 0x50008200;


constexpr int kStatusConnectionPart = 1;

struct MainButton {
    int controlId;
    int textId;
    const wchar_t* themeKey; // none for the call-history button
    bool opensMember;        // a work window, which may use the phone
};
// In the order their captions and tool tips are set.
constexpr MainButton kMainButtons[] = {
    {IDC_MAIN_PHONEBOOK, kStrPhoneBook, L"SyncDlg/Button_Pb", true},
    {IDC_MAIN_SMS, kStrSms, L"SyncDlg/Button_Sms", true},
    {IDC_MAIN_CALLHISTORY, kStrCallHistory, nullptr, true},
    {IDC_MAIN_ORGANIZER, kStrOrganizer, L"SyncDlg/Button_Organizer", true},
    {IDC_MAIN_BACKUP, kStrBackup, L"SyncDlg/Button_Backup", true},
    {IDC_MAIN_RESTORE, kStrRestore, L"SyncDlg/Button_Restore", true},
    {IDC_MAIN_SYNC, kStrSync, L"SyncDlg/Button_Sync", true},
    {IDC_MAIN_DIAL, kStrDial, L"SyncDlg/Button_Dial", true},
    {IDC_MAIN_OPTIONS, kStrSettingsMenu, L"SyncDlg/Button_Options", false},
};
// The theme keys of the window and of its member windows, in the order they are applied.
constexpr const wchar_t* kWindowThemeKeys[] = {L"SyncDlg", L"MainEditorDlg", L"BackupDlg",
                                               L"SynchronyDlg", L"DialDlg"};
constexpr wchar_t kStatusBarThemeKey[] = L"SyncDlg/StatusBar";

struct MenuText {
    UINT commandId;
    int textId;
};
constexpr MenuText kMenuTexts[] = {
    {ID_SETTINGS_CONNECTION, kStrConnectionCommand},
    {ID_SETTINGS_OPTION, kStrOptionCommand},
    {ID_HELP_ABOUT, kStrAboutCommand},
};

// Menu 129 is a bar of two drop-downs, Settings and Help. The skinned frame draws no menu bar,
// so they are offered as a right-click menu whose two entries open them; TrackPopupMenu shows
// only a popup menu, so the drop-downs move from the bar into one.
HMENU LoadCommandMenu() {
    CMenu bar(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINMENU)));
    CMenu popup(CreatePopupMenu());
    if (!bar || !popup) {
        return nullptr;
    }
    while (GetMenuItemCount(bar.get()) > 0) {
        wchar_t text[128] = {};
        GetMenuStringW(bar.get(), 0, text, static_cast<int>(std::size(text)), MF_BYPOSITION);
        HMENU dropDown = GetSubMenu(bar.get(), 0);
        // Taken out of the bar without being destroyed with it.
        RemoveMenu(bar.get(), 0, MF_BYPOSITION);
        if (dropDown != nullptr) {
            AppendMenuW(popup.get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(dropDown),
                        text);
        }
    }
    return popup.release();
}

void SetMenuItemText(HMENU menu, UINT item, BOOL byPosition, const std::wstring& text) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<wchar_t*>(text.c_str());
    SetMenuItemInfoW(menu, item, byPosition, &info);
}

} // namespace

CTavikDlg::CTavikDlg(CTavikApp& app, CPelvarostClient& texts, CSingleInstApp& instance,
                     PortRegistry ports)
    : CThemeDialog(IDD_TAVIK_DIALOG), app_(app), texts_(texts), instance_(instance),
      editor_(app, texts), synchrony_(app, texts), dial_(app, texts),
      members_{&editor_, &backup_, &synchrony_, &dial_}, options_(app, texts), connection_(texts),
      watcher_(std::move(ports)) {
    icon_ = LoadProgramIcon();
}

CTavikDlg::~CTavikDlg() {
    EndAliveCheck();
}

// clang-format off
BEGIN_MESSAGE_MAP(CTavikDlg, CThemeDialog)
    on::Command(IDC_MAIN_PHONEBOOK, &CTavikDlg::OnPhoneBook),
    on::Command(IDC_MAIN_SMS, &CTavikDlg::OnSms),
    on::Command(IDC_MAIN_CALLHISTORY, &CTavikDlg::OnCallHistory),
    on::Command(IDC_MAIN_ORGANIZER, &CTavikDlg::OnOrganizer),
    on::Command(IDC_MAIN_BACKUP, &CTavikDlg::OnBackup),
    on::Command(IDC_MAIN_RESTORE, &CTavikDlg::OnRestore),
    on::Command(IDC_MAIN_SYNC, &CTavikDlg::OnSync),
    on::Command(IDC_MAIN_DIAL, &CTavikDlg::OnDial),
    on::Command(IDC_MAIN_OPTIONS, &CTavikDlg::OnOptions),
    on::Command(ID_SETTINGS_OPTION, &CTavikDlg::OnOptions),
    on::Command(ID_SETTINGS_CONNECTION, &CTavikDlg::OnConnectionSettings),
    on::Command(ID_HELP_ABOUT, &CTavikDlg::OnAbout),
    on::Message(WM_CLOSE, &CTavikDlg::OnClose),
    on::Message(WM_CONTEXTMENU, &CTavikDlg::OnContextMenu),
    on::Message(WM_DESTROY, &CTavikDlg::OnDestroy),
    on::Message(WM_ENDSESSION, &CTavikDlg::OnEndSession),
    on::Message(WM_PAINT, &CTavikDlg::OnPaint),
    on::Message(WM_QUERYDRAGICON, &CTavikDlg::OnQueryDragIcon),
    on::Message(WM_TIMER, &CTavikDlg::OnTimer),
    on::Message(kWmAliveChecked, &CTavikDlg::OnAliveChecked),
    on::Message(kWmTellPortHeld, &CTavikDlg::OnTellPortHeld),
    on::Message(kWmTakeUpDialConnection, &CTavikDlg::OnTakeUpDialConnection),
    on::Message(kWmWorkerEnded, &CTavikDlg::OnDialHangUpEnded),
    on::Message(DlgDial::kWmDialUseChanged, &CTavikDlg::OnDialUseChanged),
    on::Message(kWmUsbArrived, &CTavikDlg::OnUsbArrived),
    on::Message(kWmUsbRemoved, &CTavikDlg::OnUsbRemoved),
    on::Message(kWmUiEnabled, &CTavikDlg::OnUiEnabled),
    on::Message(kWmUiDisabled, &CTavikDlg::OnUiDisabled),
    on::Message(kWmAskConflict, &CTavikDlg::OnSyncConflict),
    on::Message(kWmAskWriteRule, &CTavikDlg::OnWritePrompt),
    on::Message(kWmAskYesNo, &CTavikDlg::OnYesNoPrompt),
    on::Message(kWmQuestionWithdrawn, &CTavikDlg::OnQuestionWithdrawn),
    on::Message(kWmAnotherInstance, &CTavikDlg::OnAnotherInstance),
    on::Message(kWmPromptState, &CTavikDlg::OnPromptState),
    on::Message(kWmLanguageChanged, &CTavikDlg::OnLanguageChanged),
END_MESSAGE_MAP()
// clang-format on

// Every message passes the USB watcher first, and the registered message of a later start of
// the program is answered here whatever the message map says.
LRESULT CTavikDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    watcher_.OnDeviceChange(message, wParam, lParam);
    if (instance_.HandleInstanceMessage(message, wParam, lParam)) {
        return 0;
    }
    // The About entry of the system menu; every other system command is the frame's.
    if (message == WM_SYSCOMMAND && (wParam & kSysCommandMask) == kSysCommandAbout) {
        OnAbout();
        return 0;
    }
    return CThemeDialog::WindowProc(message, wParam, lParam);
}

BOOL CTavikDlg::OnInitDialog() {
    CThemeDialog::OnInitDialog();
    HWND window = GetSafeHwnd();
    app_.SetMainWindow(window);
    AddSystemMenuAbout();
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SetProgramSmallIcon(window);
    connectionType_ = kConnectionUsbCable;
    connected_ = 0;
    comNumber_ = 1;
    watcher_.Register(window);
    connectTimer_ = 0;
    takeUpTriesLeft_ = kTakeUpTries;
    BindButtons();
    LoadSkin();
    AttachMenu();
    CreateStatusBar();
    LoadTexts();
    // Asked once the window shows, so that the component's creation never holds it back; posted
    // now, it comes before anything the user does in the window.
    PostMessageW(window, kWmTakeUpDialConnection, 0, 0);
    connectTimer_ = SetTimer(window, kConnectTimerId, kConnectDelayMs, nullptr);
    SetTimer(window, kDialWatchTimerId, kDialWatchMs, nullptr);
    instance_.PublishWindow(window);
    return TRUE;
}

// The entry is named in the user's language like every other text, so it comes from the
// language libraries, not from the program's own resources.
void CTavikDlg::AddSystemMenuAbout() {
    HMENU systemMenu = GetSystemMenu(GetSafeHwnd(), FALSE);
    const std::wstring about = Text(kStrAboutSystemMenu);
    if (systemMenu == nullptr || about.empty()) {
        return;
    }
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(systemMenu, MF_STRING, kSysCommandAbout, about.c_str());
}

// The skinned frame draws no menu bar: the window's commands are its right-click menu.
void CTavikDlg::AttachMenu() {
    commandMenu_.reset(LoadCommandMenu());
}

void CTavikDlg::BindButtons() {
    for (size_t i = 0; i < std::size(kMainButtons); ++i) {
        buttons_[i].SubclassButton(kMainButtons[i].controlId, GetSafeHwnd());
    }
}

void CTavikDlg::EnableMemberButtons(BOOL enable) {
    for (const MainButton& button : kMainButtons) {
        if (button.opensMember) {
            EnableWindow(Item(button.controlId), enable);
        }
    }
}

// The window's look and its member windows', then the buttons'; a key the theme lacks leaves
// its window or button plain.
void CTavikDlg::LoadSkin() {
    CThemeDialog* windows[] = {this, members_[kEditor], members_[kBackup], members_[kSynchrony],
                               members_[kDial]};
    for (size_t i = 0; i < std::size(kWindowThemeKeys); ++i) {
        const std::wstring fragment = ThemeStyle(kWindowThemeKeys[i]);
        if (!fragment.empty()) {
            windows[i]->LoadTheme(fragment);
        }
    }
    for (size_t i = 0; i < std::size(kMainButtons); ++i) {
        const std::wstring fragment =
            kMainButtons[i].themeKey ? ThemeStyle(kMainButtons[i].themeKey) : L"";
        if (!fragment.empty()) {
            buttons_[i].LoadTheme(fragment);
        }
    }
}

void CTavikDlg::CreateStatusBar() {
    HWND window = GetSafeHwnd();
    statusBar_.Create(kStatusBarStyle & ~WS_CHILD, window, IDC_MAIN_STATUSBAR);
    const std::wstring fragment = ThemeStyle(kStatusBarThemeKey);
    if (!fragment.empty()) {
        statusBar_.LoadTheme(fragment);
    }
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int edges[] = {width / 3, 2 * width / 3, -1};
    statusBar_.SetParts(static_cast<int>(std::size(edges)), edges);
    SetStatusText(Text(kStrDisconnected));
}

void CTavikDlg::LoadTexts() {
    for (size_t i = 0; i < std::size(kMainButtons); ++i) {
        SetWindowTextW(Item(kMainButtons[i].controlId), Text(kMainButtons[i].textId).c_str());
    }
    for (size_t i = 0; i < std::size(kMainButtons); ++i) {
        buttons_[i].SetToolTipText(Text(kMainButtons[i].textId));
    }
    if (HMENU systemMenu = GetSystemMenu(GetSafeHwnd(), FALSE)) {
        SetMenuItemText(systemMenu, kSysCommandAbout, FALSE, Text(kStrAboutSystemMenu));
    }
    if (HMENU menu = commandMenu_.get()) {
        SetMenuItemText(menu, 0, TRUE, Text(kStrSettingsMenu));
        SetMenuItemText(menu, 1, TRUE, Text(kStrHelpMenu));
        for (const MenuText& item : kMenuTexts) {
            SetMenuItemText(menu, item.commandId, FALSE, Text(item.textId));
        }
    }
    SetStatusText(ConnectionText());
}

// Without the phone's check, a dial-up connection that holds the phone is said, not a phone
// that is missing.
std::wstring CTavikDlg::ConnectionText() const {
    if (connected_ == 1) {
        return WithNumber(Text(kStrConnectedTo), comNumber_);
    }
    if (dial_.IsHangingUp()) {
        return Text(kStrDialHangingUp);
    }
    return Text(dial_.IsConnectionUp() ? kStrPhoneHeldByDial : kStrDisconnected);
}

void CTavikDlg::SetStatusText(const std::wstring& text) {
    statusBar_.SetText(text, kStatusConnectionPart, 0);
}

// ---- Buttons and commands -----------------------------------------------------------------

void CTavikDlg::RunMember(CDialog& member) {
    TakeUpDialConnectionOnce();
    HWND window = GetSafeHwnd();
    ShowWindow(window, SW_HIDE);
    member.DoModal(window);
    ShowWindow(window, SW_SHOW);
}

// The notice is posted before the window opens, and so comes once it shows.
void CTavikDlg::RunPhoneMember(CThemeDialog& member) {
    TakeUpDialConnectionOnce();
    if (app_.IsBusy() == 1) {
        PostMessageW(GetSafeHwnd(), kWmTellPortHeld, 0, 0);
    }
    openMember_ = &member;
    RunMember(member);
    openMember_ = nullptr;
}

// While the connection is being hung up the user need not do anything: the window says so.
LRESULT CTavikDlg::OnTellPortHeld(WPARAM, LPARAM) {
    HWND member = openMember_ ? openMember_->GetSafeHwnd() : nullptr;
    if (member != nullptr && app_.IsBusy() == 1) {
        const int text = dial_.IsHangingUp() ? kStrPortBeingReleased : kStrPortHeldByDial;
        ShowMessageBox(Text(text), MB_OK | MB_ICONINFORMATION, member);
    }
    return 0;
}

void CTavikDlg::OnPhoneBook() {
    editor_.SelectPage(kDataKindPb);
    RunPhoneMember(editor_);
}

void CTavikDlg::OnSms() {
    editor_.SelectPage(kDataKindSms);
    RunPhoneMember(editor_);
}

void CTavikDlg::OnCallHistory() {
    editor_.SelectPage(kDataKindCh);
    RunPhoneMember(editor_);
}

void CTavikDlg::OnOrganizer() {
    editor_.SelectPage(kDataKindCld);
    RunPhoneMember(editor_);
}

void CTavikDlg::OnBackup() {
    backup_.SetMode(kBackupMode);
    RunPhoneMember(backup_);
}

void CTavikDlg::OnRestore() {
    backup_.SetMode(kRestoreMode);
    RunPhoneMember(backup_);
}

void CTavikDlg::OnSync() {
    RunPhoneMember(synchrony_);
}

void CTavikDlg::OnDial() {
    RunMember(dial_);
}

LRESULT CTavikDlg::OnTakeUpDialConnection(WPARAM, LPARAM) {
    TakeUpDialConnectionOnce();
    return 0;
}

// A connection an earlier run left up holds the phone's port from the start: every window then
// knows it, and the Dial window offers to hang it up. A window opened before the posted message
// came takes it up first. A query that failed cannot tell whether one is up: it is asked again
// with the connect timer, a few times.
void CTavikDlg::TakeUpDialConnectionOnce() {
    if (dialConnectionTakenUp_) {
        return;
    }
    const bool unknown = dial_.TakeUpConnectionOfEarlierRun() == DlgDial::TakeUp::kUnknown;
    dialConnectionTakenUp_ = !unknown || --takeUpTriesLeft_ <= 0;
}

LRESULT CTavikDlg::OnDialHangUpEnded(WPARAM, LPARAM) {
    dial_.OnHangUpEnded();
    return 0;
}

LRESULT CTavikDlg::OnDialUseChanged(WPARAM change, LPARAM) {
    SetStatusText(ConnectionText());
    if (change == DlgDial::kPortReleased) {
        CheckPhoneAfterHangUp();
    }
    return 0;
}

void CTavikDlg::OnOptions() {
    AppSetting_s settings;
    app_.GetOptions(settings);
    options_.SetSettings(settings);
    if (options_.DoModal(GetSafeHwnd()) == IDOK) {
        options_.GetSettings(settings);
        app_.SetOptions(settings);
    }
}

void CTavikDlg::OnConnectionSettings() {
    connection_.SetConnectionType(connectionType_);
    if (connection_.DoModal(GetSafeHwnd()) == IDOK) {
        connectionType_ = connection_.GetConnectionType();
    }
}

void CTavikDlg::OnAbout() {
    CAboutDlg about(texts_);
    about.DoModal(GetSafeHwnd());
}

// ---- Window messages ----------------------------------------------------------------------

// The menu of the window's commands: Settings and Help, each opening its drop-down.
LRESULT CTavikDlg::OnContextMenu(WPARAM, LPARAM position) {
    HMENU menu = commandMenu_.get();
    if (menu == nullptr) {
        return 0;
    }
    POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    if (at.x == -1 && at.y == -1) {
        GetCursorPos(&at);
    }
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, GetSafeHwnd(), nullptr);
    return 0;
}

// A dial-up connection outlives the program, as Windows keeps it: the user is asked whether to
// hang it up first. Kept, the next start shows it in the Dial window, ready to be hung up.
LRESULT CTavikDlg::OnClose(WPARAM, LPARAM) {
    HWND options = options_.GetSafeHwnd();
    if (options != nullptr && IsWindowVisible(options)) {
        SendMessageW(options, WM_CLOSE, 0, 0);
        return 0;
    }
    if (dial_.IsConnectionUp() &&
        AskWindowQuestion(app_, texts_, GetSafeHwnd(), Text(kStrHangUpBeforeExit)) ==
            kAnswerYes) {
        dial_.HangUpBeforeExit();
    }
    EndDialog(IDCANCEL);
    return 0;
}

// A hang-up under way (the user's, or the one asked for as the program closes) is given the rest
// of its bound to let go of the phone; past it, it goes on alone and the program ends.
LRESULT CTavikDlg::OnDestroy(WPARAM wParam, LPARAM lParam) {
    instance_.WithdrawWindow();
    dial_.WaitForHangUpAtExit();
    app_.SetMainWindow(nullptr);
    if (aliveCheck_.IsRunning()) {
        // A phone that does not answer would keep the closing window waiting for seconds.
        app_.AbortOperation();
    }
    EndAliveCheck();
    return Default(WM_DESTROY, wParam, lParam);
}

// The user logs off or the system shuts down: the process ends without the window closing, so
// the settings are saved now; they are saved again at a normal end.
LRESULT CTavikDlg::OnEndSession(WPARAM ending, LPARAM) {
    if (ending != FALSE) {
        app_.SaveSettings();
    }
    return 0;
}

LRESULT CTavikDlg::OnPaint(WPARAM, LPARAM) {
    HWND window = GetSafeHwnd();
    if (!IsIconic(window)) {
        PaintClient();
        return 0;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    SendMessageW(window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client{};
    GetClientRect(window, &client);
    DrawIcon(dc, (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2,
             (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2, icon_);
    EndPaint(window, &paint);
    return 0;
}

LRESULT CTavikDlg::OnQueryDragIcon(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(icon_);
}

LRESULT CTavikDlg::OnTimer(WPARAM timerId, LPARAM lParam) {
    if (timerId == kConnectTimerId) {
        OnConnectTimer();
    } else if (timerId == kDialWatchTimerId) {
        dial_.WatchConnection();
    } else if (timerId == DlgDial::kHangUpBoundTimerId) {
        dial_.OnHangUpOverdue();
    }
    return Default(WM_TIMER, timerId, lParam);
}

// ---- Notices passed on to the member windows ----------------------------------------------

void CTavikDlg::SendToMembers(UINT message) {
    for (CThemeDialog* member : members_) {
        if (HWND window = member->GetSafeHwnd()) {
            SendMessageW(window, message, 0, 0);
        }
    }
}

void CTavikDlg::PostToMembers(UINT message) {
    for (CThemeDialog* member : members_) {
        if (HWND window = member->GetSafeHwnd()) {
            PostMessageW(window, message, 0, 0);
        }
    }
}

LRESULT CTavikDlg::OnUiEnabled(WPARAM, LPARAM) {
    SendToMembers(kWmUiEnabled);
    return 0;
}

LRESULT CTavikDlg::OnUiDisabled(WPARAM, LPARAM) {
    SendToMembers(kWmUiDisabled);
    return 0;
}

LRESULT CTavikDlg::OnAnotherInstance(WPARAM, LPARAM) {
    if (IsIconic(GetSafeHwnd())) {
        ShowWindow(GetSafeHwnd(), SW_RESTORE);
    }
    SendToMembers(kWmAnotherInstance);
    return 0;
}

// While a question is open the member windows offer no system menu.
LRESULT CTavikDlg::OnPromptState(WPARAM state, LPARAM) {
    for (CThemeDialog* member : members_) {
        if (member->GetSafeHwnd() != nullptr) {
            member->SetSystemMenuEnabled(static_cast<int>(state));
        }
    }
    return 0;
}

LRESULT CTavikDlg::OnLanguageChanged(WPARAM, LPARAM) {
    PostToMembers(kWmLanguageChanged);
    LoadTexts();
    return 0;
}
