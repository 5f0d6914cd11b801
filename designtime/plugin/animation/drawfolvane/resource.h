#pragma once
// Resource ids of Folvane.ui (shared by the resource script and the sources).

#define IDB_FOLVANE_TOOLBOX 119

// Curve name, formatted with the curve number 1..8.
#define IDS_CURVE_NAME 137

// Texts of the configuration check: name / message pairs and the group-member
// fault.
#define IDS_CHECK_FILE_PATH_NAME 138
#define IDS_CHECK_STEP_NAME 175
#define IDS_CHECK_STEP_MESSAGE 176
#define IDS_CHECK_START_TIME_NAME 177
#define IDS_CHECK_START_TIME_MESSAGE 178
#define IDS_CHECK_END_TIME_NAME 179
#define IDS_CHECK_END_TIME_MESSAGE 180
#define IDS_CHECK_LINE_NUMBER_NAME 182
#define IDS_CHECK_LINE_NUMBER_MESSAGE 183
#define IDS_CHECK_X_COLUMN_NAME 184
#define IDS_CHECK_X_COLUMN_MESSAGE 185
#define IDS_CHECK_Y_COLUMN_NAME 186
#define IDS_CHECK_Y_COLUMN_MESSAGE 187
#define IDS_CHECK_FILE_PATH_MESSAGE 188
#define IDS_CHECK_START_LINE_NAME 189
#define IDS_CHECK_START_LINE_MESSAGE 190
#define IDS_CHECK_NOT_MEMBER_PREFIX 197
#define IDS_CHECK_NOT_MEMBER_SUFFIX 198
