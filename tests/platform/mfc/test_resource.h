#pragma once
// Resource ids of the test program (mfc_test.rc).
#define IDS_NAME 101
#define IDS_LONG 102
#define IDS_MISSING 199
#define IDB_CHECK 201

// The data-exchange dialog and the child dialog inside it.
#define IDD_EXCHANGE 300
#define IDC_INT 301
#define IDC_DOUBLE 302
#define IDC_COMBO 303
#define IDC_CHECK 304
#define IDC_RADIO_FIRST 305
#define IDC_RADIO_SECOND 306
#define IDC_RADIO_THIRD 307
#define IDC_TEXT 308
#define IDC_UINT 309
#define IDC_EDIT_COMBO 310
#define IDD_CHILD 320
#define IDC_CHILD_EDIT 321

// PNG pictures (RCDATA). Top row: red, red at alpha 128, blue at alpha 0,
// (0,128,255) at 64; bottom row: green, white at 128, black at 128,
// (10,200,30) at 200. The other: red, blue, without alpha.
#define IDR_ALPHA_PNG 401
#define IDR_RGB_PNG 402
