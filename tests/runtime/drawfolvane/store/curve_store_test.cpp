// The curve data store: series access, the range filter, the mapping to
// pixels and the touch look-ups.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "store/curve_store.h"
#include "store/rs_intersects.h"

namespace {

using XYPictureDomain::CPicDataManger;
using XYPictureDomain::CurveShape;
using XYPictureDomain::GRID_RECT;
using XYPictureDomain::PIC_INFO;
using XYPictureDomain::POINT_VALUE;
using XYPictureDomain::RSIntersection;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kLowest = std::numeric_limits<float>::lowest();

void fill(CPicDataManger &store, const std::vector<float> &x, const std::vector<float> &y)
{
    store.GetXData() = x;
    store.GetYData() = y;
}

std::vector<POINT_VALUE> selected(const CPicDataManger &store)
{
    const POINT_VALUE *p = store.GetSelectedPoints();
    return p ? std::vector<POINT_VALUE>(p, p + store.GetSelectedCount()) : std::vector<POINT_VALUE>{};
}

std::string text(const std::vector<POINT_VALUE> &points)
{
    std::string s;
    for (const POINT_VALUE &p : points)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

// 0, 1, 2, ... with Y = 10 * X, as a trend loader makes it.
void fillTrend(CPicDataManger &store, int count)
{
    std::vector<float> x, y;
    for (int i = 0; i < count; ++i) {
        x.push_back(float(i));
        y.push_back(float(i) * 10);
    }
    fill(store, x, y);
    store.SetCurveType(true);
    store.SetCurveStep(1);
}

// Filters with the range and maps into rect once, as a paint does.
void paintOnce(CPicDataManger &store, PIC_INFO range, GRID_RECT rect)
{
    store.FilterXYPoints(range);
    int n = 0;
    ASSERT_NE(store.GenerateDrawPoints(rect, n), nullptr);
}

TEST(CurveStore, ClearDataWhich)
{
    struct Case {
        int which;
        size_t xLeft, yLeft;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 2}, Case{2, 3, 0}, Case{3, 3, 2}, Case{-1, 3, 2}}) {
        SCOPED_TRACE(c.which);
        CPicDataManger store;
        fill(store, {1, 2, 3}, {4, 5});
        store.ClearData(c.which);
        EXPECT_EQ(store.GetXData().size(), c.xLeft);
        EXPECT_EQ(store.GetYData().size(), c.yLeft);
    }
}

TEST(CurveStore, ShorterSeriesDecidesThePoints)
{
    CPicDataManger store;
    fill(store, {1, 2, 3}, {4, 5});
    EXPECT_EQ(store.GetPointsSize(), 2);
    POINT_VALUE out{-7, -7};
    struct Case {
        int i;
        bool found;
    };
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.i);
        out = POINT_VALUE{-7, -7};
        EXPECT_EQ(store.GetCurvePoint(c.i, out), c.found);
        EXPECT_EQ(out.x, c.found ? store.GetXData()[c.i] : -7.0f);
        EXPECT_EQ(out.y, c.found ? store.GetYData()[c.i] : -7.0f);
    }
}

TEST(CurveStore, JudgeNeverReadsPastShrunkSeries)
{
    CPicDataManger store;
    fill(store, {0, 5, 10}, {0, 5, 10});
    store.FilterXYPoints(PIC_INFO{0, 10, 0, 10});
    EXPECT_TRUE(store.JudgePointIntersects(0));
    EXPECT_FALSE(store.JudgePointIntersects(2)); // no next point
    store.ClearData(0);
    EXPECT_FALSE(store.JudgePointIntersects(0));
    EXPECT_FALSE(store.JudgePointIntersects(std::numeric_limits<unsigned>::max()));
}

TEST(CurveStore, SelectionTable)
{
    const PIC_INFO range{0, 10, 0, 10};
    struct Case {
        const char *name;
        std::vector<float> x, y;
        bool trend;
        std::vector<POINT_VALUE> expected;
    };
    const Case cases[] = {
        {"all inside", {1, 2, 3}, {1, 2, 3}, false, {{1, 1}, {2, 2}, {3, 3}}},
        {"run outside dropped", {1, 20, 30, 40, 2}, {1, 50, 50, 50, 2}, false, {{1, 1}, {20, 50}, {40, 50}, {2, 2}}},
        {"crossing segment keeps both ends", {-5, 15, 20}, {5, 5, 5}, false, {{-5, 5}, {15, 5}}},
        {"segment wholly left dropped", {-5, -3, -1}, {5, 6, 7}, false, {}},
        {"left after inside keeps its first point", {5, -3, -1}, {5, 6, 7}, false, {{5, 5}, {-3, 6}}},
        {"NaN point after inside is an end", {5, kNaN, 6}, {5, 5, 5}, false, {{5, 5}, {kNaN, 5}, {6, 5}}},
        {"trend stops at x max", {8, 9, 10, 11, 12}, {1, 1, 1, 1, 1}, true, {{8, 1}, {9, 1}, {10, 1}}},
        {"XY store examines every point", {8, 12, 5}, {1, 1, 1}, false, {{8, 1}, {12, 1}, {5, 1}}},
        {"trend stops after an outside point too", {8, 12, 5}, {1, 1, 1}, true, {{8, 1}, {12, 1}}},
        {"different lengths use the shorter", {1, 2, 3, 4}, {1, 2}, false, {{1, 1}, {2, 2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CPicDataManger store;
        fill(store, c.x, c.y);
        store.SetCurveType(c.trend);
        store.FilterXYPoints(range);
        const std::vector<POINT_VALUE> got = selected(store);
        ASSERT_EQ(got.size(), c.expected.size()) << text(got);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(got[i].x == c.expected[i].x || (std::isnan(got[i].x) && std::isnan(c.expected[i].x)))
                << i << ": " << text(got);
            EXPECT_EQ(got[i].y, c.expected[i].y) << i;
        }
    }
}

// A filter of the same range runs again after any change of the series or of
// the curve type, and selects what a fresh store selects.
TEST(CurveStore, SameRangeAfterAChangeFiltersAgain)
{
    const PIC_INFO range{0, 10, 0, 10};
    const struct {
        const char *name;
        std::function<void(CPicDataManger &)> change;
        std::vector<POINT_VALUE> expected;
    } cases[] = {
        {"nothing", [](CPicDataManger &) {}, {{1, 1}, {9, 1}, {12, 1}, {5, 1}}},
        {"an X value", [](CPicDataManger &s) { s.GetXData()[2] = -3; }, {{1, 1}, {9, 1}, {-3, 1}, {5, 1}}},
        {"a Y value", [](CPicDataManger &s) { s.GetYData()[3] = 50; }, {{1, 1}, {9, 1}, {12, 1}}},
        {"Y cleared", [](CPicDataManger &s) { s.ClearData(2); }, {}},
        {"trend type", [](CPicDataManger &s) { s.SetCurveType(true); }, {{1, 1}, {9, 1}, {12, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CPicDataManger store;
        fill(store, {1, 9, 12, 5}, {1, 1, 1, 1});
        store.FilterXYPoints(range);
        c.change(store);
        store.FilterXYPoints(range);
        const std::vector<POINT_VALUE> got = selected(store);
        ASSERT_EQ(got.size(), c.expected.size()) << text(got);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.expected[i].x) << i;
            EXPECT_EQ(got[i].y, c.expected[i].y) << i;
        }
    }
}

// The selection rule applied point by point, as the store must select.
std::vector<POINT_VALUE> plainSelection(const std::vector<float> &x, const std::vector<float> &y, PIC_INFO r,
                                        bool trend)
{
    const size_t m = std::min<size_t>({x.size(), y.size(), CPicDataManger::kMaxDrawPoints});
    auto inside = [&](size_t i) { return r.xMin <= x[i] && x[i] <= r.xMax && r.yMin <= y[i] && y[i] <= r.yMax; };
    auto crosses = [&](size_t i) { return i + 1 < m && RSIntersection(r, {x[i], y[i]}, {x[i + 1], y[i + 1]}); };
    std::vector<POINT_VALUE> out;
    bool linked = false;
    for (size_t i = 0; i < m; ++i) {
        const bool keep = inside(i) || linked || crosses(i);
        if (keep)
            out.push_back({x[i], y[i]});
        linked = inside(i) || crosses(i);
        if (trend && x[i] >= r.xMax)
            break;
    }
    return out;
}

bool sameFloat(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Long series whose runs inside and outside the range start and end at every
// offset of the store's blocks, with the odd values a file can give.
TEST(CurveStore, LongSeriesSelectAsPointByPoint)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float odd[] = {kNaN, kInf, -kInf, 10.0f, 0.0f, -0.0f, 10.000001f, 1e-45f};
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    struct Series {
        std::string name;
        std::vector<float> x, y;
    };
    std::vector<Series> series;
    for (size_t length : {15u, 16u, 17u, 31u, 33u, 200u, 20481u}) {
        Series s{"runs " + std::to_string(length), {}, {}};
        bool in = true;
        for (size_t i = 0; i < length; ++i) {
            if (next() % 7 == 0)
                in = !in;
            s.x.push_back(float(i) * 10.0f / float(length));
            s.y.push_back(in ? float(next() % 100) / 10.0f : 11.0f + float(next() % 5));
            if (next() % 29 == 0)
                s.y.back() = odd[next() % 8];
        }
        series.push_back(s);
    }
    // X running from left of the range to right of it, as in a scrolled
    // plot, with Y within the Y bounds or crossing them.
    for (float swing : {3.0f, 7.0f}) {
        Series scrolled{"scrolled, Y swing " + std::to_string(swing), {}, {}};
        for (int i = 0; i < 3000; ++i) {
            scrolled.x.push_back(-10.0f + float(i) * 0.01f);
            scrolled.y.push_back(5.0f + swing * std::sin(float(i) / 40.0f));
        }
        series.push_back(scrolled);
    }
    // A trend passes X max above the Y range: it ends there, though it
    // comes back into the range after a run outside.
    Series above{"X max passed above the range", {}, {}};
    for (int i = 0; i < 40; ++i) {
        above.x.push_back(i <= 32 ? float(i) / 4.0f : 2.5f);
        above.y.push_back(i <= 32 ? 20.0f : 5.0f);
    }
    series.push_back(above);
    // There and back within one block, the point after the block short of X max.
    Series there{"X max passed and left within a block above the range", {}, {}};
    for (int i = 0; i < 40; ++i) {
        there.x.push_back(i >= 4 && i < 8 ? 12.0f : 1.0f);
        there.y.push_back(i < 20 ? 20.0f : 5.0f);
    }
    series.push_back(there);
    // A trend ends at its first X at or past X max, whatever follows.
    Series edge{"X max inside a block", {}, {}};
    for (int i = 0; i < 40; ++i) {
        edge.x.push_back(i < 21 ? float(i) / 2.0f : 10.0f - float(i - 20) / 4.0f);
        edge.y.push_back(5.0f);
    }
    series.push_back(edge);
    // Besides the ranges of a fresh plot, X ranges moved a little at a time
    // as a scrolled plot moves them, over Y bounds that cut the swings.
    const PIC_INFO ranges[] = {{0, 10, 0, 10},        {0, 10, 0, kInf},      {-kInf, -kInf, -kInf, kInf},
                               {2, 3, 4, 6},          {-5, 5, 0, 10},        {-4.93f, 5.07f, 0, 10},
                               {-4.86f, 5.14f, 3, 7}, {-4.79f, 5.21f, 3, 7}, {0, 10, 0, 10}};
    // A fresh store per range, which filters the points, and one store per
    // kind that takes every series and range in turn: from its second filter
    // of a series on it tests blocks by their summaries, which new series
    // of the same length must not keep.
    CPicDataManger moving[2];
    for (const Series &s : series) {
        for (bool trend : {false, true}) {
            CPicDataManger &kept = moving[trend];
            fill(kept, s.x, s.y);
            kept.SetCurveType(trend);
            for (const PIC_INFO &range : ranges) {
                SCOPED_TRACE(s.name + (trend ? " trend " : " XY ") + std::to_string(range.xMin) + ".." +
                             std::to_string(range.xMax) + " Y " + std::to_string(range.yMin));
                CPicDataManger fresh;
                fill(fresh, s.x, s.y);
                fresh.SetCurveType(trend);
                fresh.FilterXYPoints(range);
                kept.FilterXYPoints(range);
                const std::vector<POINT_VALUE> want = plainSelection(s.x, s.y, range, trend);
                for (const CPicDataManger *store : {&fresh, &kept}) {
                    SCOPED_TRACE(store == &fresh ? "fresh store" : "kept store");
                    const std::vector<POINT_VALUE> got = selected(*store);
                    ASSERT_EQ(got.size(), want.size());
                    for (size_t i = 0; i < got.size(); ++i)
                        ASSERT_TRUE(sameFloat(got[i].x, want[i].x) && sameFloat(got[i].y, want[i].y)) << i;
                }
            }
        }
    }
}

// The selection buffer is kept between filters; each filter still selects
// only what its own series holds.
TEST(CurveStore, ReloadsOfOtherLengthsSelectTheirOwnPoints)
{
    CPicDataManger store;
    for (int count : {100, 20, 0, 3000, 17}) {
        SCOPED_TRACE(count);
        fillTrend(store, count);
        store.SetCurveType(false);
        store.FilterXYPoints(PIC_INFO{0, 1e6f, 0, 1e6f});
        ASSERT_EQ(store.GetSelectedCount(), unsigned(count));
        if (count > 0)
            EXPECT_EQ(store.GetSelectedPoints()[count - 1].x, float(count - 1));
        else
            EXPECT_EQ(store.GetSelectedPoints(), nullptr);
    }
}

TEST(CurveStore, DrawsAtMostTheFirst20480Points)
{
    CPicDataManger store;
    fillTrend(store, 30000);
    store.SetCurveType(false);
    store.FilterXYPoints(PIC_INFO{0, 40000, 0, 400000});
    ASSERT_EQ(store.GetSelectedCount(), 20480u);
    EXPECT_EQ(store.GetSelectedPoints()[20479].x, 20479.0f);
}

TEST(CurveStore, EmptySeriesSelectNothing)
{
    CPicDataManger store;
    fill(store, {1, 2}, {1, 2});
    store.FilterXYPoints(PIC_INFO{0, 10, 0, 10});
    ASSERT_EQ(store.GetSelectedCount(), 2u);
    store.ClearData(2);
    store.FilterXYPoints(PIC_INFO{0, 10, 0, 10});
    EXPECT_EQ(store.GetSelectedCount(), 0u);
    EXPECT_EQ(store.GetSelectedPoints(), nullptr);
    int n = 99;
    EXPECT_EQ(store.GenerateDrawPoints(GRID_RECT{0, 0, 100, 100}, n), nullptr);
    EXPECT_EQ(n, 99);
}

TEST(CurveStore, ValuesToPixels)
{
    const GRID_RECT rect{20, 10, 120, 110};
    struct Case {
        const char *name;
        POINT_VALUE value;
        QPoint pixel;
    };
    const Case cases[] = {
        {"x min, y min: left, bottom", {0, 0}, {20, 110}},
        {"x max, y max: right, top", {10, 10}, {120, 10}},
        {"middle", {5, 2.5f}, {70, 85}},
        {"fractions truncate", {3.33f, 3.33f}, {53, 76}},
        {"left of the rectangle truncates toward zero", {-2.05f, 5}, {0, 60}},
        // Far ends are cut kCutMargin out of the rectangle, along the segment.
        {"far right is cut", {1e12f, 5}, {120 + CPicDataManger::kCutMargin, 60}},
        {"far left is cut", {-1e12f, 5}, {20 - CPicDataManger::kCutMargin, 60}},
        {"far below is cut", {5, -1e12f}, {70, 110 + CPicDataManger::kCutMargin}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CPicDataManger store;
        // An inside point first, so that the far point is kept as a segment end.
        fill(store, {5, c.value.x}, {5, c.value.y});
        store.FilterXYPoints(PIC_INFO{0, 10, 0, 10});
        int n = 0;
        const QPoint *points = store.GenerateDrawPoints(rect, n);
        ASSERT_NE(points, nullptr);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(points[0], QPoint(70, 60));
        EXPECT_EQ(points[1], c.pixel);
    }
}

// A curve rectangle wider or taller than the int range: its extent is taken
// in 64 bits, so the middle of the data maps to the middle of the rectangle.
TEST(CurveStore, RectanglesBeyondTheIntRange)
{
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    CPicDataManger store;
    fill(store, {0, 5, 10}, {0, 5, 10});
    store.FilterXYPoints(PIC_INFO{0, 10, 0, 10});
    int n = 0;
    const QPoint *points = store.GenerateDrawPoints(GRID_RECT{kMin, kMin, kMax, kMax}, n);
    ASSERT_NE(points, nullptr);
    ASSERT_GE(n, 3);
    // The ends stay at the corners (an end may be cut to the int range's edge).
    EXPECT_LE(points[0].x(), kMin + 1);
    EXPECT_GE(points[0].y(), kMax - 1);
    EXPECT_GE(points[n - 1].x(), kMax - 1);
    EXPECT_LE(points[n - 1].y(), kMin + 1);
    const bool middleInMiddle =
        std::any_of(points, points + n, [](QPoint p) { return std::abs(p.x()) < 256 && std::abs(p.y()) < 256; });
    EXPECT_TRUE(middleInMiddle);

    POINT_VALUE out;
    EXPECT_TRUE(
        CPicDataManger::XYTypeOutputData(PIC_INFO{0, 10, 0, 10}, GRID_RECT{kMin, kMin, kMax, kMax}, QPoint(0, 0), out));
    EXPECT_NEAR(out.x, 5, 1e-3);
    EXPECT_NEAR(out.y, 5, 1e-3);
}

TEST(CurveStore, XYTypeMapsAPixelBack)
{
    const PIC_INFO range{-10, 10, 0, 100};
    const GRID_RECT rect{0, 0, 200, 100};
    struct Case {
        QPoint pt;
        float x, y;
    };
    for (const Case c :
         {Case{{0, 100}, -10, 0}, Case{{200, 0}, 10, 100}, Case{{150, 25}, 5, 75}, Case{{-20, 110}, -12, -10}}) {
        SCOPED_TRACE(std::to_string(c.pt.x()) + "," + std::to_string(c.pt.y()));
        POINT_VALUE out;
        EXPECT_TRUE(CPicDataManger::XYTypeOutputData(range, rect, c.pt, out));
        EXPECT_FLOAT_EQ(out.x, c.x);
        EXPECT_FLOAT_EQ(out.y, c.y);
    }
}

TEST(CurveStore, TrendBeforeFirstPaintLeavesOutAlone)
{
    CPicDataManger store;
    fillTrend(store, 10);
    store.FilterXYPoints(PIC_INFO{0, 10, 0, 100});
    POINT_VALUE out{-7, -7};
    EXPECT_FALSE(store.TrendTypeOutputData(4, XYPictureDomain::SHAPE_POINTS, QPoint(30, 50), out));
    EXPECT_EQ(out.x, -7.0f);
    EXPECT_EQ(out.y, -7.0f);
}

TEST(CurveStore, TrendNeedsGeneratedXAndAStep)
{
    struct Case {
        const char *name;
        bool generated;
        int step;
    };
    for (const Case c : {Case{"XY store", false, 1}, Case{"step 0", true, 0}, Case{"negative step", true, -1}}) {
        SCOPED_TRACE(c.name);
        CPicDataManger store;
        fillTrend(store, 10);
        paintOnce(store, PIC_INFO{0, 10, 0, 100}, GRID_RECT{0, 0, 100, 100});
        store.SetCurveType(c.generated);
        store.SetCurveStep(c.step);
        POINT_VALUE out{-7, -7};
        EXPECT_FALSE(store.TrendTypeOutputData(4, XYPictureDomain::SHAPE_POINTS, QPoint(30, 50), out));
        EXPECT_EQ(out.x, -7.0f);
    }
}

// Range 0..10 on 100 pixels: sample i sits at pixel 10 i.
TEST(CurveStore, TrendLookUpTable)
{
    struct Case {
        const char *name;
        int tolerance;
        CurveShape shape;
        int x;
        bool found;
        float value; // X of the reported point
    };
    const Case cases[] = {
        {"on a sample", 1, XYPictureDomain::SHAPE_LINES, 30, true, 3},
        {"3 px right, points, width 4: within 4", 4, XYPictureDomain::SHAPE_POINTS, 33, true, 3},
        {"3 px right, lines, width 4: tolerance 2, next sample", 4, XYPictureDomain::SHAPE_LINES, 33, true, 4},
        {"3 px right, lines and points keep 4", 4, XYPictureDomain::SHAPE_LINES_POINTS, 33, true, 3},
        {"left of the first sample, within tolerance", 4, XYPictureDomain::SHAPE_POINTS, -3, true, 0},
        {"right of the last sample by more than the tolerance", 1, XYPictureDomain::SHAPE_POINTS, 95, false, kLowest},
        {"past the last sample", 1, XYPictureDomain::SHAPE_POINTS, 150, false, kLowest},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CPicDataManger store;
        fillTrend(store, 10); // X 0..9
        paintOnce(store, PIC_INFO{0, 10, 0, 100}, GRID_RECT{0, 0, 100, 100});
        POINT_VALUE out{-7, -7};
        EXPECT_EQ(store.TrendTypeOutputData(c.tolerance, c.shape, QPoint(c.x, 50), out), c.found);
        EXPECT_EQ(out.x, c.value);
        EXPECT_EQ(out.y, c.found ? c.value * 10 : kLowest);
    }
}

TEST(CurveStore, TrendLeftOfFirstSampleBeyondTolerance)
{
    CPicDataManger store;
    fillTrend(store, 10);
    // X range -5..5 on 100 pixels: sample 0 at pixel 50, pixel 10 is value -4.
    paintOnce(store, PIC_INFO{-5, 5, 0, 100}, GRID_RECT{0, 0, 100, 100});
    POINT_VALUE out;
    EXPECT_FALSE(store.TrendTypeOutputData(4, XYPictureDomain::SHAPE_POINTS, QPoint(10, 50), out));
    EXPECT_EQ(out.x, kLowest);
    EXPECT_TRUE(store.TrendTypeOutputData(4, XYPictureDomain::SHAPE_POINTS, QPoint(48, 50), out));
    EXPECT_EQ(out.x, 0.0f);
}

TEST(CurveStore, TrendReachesPointsPastTheDrawLimit)
{
    CPicDataManger store;
    fillTrend(store, 30000);
    paintOnce(store, PIC_INFO{0, 30000, 0, 300000}, GRID_RECT{0, 0, 30000, 100});
    POINT_VALUE out;
    ASSERT_TRUE(store.TrendTypeOutputData(1, XYPictureDomain::SHAPE_POINTS, QPoint(25000, 50), out));
    EXPECT_EQ(out.x, 25000.0f);
    EXPECT_EQ(out.y, 250000.0f);
}

TEST(CurveStore, TrendUsesTheRectangleOfTheLastSuccessfulMapping)
{
    CPicDataManger store;
    fillTrend(store, 10);
    paintOnce(store, PIC_INFO{0, 10, 0, 100}, GRID_RECT{0, 0, 100, 100});
    // A mapping with nothing selected keeps the rectangle of the one before.
    store.FilterXYPoints(PIC_INFO{100, 200, 0, 100});
    int n = 0;
    EXPECT_EQ(store.GenerateDrawPoints(GRID_RECT{0, 0, 0, 0}, n), nullptr);
    // With the zero-width rectangle the look-up would stop before touching out.
    POINT_VALUE out{-7, -7};
    store.TrendTypeOutputData(1, XYPictureDomain::SHAPE_POINTS, QPoint(0, 50), out);
    EXPECT_EQ(out.x, kLowest);
}

} // namespace
