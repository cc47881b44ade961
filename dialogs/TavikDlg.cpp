#include "TavikDlg.h"

#include "AboutDlg.h"
#include "DialogLook.h"
#include "DlgWritePrompt.h"
#include "DlgYesNoPrompt.h"
#include "EngineMessages.h"
#include "Resource.h"
#include "StringUtil.h"
#include "WindowUtil.h"
#include "ui/MessageBox.h"

#include <iterator>

namespace {

constexpr UINT_PTR kConnectTimerId = 3000;
constexpr UINT kConnectDelayMs = 1000;
// The alive check of the first connection has ended; wParam: its result.
constexpr UINT kWmAliveChecked = WM_APP + 1;
constexpr UINT kSysCommandAbout = 0x10;
constexpr UINT kSysCommandMask = 0xFFF0;
constexpr DWORD kStatusBarStyle = 0x50008200;

constexpr int kStrConnectedTo = 105; // "CONNECT to COM%d"
constexpr int kStrDisconnected = 106;
constexpr int kStrSettingsMenu = 500;
constexpr int kStrHelpMenu = 501;
constexpr int kStrConnectionCommand = 502;
constexpr int kStrOptionCommand = 503;
constexpr int kStrAboutCommand = 504;
constexpr int kStrDetectFailed = 801;
constexpr int kStrPhoneBook = 102;
constexpr int kStrSms = 103;
constexpr int kStrCallHistory = 104;
constexpr int kStrBackup = 110;
constexpr int kStrRestore = 111;
constexpr int kStrSync = 112;
constexpr int kStrDial = 113;
constexpr int kStrOrganizer = 232;

constexpr int kStatusConnectionPart = 1;

struct ButtonText {
    int controlId;
    int textId;
};
// In the order their captions and tool tips are set.
constexpr ButtonText kButtonTexts[] = {
    {IDC_MAIN_PHONEBOOK, kStrPhoneBook}, {IDC_MAIN_SMS, kStrSms},
    {IDC_MAIN_CALLHISTORY, kStrCallHistory}, {IDC_MAIN_ORGANIZER, kStrOrganizer},
    {IDC_MAIN_BACKUP, kStrBackup}, {IDC_MAIN_RESTORE, kStrRestore},
    {IDC_MAIN_SYNC, kStrSync}, {IDC_MAIN_DIAL, kStrDial},
    {IDC_MAIN_OPTIONS, kStrSettingsMenu},
};

struct MenuText {
    UINT commandId;
    int textId;
};
constexpr MenuText kMenuTexts[] = {
    {ID_SETTINGS_CONNECTION, kStrConnectionCommand},
    {ID_SETTINGS_OPTION, kStrOptionCommand},
    {ID_HELP_ABOUT, kStrAboutCommand},
};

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
    : CDialog(IDD_TAVIK_DIALOG), app_(app), texts_(texts), instance_(instance),
      connection_(texts), watcher_(std::move(ports)) {
    icon_ = LoadProgramIcon();
}

CTavikDlg::~CTavikDlg() {
    EndAliveCheck();
}

const MessageMap* CTavikDlg::ThisMessageMap() {
    static const MessageMapEntry entries[] = {
        OnCommand(IDC_MAIN_PHONEBOOK, &CTavikDlg::OnPhoneBook),
        OnCommand(IDC_MAIN_SMS, &CTavikDlg::OnSms),
        OnCommand(IDC_MAIN_CALLHISTORY, &CTavikDlg::OnCallHistory),
        OnCommand(IDC_MAIN_ORGANIZER, &CTavikDlg::OnOrganizer),
        OnCommand(IDC_MAIN_BACKUP, &CTavikDlg::OnBackup),
        OnCommand(IDC_MAIN_RESTORE, &CTavikDlg::OnRestore),
        OnCommand(IDC_MAIN_SYNC, &CTavikDlg::OnSync),
        OnCommand(IDC_MAIN_DIAL, &CTavikDlg::OnDial),
        OnCommand(IDC_MAIN_OPTIONS, &CTavikDlg::OnOptions),
        OnCommand(ID_SETTINGS_OPTION, &CTavikDlg::OnOptions, 0),
        OnCommand(ID_SETTINGS_CONNECTION, &CTavikDlg::OnConnectionSettings, 0),
        OnCommand(ID_HELP_ABOUT, &CTavikDlg::OnAbout, 0),
        OnMessage(WM_SYSCOMMAND, &CTavikDlg::OnSysCommand),
        OnMessage(WM_CLOSE, &CTavikDlg::OnClose),
        OnMessage(WM_DESTROY, &CTavikDlg::OnDestroy),
        OnMessage(WM_PAINT, &CTavikDlg::OnPaint),
        OnMessage(WM_QUERYDRAGICON, &CTavikDlg::OnQueryDragIcon),
        OnMessage(WM_TIMER, &CTavikDlg::OnTimer),
        OnMessage(kWmAliveChecked, &CTavikDlg::OnAliveChecked),
        OnMessage(kWmUsbArrived, &CTavikDlg::OnUsbArrived),
        OnMessage(kWmUsbRemoved, &CTavikDlg::OnUsbRemoved),
        OnMessage(kWmUiEnabled, &CTavikDlg::OnUiEnabled),
        OnMessage(kWmUiDisabled, &CTavikDlg::OnUiDisabled),
        OnMessage(kWmAskConflict, &CTavikDlg::OnSyncConflict),
        OnMessage(kWmAskWriteRule, &CTavikDlg::OnWritePrompt),
        OnMessage(kWmAskYesNo, &CTavikDlg::OnYesNoPrompt),
        OnMessage(kWmAnotherInstance, &CTavikDlg::OnAnotherInstance),
        OnMessage(kWmPromptState, &CTavikDlg::OnPromptState),
        OnMessage(kWmLanguageChanged, &CTavikDlg::OnLanguageChanged),
    };
    static const MessageMap map{CDialog::ThisMessageMap(), entries};
    return &map;
}

// Every message passes the USB watcher first, and the registered message of a later start of
// the program is answered here whatever the message map says.
LRESULT CTavikDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    watcher_.OnDeviceChange(message, wParam, lParam);
    if (instance_.HandleInstanceMessage(message, wParam, lParam)) {
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CTavikDlg::OnInitDialog() {
    CDialog::OnInitDialog();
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
    AttachMenu();
    CreateStatusBar();
    CreateToolTips();
    LoadTexts();
    connectTimer_ = SetTimer(window, kConnectTimerId, kConnectDelayMs, nullptr);
    instance_.PublishWindow(window);
    return TRUE;
}

void CTavikDlg::AddSystemMenuAbout() {
    HMENU systemMenu = GetSystemMenu(GetSafeHwnd(), FALSE);
    wchar_t about[128] = {};
    if (systemMenu == nullptr ||
        LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, about, std::size(about)) == 0) {
        return;
    }
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(systemMenu, MF_STRING, kSysCommandAbout, about);
}

// The menu bar takes room from the client area: the window grows by as much, so the buttons
// and the status bar keep their places.
void CTavikDlg::AttachMenu() {
    HWND window = GetSafeHwnd();
    RECT before{};
    GetClientRect(window, &before);
    SetMenu(window, LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINMENU)));
    RECT after{};
    GetClientRect(window, &after);
    RECT frame{};
    GetWindowRect(window, &frame);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top + (before.bottom - after.bottom),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTavikDlg::CreateStatusBar() {
    HWND window = GetSafeHwnd();
    statusBar_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", kStatusBarStyle, 0, 0, 0, 0, window,
                                 reinterpret_cast<HMENU>(IDC_MAIN_STATUSBAR),
                                 GetModuleHandleW(nullptr), nullptr);
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    int edges[] = {width / 3, 2 * width / 3, -1};
    SendMessageW(statusBar_, SB_SETPARTS, std::size(edges), reinterpret_cast<LPARAM>(edges));
    SetStatusText(Text(kStrDisconnected));
}

void CTavikDlg::CreateToolTips() {
    HWND window = GetSafeHwnd();
    toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                window, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (const ButtonText& button : kButtonTexts) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(Item(button.controlId));
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void CTavikDlg::LoadTexts() {
    HWND window = GetSafeHwnd();
    for (const ButtonText& button : kButtonTexts) {
        const std::wstring caption = Text(button.textId);
        SetWindowTextW(Item(button.controlId), caption.c_str());
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(Item(button.controlId));
        tool.lpszText = const_cast<wchar_t*>(caption.c_str());
        SendMessageW(toolTips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (HMENU menu = GetMenu(window)) {
        SetMenuItemText(menu, 0, TRUE, Text(kStrSettingsMenu));
        SetMenuItemText(menu, 1, TRUE, Text(kStrHelpMenu));
        for (const MenuText& item : kMenuTexts) {
            SetMenuItemText(menu, item.commandId, FALSE, Text(item.textId));
        }
        DrawMenuBar(window);
    }
    SetStatusText(ConnectionText());
}

std::wstring CTavikDlg::ConnectionText() const {
    return connected_ == 1 ? WithNumber(Text(kStrConnectedTo), comNumber_)
                           : Text(kStrDisconnected);
}

void CTavikDlg::SetStatusText(const std::wstring& text) {
    SendMessageW(statusBar_, SB_SETTEXTW, kStatusConnectionPart,
                 reinterpret_cast<LPARAM>(text.c_str()));
}

// ---- Buttons and commands -----------------------------------------------------------------

void CTavikDlg::RunMember(Member member, int textId) {
    HWND window = GetSafeHwnd();
    ShowWindow(window, SW_HIDE);
    members_[member].SetTitle(Text(textId));
    members_[member].DoModal(window);
    ShowWindow(window, SW_SHOW);
}

void CTavikDlg::OnPhoneBook() {
    RunMember(kEditor, kStrPhoneBook);
}

void CTavikDlg::OnSms() {
    RunMember(kEditor, kStrSms);
}

void CTavikDlg::OnCallHistory() {
    RunMember(kEditor, kStrCallHistory);
}

void CTavikDlg::OnOrganizer() {
    RunMember(kEditor, kStrOrganizer);
}

void CTavikDlg::OnBackup() {
    RunMember(kBackup, kStrBackup);
}

void CTavikDlg::OnRestore() {
    RunMember(kBackup, kStrRestore);
}

void CTavikDlg::OnSync() {
    RunMember(kSynchrony, kStrSync);
}

void CTavikDlg::OnDial() {
    RunMember(kDial, kStrDial);
}

void CTavikDlg::OnOptions() {
    AppSetting_s settings;
    app_.GetOptions(settings);
    options_.SetTitle(Text(kStrSettingsMenu));
    if (options_.DoModal(GetSafeHwnd()) == IDOK) {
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
    CAboutDlg about;
    about.DoModal(GetSafeHwnd());
}

// ---- Window messages ----------------------------------------------------------------------

LRESULT CTavikDlg::OnSysCommand(WPARAM command, LPARAM lParam) {
    if ((command & kSysCommandMask) == kSysCommandAbout) {
        OnAbout();
        return 0;
    }
    return Default(WM_SYSCOMMAND, command, lParam);
}

LRESULT CTavikDlg::OnClose(WPARAM, LPARAM) {
    HWND options = options_.GetSafeHwnd();
    if (options != nullptr && IsWindowVisible(options)) {
        SendMessageW(options, WM_CLOSE, 0, 0);
        return 0;
    }
    EndDialog(IDCANCEL);
    return 0;
}

LRESULT CTavikDlg::OnDestroy(WPARAM wParam, LPARAM lParam) {
    instance_.PublishWindow(nullptr);
    app_.SetMainWindow(nullptr);
    if (aliveCheck_.joinable()) {
        // A phone that does not answer would keep the closing window waiting for seconds.
        app_.AbortOperation();
    }
    EndAliveCheck();
    return Default(WM_DESTROY, wParam, lParam);
}

LRESULT CTavikDlg::OnPaint(WPARAM wParam, LPARAM lParam) {
    HWND window = GetSafeHwnd();
    if (!IsIconic(window)) {
        return Default(WM_PAINT, wParam, lParam);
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
        KillTimer(GetSafeHwnd(), kConnectTimerId);
        connectTimer_ = 0;
        ConnectPhone();
    }
    return Default(WM_TIMER, timerId, lParam);
}

// ---- The phone's connection ---------------------------------------------------------------

void CTavikDlg::ConnectPhone() {
    int number = 0;
    const int found = watcher_.FindModemPort(number);
    app_.EnableUi(0);
    if (found != 1) {
        app_.EnableUi(1);
        return;
    }
    comNumber_ = number;
    app_.SetPortName(FormatString(L"COM%d", number));
    HWND window = GetSafeHwnd();
    // The check may take seconds when the phone does not answer; the window stays responsive.
    aliveCheck_ = std::thread([this, window] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const int result = app_.CheckPhoneAlive();
        app_.ClosePhonePort();
        CoUninitialize();
        PostMessageW(window, kWmAliveChecked, static_cast<WPARAM>(result), 0);
    });
}

void CTavikDlg::EndAliveCheck() {
    if (aliveCheck_.joinable()) {
        aliveCheck_.join();
    }
}

LRESULT CTavikDlg::OnAliveChecked(WPARAM result, LPARAM) {
    EndAliveCheck();
    if (result != 0) {
        ShowMessageBox(Text(kStrDetectFailed), MB_OK, GetSafeHwnd());
    }
    app_.EnableUi(1);
    if (result == 0) {
        connected_ = 1;
        SetStatusText(ConnectionText());
        app_.SetConnected();
        PostToMembers(kWmPhoneConnected);
    }
    return 0;
}

LRESULT CTavikDlg::OnUsbArrived(WPARAM comNumber, LPARAM) {
    if (connected_ == 0) {
        connected_ = 1;
        comNumber_ = static_cast<int>(comNumber);
        SetStatusText(ConnectionText());
        app_.SetPortName(FormatString(L"COM%d", comNumber_));
        app_.SetConnected();
    }
    PostToMembers(kWmPhoneConnected);
    return 0;
}

// Only the removal of the phone's own port loses the phone; another port's removal (a second
// phone, say) leaves the connection as it is.
LRESULT CTavikDlg::OnUsbRemoved(WPARAM comNumber, LPARAM) {
    if (connected_ == 1 && static_cast<int>(comNumber) == comNumber_) {
        connected_ = 0;
        SetStatusText(ConnectionText());
        app_.SetPortName(L"");
        app_.OnPhoneDisconnected();
    }
    app_.PhoneBookReadPending() = 1;
    app_.SmsReadPending() = 1;
    PostToMembers(kWmPhoneLost);
    return 0;
}

// ---- Notices passed on to the member windows ----------------------------------------------

void CTavikDlg::SendToMembers(UINT message, WPARAM wParam) {
    for (DlgPlaceholder& member : members_) {
        if (HWND window = member.GetSafeHwnd()) {
            SendMessageW(window, message, wParam, 0);
        }
    }
}

void CTavikDlg::PostToMembers(UINT message) {
    for (DlgPlaceholder& member : members_) {
        if (HWND window = member.GetSafeHwnd()) {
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

LRESULT CTavikDlg::OnPromptState(WPARAM state, LPARAM) {
    // The member windows switch their system menus with the prompt state.
    SendToMembers(kWmPromptState, state);
    return 0;
}

LRESULT CTavikDlg::OnLanguageChanged(WPARAM, LPARAM) {
    PostToMembers(kWmLanguageChanged);
    LoadTexts();
    return 0;
}

// ---- Questions of worker threads ----------------------------------------------------------

LRESULT CTavikDlg::OnYesNoPrompt(WPARAM, LPARAM) {
    app_.NotifyPromptState(0);
    YesNoPrompt_s& record = app_.GetYesNoPrompt();
    DlgYesNoPrompt prompt(texts_);
    prompt.SetText(record.Question);
    const INT_PTR answer = prompt.DoModal(GetSafeHwnd());
    record.Answer = answer == kAnswerYes ? kAnswerYes : kAnswerNo;
    app_.SignalAnswer();
    app_.NotifyPromptState(1);
    return 0;
}

LRESULT CTavikDlg::OnWritePrompt(WPARAM, LPARAM) {
    app_.NotifyPromptState(0);
    WriteRulePrompt_s& record = app_.GetWritePrompt();
    DlgWritePrompt prompt(texts_);
    prompt.SetText(record.Prompt.Question + L"\n" + record.Prompt.StorageText);
    prompt.SetOfferRemember(record.Prompt.OfferRemember);
    const INT_PTR answer = prompt.DoModal(GetSafeHwnd());
    record.Answer = answer == kAnswerAppend || answer == kAnswerOverwrite
                        ? static_cast<int32_t>(answer)
                        : kAnswerWriteCancel;
    record.Remember = prompt.GetRemember();
    app_.SignalAnswer();
    app_.NotifyPromptState(1);
    return 0;
}

// The conflict question's own window comes with the Outlook synchrony; until then a conflict
// is answered with cancel, which ends the synchronisation without changing either side.
LRESULT CTavikDlg::OnSyncConflict(WPARAM, LPARAM) {
    app_.NotifyPromptState(0);
    ConflictPrompt_s& record = app_.GetConflictPrompt();
    record.Answer = kAnswerConflictCancel;
    record.ApplyToAll = 0;
    app_.SignalAnswer();
    app_.NotifyPromptState(1);
    return 0;
}
