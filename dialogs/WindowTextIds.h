// The user-interface texts of the program's windows, by their string ids in the language
// libraries (Lang\*.dll, served by the multi-language component). The engine's own texts are in
// core/model/TextIds.h; a text both use is named there. One section per family of windows, in
// the order of the main window's buttons; a window names its texts here, never in its own file.
#pragma once

// ---- Main window ----------------------------------------------------------------------------
constexpr int kStrPhoneBook = 102;
constexpr int kStrSms = 103;
constexpr int kStrCallHistory = 104;
constexpr int kStrConnectedTo = 105; // "CONNECT to COM%d"
constexpr int kStrDisconnected = 106;
constexpr int kStrBackup = 110;
constexpr int kStrRestore = 111;
constexpr int kStrSync = 112;
constexpr int kStrDial = 113;
constexpr int kStrOrganizer = 232;
constexpr int kStrSettingsMenu = 500;
constexpr int kStrHelpMenu = 501;
constexpr int kStrConnectionCommand = 502;
constexpr int kStrOptionCommand = 503;
constexpr int kStrAboutCommand = 504;
constexpr int kStrDetectFailed = 801;

// ---- Connection box -------------------------------------------------------------------------
constexpr int kStrConnectionCaption = 422;
constexpr int kStrConnectionType = 423;
constexpr int kStrUsbCable = 424;
constexpr int kStrOk = 425;

// ---- Questions of the workers ---------------------------------------------------------------
constexpr int kStrWriteCaption = 470;
constexpr int kStrAppend = 471;
constexpr int kStrOverwrite = 472;
constexpr int kStrRemember = 473;
constexpr int kStrQuestion = 480;
constexpr int kStrYes = 481;
constexpr int kStrNo = 482;

// ---- Progress window ------------------------------------------------------------------------
constexpr int kStrOperationSuccess = 183; // "success."
constexpr int kStrOperationError = 184;   // "error."
constexpr int kStrProcessSuccess = 229;
constexpr int kStrProcessError = 230;
constexpr int kStrAbort = 233;
constexpr int kStrFinish = 234;
constexpr int kStrExit = 235;
constexpr int kStrAbortWarning = 244; // "Warning!! Abort process could make data lost."
constexpr int kStrProcessStatus = 247;
constexpr int kStrTotalWritten = 256; // "Total write %d record."
constexpr int kStrTotalUpdated = 257; // "Total update %d record."
constexpr int kStrPleaseWait = 320;
constexpr int kStrProcessAbortByMobile = 3001;
constexpr int kStrMobileBusy = 3006;

// ---- Editor window and its record pages -----------------------------------------------------

// ---- SMS page, sender and contact picker ----------------------------------------------------

// ---- Backup and restore ---------------------------------------------------------------------

// ---- Options and their pages ----------------------------------------------------------------

// ---- Dial-up --------------------------------------------------------------------------------

// ---- Outlook synchronisation ----------------------------------------------------------------
