#pragma once
// Control ids of the font dialog's template (font_dialog.rc).
#define IDC_FONT_FACE 2005
#define IDC_FONT_STYLE 2007
#define IDC_FONT_SIZE 2008
#define IDC_FONT_CHARSET 2009
#define IDC_FONT_SAMPLE 2010
