// The record editors' tool bars: resource ids and the commands of their buttons, in button
// order. Each tool bar has a bitmap of the same id with one 16 x 15 image per button (separators
// have none): the plain look, used when no theme is there. Plain macros: the resource compiler
// reads this header too.
#pragma once

// Resource type of a tool-bar layout: version 1, image width, image height, item count, then
// one command id per item, 0 for a separator (all 16-bit).
#define RT_TAVIK_TOOLBAR 241
#define TOOLBAR_IMAGE_WIDTH 16
#define TOOLBAR_IMAGE_HEIGHT 15

#define IDR_TOOLBAR_PHONEBOOK 135
#define IDR_TOOLBAR_SMS 140
#define IDR_TOOLBAR_CALLHISTORY 142
#define IDR_TOOLBAR_CALENDAR 149
#define IDR_TOOLBAR_TODO 151
#define IDR_TOOLBAR_NOTEPAD 153
#define IDR_TOOLBAR_SMSSENDER 167

// Phone book.
#define ID_PB_READ 32785
#define ID_PB_WRITE 32786
#define ID_PB_EXPORT 32787
#define ID_PB_IMPORT 32788
#define ID_PB_SYNC_OUTLOOK 32810

// SMS.
#define ID_SMS_READ 32789
#define ID_SMS_WRITE 32790
#define ID_SMS_EXPORT 32791
#define ID_SMS_IMPORT 32792
#define ID_SMS_SEND 32852

// Call history.
#define ID_CH_READ 32793
#define ID_CH_WRITE 32794
#define ID_CH_EXPORT 32795
#define ID_CH_IMPORT 32796

// Calendar.
#define ID_CLD_READ 32797
#define ID_CLD_WRITE 32799
#define ID_CLD_EXPORT 32800
#define ID_CLD_IMPORT 32801
#define ID_CLD_SYNC_OUTLOOK 32815

// To-do list.
#define ID_TDL_READ 32802
#define ID_TDL_WRITE 32803
#define ID_TDL_EXPORT 32804
#define ID_TDL_IMPORT 32805

// Notepad.
#define ID_NP_READ 32806
#define ID_NP_WRITE 32807
#define ID_NP_EXPORT 32808
#define ID_NP_IMPORT 32809

// SMS sender.
#define ID_SMSSENDER_SEND 32853
