/*
 * Runs the program from start to exit. Run stops early when another instance exists or a component
 * check fails; otherwise StartEngine prepares app_, the modal main window runs, and settings are
 * saved before ExitEngine. Settings load before the language attaches because the language choice
 * is stored in them. A later start only reaches TellStillClosing or returns quietly.
 */
#include "TavikProgram.h"

#include "ComponentCheck.h"
#include "DlgProgress.h"
#include "OutlookVersion.h"
#include "PathUtil.h"
#include "TavikDlg.h"
#include "ThemeFiles.h"
#include "WindowTextIds.h"
#include "WindowUtil.h"
#include "ui/MessageBox.h"
#include "ui/RichEdit.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kProcessLogFile[] = L"TavikProcess.log";
// Every class of the common controls.
constexpr DWORD kAllControlClasses = 0xFF;

} // namespace

CTavikProgram::CTavikProgram() : CSingleInstApp(kTavikInstanceName) {}

int CTavikProgram::Run(CPelvarostClient& texts, CDialDatabase& dialDatabase) {
    // A zero from IsFirstInstance means another instance is running; this run then exits with 0
    // either way.
    if (IsFirstInstance() == 0) {
        if (IsFirstInstanceEnding()) {
            TellStillClosing(texts, dialDatabase);
        }
        return 0;
    }
    INITCOMMONCONTROLSEX controls{sizeof(controls), kAllControlClasses};
    InitCommonControlsEx(&controls);
    LoadRichEditLibrary();
    CSystemComponents system;
    // A failed check returns before the engine starts, so no settings are written.
    if (CheckComponents(system, ReadComponentCheckSettings(), GetAppDir()) == 0) {
        return 0;
    }
    StartEngine(texts, dialDatabase);
    {
        CTavikDlg mainWindow(app_, texts, *this);
        mainWindow.DoModal(nullptr);
    }
    app_.SaveSettings();
    ExitEngine();
    return 0;
}

void CTavikProgram::StartEngine(CPelvarostClient& texts, CDialDatabase& dialDatabase) {
    app_.LoadSettings();
    app_.AttachLanguage(texts, dialDatabase);
    app_.LoadLanguageDll();
    app_.ReportUnreadableSettings();
    app_.CreateOperationEvents();
    app_.ResetForStart();
    app_.SetOutlookVersion(GetOutlookMajorVersion());
    app_.StartProcessLog(GetAppDir() + kProcessLogFile);
    app_.SetProgressWindowFactory(
        [this, &texts](HWND parent) { return CreateDlgProgress(app_, texts, parent); });
    app_.LoadPhoneDatabase();
    app_.SetListSupport(app_.GetPhoneType());
    LoadThemeDatabase();
    UnpackThemeData();
    app_.LoadDialDatabase();
}

// The user's language is in the settings; nothing else of the engine is started, and nothing saved.
void CTavikProgram::TellStillClosing(CPelvarostClient& texts, CDialDatabase& dialDatabase) {
    app_.LoadSettings();
    app_.AttachLanguage(texts, dialDatabase);
    app_.LoadLanguageDll();
    ShowMessageBox(texts.GetText(kStrStillClosing), MB_OK | MB_ICONINFORMATION);
}

void CTavikProgram::ExitEngine() {
    DeleteThemeFolder();
    app_.ExitEngine();
}

void CTavikProgram::OnAnotherInstance(WPARAM, LPARAM) {
    HWND mainWindow = app_.GetMainWindow();
    // With no main window yet, or none left, the signal is ignored.
    if (mainWindow == nullptr) {
        return;
    }
    SendMessageW(mainWindow, kWmAnotherInstance, 0, 0);
    BringWindowToFront(mainWindow);
}
