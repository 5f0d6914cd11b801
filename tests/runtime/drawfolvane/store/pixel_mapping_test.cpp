// The mapping of the curve stores against the plain per-point formula with
// two divisions, and its integer estimates against the formula's values,
// over data chosen to land on and beside pixel edges; and far segments
// painted along their own lines.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "store/curve_store.h"
#include "store/pic_draw_factory.h"
#include "store/pixel_mapping.h"

namespace {

using XYPictureDomain::CPicDataManger;
using XYPictureDomain::GRID_RECT;
using XYPictureDomain::PIC_INFO;
using XYPictureDomain::PixelEstimate;
using XYPictureDomain::PixelMapping;
using XYPictureDomain::POINT_VALUE;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

int plainTrunc(double v)
{
    if (v != v)
        return 0;
    if (v >= 2147483647.0)
        return kIntMax;
    if (v <= -2147483648.0)
        return kIntMin;
    return static_cast<int>(v);
}

// The mapping as the stores did it point by point: the X product in single
// precision, then a division and an addition in double; Y all in single
// precision with one division.
QPoint referencePixel(PIC_INFO r, GRID_RECT rect, POINT_VALUE p)
{
    const float width = static_cast<float>(int64_t{rect.right} - rect.left);
    const float height = static_cast<float>(int64_t{rect.bottom} - rect.top);
    const float product = (p.x - r.xMin) * width;
    const double px = static_cast<double>(product) / static_cast<double>(r.xMax - r.xMin) + rect.left;
    const float py = static_cast<float>(rect.bottom) - (p.y - r.yMin) * height / (r.yMax - r.yMin);
    return QPoint(plainTrunc(px), plainTrunc(py));
}

// The same with the divisions replaced by plain reciprocal products: what a
// naive vector mapping computes.
QPoint naivePixel(PIC_INFO r, GRID_RECT rect, POINT_VALUE p)
{
    const float width = static_cast<float>(int64_t{rect.right} - rect.left);
    const float height = static_cast<float>(int64_t{rect.bottom} - rect.top);
    const float product = (p.x - r.xMin) * width;
    const double px = static_cast<double>(product) * (1.0 / static_cast<double>(r.xMax - r.xMin)) + rect.left;
    const float py = static_cast<float>(rect.bottom) - (p.y - r.yMin) * height * (1.0f / (r.yMax - r.yMin));
    return QPoint(plainTrunc(px), plainTrunc(py));
}

// Values on and one or two steps beside where each pixel edge falls, plus
// the special floats.
std::vector<float> edgeValues(float lo, float hi, int64_t pixels, std::mt19937 &random)
{
    std::vector<float> values = {0.0f, -0.0f, kInf, -kInf, kNaN, kMax, -kMax, kTiny, -kTiny, lo, hi, 1e30f, -1e30f};
    if (!std::isfinite(hi - lo) || pixels == 0)
        return values;
    std::uniform_int_distribution<int64_t> pick(-2, std::min<int64_t>(std::llabs(pixels), 1 << 20) + 2);
    for (int i = 0; i < 300; ++i) {
        float v = lo + static_cast<float>(pick(random)) * (hi - lo) / static_cast<float>(pixels);
        for (int step = -2; step <= 2; ++step) {
            float w = v;
            for (int k = 0; k < std::abs(step); ++k)
                w = std::nextafter(w, step < 0 ? -kInf : kInf);
            values.push_back(w);
        }
    }
    return values;
}

struct Plot {
    const char *name;
    PIC_INFO range;
    GRID_RECT rect;
};

const Plot kPlots[] = {
    {"plain", {0, 10, 0, 10}, {0, 0, 200, 100}},
    {"bench", {0, 20479, -2, 2}, {52, 0, 797, 459}},
    {"thirds", {-1, 2, -3, 0}, {3, 7, 303, 907}},
    {"offset range", {1000.5f, 1000.75f, -7.1f, 3.3f}, {-40, -30, 1177, 883}},
    {"wide rectangle", {0, 1, 0, 1}, {-1000000, -1000000, 1000000, 1000000}},
    {"rectangle at the int limits", {0, 300, 0, 100}, {kIntMin, kIntMin, kIntMax, kIntMax}},
    {"tiny range", {kTiny, 2 * kTiny, -kTiny, kTiny}, {0, 0, 640, 480}},
    {"range from 300 down to the smallest float", {300, kTiny, 300, kTiny}, {10, 10, 500, 400}},
    {"huge range", {-kMax, kMax, -kMax, kMax}, {0, 0, 800, 480}},
    {"empty range", {5, 5, 5, 5}, {0, 0, 800, 480}},
    {"NaN range", {kNaN, 1, 0, kNaN}, {0, 0, 800, 480}},
    {"turned rectangle", {0, 10, 0, 10}, {200, 100, 0, 0}},
    {"zero-size rectangle", {0, 10, 0, 10}, {5, 5, 5, 5}},
    {"pixels near 2^24", {0, 1, -1, 0}, {0, 0, 16000000, 16000000}},
    {"start pixels near 2^30", {-3, 5, -3, 5}, {1073000000, 1073000000, 1073741000, 1073741000}},
    {"start pixels at -2^30", {-3, 5, -3, 5}, {-1073741824, -1073741824, -1073741000, -1073741000}},
    {"range of a few float steps", {1048576, 1048577, -1048577, -1048576}, {0, 0, 1217, 883}},
    {"spans at 2^-99 with subnormal values", {-0x1p-99f, 0x1p-100f, 0, 0x1p-99f}, {0, 0, 745, 459}},
    {"spans at 2^95", {-0x1p94f, 0x1p94f, 0, 0x1p95f}, {0, 0, 745, 459}},
    {"bottom at 0", {-0.3f, 7.7f, -0.3f, 7.7f}, {0, -883, 997, 0}},
};

constexpr int kUnits = PixelEstimate::kFractionBits;

// Whether the interval [low, high] of pixels times 2^kUnits holds v.
bool holds(double v, int64_t low, int64_t high)
{
    if (!(std::fabs(v) < 0x1p31))
        return false;
    const double scaled = std::ldexp(v, kUnits); // exact, below 2^63
    return static_cast<int64_t>(std::floor(scaled)) >= low && static_cast<int64_t>(std::ceil(scaled)) <= high;
}

// The points of a plot: its edge values paired.
std::vector<POINT_VALUE> edgePoints(const Plot &plot, std::mt19937 &random)
{
    const PIC_INFO &r = plot.range;
    const std::vector<float> xs = edgeValues(r.xMin, r.xMax, int64_t{plot.rect.right} - plot.rect.left, random);
    const std::vector<float> ys = edgeValues(r.yMin, r.yMax, int64_t{plot.rect.bottom} - plot.rect.top, random);
    std::vector<POINT_VALUE> points;
    for (size_t i = 0; i < std::max(xs.size(), ys.size()); ++i)
        points.push_back(POINT_VALUE{xs[i % xs.size()], ys[(i * 7) % ys.size()]});
    return points;
}

TEST(PixelMapping, EveryPixelIsThatOfTheDivision)
{
    std::mt19937 random(27);
    int naiveDiffers = 0;
    for (const Plot &plot : kPlots) {
        SCOPED_TRACE(plot.name);
        const PIC_INFO &r = plot.range;
        const std::vector<POINT_VALUE> points = edgePoints(plot, random);
        const PixelMapping mapping(r, plot.rect);
        for (size_t start : {size_t{0}, size_t{1}, size_t{3}}) {
            const unsigned n = static_cast<unsigned>(points.size() - start);
            std::vector<QPoint> mapped(n);
            const XYPictureDomain::PixelBounds bounds = mapping.map(points.data() + start, mapped.data(), n);
            int wrong = 0;
            QPoint least(kIntMax, kIntMax), greatest(kIntMin, kIntMin);
            for (unsigned i = 0; i < n; ++i) {
                const POINT_VALUE p = points[start + i];
                const QPoint want = referencePixel(r, plot.rect, p);
                least = QPoint(std::min(least.x(), want.x()), std::min(least.y(), want.y()));
                greatest = QPoint(std::max(greatest.x(), want.x()), std::max(greatest.y(), want.y()));
                if (mapped[i] != want && ++wrong <= 3)
                    ADD_FAILURE() << "(" << p.x << ", " << p.y << ") maps to (" << mapped[i].x() << ", "
                                  << mapped[i].y() << "), the division gives (" << want.x() << ", " << want.y() << ")";
                if (start == 0 && naivePixel(r, plot.rect, p) != want)
                    ++naiveDiffers;
            }
            EXPECT_EQ(wrong, 0);
            // The bounds the cut of far segments is decided on.
            EXPECT_EQ(QPoint(bounds.left, bounds.top), least);
            EXPECT_EQ(QPoint(bounds.right, bounds.bottom), greatest);
        }
    }
    // The data reaches the pixels where products by reciprocals go wrong.
    EXPECT_GT(naiveDiffers, 100);
}

// Where an estimate answers, its interval holds the value the formula
// truncates: the column in double, the row in single precision. The data
// comes near the intervals' ends, so that a bound several times too tight
// fails here.
TEST(PixelEstimate, IntervalsHoldTheFormulasValues)
{
    std::mt19937 random(28);
    double nearest = 0; // the largest share of an interval's half width the values reach
    for (const Plot &plot : kPlots) {
        SCOPED_TRACE(plot.name);
        const PixelMapping mapping(plot.range, plot.rect);
        int wrong = 0;
        auto check = [&](const PixelEstimate &estimate, float v, double value, const char *axis) {
            int64_t low, high;
            if (!estimate.interval(v, low, high))
                return;
            if (!holds(value, low, high) && ++wrong <= 3)
                ADD_FAILURE() << axis << " of " << v << ": the formula gives " << value << ", the estimate "
                              << std::ldexp(static_cast<double>(low), -kUnits) << " to "
                              << std::ldexp(static_cast<double>(high), -kUnits);
            const double middle = (static_cast<double>(low) + static_cast<double>(high)) / 2;
            const double halfWidth = (static_cast<double>(high) - static_cast<double>(low)) / 2;
            nearest = std::max(nearest, std::fabs(std::ldexp(value, kUnits) - middle) / halfWidth);
        };
        std::vector<POINT_VALUE> points = edgePoints(plot, random);
        // And values anywhere about the range, where the roundings add up
        // as they will: the intervals hold every value, not only those near edges.
        const PIC_INFO &r = plot.range;
        std::uniform_real_distribution<double> place(-1.5, 2.5);
        for (int i = 0; i < 5000; ++i)
            points.push_back(POINT_VALUE{static_cast<float>(r.xMin + place(random) * (double(r.xMax) - r.xMin)),
                                         static_cast<float>(r.yMin + place(random) * (double(r.yMax) - r.yMin))});
        for (const POINT_VALUE &p : points) {
            check(mapping.columnEstimate(), p.x, mapping.column(p.x), "column");
            check(mapping.rowEstimate(), p.y, static_cast<double>(mapping.row(p.y)), "row");
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_GT(nearest, 0.25);
}

// A plot whose row formula rounds three times down by nearly half a step,
// each at a significand near 1: the difference (Y min a little under half
// a step of the values), the product (height 2^20 + 1023) and the quotient
// (a span of 1 + 42 steps, found by a search). Near 3 units in the last
// place of |t| in all, where a bound of 2 falls short.
TEST(PixelEstimate, IntervalsHoldWhereTheRoundingsAddUp)
{
    const float from = -0x1.f5c28fp-25f;
    const float to = (1.0f + 42 * 0x1p-23f) + from;
    const int extent = (1 << 20) + 1023;
    const PixelMapping mapping(PIC_INFO{from, to, from, to}, GRID_RECT{0, -extent, extent, 0});
    int wrong = 0;
    for (int step = 0; step < (1 << 19); step += 97) {
        const float v = 1.0f + static_cast<float>(step) * 0x1p-23f;
        int64_t low, high;
        ASSERT_TRUE(mapping.rowEstimate().interval(v, low, high));
        if (!holds(static_cast<double>(mapping.row(v)), low, high) && ++wrong <= 3)
            ADD_FAILURE() << "row of " << v << ": the formula gives " << mapping.row(v);
        ASSERT_TRUE(mapping.columnEstimate().interval(v, low, high));
        if (!holds(mapping.column(v), low, high) && ++wrong <= 3)
            ADD_FAILURE() << "column of " << v << ": the formula gives " << mapping.column(v);
    }
    EXPECT_EQ(wrong, 0);
}

// The estimates decide nearly every point of a plot as users draw it: a
// sine with noise over 20,480 samples.
TEST(PixelEstimate, DecidesNearlyEveryPointOfAPlainPlot)
{
    const PixelMapping mapping(PIC_INFO{0, 20479, -2, 2}, GRID_RECT{52, 0, 797, 459});
    std::mt19937 random(29);
    std::uniform_real_distribution<float> noise(-0.1f, 0.1f);
    int decided = 0;
    constexpr int kSamples = 20480;
    for (int i = 0; i < kSamples; ++i) {
        const float y = 1.5f * std::sin(static_cast<float>(i) / 300.0f) + noise(random);
        int column, row;
        decided += mapping.columnEstimate().pixel(static_cast<float>(i), column) && mapping.rowEstimate().pixel(y, row);
    }
    EXPECT_GT(decided, kSamples * 99 / 100);
}

// Fixture of the far-segment cases: X and Y from 0 to 10 in (0, 0)-(200, 100).
QImage paintCurve(const std::vector<float> &x, const std::vector<float> &y)
{
    CPicDataManger store;
    store.GetXData() = x;
    store.GetYData() = y;
    store.FilterXYPoints(PIC_INFO{0, 10, 0, 10});
    const GRID_RECT rect{0, 0, 200, 100};
    int n = 0;
    QPoint *points = store.GenerateDrawPoints(rect, n);
    QImage image(201, 101, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPen pen(Qt::black, 1);
    XYPictureDomain::CPicDrawFactory().PicDraw(&painter, XYPictureDomain::SHAPE_LINES, pen, rect, points, n);
    return image;
}

TEST(PixelMapping, FarSegmentsKeepTheirSlope)
{
    struct Case {
        const char *name;
        float farX, farY;
        QPoint passes; // on the line from (100, 50)
        QPoint bentPasses; // where the line with each end saturated alone runs instead
    };
    const Case cases[] = {
        {"up and right, slope -1/4", 1e9f, 5e8f, {180, 30}, {130, 20}},
        {"down and left, slope -1/2", -1e12f, -1e12f, {60, 70}, {70, 80}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = paintCurve({5, c.farX}, {5, c.farY});
        // The line's pixel in a column is the one nearest to it, give or take
        // the rasterizer's rounding where it passes half way.
        auto paintedNear = [&](QPoint p) {
            for (int dy = -1; dy <= 1; ++dy)
                if (image.pixel(p.x(), p.y() + dy) == qRgb(0, 0, 0))
                    return true;
            return false;
        };
        EXPECT_EQ(image.pixel(100, 50), qRgb(0, 0, 0));
        EXPECT_TRUE(paintedNear(c.passes));
        EXPECT_FALSE(paintedNear(c.bentPasses));
    }
}

TEST(PixelMapping, ALineLeavingAndComingBackGoesRoundOutside)
{
    // In at the left, far up, back down and out at the right: the path
    // between the two far ends must not cross the plot.
    const QImage image = paintCurve({5, 5.5f, 6, 6.5f}, {5, 1e12f, -1e12f, 5});
    int painted = 0;
    for (int y = 0; y <= 100; ++y)
        for (int x = 0; x <= 200; ++x)
            painted += image.pixel(x, y) == qRgb(0, 0, 0);
    // Three steep segments: a column of pixels each, nothing across.
    EXPECT_LE(painted, 3 * 101 + 6);
    for (int x : {20, 50, 150, 180})
        for (int y = 0; y <= 100; ++y)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

} // namespace
