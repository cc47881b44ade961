#include "DlgDial.h"

#include "DialChoice.h"
#include "DialogLook.h"
#include "DlgOptions.h"
#include "EngineMessages.h"
#include "PageMessages.h"
#include "Resource.h"
#include "TextIds.h"
#include "ThemeStyle.h"
#include "WindowTextIds.h"
#include "ui/MessageBox.h"

namespace {

// The modem device the connection entry dials through, set by the Edit button.
constexpr wchar_t kModemDeviceName[] = L"Mobile Modem GPRS";

struct ThemedControl {
    int controlId;
    const wchar_t* themeKey;
};
constexpr ThemedControl kThemedButtons[] = {
    {IDC_DIAL_DIAL, L"DialDlg/Button_Dial"},
    {IDC_DIAL_EDIT, L"DialDlg/Button_Edit"},
    {IDC_DIAL_SETTINGS, L"DialDlg/Button_Settings"},
};
// The state line takes the look of the labels.
constexpr ThemedControl kThemedLabels[] = {
    {IDC_DIAL_CONNECTIONS_LABEL, L"DialDlg/CWnd_Connections"},
    {IDC_DIAL_SIM_LABEL, L"DialDlg/CWnd_Sim"},
    {IDC_DIAL_STATE, L"DialDlg/CWnd_Sim"},
};

} // namespace

DlgDial::DlgDial(CTavikApp& app, CPelvarostClient& texts)
    : CThemeDialog(IDD_DIAL), app_(app), texts_(texts) {}

// clang-format off
BEGIN_MESSAGE_MAP(DlgDial, CThemeDialog)
    on::Command(IDC_DIAL_DIAL, &DlgDial::OnDial),
    on::Command(IDC_DIAL_EDIT, &DlgDial::OnEdit),
    on::Command(IDC_DIAL_SETTINGS, &DlgDial::OnSettings),
    on::Command(IDC_DIAL_SIM, &DlgDial::OnSimChanged, CBN_SELCHANGE),
    on::Message(kWmWorkerEnded, &DlgDial::OnWorkerEnded),
    on::Message(kWmPhoneConnected, &DlgDial::OnPhoneConnected),
    on::Message(kWmPhoneLost, &DlgDial::OnPhoneLost),
    on::Message(kWmUiEnabled, &DlgDial::OnBusyChanged),
    on::Message(kWmUiDisabled, &DlgDial::OnBusyChanged),
    on::Message(kWmAnotherInstance, &DlgDial::OnRestore),
    on::Message(kWmLanguageChanged, &DlgDial::OnLanguageChanged),
END_MESSAGE_MAP()
// clang-format on

LRESULT DlgDial::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (notifyMessage_ != 0 && message == notifyMessage_) {
        return OnDialEvent(wParam, lParam);
    }
    return CThemeDialog::WindowProc(message, wParam, lParam);
}

BOOL DlgDial::OnInitDialog() {
    CThemeDialog::OnInitDialog();
    InitDialState();
    SetProgramSmallIcon(GetSafeHwnd());
    LoadThemes();
    connections_.ResetContent();
    connections_.SetCurSel(connections_.AddString(entryName_));
    sims_.ResetContent();
    shownState_.clear();
    if (hangingUp_) {
        ShowState(Text(kStrHangingUp));
    } else if (connected_ == 1) {
        ShowState(Text(DialStateTextId(kDialStateConnected)));
    }
    app_.SetBusy(connected_ == 1 || (hangingUp_ && hangUpHoldsEngine_) ? 1 : 0);
    QueryMissingSims();
    ReloadTexts();
    UpdateControls();
    return TRUE;
}

// A connection that is already up (the window was closed while it was, or an earlier run of the
// program made it) shows Hangup; one that ended meanwhile is hung up, since the component keeps
// it and would refuse the next dial. A query that fails leaves what was known: a connection
// that may still be up is not hung up. The component is bound to this window once nothing is
// connected. While a hang-up call is out the component is not asked: its end binds it.
void DlgDial::InitDialState() {
    entryName_ = app_.GetDialDatabase().GetEntryName();
    dialing_ = false;
    simReady_ = 0;
    if (hangUp_.IsRunning()) {
        return;
    }
    int state = connected_ == 1 ? kDialEntryConnected : kDialEntryNotConnected;
    dialer_.IsEntryConnected(entryName_, &state);
    notifyMessage_ = static_cast<UINT>(dialer_.GetNotifyMessage());
    const bool up = state == kDialEntryConnected;
    if (!up && (connected_ == 1 || state == kDialEntryDropped)) {
        connected_ = 1;
        EndLostConnection();
        return;
    }
    connected_ = up ? 1 : 0;
    if (!up) {
        BindDialComponent();
    }
}

void DlgDial::BindDialComponent() {
    dialer_.SetParam(0, app_.GetDialDatabase().GetDefaultNumber());
    dialer_.SetPortName(app_.GetPortName());
    dialer_.SetOwnerWindow(GetSafeHwnd(), entryName_);
}

void DlgDial::LoadThemes() {
    HWND window = GetSafeHwnd();
    CThemeButton* buttons[] = {&dialButton_, &editButton_, &settingsButton_};
    for (size_t i = 0; i < std::size(kThemedButtons); ++i) {
        buttons[i]->SubclassButton(kThemedButtons[i].controlId, window);
        const std::wstring fragment = ThemeStyle(kThemedButtons[i].themeKey);
        if (!fragment.empty()) {
            buttons[i]->LoadTheme(fragment);
        }
    }
    CThemeWnd* labels[] = {&connectionsLabel_, &simLabel_, &stateLine_};
    for (size_t i = 0; i < std::size(kThemedLabels); ++i) {
        labels[i]->SubclassDlgItem(kThemedLabels[i].controlId, window);
        const std::wstring fragment = ThemeStyle(kThemedLabels[i].themeKey);
        if (!fragment.empty()) {
            labels[i]->LoadTheme(fragment);
        }
    }
    connections_.SubclassDlgItem(IDC_DIAL_CONNECTIONS, window);
    sims_.SubclassDlgItem(IDC_DIAL_SIM, window);
}

void DlgDial::ReloadTexts() {
    HWND window = GetSafeHwnd();
    SetWindowTextW(window, Text(kStrDialCaption).c_str());
    SetDlgItemTextW(window, IDC_DIAL_CONNECTIONS_LABEL, Text(kStrConnectionsLabel).c_str());
    SetDlgItemTextW(window, IDC_DIAL_SIM_LABEL, Text(kStrSimLabel).c_str());
    SetDlgItemTextW(window, IDC_DIAL_EDIT, Text(kStrEditEntry).c_str());
    SetDlgItemTextW(window, IDC_DIAL_SETTINGS, Text(kStrDialSettings).c_str());
    UpdateDialButtonText();
}

void DlgDial::UpdateDialButtonText() {
    SetDlgItemTextW(GetSafeHwnd(), IDC_DIAL_DIAL,
                    Text(connected_ == 1 ? kStrHangUp : kStrDialButton).c_str());
}

// From the window's own state: while its worker or a hang-up runs and while a dial is under way
// nothing can be pressed; a connection that is up can be hung up, whoever made it; otherwise a
// dial needs the phone, a SIM, and no operation holding the phone. Edit calls the component, and
// waits for nothing: it is off while a hang-up call is out.
void DlgDial::UpdateControls() {
    const bool working = worker_.IsRunning() || hangingUp_ || dialing_;
    const bool ready = !working && connected_ == 0 && app_.IsUiEnabled() == 1 &&
                       app_.IsPhoneConnected() == 1 && simReady_ == 1;
    EnableWindow(dialButton_.GetSafeHwnd(), ready || (!working && connected_ == 1));
    EnableWindow(sims_.GetSafeHwnd(), ready);
    EnableWindow(editButton_.GetSafeHwnd(), !hangUp_.IsRunning());
}

void DlgDial::ShowState(const std::wstring& text) {
    shownState_ = text;
    SetWindowTextW(stateLine_.GetSafeHwnd(), text.c_str());
}

void DlgDial::OnOK() {
    SetFocus(GetSafeHwnd());
}

// A dial under way ends with the window; a connection that is up stays (the window shows it
// again when it opens).
void DlgDial::OnCancel() {
    if (worker_.IsRunning()) {
        return;
    }
    if (dialing_) {
        StartHangUp(HangUpReason::kDialEnded);
    }
    EndDialog(IDCANCEL);
}

// ---- Commands -------------------------------------------------------------------------------

void DlgDial::OnDial() {
    if (connected_ == 1) {
        StartHangUp(HangUpReason::kUser);
    } else if (EnsurePassword()) {
        StartConnect();
    }
}

void DlgDial::OnEdit() {
    if (hangUp_.IsRunning()) {
        return;
    }
    app_.NotifyPromptState(0);
    dialer_.SetDeviceName(kModemDeviceName);
    app_.NotifyPromptState(1);
}

void DlgDial::OnSettings() {
    AppSetting_s settings;
    app_.GetOptions(settings);
    app_.NotifyPromptState(0);
    DlgOptions options(app_, texts_);
    options.SetSettings(settings);
    options.SetStartPage(kPageDial);
    if (options.DoModal(GetSafeHwnd()) == IDOK) {
        options.GetSettings(settings);
        app_.SetOptions(settings);
    }
    app_.NotifyPromptState(1);
}

void DlgDial::OnSimChanged() {
    const int selected = sims_.GetCurSel();
    if (selected >= 0) {
        app_.GetDialProfile().SimChoice = static_cast<int>(sims_.GetItemData(selected));
    }
}

bool DlgDial::EnsurePassword() {
    AppSetting_s settings;
    app_.GetOptions(settings);
    if (!DialPasswordMissing(app_.GetDialDatabase(), settings.Dial)) {
        return true;
    }
    ShowMessageBox(Text(kStrDialPasswordUnreadable), MB_OK | MB_ICONINFORMATION, GetSafeHwnd());
    OnSettings();
    app_.GetOptions(settings);
    return !DialPasswordMissing(app_.GetDialDatabase(), settings.Dial);
}
