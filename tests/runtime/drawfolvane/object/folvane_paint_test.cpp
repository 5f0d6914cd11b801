// Free-curve plot painting: layout of the marks, grid, fill and frame,
// curves, the touch marker, and the layout change that keeps the grid put.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "object/folvane.h"
#include "folvane_test_support.h"
#include "store/curve_store.h"
#include "test_font.h"

namespace {

using folvane_test::HostTest;
using qovi::standin::log_lines;
using qovi::standin::monitor_reports;
using XYPictureDomain::CPicDataManger;
using XYPictureDomain::Folvane;
using XYPictureDomain::GRID_RECT;
using XYPictureDomain::PIC_INFO;

constexpr uint32_t kFill = 0xFFFFE0;
constexpr uint32_t kFrame = 0x0000FF;
constexpr uint32_t kMajor = 0x808080;
constexpr uint32_t kMinor = 0x00C000;
constexpr uint32_t kYMarkColour = 0x202020;
constexpr uint32_t kXMarkColour = 0x600000;
constexpr uint32_t kCurve = 0xE00000;
const QColor kWhite(Qt::white);

QColor colour(uint32_t rgb)
{
    return QColor(QRgb(rgb));
}

tagLOGPEN logPen(uint32_t rgb, int width = 0)
{
    tagLOGPEN pen{};
    pen.lopnWidth.x = width;
    pen.lopnColor = rgb;
    return pen;
}

QFont testFont(bool italic = false)
{
    QFont font(qovi_test::testFontFamily());
    font.setPixelSize(12);
    font.setItalic(italic);
    return font;
}

void setFont(Kv::linguist::qovi_font_c &target, const QFont &font)
{
    target.faces().clear();
    target.faces().push_back({2052, font});
}

class FolvanePaint : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        o.set_region(10, 10, 309, 209);
        o.m_fYMin = 0;
        o.m_fYMax = 200;
        o.m_fXMin = 0;
        o.m_fXMax = 100;
        o.m_nXMainGrid = o.m_nYMainGrid = 4;
        o.m_nXMinorGrid = o.m_nYMinorGrid = 1;
        o.m_nXMarkStep = o.m_nYMarkStep = 1;
        o.m_logXMainGrid = o.m_logYMainGrid = logPen(kMajor);
        o.m_logXMinorGrid = o.m_logYMinorGrid = logPen(kMinor);
        o.m_logLinePen = logPen(kFrame);
        o.m_crFill = kFill;
        o.m_crYMark = kYMarkColour;
        o.m_crXMark = kXMarkColour;
        setFont(o.m_fontYMark, testFont());
        setFont(o.m_fontXMark, testFont());
    }

    // Plot (0, 0, 200, 100): no marks, region right and bottom 2 beyond it.
    void useBarePlot()
    {
        o.set_region(0, 0, 202, 102);
        o.m_bNoXMark = o.m_bNoYMark = 1;
    }

    void paint()
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        o.Draw(&painter);
    }

    QColor at(int x, int y) const { return image.pixelColor(x, y); }

    Folvane o;
    QImage image{400, 300, QImage::Format_RGB32};
};

#ifndef _WIN32
// The test font at 12 pixels, normal and italic alike: height 15; advances
// "0" 7, "200" 20, "0 " 10, "200 " 23, "0.000" 30, "200.000" 43.
// Y mark room for "0" and "200": w = 20, 20 + min(trunc(0.3 x 20), 15) = 26;
// a normal style adds 4 (30), an italic one adds nothing and its text box is
// the wider of "0 " and "200 " (23). X mark room: 15 + 2 = 17.
constexpr int kFontHeight = 15;
constexpr int kYMarkWidth = 30;
constexpr int kXMarkHeight = 17;
#else
// Windows hints the test font otherwise: height 14; advances "0" 7, "200"
// 21, "0 " 10, "200 " 24, "0.000" 31, "200.000" 45. Y mark room: w = 21,
// 21 + min(trunc(6.3), 15) = 27, 31 in a normal style, 27 in an italic one
// with a text box of 24. X mark room: 14 + 2 = 16.
constexpr int kFontHeight = 14;
constexpr int kYMarkWidth = 31;
constexpr int kXMarkHeight = 16;
#endif

TEST(FolvaneFormat, FixedPointWithoutNegativeZero)
{
    struct Case {
        double value;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        {200, 0, "200"},    {1.5, 1, "1.5"},          {199.999, 0, "200"},       {-0.004, 2, "0.00"},
        {0.004, 2, "0.00"}, {-0.0000001, 3, "0.000"}, {-0.00002, 4, "0.0000"},   {-0.00002, 5, "-0.00002"},
        {-0.4, 0, "0"},     {-12.25, 2, "-12.25"},    {1234567.0, 0, "1234567"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString out = "junk";
        Folvane::FormatFloatToStr(out, c.decimals, c.value);
        EXPECT_EQ(out, QString(c.text));
    }
}

TEST(FolvaneColour, GetColorReadsRrGgBb)
{
    EXPECT_EQ(Folvane::GetColor(0x123456), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(Folvane::GetColor(0xFF123456).alpha(), 255);
}

TEST_F(FolvanePaint, LayoutLeavesRoomForTheMarks)
{
    paint();
    EXPECT_EQ(o.m_nYMarkWidth, kYMarkWidth);
    EXPECT_EQ(o.m_nXMarkHeight, kXMarkHeight);
    EXPECT_EQ(o.m_nYMarkWidthDone, kYMarkWidth);
    EXPECT_EQ(o.m_nXMarkHeightDone, kXMarkHeight);
    EXPECT_TRUE(o.m_bLayoutDone);
    // Left 10 + 30; bottom 209 - 17 - 2.
    const int left = 10 + kYMarkWidth, bottom = 209 - kXMarkHeight - 2;
    EXPECT_EQ(o.m_rcPlot, QRectF(left, 10, 307 - left, bottom - 10));
}

TEST_F(FolvanePaint, HiddenMarksTakeNoRoom)
{
    o.m_bNoYMark = o.m_bNoXMark = 1;
    paint();
    EXPECT_EQ(o.m_rcPlot, QRectF(10, 10, 297, 197));
}

TEST_F(FolvanePaint, TooSmallRegionCollapsesThePlot)
{
    o.set_region(10, 10, 20, 15);
    paint();
    EXPECT_EQ(o.m_rcPlot.width(), 0);
    EXPECT_EQ(o.m_rcPlot.height(), 0);
    EXPECT_EQ(o.m_rcPlot.x(), 18); // on the right edge, right - 2
}

TEST_F(FolvanePaint, FillInsideFrameOnTheEdges)
{
    useBarePlot();
    o.m_bNoGrid = 1;
    paint();
    ASSERT_EQ(o.m_rcPlot, QRectF(0, 0, 200, 100));
    EXPECT_EQ(at(100, 50), colour(kFill));
    EXPECT_EQ(at(1, 1), colour(kFill));
    EXPECT_EQ(at(199, 99), colour(kFill));
    for (int x : {0, 57, 200}) {
        EXPECT_EQ(at(x, 0), colour(kFrame)) << x;
        EXPECT_EQ(at(x, 100), colour(kFrame)) << x;
    }
    for (int y : {0, 33, 100}) {
        EXPECT_EQ(at(0, y), colour(kFrame)) << y;
        EXPECT_EQ(at(200, y), colour(kFrame)) << y;
    }
    EXPECT_EQ(at(201, 50), kWhite);
    EXPECT_EQ(at(100, 101), kWhite);
}

TEST_F(FolvanePaint, NoFillNoFrame)
{
    useBarePlot();
    o.m_bNoGrid = 1;
    o.m_bFillPlot = o.m_bFramePlot = 0;
    paint();
    EXPECT_EQ(at(100, 50), kWhite);
    EXPECT_EQ(at(0, 50), kWhite);
}

// 4 major X divisions of 2 minor ones on 200 pixels: lines every 25 pixels,
// major at 50, 100, 150; 2 by 2 on 100 pixels in Y: major at 50.
TEST_F(FolvanePaint, GridLinesBetweenTheEdges)
{
    useBarePlot();
    o.m_bFramePlot = 0;
    o.m_nXMinorGrid = 2;
    o.m_nYMainGrid = 2;
    o.m_nYMinorGrid = 2;
    paint();
    for (int x : {25, 75, 125, 175})
        EXPECT_EQ(at(x, 10), colour(kMinor)) << x;
    for (int x : {50, 100, 150})
        EXPECT_EQ(at(x, 10), colour(kMajor)) << x;
    for (int x : {0, 24, 26, 49, 51, 199})
        EXPECT_EQ(at(x, 10), colour(kFill)) << x;
    for (int y : {25, 75})
        EXPECT_EQ(at(10, y), colour(kMinor)) << y;
    EXPECT_EQ(at(10, 50), colour(kMajor));
    for (int y : {0, 24, 26, 49, 51, 99})
        EXPECT_EQ(at(10, y), colour(kFill)) << y;
    // Lines run from edge to edge of the plot, no further.
    EXPECT_EQ(at(25, 0), colour(kMinor));
    EXPECT_EQ(at(25, 100), colour(kMinor));
    EXPECT_EQ(at(25, 101), kWhite);
    EXPECT_EQ(at(200, 25), colour(kMinor));
    EXPECT_EQ(at(201, 25), kWhite);
}

TEST_F(FolvanePaint, NoGridLines)
{
    useBarePlot();
    o.m_bFramePlot = 0;
    o.m_bNoGrid = 1;
    paint();
    EXPECT_EQ(at(50, 10), colour(kFill));
    EXPECT_EQ(at(10, 50), colour(kFill));
}

TEST_F(FolvanePaint, DrawClipsToTheRegionWithHalfTheFramePen)
{
    struct Case {
        int width;
        QRect clip;
    };
    for (const Case c :
         {Case{0, QRect(QPoint(10, 10), QPoint(309, 209))}, Case{3, QRect(QPoint(9, 9), QPoint(311, 211))},
          Case{4, QRect(QPoint(8, 8), QPoint(311, 211))}}) {
        SCOPED_TRACE(c.width);
        o.m_logLinePen = logPen(kFrame, c.width);
        image.fill(Qt::white);
        QPainter painter(&image);
        o.Draw(&painter);
        EXPECT_EQ(painter.clipBoundingRect(), QRectF(c.clip));
    }
}

TEST_F(FolvanePaint, EmptyRegionPaintsNothing)
{
    o.set_region(10, 10, 9, 50);
    image.fill(Qt::white);
    QPainter painter(&image);
    o.Draw(&painter);
    EXPECT_FALSE(painter.hasClipping());
    painter.end();
    EXPECT_EQ(image.pixelColor(100, 100), kWhite);
    ASSERT_EQ(monitor_reports().size(), 1u);
    EXPECT_EQ(monitor_reports()[0].code, 539);
    EXPECT_EQ(monitor_reports()[0].text, "Draw函数，长或宽为0");
    ASSERT_EQ(log_lines().size(), 1u);
    EXPECT_EQ(log_lines()[0].kind, 4);
    EXPECT_EQ(log_lines()[0].tag, "Folvane");
    EXPECT_FALSE(o.m_bLayoutDone);
}

TEST_F(FolvanePaint, GetRectInsetsByHalfTheFramePen)
{
    o.m_rcPlot = QRectF(10, 20, 100, 50);
    struct Case {
        int width;
        int inset;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{5, 3}}) {
        SCOPED_TRACE(c.width);
        o.m_logLinePen = logPen(kFrame, c.width);
        const GRID_RECT r = o.GetRect();
        EXPECT_EQ(r.left, 10 + c.inset);
        EXPECT_EQ(r.top, 20 + c.inset);
        EXPECT_EQ(r.right, 110 - c.inset);
        EXPECT_EQ(r.bottom, 70 - c.inset);
    }
}

// The marks as their boxes place them, drawn with plain drawText calls into
// boxes worked out by hand from the test font's metrics (see kYMarkWidth).
// Y boxes: x from 9 to xr = 9 + text width; yb = 209 - 17 = 192,
// span = 192 - 10 + 1 = 183, fh = 15; y1 = 8 at the top, 10 - 7 + k x 183 / 4
// = 48, 94, 140 between and 192 - 15 + 2 = 179 at the bottom. X boxes from
// yb to 209; xs = 10 + Y mark width, xk = xs + 2 x (309 - xs + 1) / 4 and
// h = max(xk - xs, 309 - xk). On Windows (see kYMarkWidth): yb = 193,
// span = 184, fh = 14; y1 = 8, 3 + k x 184 / 4 = 49, 95, 141, and 181.
struct MarkCase {
    const char *name;
    bool italic;
    int yMarkWidth; // 26 + 4, or 26
    int xr; // 9 + 26, or 9 + 23
    int xs; // 10 + 30, or 10 + 26
    int xk; // 40 + 540 / 4, or 36 + 548 / 4
    int h; // max(135, 134), or max(137, 136)
};

class FolvaneMarks : public FolvanePaint, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(FolvaneMarks, TextsSitInTheirBoxes)
{
    const MarkCase &c = GetParam();
    const QFont font = testFont(c.italic);
    setFont(o.m_fontYMark, font);
    setFont(o.m_fontXMark, font);
    o.m_bFillPlot = o.m_bFramePlot = 0;
    o.m_bNoGrid = 1;
    o.m_nXMarkStep = 2;
    paint();
    ASSERT_EQ(o.m_nYMarkWidth, c.yMarkWidth);

    const QString blank = c.italic ? " " : "";
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.setClipRect(QRect(QPoint(10, 10), QPoint(309, 209)));
    const char *yTexts[] = {"200", "150", "100", "50", "0"};
#ifndef _WIN32
    const int y1[] = {8, 48, 94, 140, 179};
#else
    const int y1[] = {8, 49, 95, 141, 181};
#endif
    painter.setFont(font);
    painter.setPen(colour(kYMarkColour));
    for (int k = 0; k <= 4; ++k)
        painter.drawText(QRect(QPoint(9, y1[k]), QPoint(c.xr, y1[k] + kFontHeight)), Qt::AlignRight | Qt::AlignVCenter,
                         QString(yTexts[k]) + blank);
    painter.setPen(colour(kXMarkColour));
    const int yb = 209 - kXMarkHeight;
    const QRect xBox(QPoint(c.xs, yb), QPoint(309, 209));
    painter.drawText(xBox, Qt::AlignLeft | Qt::AlignVCenter, "0");
    painter.drawText(QRect(QPoint(c.xk - c.h, yb), QPoint(c.xk + c.h, 209)), Qt::AlignHCenter | Qt::AlignVCenter, "50");
    painter.drawText(xBox, Qt::AlignRight | Qt::AlignVCenter, "100" + blank);
    painter.end();

    int ink = 0, differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            ink += expected.pixelColor(x, y) != kWhite;
            differing += expected.pixel(x, y) != image.pixel(x, y);
        }
    ASSERT_GT(ink, 100);
    EXPECT_EQ(differing, 0);
}

#ifndef _WIN32
constexpr MarkCase kNormalMarks{"normal", false, 30, 35, 40, 175, 135};
constexpr MarkCase kItalicMarks{"italic", true, 26, 32, 36, 173, 137};
#else
// 27 + 4, or 27; 9 + 27, or 9 + 24; 10 + 31, or 10 + 27; 41 + 538 / 4, or
// 37 + 546 / 4; max(134, 134), or max(136, 136).
constexpr MarkCase kNormalMarks{"normal", false, 31, 36, 41, 175, 134};
constexpr MarkCase kItalicMarks{"italic", true, 27, 33, 37, 173, 136};
#endif
INSTANTIATE_TEST_SUITE_P(Styles, FolvaneMarks, ::testing::Values(kNormalMarks, kItalicMarks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FolvanePaint, ZeroDivisionsWriteNoMarks)
{
    o.m_bFillPlot = o.m_bFramePlot = 0;
    o.m_bNoGrid = 1;
    o.m_nXMainGrid = o.m_nYMainGrid = 0;
    paint();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(at(x, y), kWhite) << x << "," << y;
}

// Curve 1 on the bare plot, range 0..10 both ways: value (x, y) lands on
// pixel (20 x, 100 - 10 y).
class FolvaneCurves : public FolvanePaint {
protected:
    void SetUp() override
    {
        FolvanePaint::SetUp();
        useBarePlot();
        o.m_bFillPlot = o.m_bFramePlot = 0;
        o.m_bNoGrid = 1;
        o.m_fXMax = 10;
        o.m_fCurveYMin[0] = 0;
        o.m_fCurveYMax[0] = 10;
        o.m_curves[0].m_bUse = 1;
        o.m_curves[0].m_pen = QPen(colour(kCurve), 0);
    }

    void addCurve(const std::vector<float> &x, const std::vector<float> &y)
    {
        auto store = std::make_unique<CPicDataManger>();
        store->GetXData() = x;
        store->GetYData() = y;
        store->SetCurveIndex(1);
        store->FilterXYPoints(PIC_INFO{o.m_fXMin, o.m_fXMax, o.m_fCurveYMin[0], o.m_fCurveYMax[0]});
        o.m_mapCurveData[1] = store.release(); // owned by the object
    }
};

TEST_F(FolvaneCurves, LineThroughItsPoints)
{
    addCurve({0, 10, 10}, {5, 5, 0});
    paint();
    for (int x = 0; x <= 200; x += 10)
        EXPECT_EQ(at(x, 50), colour(kCurve)) << x;
    for (int y = 50; y <= 100; y += 10)
        EXPECT_EQ(at(200, y), colour(kCurve)) << y;
    EXPECT_EQ(at(100, 49), kWhite);
    EXPECT_EQ(at(100, 51), kWhite);
}

TEST_F(FolvaneCurves, CurveNotInUseIsNotDrawn)
{
    addCurve({0, 10}, {5, 5});
    o.m_curves[0].m_bUse = 0;
    paint();
    EXPECT_EQ(at(100, 50), kWhite);
}

TEST_F(FolvaneCurves, DrawModeOfTheCurve)
{
    addCurve({0, 5, 10}, {5, 5, 5});
    o.m_curves[0].m_pen = QPen(colour(kCurve), 3);
    o.m_nDrawMode[0] = 1;
    paint();
    EXPECT_EQ(at(100, 50), colour(kCurve)); // the dot at the middle point
    EXPECT_EQ(at(102, 52), colour(kCurve));
    EXPECT_EQ(at(50, 50), kWhite); // no line between the dots
    EXPECT_EQ(at(150, 50), kWhite);
}

TEST_F(FolvaneCurves, SegmentToAFarPointGoesItsWay)
{
    addCurve({5, 1e12f}, {5, 5});
    paint();
    EXPECT_EQ(at(100, 50), colour(kCurve));
    EXPECT_EQ(at(199, 50), colour(kCurve));
    EXPECT_EQ(at(50, 50), kWhite);
}

// On a painter unclipped on entry the reduced spans are stored into the image;
// on one clipped there the engine fills them. Both paint the same pixels,
// for a jagged curve of many points a pixel column, moved or not.
TEST_F(FolvaneCurves, UnclippedAndClippedPaintersPaintTheSameCurve)
{
    std::vector<float> x, y;
    for (int i = 0; i < 8000; ++i) {
        x.push_back(10.0f * float(i) / 7999.0f);
        y.push_back(float((i * 7919) % 1000) / 80.0f - 1.0f); // past both edges now and then
    }
    addCurve(x, y);
    for (const QPoint move : {QPoint(0, 0), QPoint(17, -9)}) {
        SCOPED_TRACE(std::to_string(move.x()) + "," + std::to_string(move.y()));
        QImage unclipped(image.size(), image.format());
        QImage clipped(image.size(), image.format());
        for (QImage *target : {&unclipped, &clipped}) {
            target->fill(Qt::white);
            QPainter painter(target);
            if (target == &clipped)
                painter.setClipRect(target->rect());
            painter.translate(move);
            o.Draw(&painter);
        }
        EXPECT_EQ(unclipped, clipped);
        const auto *pixels = reinterpret_cast<const QRgb *>(unclipped.constBits());
        EXPECT_GT(std::count_if(pixels, pixels + unclipped.width() * unclipped.height(),
                                [](QRgb p) { return (p & 0xFFFFFFu) == kCurve; }),
                  5000);
    }
}

// A repaint maps the curve again whenever what its pixels depend on changed:
// the horizontal line at y = 5 moves (or changes colour) with each change.
struct RepaintCase {
    const char *name;
    std::function<void(Folvane &)> change;
    QPoint ink;
    QRgb colour;
    QPoint gone; // painted before the change, not after; (-1, -1) for none
};

void PrintTo(const RepaintCase &c, std::ostream *os)
{
    *os << c.name;
}

class FolvaneRepaint : public FolvaneCurves, public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(FolvaneRepaint, FollowsTheChange)
{
    addCurve({0, 10}, {5, 5});
    paint();
    ASSERT_EQ(at(100, 50), colour(kCurve));
    ASSERT_EQ(at(150, 50), colour(kCurve));
    GetParam().change(o);
    paint();
    EXPECT_EQ(at(GetParam().ink.x(), GetParam().ink.y()), colour(GetParam().colour));
    const QPoint gone = GetParam().gone;
    if (gone.x() >= 0)
        EXPECT_EQ(at(gone.x(), gone.y()), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FolvaneRepaint,
    ::testing::Values(
        RepaintCase{"Nothing", [](Folvane &) {}, {100, 50}, kCurve, {-1, -1}},
        RepaintCase{"Region", [](Folvane &f) { f.set_region(0, 0, 302, 202); }, {250, 100}, kCurve, {100, 50}},
        RepaintCase{"CurveRange",
                    [](Folvane &f) {
                        f.m_fCurveYMax[0] = 20;
                        f.FilterOutPoints(0);
                    },
                    {100, 75},
                    kCurve,
                    {100, 50}},
        RepaintCase{"XRange",
                    [](Folvane &f) {
                        f.m_fXMax = 20;
                        f.FilterOutPoints(0);
                    },
                    {50, 50},
                    kCurve,
                    {150, 50}},
        RepaintCase{"Data",
                    [](Folvane &f) {
                        f.StoreCurveData(1, {0, 10}, {2, 2}, false, 0);
                    },
                    {100, 80},
                    kCurve,
                    {100, 50}},
        RepaintCase{
            "Pen", [](Folvane &f) { f.m_curves[0].m_pen = QPen(colour(kMajor), 0); }, {100, 50}, kMajor, {-1, -1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FolvaneCurves, CurvesStayInsideTheFrame)
{
    o.m_logLinePen = logPen(kFrame, 4);
    addCurve({0, 10}, {-5, 15});
    paint();
    // The curve rectangle is the plot inset by 2: (2, 2)-(198, 98).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(x, y) == colour(kCurve))
                ASSERT_TRUE(x >= 2 && x <= 198 && y >= 2 && y <= 98) << x << "," << y;
    EXPECT_EQ(at(100, 50), colour(kCurve));
}

// Fill 0xFFFFE0: the marker takes its complement 0x00001F.
class FolvaneTouch : public FolvanePaint {
protected:
    void SetUp() override
    {
        FolvanePaint::SetUp();
        useBarePlot();
        o.m_bFramePlot = 0;
        o.m_bNoGrid = 1;
        o.m_bOutput = 1;
    }
    const QColor marker = colour(0x00001F);
};

TEST_F(FolvaneTouch, XYCurvesGetACross)
{
    o.m_ptTouch = QPoint(60, 40);
    paint();
    for (int y : {0, 10, 90, 100}) {
        EXPECT_EQ(at(59, y), marker) << y;
        EXPECT_EQ(at(60, y), marker) << y;
    }
    EXPECT_EQ(at(58, 10), colour(kFill));
    EXPECT_EQ(at(61, 10), colour(kFill));
    for (int x : {0, 10, 190, 199}) {
        EXPECT_EQ(at(x, 39), marker) << x;
        EXPECT_EQ(at(x, 40), marker) << x;
    }
    EXPECT_EQ(at(10, 38), colour(kFill));
    EXPECT_EQ(at(10, 41), colour(kFill));
    EXPECT_TRUE(monitor_reports().empty());
}

TEST_F(FolvaneTouch, TrendCurvesGetTheVerticalLineOnly)
{
    o.m_nCurveType = 1;
    o.m_ptTouch = QPoint(60, 40);
    paint();
    EXPECT_EQ(at(60, 10), marker);
    EXPECT_EQ(at(10, 40), colour(kFill));
}

TEST_F(FolvaneTouch, TouchOutsideThePlotDrawsNothing)
{
    o.m_ptTouch = QPoint(201, 40);
    paint();
    EXPECT_EQ(at(10, 40), colour(kFill));
    EXPECT_EQ(at(200, 40), kWhite);
}

TEST_F(FolvaneTouch, WithoutOutputEveryPaintReportsIt)
{
    o.m_bOutput = 0;
    o.m_ptTouch = QPoint(60, 40);
    paint();
    paint();
    EXPECT_EQ(at(60, 10), colour(kFill));
    ASSERT_EQ(monitor_reports().size(), 2u);
    for (const auto &report : monitor_reports()) {
        EXPECT_EQ(report.code, 544);
        EXPECT_EQ(report.text, "mfPicDrawOutput函数，不进行检视输出");
    }
    ASSERT_EQ(log_lines().size(), 2u);
    EXPECT_EQ(log_lines()[0].kind, 4);
}

// The grid stays where it is on the screen while the marks change size.
TEST_F(FolvanePaint, ChangePositionBeforeThefirstPaintDoesNothing)
{
    o.m_nYDecimal = 3;
    o.changePosition();
    EXPECT_EQ(o.m_rcRegion, CRect(10, 10, 309, 209));
}

TEST_F(FolvanePaint, HidingAndShowingMarksKeepsTheGrid)
{
    paint();
    const QRectF grid = o.m_rcPlot;
    struct Step {
        const char *name;
        int noY, noX;
        CRect region;
    };
    const Step steps[] = {
        {"hide Y marks", 1, 0, CRect(10 + kYMarkWidth, 10, 309, 209)},
        {"hide X marks too", 1, 1, CRect(10 + kYMarkWidth, 10, 309, 209 - kXMarkHeight)},
        {"show both again", 0, 0, CRect(10, 10, 309, 209)},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        o.m_bNoYMark = s.noY;
        o.m_bNoXMark = s.noX;
        o.changePosition();
        EXPECT_EQ(o.m_rcRegion, s.region);
        paint();
        EXPECT_EQ(o.m_rcPlot, grid);
    }
}

TEST_F(FolvanePaint, MoreDecimalsGrowTheRegionToTheLeft)
{
    paint();
    const QRectF grid = o.m_rcPlot;
    o.m_nYDecimal = 3;
    o.changePosition();
#ifndef _WIN32
    // "200.000" is 43 wide: 43 + min(trunc(12.9), 15) + 4 = 59, 29 more than 30.
    const int grown = 59;
#else
    // 45 wide: 45 + min(trunc(13.5), 15) + 4 = 62, 31 more than 31.
    const int grown = 62;
#endif
    EXPECT_EQ(o.m_rcRegion.left, 10 - (grown - kYMarkWidth));
    paint();
    EXPECT_EQ(o.m_rcPlot, grid);
    EXPECT_EQ(o.m_nYMarkWidth, grown);
}

// Two layout changes in one script run, before the next paint, move the
// region once.
TEST_F(FolvanePaint, SecondChangePositionBeforeAPaintMovesNothing)
{
    paint();
    const QRectF grid = o.m_rcPlot;
    o.m_nYDecimal = 3;
    o.changePosition();
    const CRect once = o.m_rcRegion;
    ASSERT_NE(once, CRect(10, 10, 309, 209));
    o.changePosition();
    o.m_bNoXMark = 0; // unchanged switch, as a second script method leaves it
    o.changePosition();
    EXPECT_EQ(o.m_rcRegion, once);
    paint();
    EXPECT_EQ(o.m_rcPlot, grid);
}

} // namespace
