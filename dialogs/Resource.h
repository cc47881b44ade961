// Resource ids of the program's own resources: dialog templates, their controls and the icon.
// Plain macros: the resource compiler reads this header too.
#pragma once

#define IDI_TAVIK 128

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
