// The drawing-command overlay: how the painter is prepared for the commands,
// the mapping they use, fitting the ranges to them and removing them by type.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <vector>

#include "object/folvane.h"
#include "folvane_test_support.h"
#include "overlay/graph.h"

namespace {

using folvane_test::HostTest;
using XYPictureDomain::Folvane;

// What a command saw when it was asked to draw or to give its bounds.
struct Seen {
    int draws = 0;
    bool antialiased = false;
    QPen pen;
    QBrush brush;
    QRectF clip;
    // The pixel position the object gave for the data point (5, 25) while the command was drawing.
    QPointF mapped;
    XYPictureDomain::Folvane *object = nullptr;
    int deleted = 0;
};

// Records what the painter and the object look like when the command draws, reports a chosen type,
// widens bounds by a fixed box and counts its own deletion.
class RecordingGraph : public Graph {
public:
    RecordingGraph(Seen &seen, int type, GRect bounds = {}) : m_seen(seen), m_type(type), m_bounds(bounds) {}
    ~RecordingGraph() override { ++m_seen.deleted; }

    void draw(QPainter *painter, Folvane *object) override
    {
        ++m_seen.draws;
        m_seen.antialiased = painter->testRenderHint(QPainter::Antialiasing);
        m_seen.pen = painter->pen();
        m_seen.brush = painter->brush();
        m_seen.clip = painter->clipBoundingRect();
        m_seen.mapped = object->GenerateDrawPoints(5, 25);
    }
    int type() override { return m_type; }
    // Uses min and max, so a command with default bounds leaves the rect as it was.
    void caclRect(GRect &rect) override
    {
        m_seen.object = rect.object;
        rect.minX = std::min(rect.minX, m_bounds.minX);
        rect.maxX = std::max(rect.maxX, m_bounds.maxX);
        rect.minY = std::min(rect.minY, m_bounds.minY);
        rect.maxY = std::max(rect.maxY, m_bounds.maxY);
    }

private:
    Seen &m_seen;
    int m_type;
    GRect m_bounds;
};

GRect bounds(double minX, double maxX, double minY, double maxY)
{
    GRect r;
    r.minX = minX;
    r.maxX = maxX;
    r.minY = minY;
    r.maxY = maxY;
    return r;
}

// Plot (0, 0, 200, 100) without marks; X 0..10 and Y 0..50: 20 and 2 pixels per unit.
class FolvaneOverlay : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        o.set_region(0, 0, 202, 102);
        o.m_bNoXMark = o.m_bNoYMark = 1;
        o.m_bFillPlot = o.m_bFramePlot = 0;
        o.m_bNoGrid = 1;
        o.m_fXMin = 0;
        o.m_fXMax = 10;
        o.m_fYMin = 0;
        o.m_fYMax = 50;
        o.m_nXMainGrid = o.m_nYMainGrid = 4;
        o.m_nXDecimal = o.m_nYDecimal = 1;
        o.m_clrGlobalLine = QColor(10, 20, 30);
        o.m_dGlobalLineWidth = 2.5;
    }

    // The object's list deletes these commands when it removes them, as the deletion counter
    // shows.
    void add(int type, GRect b = {}) { o.m_listGraph.push_back(new RecordingGraph(seen, type, b)); }

    void paint()
    {
        QPainter painter(&image);
        // A brush is set before Draw so the tests can see whether Draw keeps it or replaces it.
        painter.setBrush(QColor(1, 2, 3));
        o.Draw(&painter);
    }

    Seen seen;
    Folvane o;
    QImage image{300, 200, QImage::Format_RGB32};
};

TEST_F(FolvaneOverlay, CommandsDrawWithTheGlobalPenInTheCurveRectangle)
{
    // The null node comes first, so Draw must skip it and still draw the real command once.
    o.m_listGraph.push_back(nullptr);
    add(0);
    paint();
    ASSERT_EQ(seen.draws, 1);
    EXPECT_TRUE(seen.antialiased);
    EXPECT_EQ(seen.pen.color(), QColor(10, 20, 30));
    EXPECT_EQ(seen.pen.widthF(), 2.5);
    EXPECT_EQ(seen.pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(seen.pen.style(), Qt::SolidLine);
    EXPECT_EQ(seen.brush.color(), QColor(1, 2, 3)); // no global brush: the painter keeps its own
    EXPECT_EQ(seen.clip, QRectF(0, 0, 201, 101));
    EXPECT_EQ(o.m_rcGraph, CRect(0, 0, 200, 100));
    // 10 X units over 200 pixels gives 20 per unit, and 50 Y units over 100 pixels gives 2.
    EXPECT_EQ(o.m_dScaleX, 20);
    EXPECT_EQ(o.m_dScaleY, 2);
    // The point (5, 25) maps to x 5 * 20 = 100 and to y 100 - 25 * 2 = 50, since Y grows upward.
    EXPECT_EQ(seen.mapped, QPointF(100, 50));
}

TEST_F(FolvaneOverlay, GlobalBrushFillsTheCommands)
{
    o.m_bGlobalBrush = 1;
    o.m_clrGlobalBrush = QColor(200, 100, 0);
    add(0);
    paint();
    ASSERT_EQ(seen.draws, 1);
    EXPECT_EQ(seen.brush.color(), QColor(200, 100, 0));
    EXPECT_EQ(seen.brush.style(), Qt::SolidPattern);
}

TEST_F(FolvaneOverlay, ZeroMarkRangePaintsNoCommand)
{
    // With an empty Y range no scale can be made, so nothing is drawn and mapping falls back to
    // (0, 0).
    o.m_fYMax = o.m_fYMin;
    add(0);
    paint();
    EXPECT_EQ(seen.draws, 0);
    EXPECT_EQ(o.GenerateDrawPoints(5, 25), QPointF(0, 0));
}

TEST_F(FolvaneOverlay, MappingBothWays)
{
    add(0);
    paint();
    // The inverse of the mapping: pixel (100, 50) gives back (5, 25), and the bottom-left corner
    // (0, 100) gives the origin. Lengths scale alone, so 2 units are 40 pixels on X and 4 on Y.
    EXPECT_EQ(o.CalcPoints(QPointF(100, 50)), QPointF(5, 25));
    EXPECT_EQ(o.CalcPoints(QPointF(0, 100)), QPointF(0, 0));
    EXPECT_EQ(o.GenerateXLength(2), 40);
    EXPECT_EQ(o.GenerateYlength(2), 4);
    EXPECT_EQ(o.computeX(40), 2);
    EXPECT_EQ(o.computeY(4), 2);
}

TEST_F(FolvaneOverlay, DegenerateRectangleKeepsPixelsAndGivesNoLengths)
{
    // On a zero-size rectangle, point mapping passes pixels through unchanged and every length
    // gives 0.
    o.m_rcGraph = CRect(5, 5, 5, 5);
    EXPECT_EQ(o.CalcPoints(QPointF(7, 8)), QPointF(7, 8));
    EXPECT_EQ(o.GenerateXLength(3), 0);
    EXPECT_EQ(o.GenerateYlength(3), 0);
    EXPECT_EQ(o.computeX(3), 0);
    EXPECT_EQ(o.computeY(3), 0);
}

// Bounds x 0..10, y 0..5 on a 200 x 100 rectangle, 4 divisions each way.
TEST_F(FolvaneOverlay, MoveGraphCenterFitsBothAxesToOneScale)
{
    // Adding a tenth on each side gives 12 by 6 units. 12 / 200 and 6 / 100 are both 0.06, so
    // neither axis needs widening.
    o.m_rcPlot = QRectF(0, 0, 200, 100);
    add(0, bounds(0, 10, 0, 5));
    ASSERT_TRUE(o.moveGraphCenter());
    EXPECT_EQ(seen.object, &o);
    EXPECT_FLOAT_EQ(o.m_fXMin, -1);
    EXPECT_FLOAT_EQ(o.m_fXMax, 11);
    EXPECT_FLOAT_EQ(o.m_fYMin, -0.5);
    EXPECT_FLOAT_EQ(o.m_fYMax, 5.5);
    EXPECT_EQ(o.m_fCurveYMin[0], o.m_fYMin);
    EXPECT_EQ(o.m_fCurveYMax[0], o.m_fYMax);
    EXPECT_EQ(o.m_nYDecimal, 2); // 6 / 4 < 2
    EXPECT_EQ(o.m_nXDecimal, 1); // 12 / 4 = 3
    EXPECT_EQ(o.m_rcGraph, CRect(0, 0, 200, 100));
}

TEST_F(FolvaneOverlay, MoveGraphCenterWidensYWhenXIsDenser)
{
    o.m_rcPlot = QRectF(0, 0, 100, 100);
    add(0, bounds(0.5, 0.5 + 0.0039, 0, 0.001)); // X 1.0039 units, Y 1.001: Y widened to 1.0039
    ASSERT_TRUE(o.moveGraphCenter());
    EXPECT_NEAR(o.m_fYMax - o.m_fYMin, o.m_fXMax - o.m_fXMin, 1e-6);
    EXPECT_NEAR((o.m_fYMax + o.m_fYMin) / 2, 0.0005, 1e-6);
    EXPECT_EQ(o.m_nYDecimal, 4);
    EXPECT_EQ(o.m_nXDecimal, 4);
}

TEST_F(FolvaneOverlay, MoveGraphCenterRefusesMissingOrWildBounds)
{
    // Each case must return false and leave the X 0..10 and Y 0..50 ranges from SetUp untouched.
    o.m_rcPlot = QRectF(0, 0, 200, 100);
    struct Case {
        const char *name;
        bool withCommand;
        GRect b;
    };
    const Case cases[] = {
        {"no command", false, {}},
        {"nothing merged", true, {}},
        {"beyond float", true, bounds(0, 1e39, 0, 1)},
        {"NaN", true, bounds(0, 1, std::nan(""), 1)},
        {"inverted", true, bounds(5, 1, 0, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The list is emptied by hand between cases, so each case sees only its own command.
        for (Graph *g : o.m_listGraph)
            delete g;
        o.m_listGraph.clear();
        if (c.withCommand)
            add(0, c.b);
        EXPECT_FALSE(o.moveGraphCenter());
        EXPECT_EQ(o.m_fXMin, 0);
        EXPECT_EQ(o.m_fXMax, 10);
        EXPECT_EQ(o.m_fYMax, 50);
    }
}

TEST_F(FolvaneOverlay, DeleteByTypeRemovesThatTypeAndEmptyNodes)
{
    // Removing type 1 deletes the two type 1 commands and drops the null node too. The type 0 and
    // type 2 commands keep their order.
    o.m_listGraph.push_back(nullptr);
    add(1);
    add(0);
    add(2);
    add(1);
    o.mfDelGrapByType(1);
    EXPECT_EQ(seen.deleted, 2);
    ASSERT_EQ(o.m_listGraph.size(), 2u);
    EXPECT_EQ(o.m_listGraph.front()->type(), 0);
    EXPECT_EQ(o.m_listGraph.back()->type(), 2);
}

} // namespace
