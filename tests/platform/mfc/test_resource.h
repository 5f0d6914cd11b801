#pragma once
// Resource ids of the test program (mfc_test.rc).
#define IDS_NAME 101
#define IDS_LONG 102
#define IDS_MISSING 199
#define IDB_CHECK 201
