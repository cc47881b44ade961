// Resource ids of the SMS page, the SMS sender and the contact picker: dialog templates and
// controls. Plain macros: the resource compiler reads this header too.
#pragma once

// The SMS page of the editor window.
#define IDD_SMS_EDITOR 133
#define IDC_SMS_STORAGE_LABEL 1020
#define IDC_SMS_BOX_LABEL 1024
#define IDC_SMS_GRID_ME 1054
#define IDC_SMS_GRID_SIM1 1055
#define IDC_SMS_GRID_SIM2 1056
#define IDC_SMS_ME 1099
#define IDC_SMS_ME_IMAGE 1100
#define IDC_SMS_SIM1_IMAGE 1101
#define IDC_SMS_SIM2_IMAGE 1102
#define IDC_SMS_INBOX_IMAGE 1103
#define IDC_SMS_SIM1 1104
#define IDC_SMS_SIM2 1105
#define IDC_SMS_SENTBOX_IMAGE 1106
#define IDC_SMS_DRAFTBOX_IMAGE 1107
#define IDC_SMS_INBOX 1119
#define IDC_SMS_SENTBOX 1121
#define IDC_SMS_DRAFTBOX 1123

// The SMS sender.
#define IDD_SMS_SENDER 166
#define IDC_SENDER_MESSAGE 1081
#define IDC_SENDER_RECIPIENTS 1082
#define IDC_SENDER_PICK 1083
#define IDC_SENDER_MESSAGE_LABEL 1084
#define IDC_SENDER_COUNTER 1086
#define IDC_SENDER_SIM 1087
#define IDC_SENDER_TOOLBAR 0xE800

// The contact picker.
#define IDD_SEL_CONTACT 169
#define IDC_PICKER_STORAGES 1010
#define IDC_PICKER_STORAGE_LABEL 1020
#define IDC_PICKER_RECIPIENTS 1089
#define IDC_PICKER_ADD 1090
#define IDC_PICKER_GRID 1091
