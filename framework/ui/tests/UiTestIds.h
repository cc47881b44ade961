// Resources of the window layer's tests.
#pragma once

#define IDD_TEST_DIALOG 100
#define IDC_TEST_EDIT 1001
#define IDR_TEST_TOOLBAR 110
#define IDR_BROKEN_TOOLBAR 111
#define ID_TEST_OPEN 200
#define ID_TEST_SAVE 201
#define ID_TEST_HELP 202
