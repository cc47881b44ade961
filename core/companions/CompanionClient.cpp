/*
 * Routes companion failure messages to the program's OK-only message box.
 */
#include "CompanionClient.h"

#include "ui/MessageBox.h"

void ShowCompanionFailure(const wchar_t* message) {
    ShowMessageBox(message, MB_OK);
}
