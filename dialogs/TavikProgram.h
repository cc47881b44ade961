// CTavikProgram: the program Tavik.exe from start to end. It is the single-instance application
// and owns the engine; Run is the program's whole life:
//   1. another instance runs: it has been told (it comes to the front), end at once; when it is
//      still closing, the user is told so, in the language of the settings, and this one ends;
//   2. common controls and the rich edit control;
//   3. the companion components: when one fails, one message and end, no window, nothing saved;
//   4. the engine: settings, language (then a stored dial-up password that can no longer be
//      read is told, in that language), events, Outlook's version, process log, phone database
//      ("Tavik database error." when it fails, and the program goes on), theme files, dial-up
//      operators;
//   5. the main window, modal, until the user closes it (or logs off: the window saves the
//      settings then);
//   6. settings saved, theme folder removed, the last progress window destroyed, events closed.
#pragma once

#include "DialDatabase.h"
#include "PelvarostClient.h"
#include "SingleInstApp.h"
#include "TavikApp.h"

// The single-instance name: the shared block's and the registered message's.
constexpr wchar_t kTavikInstanceName[] = L"Mobile Tavik Tool";

class CTavikProgram : public CSingleInstApp {
public:
    CTavikProgram();

    // The whole run with the program's global texts and dial-up database; the exit code.
    int Run(CPelvarostClient& texts, CDialDatabase& dialDatabase);

protected:
    // A later start of the program: the main window is restored and comes to the front.
    void OnAnotherInstance(WPARAM, LPARAM) override;

private:
    void StartEngine(CPelvarostClient& texts, CDialDatabase& dialDatabase);
    void TellStillClosing(CPelvarostClient& texts, CDialDatabase& dialDatabase);
    void ExitEngine();

    CTavikApp app_;
};
