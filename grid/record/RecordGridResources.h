// Resource ids of the record edit dialog and the texts it shows, as the program defines them.
#pragma once

#define IDD_EDIT_DATA 158
#define IDC_EDIT_DATA_GRID 1049
#define IDC_EDIT_DATA_TITLE 1050

#ifndef RC_INVOKED
// The program's icon (its small form is the dialog's icon).
constexpr int kApplicationIconId = 128;

// User-interface texts by string id.
constexpr int kStrEditDataField = 440;  // "Field"
constexpr int kStrEditDataValue = 441;  // "Value"
constexpr int kStrEditDataTitle = 442;  // "Edit Data"
constexpr int kStrEditDataOk = 443;     // "OK"
constexpr int kStrEditDataCancel = 444; // "Cancel"
#endif
