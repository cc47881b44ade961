// The entry point of Tavik.exe. The program's global objects are built in this order before it
// and destroyed in the reverse order after it: the application, the multi-language client, the
// dial-up operator database.
#include "DialDatabase.h"
#include "PelvarostClient.h"
#include "TavikProgram.h"

#include <windows.h>

namespace {

CTavikProgram theProgram;
CPelvarostClient theTexts;
CDialDatabase theDialDatabase;

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return theProgram.Run(theTexts, theDialDatabase);
}
