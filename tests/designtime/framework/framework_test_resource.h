#pragma once
// Resources of the framework test program.
#define IDS_FRAMEWORK_TEST_TEXT 4242
#define IDS_FRAMEWORK_TEST_MISSING 4243
