#pragma once
// The plots, host painters and targets the cached layers are checked over: a
// frame painted with a cache must have the pixels of one painted without.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "object/folvane.h"
#include "folvane_plot_pieces.h"
#include "folvane_stream_files.h"
#include "kv_utils.h"

namespace folvane_test {

using XYPictureDomain::Folvane;

// A plot with marks, a fill, grid lines of both kinds, a frame and a curve.
inline void plainPlot(Folvane &o)
{
    o.set_region(10, 10, 309, 209);
    o.m_fXMin = 0;
    o.m_fXMax = 100;
    o.m_fYMin = 0;
    o.m_fYMax = 200;
    o.m_nXMainGrid = 5;
    o.m_nYMainGrid = 4;
    o.m_nXMinorGrid = 2;
    o.m_nYMinorGrid = 3;
    o.m_nXMarkStep = o.m_nYMarkStep = 1;
    o.m_logXMainGrid = o.m_logYMainGrid = logPen(0x808080);
    o.m_logXMinorGrid = o.m_logYMinorGrid = logPen(0x00C000);
    o.m_logLinePen = logPen(0x0000FF);
    o.m_crFill = 0xFFFFE0;
    o.m_crXMark = 0x600000;
    o.m_crYMark = 0x202020;
    folvane_test::setTestFont(o.m_fontXMark);
    folvane_test::setTestFont(o.m_fontYMark);
    o.m_curves[0].m_bUse = 1;
    o.m_curves[0].m_pen = QPen(QColor(0xE0, 0, 0), 0);
    o.m_fCurveYMin[0] = 0;
    o.m_fCurveYMax[0] = 200;
    o.StoreCurveData(1, {0, 30, 60, 100}, {10, 190, 40, 120}, false, 0);
}

// Dashed and wide pens, a wide frame: pixels beside the fill and gaps in it.
inline void dashedPlot(Folvane &o)
{
    plainPlot(o);
    o.m_logXMainGrid = logPen(0x800080, 3, 1);
    o.m_logYMinorGrid = logPen(0x008080, 0, 2);
    o.m_logLinePen = logPen(0x0000FF, 5);
}

// The plot reaching the region's top edge, as the benchmarks have it.
inline void plotAtTheEdge(Folvane &o)
{
    plainPlot(o);
    o.set_region(0, 0, 299, 199);
    o.m_bNoXMark = 1;
}

inline std::vector<uint8_t> readExample(const char *folder)
{
    QFile file(QString(FOLVANE_TEST_DATA_DIR) + "/../../examples/" + folder + "/folvane.stream");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return std::vector<uint8_t>(data.begin(), data.end());
}

struct Scenario {
    std::string name;
    std::function<void(Folvane &)> setUp;
};

inline std::vector<Scenario> scenarios()
{
    std::vector<Scenario> all = {
        {"plain", plainPlot}, {"dashed", dashedPlot}, {"at the edge", plotAtTheEdge}, {"no fill", [](Folvane &o) {
                                                                                           plainPlot(o);
                                                                                           o.m_bFillPlot = 0;
                                                                                       }}};
    for (const folvane_test::ExampleRow &row : folvane_test::kExamples) {
        const char *folder = row.folder;
        all.push_back({folder, [folder](Folvane &o) {
                           const std::vector<uint8_t> bytes = readExample(folder);
                           ASSERT_FALSE(bytes.empty()) << folder;
                           Kv::utils::MemoryBuffer source(bytes);
                           ASSERT_EQ(o.deserialize(&source), 1) << folder;
                           if (o.m_rcRegion.right - o.m_rcRegion.left > 600 ||
                               o.m_rcRegion.bottom - o.m_rcRegion.top > 400)
                               o.set_region(20, 20, 420, 320);
                       }});
    }
    return all;
}

// How the host's painter is set up before the object paints.
struct PainterSetUp {
    const char *name;
    std::function<void(QPainter &)> apply;
};

inline const PainterSetUp kPainters[] = {
    {"plain", [](QPainter &) {}},
    {"moved by whole pixels", [](QPainter &p) { p.translate(37, -6); }},
    {"moved by half a pixel", [](QPainter &p) { p.translate(0.5, 0); }},
    {"rotated", [](QPainter &p) { p.rotate(12); }},
    {"scaled", [](QPainter &p) { p.scale(1.5, 1.5); }},
    {"clip cutting the plot", [](QPainter &p) { p.setClipRect(QRect(60, 40, 150, 100)); }},
    {"clip beside the plot", [](QPainter &p) { p.setClipRect(QRect(0, 0, 480, 360)); }},
    {"clip of two rectangles",
     [](QPainter &p) { p.setClipRegion(QRegion(0, 0, 480, 100) + QRegion(0, 120, 480, 240)); }},
    {"elliptic clip",
     [](QPainter &p) {
         QPainterPath path;
         path.addEllipse(QRectF(20, 10, 300, 220));
         p.setClipPath(path);
     }},
    {"antialiased", [](QPainter &p) { p.setRenderHint(QPainter::Antialiasing); }},
    {"half opaque", [](QPainter &p) { p.setOpacity(0.5); }},
    {"opaque background mode",
     [](QPainter &p) {
         p.setBackgroundMode(Qt::OpaqueMode);
         p.setBackground(QColor(40, 200, 90));
     }},
    {"smooth image transforms", [](QPainter &p) { p.setRenderHint(QPainter::SmoothPixmapTransform); }},
};

// A target that shows where a layer leaves pixels as they were or not;
// another `seed` gives other pixels.
inline QImage patternedTarget(QImage::Format format, int seed = 0)
{
    QImage image(480, 360, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           qRgb((x * 7 + seed * 61) & 0xFF, (y * 5 + seed * 17) & 0xFF, ((x ^ y) * 3 + seed) & 0xFF));
    return image;
}

inline QImage frame(Folvane &o, const PainterSetUp &setUp, QImage::Format format, int seed = 0)
{
    QImage image = patternedTarget(format, seed);
    QPainter painter(&image);
    setUp.apply(painter);
    o.Draw(&painter);
    return image;
}

} // namespace folvane_test
