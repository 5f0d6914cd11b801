// Grid lines and marks cost what the painter shows, not what the region
// spans: a region two million pixels wide with more grid lines than pixels
// paints in a bounded number of painter calls, and a part of a plot painted
// through a smaller device or a clip has the pixels of the whole.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <ctime>

#include "counting_paint_device.h"
#include "object/folvane.h"
#include "folvane_plot_pieces.h"
#include "folvane_test_support.h"
#include "instrumented_build.h"

namespace {

using folvane_test::CountingPaintDevice;
using folvane_test::HostTest;
using XYPictureDomain::Folvane;

using folvane_test::logPen;

// Fill, frame, both grids with wide major pens, marks at every division.
void setUpPlot(Folvane &o, int width, int height, int xDivisions, int yDivisions)
{
    o.set_region(0, 0, width - 1, height - 1);
    o.m_fXMin = -3;
    o.m_fXMax = 7;
    o.m_fYMin = 0;
    o.m_fYMax = 200;
    o.m_nXMainGrid = xDivisions;
    o.m_nYMainGrid = yDivisions;
    o.m_nXMinorGrid = 3;
    o.m_nYMinorGrid = 2;
    o.m_nXMarkStep = o.m_nYMarkStep = 1;
    o.m_nXDecimal = 2;
    o.m_nYDecimal = 1;
    o.m_logXMainGrid = o.m_logYMainGrid = logPen(0x808080, 3);
    o.m_logXMinorGrid = o.m_logYMinorGrid = logPen(0x00C000);
    o.m_logLinePen = logPen(0x0000FF, 2);
    o.m_bFillPlot = o.m_bFramePlot = 1;
    o.m_crFill = 0xFFFFE0;
    o.m_crYMark = 0x202020;
    o.m_crXMark = 0x600000;
    folvane_test::setTestFont(o.m_fontYMark);
    folvane_test::setTestFont(o.m_fontXMark);
}

QImage white(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

class FolvaneShownArea : public HostTest {};

TEST_F(FolvaneShownArea, AHugeRegionCostsWhatShows)
{
    Folvane o;
    setUpPlot(o, 2000000, 480, 805306372, 4);
    o.m_nXMinorGrid = 1;
    constexpr long long kBudget = 20000; // 800 columns: a line and a mark each at most, and the state changes
    CountingPaintDevice device(800, 480, kBudget);
    {
        QPainter painter(&device);
        EXPECT_NO_THROW(o.Draw(&painter));
    }
    EXPECT_GT(device.engine().lineCalls(), 100);
    EXPECT_LE(device.engine().calls(), kBudget);

    QImage image = white(800, 480);
    // Processor time, not wall time: a loaded machine must not fail it.
    const std::clock_t start = std::clock();
    {
        QPainter painter(&image);
        o.Draw(&painter);
    }
    const double took = 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
    // Timed where the build runs natively and unsanitized; elsewhere the
    // call count above bounds the work.
    if (!qovi_test::kAddressSanitized && !qovi_test::kEmulated)
        EXPECT_LT(took, 50.0);
}

// The plot of 2400 x 900 pixels, 300 x 3 vertical and 40 x 2 horizontal lines.
class FolvaneShownPart : public FolvaneShownArea {
protected:
    void SetUp() override
    {
        FolvaneShownArea::SetUp();
        setUpPlot(o, kWidth, kHeight, 300, 40);
    }

    QImage whole()
    {
        QImage image = white(kWidth, kHeight);
        QPainter painter(&image);
        o.Draw(&painter);
        return image;
    }

    static constexpr int kWidth = 2400, kHeight = 900;
    Folvane o;
};

TEST_F(FolvaneShownPart, ASmallerDeviceShowsThePixelsOfTheWhole)
{
    const QImage all = whole();
    struct Window {
        int x, y;
    };
    for (const Window w : {Window{0, 0}, Window{1103, 377}, Window{kWidth - 500, kHeight - 300}}) {
        SCOPED_TRACE(std::to_string(w.x) + "," + std::to_string(w.y));
        QImage part = white(500, 300);
        {
            QPainter painter(&part);
            painter.translate(-w.x, -w.y);
            o.Draw(&painter);
        }
        EXPECT_EQ(part, all.copy(w.x, w.y, 500, 300));
    }
}

TEST_F(FolvaneShownPart, AClipShowsThePixelsOfTheWhole)
{
    const QImage all = whole();
    const QRect clip(611, 203, 377, 311);
    QImage clipped = white(kWidth, kHeight);
    {
        QPainter painter(&clipped);
        painter.setClipRect(clip);
        o.Draw(&painter);
    }
    EXPECT_EQ(clipped.copy(clip), all.copy(clip));
    QImage outside = clipped;
    QPainter(&outside).fillRect(clip, Qt::white);
    EXPECT_EQ(outside, white(kWidth, kHeight));
}

} // namespace
