// The plot background kept as a layer: a frame that composites it has the
// pixels of a frame that paints it, whatever the painter, and every change
// of what the background shows paints it anew.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "folvane.h"
#include "folvane_stream_files.h"
#include "folvane_plot_pieces.h"
#include "folvane_test_support.h"
#include "kv_utils.h"
#include "plot_background_layer.h"

namespace {

using folvane_test::HostTest;
using XYPictureDomain::Folvane;
using XYPictureDomain::PlotBackgroundLayer;

using folvane_test::logPen;

// A plot with marks, a fill, grid lines of both kinds, a frame and a curve.
void plainPlot(Folvane &o)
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
void dashedPlot(Folvane &o)
{
    plainPlot(o);
    o.m_logXMainGrid = logPen(0x800080, 3, 1);
    o.m_logYMinorGrid = logPen(0x008080, 0, 2);
    o.m_logLinePen = logPen(0x0000FF, 5);
}

// The plot reaching the region's top edge, as the benchmarks have it.
void plotAtTheEdge(Folvane &o)
{
    plainPlot(o);
    o.set_region(0, 0, 299, 199);
    o.m_bNoXMark = 1;
}

std::vector<uint8_t> readExample(const char *folder)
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

std::vector<Scenario> scenarios()
{
    std::vector<Scenario> all = {{"plain", plainPlot}, {"dashed", dashedPlot}, {"at the edge", plotAtTheEdge},
                                 {"no fill", [](Folvane &o) {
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

const PainterSetUp kPainters[] = {
    {"plain", [](QPainter &) {}},
    {"moved by whole pixels", [](QPainter &p) { p.translate(37, -6); }},
    {"moved by half a pixel", [](QPainter &p) { p.translate(0.5, 0); }},
    {"rotated", [](QPainter &p) { p.rotate(12); }},
    {"scaled", [](QPainter &p) { p.scale(1.5, 1.5); }},
    {"clip cutting the plot", [](QPainter &p) { p.setClipRect(QRect(60, 40, 150, 100)); }},
    {"clip beside the plot", [](QPainter &p) { p.setClipRect(QRect(0, 0, 480, 360)); }},
    {"clip of two rectangles", [](QPainter &p) {
         p.setClipRegion(QRegion(0, 0, 480, 100) + QRegion(0, 120, 480, 240));
     }},
    {"elliptic clip", [](QPainter &p) {
         QPainterPath path;
         path.addEllipse(QRectF(20, 10, 300, 220));
         p.setClipPath(path);
     }},
    {"antialiased", [](QPainter &p) { p.setRenderHint(QPainter::Antialiasing); }},
    {"half opaque", [](QPainter &p) { p.setOpacity(0.5); }},
    {"opaque background mode", [](QPainter &p) {
         p.setBackgroundMode(Qt::OpaqueMode);
         p.setBackground(QColor(40, 200, 90));
     }},
};

// A target that shows where a layer leaves pixels as they were or not.
QImage patternedTarget(QImage::Format format)
{
    QImage image(480, 360, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x ^ y) * 3) & 0xFF));
    return image;
}

QImage frame(Folvane &o, const PainterSetUp &setUp, QImage::Format format)
{
    QImage image = patternedTarget(format);
    QPainter painter(&image);
    setUp.apply(painter);
    o.Draw(&painter);
    return image;
}

class PlotBackgroundLayerTest : public HostTest {};

TEST_F(PlotBackgroundLayerTest, LaterFramesHaveThePixelsOfTheFirst)
{
    for (const Scenario &scenario : scenarios())
        for (const PainterSetUp &setUp : kPainters)
            for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                          QImage::Format_ARGB32, QImage::Format_RGB16}) {
                SCOPED_TRACE(scenario.name + ", " + setUp.name + ", format " + std::to_string(int(format)));
                Folvane painted;
                scenario.setUp(painted);
                const QImage want = frame(painted, setUp, format);
                Folvane layered;
                scenario.setUp(layered);
                for (int i = 1; i <= 3; ++i)
                    ASSERT_EQ(frame(layered, setUp, format), want) << "frame " << i;
            }
}

// Each change after the layer was built: the next frame is that of an
// object painted once with the change.
TEST_F(PlotBackgroundLayerTest, EveryChangeOfWhatItShowsPaintsItAnew)
{
    struct Change {
        const char *name;
        std::function<void(Folvane &)> apply;
    };
    const Change changes[] = {
        {"fill colour", [](Folvane &o) { o.m_crFill = 0xC0E0FF; }},
        {"fill off", [](Folvane &o) { o.m_bFillPlot = 0; }},
        {"grid off", [](Folvane &o) { o.m_bNoGrid = 1; }},
        {"frame off", [](Folvane &o) { o.m_bFramePlot = 0; }},
        {"X grid count", [](Folvane &o) { o.m_nXMainGrid = 7; }},
        {"Y minor count", [](Folvane &o) { o.m_nYMinorGrid = 1; }},
        {"grid pen colour", [](Folvane &o) { o.m_logYMainGrid.lopnColor = 0xFF00FF; }},
        {"grid pen style", [](Folvane &o) { o.m_logXMinorGrid.lopnStyle = 1; }},
        {"frame pen width", [](Folvane &o) { o.m_logLinePen.lopnWidth.x = 4; }},
        {"Y range, wider marks", [](Folvane &o) { o.m_fYMax = 200000; }},
        {"X range", [](Folvane &o) { o.m_fXMax = 5; }},
        {"region", [](Folvane &o) { o.set_region(30, 5, 340, 250); }},
        {"marks hidden", [](Folvane &o) { o.m_bNoYMark = 1; }},
    };
    const PainterSetUp &plain = kPainters[0];
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        Folvane painted;
        plainPlot(painted);
        change.apply(painted);
        const QImage want = frame(painted, plain, QImage::Format_RGB32);
        Folvane layered;
        plainPlot(layered);
        frame(layered, plain, QImage::Format_RGB32);
        frame(layered, plain, QImage::Format_RGB32); // built
        frame(layered, plain, QImage::Format_RGB32); // composited
        change.apply(layered);
        EXPECT_EQ(frame(layered, plain, QImage::Format_RGB32), want);
    }
}

// So do changes of the painter: the layer is in the painter's coordinates.
TEST_F(PlotBackgroundLayerTest, AnotherPainterPaintsItAnew)
{
    const std::vector<const PainterSetUp *> order = {&kPainters[0], &kPainters[0], &kPainters[1], &kPainters[1],
                                                     &kPainters[6], &kPainters[6], &kPainters[5], &kPainters[0],
                                                     &kPainters[11], &kPainters[11], &kPainters[0]};
    Folvane layered;
    plainPlot(layered);
    for (const PainterSetUp *setUp : order) {
        SCOPED_TRACE(setUp->name);
        Folvane painted;
        plainPlot(painted);
        EXPECT_EQ(frame(layered, *setUp, QImage::Format_RGB32), frame(painted, *setUp, QImage::Format_RGB32));
    }
}

// The layer itself: painted into on the second frame of the same state,
// composited from then on, and painted by the caller where it cannot be exact.
TEST_F(PlotBackgroundLayerTest, BuiltOnTheSecondFrameAndReused)
{
    struct Case {
        const char *name;
        QColor colour;
        QRectF rect;
        std::vector<bool> composited; // frame by frame
        int layerPaints;
    };
    const Case cases[] = {
        {"opaque", QColor(10, 20, 30), QRectF(10, 10, 50, 40), {false, true, true, true}, 1},
        {"half transparent", QColor(10, 20, 30, 128), QRectF(10, 10, 50, 40), {false, false, false, false}, 1},
        {"cut by the image's edge", QColor(10, 20, 30), QRectF(-5, 10, 50, 40), {false, false, false, false}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlotBackgroundLayer layer;
        int layerPaints = 0;
        for (size_t i = 0; i < c.composited.size(); ++i) {
            QImage image(100, 80, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            const bool composited = layer.composite(painter, {1.0}, c.rect.adjusted(-2, -2, 2, 2), [&](QPainter &p) {
                ++layerPaints;
                p.fillRect(c.rect, c.colour);
            });
            EXPECT_EQ(composited, c.composited[i]) << "frame " << i + 1;
            if (composited)
                EXPECT_EQ(image.pixelColor(20, 20), c.colour);
        }
        EXPECT_EQ(layerPaints, c.layerPaints);
    }
}

} // namespace
