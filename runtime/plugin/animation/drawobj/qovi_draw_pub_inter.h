#pragma once
// Conversions from the Windows-style values of the property stream to Qt
// painting, and a few small drawing routines.
#include <QBrush>
#include <QFont>
#include <QPen>
#include <QRect>

#include "afx_qt.h"

class QPainter;

class QoviDrawPubInter {
public:
    QoviDrawPubInter() = default;
    ~QoviDrawPubInter() = default;

    // Colours of stored pens and brushes are expected in Qt order (see QtRgbToGbr).
    static void QoviCreatePenIndirect(QPen &pen, tagLOGPEN *stored);
    static void QoviCreateBrushIndirect(QBrush &brush, tagLOGBRUSH *stored);
    // a * b / c rounded half away from zero; -1 (and a log line) when c is 0.
    static int MulDiv(int a, int b, int c);
    // Edge kinds 5 to 8: white frame, raised, sunken, etched.
    static bool DrawEdge(QPainter *painter, QRect rect, unsigned edge);
    // Swaps bytes 0 and 2: Windows 0x00BBGGRR <-> Qt 0x00RRGGBB.
    static unsigned QtRgbToGbr(unsigned color);
    static QFont CFontToQFont(tagLOGFONTA font);
    static void draw_disableIcon(QPainter *painter, QRect rect);
    // Line height of the painter's font; 16 when there is no painter or no height.
    static int QoviCalcFontHight(const QPainter *painter);
};
