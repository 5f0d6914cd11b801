// The plot background kept as a layer: a frame that composites it has the
// pixels of a frame that paints it, whatever the painter, and every change
// of what the background shows paints it anew.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "object/folvane.h"
#include "folvane_frames.h"
#include "folvane_test_support.h"
#include "kv_utils.h"
#include "object/plot_background_layer.h"

namespace {

using folvane_test::HostTest;
using XYPictureDomain::Folvane;

using folvane_test::frame;
using folvane_test::kPainters;
using folvane_test::plainPlot;
using folvane_test::PainterSetUp;
using folvane_test::Scenario;
using folvane_test::scenarios;

// Frames come from folvane_test::frame, which draws a fresh image for an object with the given
// painter set-up and format.
class PlotBackgroundLayer : public HostTest {};

// For every scenario, painter and format, a fresh object's first frame paints the background
// directly. A second object must match it on each of three frames: frame 1 paints, frame 2 builds
// the layer and frame 3 composites it.
TEST_F(PlotBackgroundLayer, LaterFramesHaveThePixelsOfTheFirst)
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
TEST_F(PlotBackgroundLayer, EveryChangeOfWhatItShowsPaintsItAnew)
{
    struct Change {
        const char *name;
        std::function<void(Folvane &)> apply;
    };
    // Each change touches a field the background's pixels depend on: fill, grid counts and pens,
    // frame pen, axis ranges (which widen the marks), region or mark visibility.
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
        // The layer is both built and composited before the change, so a stale layer would show in
        // the next frame.
        frame(layered, plain, QImage::Format_RGB32);
        frame(layered, plain, QImage::Format_RGB32); // built
        frame(layered, plain, QImage::Format_RGB32); // composited
        change.apply(layered);
        EXPECT_EQ(frame(layered, plain, QImage::Format_RGB32), want);
    }
}

// So do changes of the painter: the layer is in the painter's coordinates.
TEST_F(PlotBackgroundLayer, AnotherPainterPaintsItAnew)
{
    // Each painter runs twice in a row so that the second frame could reuse a layer. A switch to
    // another painter, including the return to kPainters[0], must then paint the background anew
    // instead of compositing a layer made in other coordinates.
    const std::vector<const PainterSetUp *> order = {&kPainters[0],  &kPainters[0],  &kPainters[1], &kPainters[1],
                                                     &kPainters[6],  &kPainters[6],  &kPainters[5], &kPainters[0],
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

// Under the host's system clip, one after another: the composited layer is
// cut as the painting is.
TEST_F(PlotBackgroundLayer, SystemClipsCutItAsThePainting)
{
    // The default QRegion is empty, which means no system clip. Three whole frames build and
    // composite the layer before the clipped steps begin.
    const QRegion whole, left(0, 0, 200, 360), band = QRegion(0, 0, 480, 90) + QRegion(0, 150, 480, 60);
    const std::vector<QRegion> order = {whole, whole, whole, left, left, left, band, band, whole};
    auto paint = [](Folvane &o, const QRegion &systemClip, int seed) {
        // The background changes with each step, but both objects get the same seed. Pixels
        // outside the clip are therefore the patterned ones and must match too.
        QImage image = folvane_test::patternedTarget(QImage::Format_RGB32, seed);
        image.paintEngine()->setSystemClip(systemClip);
        QPainter painter(&image);
        o.Draw(&painter);
        // Ending the painter finishes the drawing before the image is returned.
        painter.end();
        return image;
    };
    Folvane layered;
    plainPlot(layered);
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        Folvane painted;
        plainPlot(painted);
        const int seed = static_cast<int>(i);
        EXPECT_EQ(paint(layered, order[i], seed), paint(painted, order[i], seed));
    }
}

// The layer itself: painted into on the second frame of the same state,
// composited from then on, and painted by the caller where it cannot be exact.
TEST_F(PlotBackgroundLayer, BuiltOnTheSecondFrameAndReused)
{
    struct Case {
        const char *name;
        QColor colour;
        QRectF rect;
        std::vector<bool> composited; // frame by frame
        // The number of times composite calls the painting function over all the frames.
        int layerPaints;
    };
    // In every case composite calls the function exactly once. An opaque fill composites from
    // frame 2 on, while a translucent colour or a reach past the image's left edge (x from -7)
    // never composites.
    const Case cases[] = {
        {"opaque", QColor(10, 20, 30), QRectF(10, 10, 50, 40), {false, true, true, true}, 1},
        {"half transparent", QColor(10, 20, 30, 128), QRectF(10, 10, 50, 40), {false, false, false, false}, 1},
        {"cut by the image's edge", QColor(10, 20, 30), QRectF(-5, 10, 50, 40), {false, false, false, false}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        XYPictureDomain::PlotBackgroundLayer layer;
        int layerPaints = 0;
        for (size_t i = 0; i < c.composited.size(); ++i) {
            QImage image(100, 80, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // The reach is the fill rectangle grown by 2 pixels on each side: (8, 8, 54, 44) for
            // the first two cases.
            const bool composited = layer.composite(painter, {1.0}, c.rect.adjusted(-2, -2, 2, 2), [&](QPainter &p) {
                ++layerPaints;
                p.fillRect(c.rect, c.colour);
            });
            EXPECT_EQ(composited, c.composited[i]) << "frame " << i + 1;
            // Pixel (20, 20) lies inside the fill, so a composited frame must show the fill colour
            // there.
            if (composited)
                EXPECT_EQ(image.pixelColor(20, 20), c.colour);
        }
        EXPECT_EQ(layerPaints, c.layerPaints);
    }
}

// Backgrounds whose rows repeat and whose rows all differ: composited on
// later frames, each has the pixels of painting it.
TEST_F(PlotBackgroundLayer, CompositedRowsAreThePaintedRows)
{
    // The first case has most rows alike and the second has every row different, so both
    // row-repeating and row-by-row copying are checked against direct painting.
    struct Case {
        const char *name;
        std::function<void(QPainter &)> paint;
    };
    const Case cases[] = {
        {"fill crossed by lines",
         [](QPainter &p) {
             p.fillRect(QRect(10, 10, 60, 50), QColor(200, 210, 220));
             p.fillRect(QRect(10, 30, 60, 1), QColor(20, 30, 40));
             p.fillRect(QRect(40, 10, 1, 50), QColor(90, 30, 40));
         }},
        {"a step on every row",
         [](QPainter &p) {
             p.fillRect(QRect(10, 10, 60, 50), QColor(200, 210, 220));
             // For rows y = 10 to 59, the step is at x = 10 + y, so x runs from 20 to 69, inside
             // the fill's columns 10 to 69.
             for (int y = 10; y < 60; ++y)
                 p.fillRect(QRect(10 + y, y, 1, 1), QColor(20, 30, 40));
         }},
    };
    // This reach covers x 8 to 72 and y 8 to 62, taking in the 10 to 70 by 10 to 60 fill with a
    // 2-pixel margin.
    const QRectF reach(8, 8, 64, 54);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage want = folvane_test::patternedTarget(QImage::Format_RGB32);
        {
            QPainter painter(&want);
            c.paint(painter);
        }
        XYPictureDomain::PlotBackgroundLayer layer;
        for (int i = 1; i <= 3; ++i) {
            QImage image = folvane_test::patternedTarget(QImage::Format_RGB32);
            QPainter painter(&image);
            // When composite declines, the caller paints the background itself, so every frame,
            // composited or not, must equal the painted one.
            if (!layer.composite(painter, {1.0}, reach, c.paint))
                c.paint(painter);
            painter.end();
            EXPECT_EQ(image, want) << "frame " << i;
        }
    }
}

} // namespace
