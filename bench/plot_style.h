#pragma once
// The one plot both renderers draw: image size, ranges, grid, pens and font.
#include <QColor>
#include <QFont>
#include <QImage>
#include <cstdint>

#include "bench_data.h"

namespace bench {

inline constexpr int kImageWidth = 800;
inline constexpr int kImageHeight = 480;
inline constexpr float kXMin = 0.0f;
inline constexpr float kXMax = float(kPoints - 1);
inline constexpr int kXMainGrid = 10;
inline constexpr int kXMinorGrid = 4;
inline constexpr int kYMainGrid = 8;
inline constexpr int kYMinorGrid = 2;
inline constexpr int kXDecimals = 0;
inline constexpr int kYDecimals = 1;
inline constexpr uint32_t kMainGridRgb = 0xC0C0C0;
inline constexpr uint32_t kMinorGridRgb = 0xE6E6E6;
inline constexpr uint32_t kFrameRgb = 0x000000;
inline constexpr uint32_t kFillRgb = 0xFFFFFF;
inline constexpr uint32_t kMarkRgb = 0x000000;
inline constexpr int kFontPixelSize = 12;

inline QColor curveColor(int k)
{
    static const QRgb colours[kCurves] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728,
                                          0x9467bd, 0x8c564b, 0xe377c2, 0x17becf};
    return QColor(colours[k % kCurves]);
}

inline QFont markFont()
{
    QFont font;
    font.setPixelSize(kFontPixelSize);
    return font;
}

// The 32-bit image of the figures, and the 16-bit framebuffer format of many panels.
inline constexpr QImage::Format kFormat32 = QImage::Format_ARGB32_Premultiplied;
inline constexpr QImage::Format kFormat16 = QImage::Format_RGB16;

inline QImage makeTarget(QImage::Format format = kFormat32)
{
    return QImage(kImageWidth, kImageHeight, format);
}

} // namespace bench
