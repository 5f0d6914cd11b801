#pragma once
// Screen scaling, the dialog font, resource strings and bitmap scaling for the
// property sheet, the pickers and the component pages.
#include <afxwin.h>

// Pixels per inch of the screen, read once when the plug-in is loaded.
int GetScreenDpi(bool horizontal);
// The scale factor of the vertical pixels per inch (whatever axis is asked).
double GetDpiScale(int axis);
double GetDpiScale();
// The factor for d vertical pixels per inch: 1.0, 1.25, 2.0, 2.5 or 3.0.
double DpiScaleForPixelsPerInch(int d);

// Solid pens in the 3D dark-shadow colour, black and white, made when the
// plug-in is loaded.
CPen &SharedShadowPen();
CPen &SharedBlackPen();
CPen &SharedWhitePen();

// The height of the dialog font at a scale factor (-13 at 1.0).
LONG DialogFontHeight(double scale);
// Creates the font once (12-unit "宋体" of GB2312, scaled) and gives it to
// every descendant window of parent; the parent keeps its own font.
void SetDialogFont(HWND parent, CFont *font);

// The plug-in's own string resource; empty when there is none.
CString LoadResString(UINT id);

// Scales the picture by sx and sy (a negative factor takes the other one, both
// negative the screen's scale factor).
void ScaleBitmap(CBitmap *bitmap, double sx, double sy);
// Replaces the picture by its HALFTONE stretch to width x height.
void StretchBitmap(CBitmap *bitmap, int width, int height);
