// The curve painter: shapes, clipping, and the column reduction, which must
// paint exactly the pixels of the plain one-line-per-segment rendering.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "counting_paint_device.h"
#include "store/neighbour_lines.h"
#include "store/pic_draw_factory.h"

namespace {

using XYPictureDomain::CPicDrawFactory;
using XYPictureDomain::CurveShape;
using XYPictureDomain::GRID_RECT;
using XYPictureDomain::PainterClip;

constexpr QRgb kWhite = 0xFFFFFFFFu;
const GRID_RECT kRect{20, 30, 279, 209};
// A rectangle far larger than the image.
const GRID_RECT kWideRect{-1000000, -100000, 1000000, 100000};
const QColor kInk(200, 30, 60);
// Channels just under a 16-bit pixel's step, which round up to it at eight
// bits: where a 16-bit image's lines and rectangle fills may differ.
const QColor kBetweenSteps = QColor::fromRgba64(0x1FC0, 0x0FE0, 0x3FE0);
// The 32-bit and the 16-bit pixels the curves are painted on.
const QImage::Format kFormats[] = {QImage::Format_RGB32, QImage::Format_RGB16};

// The reduction and the merge of PicDraw, each into fresh buffers.
CPicDrawFactory::ReducedSegments ReduceSegments(const QPoint *points, int n, GRID_RECT rect, int width = 1,
                                                GRID_RECT shown = CPicDrawFactory::kEverywhere,
                                                XYPictureDomain::LinkPieces linkPieces = {})
{
    CPicDrawFactory::ReducedSegments reduced;
    CPicDrawFactory::ReduceSegmentsInto(reduced, points, n, rect, width, shown, linkPieces);
    return reduced;
}

std::vector<QRect> MergeSpans(const std::vector<QRect> &spans)
{
    std::vector<QRect> fills;
    CPicDrawFactory::MergeSpansInto(spans, fills);
    return fills;
}

enum class Path { Reduced, Plain };
using Setup = std::function<void(QPainter &)>;

// The picture as RGB32, whatever the format painted on: the conversion maps
// each pixel value on its own, one to one.
QImage render(std::vector<QPoint> points, QPen pen, CurveShape shape, Path path, const Setup &setup = {},
              GRID_RECT rect = kRect, PainterClip clip = PainterClip::Unknown,
              QImage::Format format = QImage::Format_RGB32)
{
    QImage image(300, 240, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (setup)
        setup(painter);
    const int n = static_cast<int>(points.size());
    if (path == Path::Reduced)
        CPicDrawFactory().PicDraw(&painter, shape, pen, rect, points.data(), n, clip);
    else
        CPicDrawFactory::DrawCurvePlain(&painter, shape, pen, rect, points.data(), n);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// Whole-image scans read rows, not pixels one by one: the tables render
// over a thousand images.
const QRgb *row(const QImage &image, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(y));
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = row(a, y), *pb = row(b, y);
        for (int x = 0; x < a.width(); ++x)
            count += pa[x] != pb[x];
    }
    return count;
}

int inkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = row(image, y);
        for (int x = 0; x < image.width(); ++x)
            count += line[x] != kWhite;
    }
    return count;
}

bool isInk(const QImage &image, int x, int y)
{
    return image.pixel(x, y) != kWhite;
}

// What a painter check answers for the pen after the setup.
bool painterAllows(bool (*check)(const QPainter *), const QPen &pen, const Setup &setup)
{
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    if (setup)
        setup(painter);
    painter.setPen(pen);
    return check(&painter);
}

bool canReduce(const QPen &pen, const Setup &setup = {})
{
    return painterAllows(CPicDrawFactory::CanReduceSegments, pen, setup);
}

bool canGather(const QPen &pen, const Setup &setup = {})
{
    return painterAllows(CPicDrawFactory::CanGatherSegments, pen, setup);
}

// Many points per pixel column, jumping up and down past the rectangle, with
// repeated points and a few far excursions; x runs from left of the rectangle
// to right of it.
std::vector<QPoint> jaggedCurve(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> yOf(kRect.top - 60, kRect.bottom + 60);
    std::uniform_int_distribution<int> event(0, 99);
    const int x0 = kRect.left - 15;
    const int span = kRect.right - kRect.left + 30;
    std::vector<QPoint> points;
    for (int i = 0; i < count; ++i) {
        const int x = x0 + static_cast<int>(static_cast<long long>(i) * span / count);
        const int e = event(random);
        if (e < 8 && !points.empty() && points.back().x() == x)
            points.push_back(points.back());
        else if (e == 8)
            points.emplace_back(x, yOf(random) * 1000);
        else
            points.emplace_back(x, yOf(random));
    }
    return points;
}

// An XY curve that wanders left and right, so column runs of every length occur.
std::vector<QPoint> wanderingCurve(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> stepX(-1, 1);
    std::uniform_int_distribution<int> stepY(-25, 25);
    QPoint p(150, 120);
    std::vector<QPoint> points;
    for (int i = 0; i < count; ++i) {
        p += QPoint(stepX(random) * (i % 7 == 0 ? 1 : 0), stepY(random));
        p.setY(std::clamp(p.y(), kRect.top - 50, kRect.bottom + 50));
        points.push_back(p);
    }
    return points;
}

// Mostly one point a column, the next column's point anywhere from near to
// far past the rectangle, with steps of no column or two now and then: most
// segments step to the neighbouring column. x starts again at the left when
// it passes the right edge.
std::vector<QPoint> sparseCurve(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> event(0, 99);
    std::uniform_int_distribution<int> small(-12, 12);
    std::uniform_int_distribution<int> anywhere(kRect.top - 40, kRect.bottom + 40);
    const int span = kRect.right - kRect.left + 20;
    int x = 0;
    int y = (kRect.top + kRect.bottom) / 2;
    std::vector<QPoint> points;
    for (int i = 0; i < count; ++i) {
        const int e = event(random);
        x = (x + (e < 5 ? 0 : e < 10 ? 2 : 1)) % span;
        y = e < 20 ? anywhere(random) : std::clamp(y + small(random), kRect.top - 40, kRect.bottom + 40);
        points.emplace_back(kRect.left - 10 + x, y);
    }
    return points;
}

QPen pen(qreal width, Qt::PenStyle style = Qt::SolidLine, Qt::PenCapStyle cap = Qt::SquareCap,
         const QColor &color = kInk)
{
    QPen p(color);
    p.setWidthF(width);
    p.setStyle(style);
    p.setCapStyle(cap);
    return p;
}

struct PenCase {
    const char *name;
    QPen pen;
    Setup setup;
};

std::vector<PenCase> onePixelPens()
{
    QPen cosmetic = pen(1);
    cosmetic.setCosmetic(true);
    return {
        {"width 0, square cap", pen(0), {}},
        {"width 1", pen(1), {}},
        {"width 1 cosmetic", cosmetic, {}},
        {"width 0, round cap", pen(0, Qt::SolidLine, Qt::RoundCap), {}},
        {"width 0, whole-pixel translation", pen(0), [](QPainter &p) { p.translate(3, -2); }},
    };
}

// Wide square-cap pens of even whole widths.
std::vector<PenCase> wideReducingPens()
{
    QPen cosmetic = pen(2);
    cosmetic.setCosmetic(true);
    return {
        {"width 2", pen(2), {}},
        {"width 4", pen(4), {}},
        {"width 6", pen(6), {}},
        {"width 8", pen(8), {}},
        {"width 2 cosmetic", cosmetic, {}},
        {"width 2, whole-pixel translation", pen(2), [](QPainter &p) { p.translate(-4, 7); }},
    };
}

std::vector<PenCase> reducingPens()
{
    std::vector<PenCase> pens = onePixelPens();
    for (PenCase &c : wideReducingPens())
        pens.push_back(std::move(c));
    return pens;
}

std::vector<PenCase> plainPens()
{
    return {
        {"dashed width 0", pen(0, Qt::DashLine), {}},
        {"dotted width 1", pen(1, Qt::DotLine), {}},
        {"flat cap", pen(0, Qt::SolidLine, Qt::FlatCap), {}},
        {"half transparent", pen(0, Qt::SolidLine, Qt::SquareCap, QColor(200, 30, 60, 128)), {}},
        {"antialiased", pen(0), [](QPainter &p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"scaled", pen(0), [](QPainter &p) { p.scale(1.5, 1.5); }},
        {"half-pixel translation", pen(0), [](QPainter &p) { p.translate(0.5, 0); }},
        {"xor blending", pen(0), [](QPainter &p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }},
        {"dashed width 2", pen(2, Qt::DashLine), {}},
        {"half transparent width 2", pen(2, Qt::SolidLine, Qt::SquareCap, QColor(200, 30, 60, 128)), {}},
        {"antialiased width 2", pen(2), [](QPainter &p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"width 2, half-pixel translation", pen(2), [](QPainter &p) { p.translate(0, 0.5); }},
    };
}

TEST(PicDrawFactory, WhichPainterStatesReduce)
{
    for (const PenCase &c : reducingPens()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(canReduce(c.pen, c.setup));
    }
    for (const PenCase &c : plainPens()) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(canReduce(c.pen, c.setup));
    }
}

TEST(PicDrawFactory, ColumnRunBecomesItsSpan)
{
    const std::vector<QPoint> points = {{5, 5},  {10, 10}, {10, 30},  {10, 12},   {10, 0},   {10, 15}, {20, 15},
                                        {30, 7}, {30, 7},  {40, 500}, {40, -500}, {300, 50}, {300, 60}};
    const CPicDrawFactory::ReducedSegments reduced =
        ReduceSegments(points.data(), int(points.size()), GRID_RECT{0, 2, 200, 100});
    const std::vector<QRect> spans = {
        QRect(QPoint(10, 2), QPoint(10, 30)), // the run's span, cut at the top
        QRect(QPoint(30, 7), QPoint(30, 7)), // a run on one pixel keeps its dot
        QRect(QPoint(40, 2), QPoint(40, 100)), // cut at both ends; none right of the rectangle
    };
    const std::vector<QLine> links = {
        {QPoint(5, 5), QPoint(10, 10)},   {QPoint(10, 15), QPoint(20, 15)},    {QPoint(20, 15), QPoint(30, 7)},
        {QPoint(30, 7), QPoint(40, 500)}, {QPoint(40, -500), QPoint(300, 50)},
    };
    EXPECT_EQ(reduced.spans, spans);
    EXPECT_EQ(reduced.links, links);

    // Wide pens: each run's block reaches width / 2 columns and rows before
    // it and the rest after; every link is kept.
    struct Wide {
        int width;
        std::vector<QRect> blocks;
    };
    const Wide wide[] = {
        {2,
         {QRect(QPoint(9, 2), QPoint(10, 30)), QRect(QPoint(29, 6), QPoint(30, 7)),
          QRect(QPoint(39, 2), QPoint(40, 100))}},
        {3,
         {QRect(QPoint(9, 2), QPoint(11, 31)), QRect(QPoint(29, 6), QPoint(31, 8)),
          QRect(QPoint(39, 2), QPoint(41, 100))}},
    };
    for (const Wide &w : wide) {
        SCOPED_TRACE("width " + std::to_string(w.width));
        const CPicDrawFactory::ReducedSegments blocks =
            ReduceSegments(points.data(), int(points.size()), GRID_RECT{0, 2, 200, 100}, w.width);
        EXPECT_EQ(blocks.spans, w.blocks);
        EXPECT_EQ(blocks.links, links);
    }
}

// What the blocks rest on: the plain rendering of one vertical line, of any
// length and in either direction, is exactly its block, on the image's edges
// and where the line runs far beyond them too.
TEST(PicDrawFactory, VerticalLineIsItsBlock)
{
    std::vector<int> lengths;
    for (int dy = -9; dy <= 9; ++dy)
        lengths.push_back(dy);
    for (int dy : {25, -25, 147, 206, -213, 40000, -1000000, 1000000})
        lengths.push_back(dy);
    for (int width = 0; width <= CPicDrawFactory::kMostReducedWidth; ++width) {
        if (!canReduce(pen(width)))
            continue;
        const int w = std::max(width, 1);
        for (const QPoint a : {QPoint(150, 120), QPoint(151, 121), QPoint(10, 5), QPoint(0, 47), QPoint(2, 51),
                               QPoint(299, 230), QPoint(185, 7)}) {
            for (const int dy : lengths) {
                SCOPED_TRACE("width " + std::to_string(width) + ", from " + std::to_string(a.x()) + "," +
                             std::to_string(a.y()) + ", dy " + std::to_string(dy));
                const QPoint b(a.x(), a.y() + dy);
                const QImage image =
                    render({a, b}, pen(width), XYPictureDomain::SHAPE_LINES, Path::Plain, {}, kWideRect);
                const int x0 = a.x() - w / 2, y0 = std::min(a.y(), b.y()) - w / 2;
                const QRect block(x0, y0, w, std::abs(dy) + w);
                int wrong = 0;
                for (int y = 0; y < image.height(); ++y) {
                    const QRgb *line = row(image, y);
                    for (int x = 0; x < image.width(); ++x)
                        wrong += (line[x] != kWhite) != block.contains(x, y);
                }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

TEST(PicDrawFactory, LinkBetweenNeighbouringSpansIsLeftOut)
{
    struct Case {
        const char *name;
        std::vector<QPoint> points;
        size_t links;
    };
    const Case cases[] = {
        {"both spans hold the link's rows", {{50, 40}, {50, 70}, {50, 50}, {51, 45}, {51, 65}}, 0},
        {"link leaves the next span", {{50, 40}, {50, 70}, {50, 68}, {51, 45}, {51, 65}}, 1},
        {"link leaves the first span", {{50, 40}, {50, 60}, {51, 70}, {51, 45}, {51, 65}}, 1},
        {"a lone point has no span", {{50, 40}, {50, 70}, {50, 50}, {51, 50}}, 1},
        {"columns two apart", {{50, 40}, {50, 70}, {50, 50}, {52, 45}, {52, 65}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto reduced = ReduceSegments(c.points.data(), int(c.points.size()), kRect);
        EXPECT_EQ(reduced.links.size(), c.links);
    }
}

// What leaving such links out rests on: a one-pixel line between
// neighbouring columns paints nothing outside the box of its two end pixels.
TEST(PicDrawFactory, NeighbourLinkStaysInTheBoxOfItsEnds)
{
    for (const PenCase &p : onePixelPens()) {
        for (int dx : {-1, 1}) {
            for (int dy = -60; dy <= 60; ++dy) {
                SCOPED_TRACE(std::string(p.name) + ", dx " + std::to_string(dx) + ", dy " + std::to_string(dy));
                const QPoint a(150, 120), b(150 + dx, 120 + dy);
                const QImage image = render({a, b}, p.pen, XYPictureDomain::SHAPE_LINES, Path::Plain, p.setup);
                const QPoint shift = p.setup ? QPoint(3, -2) : QPoint(0, 0); // the translated case
                const QRect box = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                        QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
                                      .translated(shift);
                int outside = 0;
                for (int y = 0; y < image.height(); ++y) {
                    const QRgb *line = row(image, y);
                    for (int x = 0; x < image.width(); ++x)
                        outside += line[x] != kWhite && !box.contains(x, y);
                }
                EXPECT_EQ(outside, 0);
                EXPECT_TRUE(isInk(image, a.x() + shift.x(), a.y() + shift.y()));
                EXPECT_TRUE(isInk(image, b.x() + shift.x(), b.y() + shift.y()));
            }
        }
    }
}

// Spans in the orders curves give them: rising columns, repeated columns,
// gaps and steps back, of every height.
TEST(PicDrawFactory, MergedSpansCoverExactlyTheSpans)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> row(0, 99);
    std::uniform_int_distribution<int> move(-1, 4);
    constexpr int kWidth = 200, kHeight = 100;
    for (int round = 0; round < 50; ++round) {
        std::vector<QRect> spans;
        int x = 10;
        for (int i = 0; i < 300; ++i) {
            const int m = move(random);
            x = std::clamp(x + (m >= 2 ? 1 : m), 0, kWidth - 1);
            const int a = row(random), b = round % 2 ? std::min(99, a + row(random) / 8) : row(random);
            spans.emplace_back(QPoint(x, std::min(a, b)), QPoint(x, std::max(a, b)));
        }
        std::vector<int> want(kWidth * kHeight), got(kWidth * kHeight);
        for (const QRect &r : spans)
            for (int y = r.top(); y <= r.bottom(); ++y)
                want[y * kWidth + r.left()] = 1;
        for (const QRect &r : MergeSpans(spans))
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int xx = r.left(); xx <= r.right(); ++xx)
                    got[y * kWidth + xx] = 1;
        ASSERT_EQ(got, want) << "round " << round;
    }
}

TEST(PicDrawFactory, SimilarSpansShareOneBand)
{
    std::vector<QRect> spans;
    for (int x = 20; x < 200; ++x)
        spans.emplace_back(QPoint(x, 5), QPoint(x, 90 + x % 3));
    const std::vector<QRect> fills = MergeSpans(spans);
    // Rows 5..90 of every column in one rectangle; the rest column by column.
    EXPECT_NE(std::find(fills.begin(), fills.end(), QRect(QPoint(20, 5), QPoint(199, 90))), fills.end());
    EXPECT_LE(fills.size(), spans.size());
}

TEST(PicDrawFactory, JaggedCurveNeedsFewCalls)
{
    const std::vector<QPoint> points = jaggedCurve(1, 20480);
    const CPicDrawFactory::ReducedSegments reduced = ReduceSegments(points.data(), int(points.size()), kRect);
    const int columns = kRect.right - kRect.left + 30; // as jaggedCurve spreads them
    EXPECT_EQ(reduced.spans.size(), size_t(kRect.right - kRect.left + 1)); // one per column inside
    EXPECT_LT(reduced.links.size(), size_t(columns / 4)); // most lie inside the spans
    // A wide pen keeps one link between each two columns.
    const CPicDrawFactory::ReducedSegments wide = ReduceSegments(points.data(), int(points.size()), kRect, 2);
    EXPECT_EQ(wide.spans.size(), size_t(kRect.right - kRect.left + 2)); // the left neighbour reaches in
    EXPECT_EQ(wide.links.size(), size_t(columns - 1));
}

// With the measured pieces, a one-pixel pen's segments to the neighbouring
// column whose ends lie in the box become spans; the others stay links.
TEST(PicDrawFactory, NeighbourLinksBecomeSpans)
{
    const std::vector<QPoint> points = sparseCurve(4, 2000);
    const GRID_RECT within{60, 50, 209, 169};
    auto becomesSpans = [&](QPoint a, QPoint b) {
        auto inside = [&](QPoint p) {
            return p.x() >= within.left && p.x() <= within.right && p.y() >= within.top && p.y() <= within.bottom;
        };
        return std::abs(a.x() - b.x()) == 1 && inside(a) && inside(b);
    };
    int neighbourLinks = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        neighbourLinks += becomesSpans(points[i], points[i + 1]);
    ASSERT_GT(neighbourLinks, 200);
    XYPictureDomain::LinkPieces pieces{&XYPictureDomain::NeighbourLines::forPen(pen(1)), within};
    const CPicDrawFactory::ReducedSegments reduced =
        ReduceSegments(points.data(), int(points.size()), kRect, 1, CPicDrawFactory::kEverywhere, pieces);
    for (const QLine &link : reduced.links)
        EXPECT_FALSE(becomesSpans(link.p1(), link.p2())) << link.x1() << "," << link.y1();
    const CPicDrawFactory::ReducedSegments without = ReduceSegments(points.data(), int(points.size()), kRect);
    EXPECT_LT(reduced.links.size() + neighbourLinks / 2, without.links.size());
}

// Small curves that probe the column edges: ends at extremes, repeated
// points, runs on one pixel, spans leaving the rectangle.
TEST(PicDrawFactory, SmallCasesPaintAsPlain)
{
    struct Case {
        const char *name;
        std::vector<QPoint> points;
    };
    const Case cases[] = {
        {"one point", {{50, 50}}},
        {"one pixel repeated", {{50, 50}, {50, 50}, {50, 50}}},
        {"repeated pixel between columns", {{40, 40}, {50, 50}, {50, 50}, {60, 70}}},
        {"vertical pair", {{50, 50}, {50, 80}}},
        {"entry is the lowest", {{40, 60}, {50, 40}, {50, 90}, {50, 70}, {60, 70}}},
        {"exit is the highest", {{40, 60}, {50, 70}, {50, 40}, {50, 95}, {60, 10}}},
        {"entry repeated at the start", {{50, 50}, {50, 50}, {50, 80}, {51, 80}}},
        {"span through the whole rectangle", {{40, 100}, {40, -500}, {40, 900}, {41, 100}}},
        {"column left of the rectangle", {{10, 100}, {10, 50}, {10, 150}, {30, 90}}},
        {"column on the rectangle's edge", {{20, 100}, {20, 31}, {20, 209}, {21, 40}}},
        {"back and forth between columns", {{50, 50}, {51, 60}, {50, 70}, {51, 40}, {50, 55}}},
        {"spans with a link between them", {{50, 40}, {50, 70}, {50, 50}, {51, 45}, {51, 65}, {52, 60}, {52, 44}}},
        {"spans three columns apart", {{50, 40}, {50, 90}, {50, 60}, {53, 50}, {53, 80}}},
        {"spans in neighbouring columns", {{50, 40}, {50, 90}, {51, 60}, {51, 80}, {52, 30}, {52, 35}}},
        {"run to the int limits", {{40, 100}, {50, INT_MAX}, {50, INT_MIN}, {50, 120}, {60, INT_MIN}}},
        {"run at the int limits", {{INT_MIN, 100}, {INT_MIN, 50}, {60, 60}, {INT_MAX, 70}, {INT_MAX, 80}}},
        {"run on the rectangle's corner", {{19, 29}, {19, 31}, {20, 29}, {20, 30}, {280, 210}, {280, 208}}},
    };
    for (const Case &c : cases) {
        for (const PenCase &p : reducingPens()) {
            for (CurveShape shape : {XYPictureDomain::SHAPE_LINES, XYPictureDomain::SHAPE_LINES_POINTS}) {
                SCOPED_TRACE(std::string(c.name) + ", " + p.name + ", shape " + std::to_string(shape));
                const QImage plain = render(c.points, p.pen, shape, Path::Plain, p.setup);
                const QImage reduced = render(c.points, p.pen, shape, Path::Reduced, p.setup);
                EXPECT_EQ(differingPixels(plain, reduced), 0);
            }
        }
    }
}

TEST(PicDrawFactory, JaggedCurvesPaintAsPlain)
{
    // A clip inside the rectangle cuts lines that end outside it; a clip of
    // two rectangles cuts the pixels of lines that end inside its bounds.
    std::vector<PenCase> pens = reducingPens();
    pens.push_back(
        {"width 1, clipped inside the rectangle", pen(1), [](QPainter &p) { p.setClipRect(60, 50, 150, 120); }});
    pens.push_back({"width 0, clipped to two rectangles", pen(0),
                    [](QPainter &p) { p.setClipRegion(QRegion(40, 40, 100, 100) + QRegion(120, 90, 120, 100)); }});
    pens.push_back({"width 1, colour between 16-bit steps", pen(1, Qt::SolidLine, Qt::SquareCap, kBetweenSteps), {}});
    pens.push_back({"width 2, colour between 16-bit steps", pen(2, Qt::SolidLine, Qt::SquareCap, kBetweenSteps), {}});
    pens.push_back({"width 0, colour between 16-bit steps, clipped to two rectangles",
                    pen(0, Qt::SolidLine, Qt::SquareCap, kBetweenSteps),
                    [](QPainter &p) { p.setClipRegion(QRegion(40, 40, 100, 100) + QRegion(120, 90, 120, 100)); }});
    for (QImage::Format format : kFormats) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            for (const auto &curve : {jaggedCurve(seed, 20480), wanderingCurve(seed, 20480), sparseCurve(seed, 2000)}) {
                for (const PenCase &p : pens) {
                    SCOPED_TRACE(std::string(p.name) + ", seed " + std::to_string(seed) + ", format " +
                                 std::to_string(format));
                    const QImage plain = render(curve, p.pen, XYPictureDomain::SHAPE_LINES, Path::Plain, p.setup, kRect,
                                                PainterClip::Unknown, format);
                    const QImage reduced = render(curve, p.pen, XYPictureDomain::SHAPE_LINES, Path::Reduced, p.setup,
                                                  kRect, PainterClip::Unknown, format);
                    ASSERT_GT(inkPixels(plain), 1000);
                    EXPECT_EQ(differingPixels(plain, reduced), 0);
                }
            }
        }
    }
}

// Every other format the raster engine paints: where its rectangle fills
// store other pixels than its lines (16-bit grey, say), the curve is not
// reduced; where they store the same, the reduced curve paints as plain.
TEST(PicDrawFactory, EveryImageFormatPaintsAsPlain)
{
    const QImage::Format formats[] = {QImage::Format_ARGB32,     QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_RGB888,     QImage::Format_RGB555,
                                      QImage::Format_RGBA8888,   QImage::Format_RGB30,
                                      QImage::Format_Grayscale8, QImage::Format_Grayscale16,
                                      QImage::Format_RGBA64};
    const PenCase pens[] = {
        {"width 1", pen(1), {}},
        {"width 1, colour between 16-bit steps", pen(1, Qt::SolidLine, Qt::SquareCap, kBetweenSteps), {}},
        {"width 2, colour between 16-bit steps", pen(2, Qt::SolidLine, Qt::SquareCap, kBetweenSteps), {}},
    };
    std::vector<QPoint> curve = jaggedCurve(1, 4000);
    const int n = static_cast<int>(curve.size());
    // Compared in the format painted: a conversion to 32 bits would hide
    // differences of 16-bit channels.
    auto paint = [&](QImage::Format format, QPen pen, Path path) {
        QImage image(300, 240, format);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (path == Path::Reduced)
            CPicDrawFactory().PicDraw(&painter, XYPictureDomain::SHAPE_LINES, pen, kRect, curve.data(), n,
                                      PainterClip::Rectangles);
        else
            CPicDrawFactory::DrawCurvePlain(&painter, XYPictureDomain::SHAPE_LINES, pen, kRect, curve.data(), n);
        painter.end();
        return image;
    };
    for (QImage::Format format : formats) {
        for (const PenCase &p : pens) {
            SCOPED_TRACE(std::string(p.name) + ", format " + std::to_string(format));
            const QImage plain = paint(format, p.pen, Path::Plain);
            ASSERT_GT(inkPixels(plain.convertToFormat(QImage::Format_RGB32)), 1000);
            EXPECT_TRUE(plain == paint(format, p.pen, Path::Reduced));
        }
    }
}

// With a clip of rectangles the spans are stored into the image: the
// pixels stay those of the plain rendering, on moved and clipped painters
// and with a rectangle larger than the image.
TEST(PicDrawFactory, SpansStoredIntoTheImagePaintAsPlain)
{
    std::vector<PenCase> pens = reducingPens();
    pens.push_back(
        {"width 1, clipped inside the rectangle", pen(1), [](QPainter &p) { p.setClipRect(60, 50, 150, 120); }});
    pens.push_back({"width 2, moved and clipped", pen(2), [](QPainter &p) {
                        p.translate(-30, 12);
                        p.setClipRect(QRect(40, 20, 200, 150));
                    }});
    pens.push_back(
        {"width 0, fractional colour", pen(0, Qt::SolidLine, Qt::SquareCap, QColor::fromRgbF(0.41, 0.2, 0.77)), {}});
    pens.push_back({"width 1, colour between 16-bit steps", pen(1, Qt::SolidLine, Qt::SquareCap, kBetweenSteps), {}});
    pens.push_back({"width 4, colour between 16-bit steps, moved", pen(4, Qt::SolidLine, Qt::SquareCap, kBetweenSteps),
                    [](QPainter &p) { p.translate(7, -3); }});
    for (QImage::Format format : kFormats) {
        for (unsigned seed = 1; seed <= 2; ++seed) {
            for (const auto &curve : {jaggedCurve(seed, 20480), sparseCurve(seed, 2000)}) {
                for (const PenCase &p : pens) {
                    for (GRID_RECT rect : {kRect, kWideRect}) {
                        SCOPED_TRACE(std::string(p.name) + ", seed " + std::to_string(seed) + ", rectangle left " +
                                     std::to_string(rect.left) + ", format " + std::to_string(format));
                        const QImage plain = render(curve, p.pen, XYPictureDomain::SHAPE_LINES, Path::Plain, p.setup,
                                                    rect, PainterClip::Unknown, format);
                        const QImage stored = render(curve, p.pen, XYPictureDomain::SHAPE_LINES, Path::Reduced, p.setup,
                                                     rect, PainterClip::Rectangles, format);
                        ASSERT_GT(inkPixels(plain), 1000);
                        EXPECT_EQ(differingPixels(plain, stored), 0);
                    }
                }
            }
        }
    }
}

// Wide solid pens draw all segments of a curve in one call, with the pixels
// of one call per segment: jagged and wandering curves, vertical runs and
// points far outside the rectangle. Odd square-cap widths are among them:
// the edges of their lines fall on pixel centres.
std::vector<PenCase> gatheringPens()
{
    return {
        {"width 3", pen(3), {}},
        {"width 5", pen(5), {}},
        {"width 7", pen(7), {}},
        {"width 9", pen(9), {}},
        {"width 2.5", pen(2.5), {}},
        {"width 4, round cap", pen(4, Qt::SolidLine, Qt::RoundCap), {}},
        {"width 5, flat cap", pen(5, Qt::SolidLine, Qt::FlatCap), {}},
        {"width 9, whole-pixel translation", pen(9), [](QPainter &p) { p.translate(-4, 7); }},
    };
}

TEST(PicDrawFactory, WhichPainterStatesGather)
{
    for (const PenCase &c : gatheringPens()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(canGather(c.pen, c.setup));
        EXPECT_FALSE(canReduce(c.pen, c.setup));
    }
    for (const PenCase &c : plainPens()) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(canGather(c.pen, c.setup));
    }
}

TEST(PicDrawFactory, WidePensPaintAsPlain)
{
    std::vector<std::vector<QPoint>> curves = {jaggedCurve(11, 20480), wanderingCurve(12, 20480)};
    std::vector<QPoint> vertical;
    for (int i = 0; i < 400; ++i)
        vertical.emplace_back(100 + i / 40, i % 2 ? kRect.top - 30 + i : kRect.bottom + 40 - i);
    curves.push_back(vertical);
    curves.push_back({{-100000, 50}, {150, 100}, {150, 100000}, {100000, -100000}, {kRect.left, kRect.top}});
    std::vector<PenCase> pens = gatheringPens();
    for (PenCase &c : wideReducingPens())
        pens.push_back(std::move(c));
    for (size_t k = 0; k < curves.size(); ++k) {
        for (const PenCase &p : pens) {
            for (CurveShape shape : {XYPictureDomain::SHAPE_LINES, XYPictureDomain::SHAPE_LINES_POINTS}) {
                SCOPED_TRACE(std::string(p.name) + ", curve " + std::to_string(k) + ", shape " + std::to_string(shape));
                const QImage plain = render(curves[k], p.pen, shape, Path::Plain, p.setup);
                const QImage drawn = render(curves[k], p.pen, shape, Path::Reduced, p.setup);
                ASSERT_GT(inkPixels(plain), 100);
                EXPECT_EQ(differingPixels(plain, drawn), 0);
            }
        }
    }
}

// A curve in a rectangle far larger than the image: every 100 columns over
// 80,000, by turns a vertical run inside the rows and a point far above or
// far below them.

std::vector<QPoint> farWideCurve()
{
    std::vector<QPoint> points;
    for (int i = 0; i <= 800; ++i) {
        const int x = 100 * (i - 400);
        if (i % 2 == 0) {
            points.emplace_back(x, 60 + i % 3 * 10);
            points.emplace_back(x, 140 + i % 5 * 10);
        } else {
            points.emplace_back(x, i % 4 == 1 ? -5000 : 5000);
        }
    }
    return points;
}

TEST(PicDrawFactory, AFarWideCurvePaintsWhatShowsAsPlain)
{
    std::vector<PenCase> pens = reducingPens();
    for (std::vector<PenCase> more : {gatheringPens(), plainPens()})
        for (PenCase &c : more)
            pens.push_back(std::move(c));
    struct View {
        const char *name;
        ::Setup setup;
    };
    const View views[] = {
        {"the image", {}},
        {"a clip", [](QPainter &p) { p.setClipRect(QRect(20, 40, 200, 150)); }},
        {"moved along", [](QPainter &p) { p.translate(-150, 3); }},
    };
    const std::vector<QPoint> curve = farWideCurve();
    for (const PenCase &p : pens) {
        for (const View &v : views) {
            SCOPED_TRACE(std::string(p.name) + ", " + v.name);
            const ::Setup setup = [&](QPainter &painter) {
                if (p.setup)
                    p.setup(painter);
                if (v.setup)
                    v.setup(painter);
            };
            const QImage plain = render(curve, p.pen, XYPictureDomain::SHAPE_LINES, Path::Plain, setup, kWideRect);
            const QImage drawn = render(curve, p.pen, XYPictureDomain::SHAPE_LINES, Path::Reduced, setup, kWideRect);
            ASSERT_GT(inkPixels(plain), 20);
            EXPECT_EQ(differingPixels(plain, drawn), 0);
        }
    }
    // A few segments cross the device: the others never reach the painter.
    folvane_test::CountingPaintDevice device(300, 240, 1000);
    {
        QPainter painter(&device);
        std::vector<QPoint> points = curve;
        QPen ink = pen(0);
        CPicDrawFactory().PicDraw(&painter, XYPictureDomain::SHAPE_LINES, ink, kWideRect, points.data(),
                                  static_cast<int>(points.size()));
    }
    EXPECT_GE(device.engine().lineCalls(), 3);
    EXPECT_LE(device.engine().lineCalls(), 16);
}

// Wide pens on a curve that leaves the image and comes back: columns on the
// image's edges and far beyond its rows, in either direction.
TEST(PicDrawFactory, AWidePenLeavingTheImagePaintsAsPlain)
{
    const std::vector<QPoint> curve = {{2, -1000000}, {2, 51}, {185, 220},     {185, 7},   {185, 40000}, {185, 57},
                                       {0, 47},       {0, 70}, {299, 1000000}, {299, 100}, {150, -5000}, {150, 239}};
    std::vector<PenCase> pens = wideReducingPens();
    for (PenCase &c : gatheringPens())
        pens.push_back(std::move(c));
    for (const PenCase &p : pens) {
        for (const ::Setup &clip : {::Setup(), ::Setup([](QPainter &q) { q.setClipRect(QRect(0, 0, 120, 240)); })}) {
            SCOPED_TRACE(std::string(p.name) + (clip ? ", clipped" : ""));
            const ::Setup setup = [&](QPainter &painter) {
                if (p.setup)
                    p.setup(painter);
                if (clip)
                    clip(painter);
            };
            const QImage plain = render(curve, p.pen, XYPictureDomain::SHAPE_LINES, Path::Plain, setup, kWideRect);
            const QImage drawn = render(curve, p.pen, XYPictureDomain::SHAPE_LINES, Path::Reduced, setup, kWideRect);
            ASSERT_GT(inkPixels(plain), 500);
            EXPECT_EQ(differingPixels(plain, drawn), 0);
        }
    }
}

TEST(PicDrawFactory, OtherPensPaintAsPlain)
{
    const std::vector<QPoint> curve = jaggedCurve(7, 4000);
    for (const PenCase &p : plainPens()) {
        SCOPED_TRACE(p.name);
        const QImage plain = render(curve, p.pen, XYPictureDomain::SHAPE_LINES, Path::Plain, p.setup);
        const QImage reduced = render(curve, p.pen, XYPictureDomain::SHAPE_LINES, Path::Reduced, p.setup);
        ASSERT_GT(inkPixels(plain), 1000);
        EXPECT_EQ(differingPixels(plain, reduced), 0);
    }
}

TEST(PicDrawFactory, NothingOutsideTheRectangle)
{
    const QImage image = render(jaggedCurve(3, 5000), pen(3), XYPictureDomain::SHAPE_LINES_POINTS, Path::Reduced);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (x < kRect.left || x > kRect.right || y < kRect.top || y > kRect.bottom)
                outside += isInk(image, x, y);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inkPixels(image), 1000);
}

TEST(PicDrawFactory, LinesJoinThePoints)
{
    const QImage image =
        render({{40, 100}, {140, 100}, {140, 150}}, pen(0), XYPictureDomain::SHAPE_LINES, Path::Reduced);
    for (int x = 40; x <= 140; ++x)
        EXPECT_EQ(image.pixelColor(x, 100), kInk) << x;
    for (int y = 100; y <= 150; ++y)
        EXPECT_EQ(image.pixelColor(140, y), kInk) << y;
    EXPECT_EQ(inkPixels(image), 101 + 50);
}

// A width-3 pen draws points as width-6 squares centred on them, and no lines.
TEST(PicDrawFactory, PointsAreTwiceThePenWide)
{
    const QImage image = render({{60, 100}, {120, 100}}, pen(3), XYPictureDomain::SHAPE_POINTS, Path::Reduced);
    for (int x : {60, 120}) {
        for (int d = -3; d <= 2; ++d) {
            EXPECT_TRUE(isInk(image, x + d, 100)) << x << "+" << d;
            EXPECT_TRUE(isInk(image, x, 100 + d)) << x << "+" << d;
        }
        EXPECT_FALSE(isInk(image, x - 4, 100));
        EXPECT_FALSE(isInk(image, x + 3, 100));
    }
    EXPECT_FALSE(isInk(image, 90, 100));
    EXPECT_EQ(inkPixels(image), 2 * 36);
}

TEST(PicDrawFactory, ShapeTable)
{
    struct Case {
        const char *name;
        int shape;
        std::vector<QPoint> points;
        bool ink;
    };
    const Case cases[] = {
        {"lines, one point", 0, {{50, 50}}, false},           {"points, one point", 1, {{50, 50}}, true},
        {"lines and points, one point", 2, {{50, 50}}, true}, {"unknown shape 3", 3, {{50, 50}, {90, 90}}, false},
        {"negative shape", -1, {{50, 50}, {90, 90}}, false},  {"no points", 0, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = render(c.points, pen(1), static_cast<CurveShape>(c.shape), Path::Reduced);
        EXPECT_EQ(inkPixels(image) > 0, c.ink);
    }
}

TEST(PicDrawFactory, PainterStateIsRestored)
{
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPen before(Qt::green);
    painter.setPen(before);
    std::vector<QPoint> points = {{10, 10}, {50, 50}};
    QPen curvePen = pen(2);
    CPicDrawFactory().PicDraw(&painter, XYPictureDomain::SHAPE_LINES_POINTS, curvePen, GRID_RECT{0, 0, 60, 60},
                              points.data(), 2);
    EXPECT_EQ(painter.pen(), before);
    EXPECT_FALSE(painter.hasClipping());
}

} // namespace
