#pragma once
// Resource ids of the preview and the property pages (torbel_editor.rc).
// The control ids are the ones the environment's help and the stored
// screens know; ids of this script's own choosing start at 2000.

// Preview pictures, of type "PNG".
#define IDR_TORBEL_FOLDER_PNG 141
#define IDR_TORBEL_DOCUMENT_PNG 142
// The font button's icon (16 x 15).
#define IDB_TORBEL_FONT 126
// The font dialog's template, the free curve's own; no code of this plug-in
// opens it.
#define IDD_TORBEL_FONT 472

// The appearance page.
#define IDD_TORBEL_APPEARANCE 108
#define IDC_TORBEL_VSCROLL 8003
#define IDC_TORBEL_HSCROLL 8004
#define IDC_TORBEL_DETAILS 1054
#define IDC_TORBEL_ICONS 1055
#define IDC_TORBEL_BACK 1027
#define IDC_TORBEL_BORDER 1051
#define IDC_TORBEL_BORDER_LINE 1025
#define IDC_TORBEL_SELECT 1073
#define IDC_TORBEL_TITLE_BAR 1532
#define IDC_TORBEL_TITLE_TEXT 1022
#define IDC_TORBEL_TITLE_FONT 1021
#define IDC_TORBEL_TITLE_HEIGHT 1008
#define IDC_TORBEL_TITLE_HEIGHT_SPIN 1065
#define IDC_TORBEL_NAME_TITLE 1002
#define IDC_TORBEL_NAME_WIDTH 1007
#define IDC_TORBEL_NAME_WIDTH_SPIN 1068
#define IDC_TORBEL_DATE_TITLE 1003
#define IDC_TORBEL_DATE_WIDTH 1009
#define IDC_TORBEL_DATE_WIDTH_SPIN 1069
#define IDC_TORBEL_SIZE_TITLE 1005
#define IDC_TORBEL_SIZE_WIDTH 1004
#define IDC_TORBEL_SIZE_WIDTH_SPIN 1070
#define IDC_TORBEL_ROW_HEIGHT 1010
#define IDC_TORBEL_ROW_HEIGHT_SPIN 1071
#define IDC_TORBEL_FILE_TEXT 1032
#define IDC_TORBEL_FILE_FONT 1030
#define IDC_TORBEL_ICON_SIZE 1006
#define IDC_TORBEL_ICON_SIZE_SPIN 1072
#define IDC_TORBEL_ICON_TEXT 1031
#define IDC_TORBEL_ICON_FONT 1024

// The file-operation page.
#define IDD_TORBEL_FILES 121
#define IDC_TORBEL_SHOW_USB 1030
#define IDC_TORBEL_SHOW_USER 1031
#define IDC_TORBEL_OUT_FOLDER 1048
#define IDC_TORBEL_PICK_FOLDER 1047
#define IDC_TORBEL_OUT_NAME 1050
#define IDC_TORBEL_PICK_NAME 1049
#define IDC_TORBEL_OUT_PATH 1052
#define IDC_TORBEL_PICK_PATH 1051
#define IDC_TORBEL_FILE_TYPE 1032

// The visibility page.
#define IDD_TORBEL_VISIBILITY 8201
#define IDC_TORBEL_VISIBLE_EXPR 1248
#define IDC_TORBEL_PICK_VARIABLE 1047
#define IDC_TORBEL_SHOWN 1045
#define IDC_TORBEL_HIDDEN 1046

// Labels and group boxes.
#define IDC_TORBEL_STATIC 2000
