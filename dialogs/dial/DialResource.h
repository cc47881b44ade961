// Resource ids of the dial-up window. Plain macros: the resource compiler reads this header too
// (through Resource.h).
#pragma once

#define IDD_DIAL 758
#define IDC_DIAL_SIM 1087
#define IDC_DIAL_DIAL 1130
#define IDC_DIAL_CONNECTIONS_LABEL 1133
#define IDC_DIAL_CONNECTIONS 1134
#define IDC_DIAL_EDIT 1135
#define IDC_DIAL_SETTINGS 1136
#define IDC_DIAL_SIM_LABEL 1137
// The line that shows the dial's progress as the dial-up component reports it.
#define IDC_DIAL_STATE 1138
