// Resource ids of the theme tests' dialogs.
#pragma once

#define IDD_THEME_TEST 101
#define IDD_THEME_PAGE 102
#define IDD_THEME_TABS 103
#define IDC_THEME_LABEL 1001
#define IDC_THEME_BUTTON 1002
#define IDC_THEME_EDIT 1003
#define IDC_THEME_TAB 1004
#define IDC_THEME_STATUS 1005
#define IDC_THEME_PANEL 1006
