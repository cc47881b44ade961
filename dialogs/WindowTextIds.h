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
constexpr int kStrAboutSystemMenu = 101; // "&About Tavik..."
constexpr int kStrDetectFailed = 801;

// ---- About box ------------------------------------------------------------------------------
constexpr int kStrAboutCaption = 114;   // "About %s", the product's name
constexpr int kStrAboutBuildDate = 115; // "Build Date: %s", the compiler's date
constexpr int kStrAboutNote = 116;

// ---- Shared by several windows --------------------------------------------------------------
// A label before its control: "%s : " with the label's name.
constexpr int kStrLabelFormat = 270;
// The types the file dialogs list: the data file of each kind, then CSV and all files.
constexpr int kStrPhoneBookFileType = 271;   // "Phone Book Data File (*.qzd)"
constexpr int kStrSmsFileType = 272;         // "SMS Data File (*.qzd)"
constexpr int kStrCallHistoryFileType = 273; // "Call History Data File (*.qzd)"
constexpr int kStrCalendarFileType = 274;    // "Calendar Data File (*.qzd)"
constexpr int kStrToDoFileType = 275;        // "To-Do List Data File (*.qzd)"
constexpr int kStrNotepadExportFileType = 276; // "Notepad List Data File (*.qzd)"
constexpr int kStrNotepadImportFileType = 277; // "Notepad Data File (*.qzd)"
constexpr int kStrBackupFileType = 278;      // "Backup Mobile Data File (*.qzd)"
constexpr int kStrCsvFileType = 279;         // "CSV File (*.csv)"
constexpr int kStrAllFilesType = 280;        // "All Files (*.*)"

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
// The result line of an operation: "%s success." and "%s error." with the operation's title.
constexpr int kStrOperationSuccess = 183;
constexpr int kStrOperationError = 184;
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
// An operation's work stopped on an unexpected error (kResultOperationFailed).
constexpr int kStrOperationFailedUnexpectedly = 4133;
// The phone answered during the operation that its storage is not there (kResultStorageAbsent).
constexpr int kStrStorageWentAway = 4154;

// ---- Editor window and its record pages -----------------------------------------------------
// The tabs of phone book, SMS and call history are named as the main window's buttons.
constexpr int kStrCalendar = 142;
constexpr int kStrToDoList = 143;
constexpr int kStrNotepad = 144;
constexpr int kStrEditorTitle = 246; // "Phone Editor"
constexpr int kStrEditorExit = 245;
constexpr int kStrStorageMe = 107;
constexpr int kStrStorageSim1 = 108;
constexpr int kStrStorageSim2 = 109;
// The names of the phone book's and the SMS storages, by position.
constexpr int kStorageNames[] = {kStrStorageMe, kStrStorageSim1, kStrStorageSim2};
constexpr int kStrStorageLabel = 137; // "Storage"
constexpr int kStrCallTypeLabel = 150;
constexpr int kStrMissedCall = 151;
constexpr int kStrReceivedCall = 152;
constexpr int kStrDialedCall = 153;
constexpr int kStrLoadAllContacts = 350;
constexpr int kStrNoPbMeData = 171;
constexpr int kStrNoPbSim1Data = 172;
constexpr int kStrNoPbSim2Data = 173;
constexpr int kStrNoMissedCallData = 177;
constexpr int kStrNoReceivedCallData = 178;
constexpr int kStrNoDialedCallData = 179;
constexpr int kStrNoCalendarData = 29;
constexpr int kStrNoTodoData = 30;
constexpr int kStrNoNotepadData = 31;
constexpr int kStrClearDataInMobile = 800;
constexpr int kStrConfirmDelete = 600;      // "Confirm delete %d:"%s"?": row and first value
constexpr int kStrConfirmDeleteCount = 601; // "Confirm delete %d record?"
constexpr int kStrMenuAdd = 505;
constexpr int kStrMenuDelete = 506;
constexpr int kStrMenuEdit = 507;
constexpr int kStrMenuCopy = 508;
constexpr int kStrMenuMoveUp = 512;
constexpr int kStrMenuMoveDown = 513;
constexpr int kStrMenuMove = 514;
constexpr int kStrMenuDeleteRow = 515;
constexpr int kStrMenuDeleteSelection = 516;
constexpr int kStrMenuPaste = 517;

// ---- SMS page, sender and contact picker ----------------------------------------------------
constexpr int kStrInbox = 138;
constexpr int kStrSentBox = 139;
constexpr int kStrDraftBox = 140;
constexpr int kStrMailBoxLabel = 141; // "Mail Box"
constexpr int kStrNoSmsMeData = 174;
constexpr int kStrNoSmsSim1Data = 175;
constexpr int kStrNoSmsSim2Data = 176;
constexpr int kStrLoadAllSms = 351;
constexpr int kStrMessageLabel = 450; // "Message : "
constexpr int kStrSelectContactButton = 451;
constexpr int kStrCreateSms = 452;
constexpr int kStrSelectContactTitle = 453;
constexpr int kStrAddContact = 454;
constexpr int kStrSelectContactFirst = 455;
constexpr int kStrDiscardDraft = 456;
constexpr int kStrNoContactData = 457;
constexpr int kStrSendEmptySms = 465;
constexpr int kStrPickerOk = 248;
constexpr int kStrPickerCancel = 255;

// ---- Backup and restore ---------------------------------------------------------------------
// The page's title and buttons are the main window's Backup and Restore; its tree names the
// storages as the editors do.
constexpr int kStrBackupItems = 166;      // "Items": the tree's column
constexpr int kStrFileNameLabel = 258;    // "File Name : "
constexpr int kStrSelectFile = 259;       // "Select"
constexpr int kStrNoBackupFile = 231;     // "No backup record exists. ..."
constexpr int kStrBackupClearsEditors = 261;
constexpr int kStrRestoreIncompleteFile = 262;
// A storage's records of the backup not restored: the phone lacks the storage.
constexpr int kStrNotRestoredPbMe = 263;
constexpr int kStrNotRestoredPbSim1 = 264;
constexpr int kStrNotRestoredPbSim2 = 265;
constexpr int kStrNotRestoredSmsMe = 266;
constexpr int kStrNotRestoredSmsSim1 = 267;
constexpr int kStrNotRestoredSmsSim2 = 268;
// A storage's records of the backup not restored: the phone can take none of them (each lacks
// what its kind needs, as the write told just before).
constexpr int kStrNotTakenPbMe = 281;
constexpr int kStrNotTakenPbSim1 = 282;
constexpr int kStrNotTakenPbSim2 = 283;
constexpr int kStrNotTakenSmsMe = 284;
constexpr int kStrNotTakenSmsSim1 = 285;
constexpr int kStrNotTakenSmsSim2 = 286;
constexpr int kStrNotTakenCalendar = 287;
constexpr int kStrNotTakenTodo = 288;

// ---- Options and their pages ----------------------------------------------------------------
constexpr int kStrLanguageLabel = 400;
constexpr int kStrLanguagePage = 401;
constexpr int kStrSyncPages = 402; // "Synchronization": the tree item over the two sync pages
constexpr int kStrPhoneBookSyncPage = 403;
constexpr int kStrCalendarSyncPage = 404;
constexpr int kStrSyncToPhone = 405;
constexpr int kStrSyncToPc = 406;
constexpr int kStrConflictReplace = 407;
constexpr int kStrConflictPrompt = 408;
constexpr int kStrConflictNothing = 409;
constexpr int kStrSyncDirection = 410;
constexpr int kStrConflictRule = 411;
constexpr int kStrChooseSyncFolder = 412;
constexpr int kStrFormatPage = 413;
constexpr int kStrDateLabel = 414;
constexpr int kStrDayMonthYear = 415;
constexpr int kStrMonthDayYear = 416;
constexpr int kStrYearMonthDay = 417;
constexpr int kStrOptionsCaption = 418;
constexpr int kStrOptionsOk = 419;
constexpr int kStrOptionsCancel = 420;
constexpr int kStrOptionsApply = 421;
constexpr int kStrBackupPage = 460;
constexpr int kStrBackupWriteGroup = 461;
constexpr int kStrBackupAsk = 462;
constexpr int kStrBackupAppend = 463;
constexpr int kStrBackupOverwrite = 464;
constexpr int kStrDialPage = 485;
constexpr int kStrLocationLabel = 820;
constexpr int kStrOperatorLabel = 821;
constexpr int kStrApnLabel = 822;
constexpr int kStrNumberLabel = 823;
constexpr int kStrUserIdLabel = 824;
constexpr int kStrPasswordLabel = 825;
constexpr int kStrOthers = 826;
// A password typed on the dial-up page that the system cannot protect, and so is not taken.
constexpr int kStrDialPasswordNotProtected = 4110;

// ---- Dial-up --------------------------------------------------------------------------------
constexpr int kStrDialCaption = 810;
constexpr int kStrConnectionsLabel = 811;
constexpr int kStrEditEntry = 812;
constexpr int kStrDialSettings = 813;
constexpr int kStrDialButton = 814;
constexpr int kStrHangUp = 815;
constexpr int kStrConnectionEstablished = 816;
constexpr int kStrConnectionFailed = 817;
constexpr int kStrSimLabel = 818;
// The states of a dial as the window's state line names them, by the numbering of the
// remote-access API in which the dial-up component reports them (the process log keeps the
// client's fixed English names, CHobrineClient::GetStateText).
struct DialStateName_s {
    int state;
    int textId;
};
constexpr DialStateName_s kDialStateNames[] = {
    {0, 830},      // "Opening Port"
    {1, 831},      // "Port Opened"
    {2, 832},      // "Connecting Device"
    {3, 833},      // "Device Connected"
    {4, 834},      // "All Devices Connected"
    {5, 835},      // "Starting Authentication"
    {6, 836},      // "Authentication Notify"
    {7, 837},      // "Authentication Retry"
    {8, 838},      // "Callback Requested"
    {9, 839},      // "Change Password Requested"
    {10, 840},     // "Projection Phase Started"
    {11, 841},     // "Link Speed Calculation"
    {12, 842},     // "Authentication Acknowledged"
    {13, 843},     // "Reauthenticatation Started"
    {14, 844},     // "Authenticated"
    {15, 845},     // "Preparation For Callback"
    {16, 846},     // "Waiting For Modem Reset"
    {17, 847},     // "Waiting For Callback"
    {0x1000, 848}, // "Interactive"
    {0x1001, 849}, // "Retry Authentication"
    {0x1002, 850}, // "Callback Set By Caller"
    {0x1003, 851}, // "Password Expired"
    {0x2000, 852}, // "Connected"
    {0x2001, 853}, // "Disconnected"
};
constexpr int kStrDialStateUnknown = 854; // "Undefine Error Code": any other state
constexpr int DialStateTextId(int state) {
    for (const DialStateName_s& name : kDialStateNames) {
        if (name.state == state) {
            return name.textId;
        }
    }
    return kStrDialStateUnknown;
}
// A window that talks to the phone opened while the dial-up connection holds the phone's port.
constexpr int kStrPortHeldByDial = 4120;
// Asked when the program closes while a dial-up connection is up.
constexpr int kStrHangUpBeforeExit = 4121;
// A window that talks to the phone opened while the dial-up connection is being hung up.
constexpr int kStrPortBeingReleased = 4122;
// The dial-up window's state line while it hangs up.
constexpr int kStrHangingUp = 4123;
// A hang-up that failed, or did not end in time.
constexpr int kStrHangUpFailed = 4124;
// A later start of the program while the first one is still closing.
constexpr int kStrStillClosing = 4125;
// The main window's status while a dial-up connection, not the program, holds the phone: up, and
// being hung up.
constexpr int kStrPhoneHeldByDial = 4126;
constexpr int kStrDialHangingUp = 4127;

// ---- Outlook synchronisation ----------------------------------------------------------------
// Which side a record comes from.
constexpr int kStrOutlookSide = 236;
constexpr int kStrPhoneSide = 237;
// The conflict question.
constexpr int kStrConflictReplaceButton = 238;
constexpr int kStrConflictBypassButton = 239;
constexpr int kStrConflictCancelButton = 240;
constexpr int kStrConflictCaption = 241; // "Data Conflict Process"
constexpr int kStrApplyAll = 260;
// The folder picker.
constexpr int kStrPickFolderCaption = 251; // "Pickup a Outlook Sync Folder"
constexpr int kStrPickFolderOk = 252;
constexpr int kStrPickFolderCancel = 253;
constexpr int kStrPickFolderRefresh = 254;
// The synchrony page.
constexpr int kStrSynchronyTitle = 430;
constexpr int kStrSynchronyStart = 431;
constexpr int kStrSynchronyExit = 432;
constexpr int kStrSynchronyInvitation = 433; // "Press "Start" will sync Phone Book and Calendar..."
constexpr int kStrSynchronyDirection = 410;  // "Sync Direction"
constexpr int kStrSynchronyPhoneBook = 403;
constexpr int kStrSynchronyCalendar = 404;
// Asked before the run empties the editors' record lists.
constexpr int kStrSynchronyClearsEditors = 434;
