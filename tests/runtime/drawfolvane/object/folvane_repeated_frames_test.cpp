// Frames painted one after another by one object: each has the pixels of a
// fresh object's frame, whatever the painter, and every change of what the
// plot shows is painted on the next frame.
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

namespace {

using folvane_test::HostTest;
using XYPictureDomain::Folvane;

using folvane_test::frame;
using folvane_test::kPainters;
using folvane_test::plainPlot;
using folvane_test::PainterSetUp;
using folvane_test::Scenario;
using folvane_test::scenarios;

class FolvaneRepeatedFrames : public HostTest {};

// Covers every scenario, painter set-up and four target formats, RGB16 among them. A reference
// frame comes from one object painted once. A second, identically set-up object is then painted
// three times in a row, and each frame must match. This means nothing kept between Draw calls may
// change the pixels.
TEST_F(FolvaneRepeatedFrames, LaterFramesHaveThePixelsOfTheFirst)
{
    for (const Scenario &scenario : scenarios())
        for (const PainterSetUp &setUp : kPainters)
            for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                          QImage::Format_ARGB32, QImage::Format_RGB16}) {
                SCOPED_TRACE(scenario.name + ", " + setUp.name + ", format " + std::to_string(int(format)));
                // Two separate objects are used so the reference frame is never itself a repeated
                // one.
                Folvane painted;
                scenario.setUp(painted);
                const QImage want = frame(painted, setUp, format);
                Folvane repeated;
                scenario.setUp(repeated);
                // ASSERT stops at the first frame that differs; the streamed index names which one
                // it was.
                for (int i = 1; i <= 3; ++i)
                    ASSERT_EQ(frame(repeated, setUp, format), want) << "frame " << i;
            }
}

// Each change after three frames: the next frame is that of an object
// painted once with the change.
TEST_F(FolvaneRepeatedFrames, EveryChangeOfWhatItShowsPaintsItAnew)
{
    struct Change {
        const char *name;
        std::function<void(Folvane &)> apply;
    };
    // Each change alters one thing the plot shows: fill, grid, frame, pen, range, region or marks.
    // Each must appear on the very next frame.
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
    // Only the first painter set-up and the RGB32 format are used; painter changes have a test of
    // their own.
    const PainterSetUp &plain = kPainters[0];
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        Folvane painted;
        plainPlot(painted);
        change.apply(painted);
        const QImage want = frame(painted, plain, QImage::Format_RGB32);
        Folvane repeated;
        plainPlot(repeated);
        // Three frames are painted and discarded before the change. Whatever the object keeps from
        // painting therefore exists when the change is applied.
        frame(repeated, plain, QImage::Format_RGB32);
        frame(repeated, plain, QImage::Format_RGB32);
        frame(repeated, plain, QImage::Format_RGB32);
        change.apply(repeated);
        EXPECT_EQ(frame(repeated, plain, QImage::Format_RGB32), want);
    }
}

// So do changes of the painter.
TEST_F(FolvaneRepeatedFrames, AnotherPainterPaintsItAnew)
{
    // Each painter appears twice in a row, and the order returns to kPainters[0] twice. Both a
    // repeat and a switch of painter are therefore compared against a fresh object's frame.
    const std::vector<const PainterSetUp *> order = {&kPainters[0],  &kPainters[0],  &kPainters[1], &kPainters[1],
                                                     &kPainters[6],  &kPainters[6],  &kPainters[5], &kPainters[0],
                                                     &kPainters[11], &kPainters[11], &kPainters[0]};
    Folvane repeated;
    plainPlot(repeated);
    for (const PainterSetUp *setUp : order) {
        SCOPED_TRACE(setUp->name);
        Folvane painted;
        plainPlot(painted);
        EXPECT_EQ(frame(repeated, *setUp, QImage::Format_RGB32), frame(painted, *setUp, QImage::Format_RGB32));
    }
}

// Under the host's system clip, one after another: each frame is cut as a
// fresh object's frame is.
TEST_F(FolvaneRepeatedFrames, SystemClipsCutItAsThePainting)
{
    // whole is an empty QRegion. The order repeats each clip and then returns to whole, so both
    // narrowing and widening the clip are covered.
    const QRegion whole, left(0, 0, 200, 360), band = QRegion(0, 0, 480, 90) + QRegion(0, 150, 480, 60);
    const std::vector<QRegion> order = {whole, whole, whole, left, left, left, band, band, whole};
    // The system clip is set on the image's paint engine before the QPainter is opened, so it acts
    // as the host's clip. The same seed is used for both objects so their backgrounds match.
    auto paint = [](Folvane &o, const QRegion &systemClip, int seed) {
        QImage image = folvane_test::patternedTarget(QImage::Format_RGB32, seed);
        image.paintEngine()->setSystemClip(systemClip);
        QPainter painter(&image);
        o.Draw(&painter);
        // The painter is ended before the image is returned, so the comparison sees a finished
        // frame.
        painter.end();
        return image;
    };
    Folvane repeated;
    plainPlot(repeated);
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        Folvane painted;
        plainPlot(painted);
        const int seed = static_cast<int>(i);
        EXPECT_EQ(paint(repeated, order[i], seed), paint(painted, order[i], seed));
    }
}

} // namespace
