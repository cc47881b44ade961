// Resource ids of the Outlook synchronisation windows: the conflict question, the folder picker
// and the synchrony page, as the program defines them.
#pragma once

#define IDD_CONFLICT_PROMPT 161
#define IDC_CONFLICT_GRID 1048
#define IDC_CONFLICT_TITLE 1050
#define IDC_CONFLICT_REPLACE 1066
#define IDC_CONFLICT_CANCEL 1067
#define IDC_CONFLICT_BYPASS 1068
#define IDC_CONFLICT_APPLY_ALL 1146

#define IDD_PICK_FOLDER 164
#define IDC_PICK_FOLDER_REFRESH 1076
#define IDC_PICK_FOLDER_TREE 1077

#define IDD_SYNCHRONY 165
#define IDC_SYNCHRONY_START 1078
#define IDC_SYNCHRONY_TEXT 1079
#define IDC_SYNCHRONY_EXIT 1080
