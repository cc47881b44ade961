// Resource ids of the program's own resources: dialog templates, their controls and the icon.
// Plain macros: the resource compiler reads this header too.
#pragma once

#include "dial/DialResource.h"
#include "options/OptionsResource.h"

#define IDI_TAVIK 128

// Main window, its menu and its status bar.
#define IDD_TAVIK_DIALOG 102
#define IDC_MAIN_STATUSBAR 103
#define IDR_MAINMENU 129
#define IDC_MAIN_PHONEBOOK 1000
#define IDC_MAIN_SMS 1001
#define IDC_MAIN_CALLHISTORY 1002
#define IDC_MAIN_BACKUP 1003
#define IDC_MAIN_SYNC 1004
#define IDC_MAIN_RESTORE 1005
#define IDC_MAIN_ORGANIZER 1006
#define IDC_MAIN_DIAL 1007
#define IDC_MAIN_OPTIONS 1129
#define ID_SETTINGS_CONNECTION 32772
#define ID_HELP_ABOUT 32774
#define ID_SETTINGS_OPTION 32814

// About box.
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_VERSION 1005
#define IDC_ABOUT_BUILD_DATE 1006
#define IDC_ABOUT_NOTE 1007

// Connection box.
#define IDD_CONNECTION 130
#define IDC_CONNECTION_USB 1004
#define IDC_CONNECTION_GROUP 1071

// Question dialogs.
#define IDD_WRITE_PROMPT 171
#define IDD_YESNO_PROMPT 757
#define IDC_PROMPT_TEXT 1079
#define IDC_PROMPT_APPEND 1097
#define IDC_PROMPT_REMEMBER 1098
#define IDC_PROMPT_OVERWRITE 1099
#define IDC_PROMPT_YES 1127
#define IDC_PROMPT_NO 1128

// Progress window.
#define IDD_PROGRESS 145
#define IDC_PROGRESS_WRAPPED_LOG 1031 // hidden list box: the log cut to its width
#define IDC_PROGRESS_BAR 1032
#define IDC_PROGRESS_STEP 1034
#define IDC_PROGRESS_COUNTER 1035
#define IDC_PROGRESS_TITLE 1036
#define IDC_PROGRESS_ABORT 1057
#define IDC_PROGRESS_WARNING 1070
#define IDC_PROGRESS_LOG 1071
