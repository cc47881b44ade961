// Resource ids of the editor window and its record pages: dialog templates and controls. Plain
// macros: the resource compiler reads this header too.
#pragma once

// The editor window.
#define IDD_MAIN_EDITOR 131
#define IDC_EDITOR_TABS 1007

// The pages' templates.
#define IDD_PB_EDITOR 132
#define IDD_CH_EDITOR 134
#define IDD_CLD_EDITOR 146
#define IDD_TDL_EDITOR 147
#define IDD_NP_EDITOR 148

// Every page: its tool bar and the range its grids' ids lie in.
#define IDC_EDITOR_TOOLBAR 0xE800
#define IDC_EDITOR_FIRST_GRID 1048
#define IDC_EDITOR_LAST_GRID 1057

// The phone-book page.
#define IDC_PB_STORAGE_LABEL 1020
#define IDC_PB_GRID_ME 1054
#define IDC_PB_GRID_SIM1 1055
#define IDC_PB_GRID_SIM2 1056
#define IDC_PB_ME_IMAGE 1118
#define IDC_PB_SIM1_IMAGE 1120
#define IDC_PB_SIM2_IMAGE 1122
#define IDC_PB_ME 1124
#define IDC_PB_SIM1 1125
#define IDC_PB_SIM2 1126

// The calendar, to-do and notepad pages: one grid each.
#define IDC_ORGANIZER_GRID 1048

// The call-history page.
#define IDC_CH_TYPE_LABEL 1024
#define IDC_CH_TYPE_LIST 1025
#define IDC_CH_GRID_MISSED 1055
#define IDC_CH_GRID_RECEIVED 1056
#define IDC_CH_GRID_DIALED 1057
