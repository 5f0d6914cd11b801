// Region, cell units, drawing into a cell, validation region, font and
// distance scaling.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <climits>
#include <memory>
#include <string>

#include "drawobj_test_support.h"
#include "kv_linguist.h"

namespace {

using drawobj_test::FakeConnection;
using drawobj_test::HostTest;
using drawobj_test::ProbeDrawObj;
using qovi::standin::log_lines;

// Which animation entries the region test puts in the object's array: a blink one, a non-blink
// one, or a null entry followed by a blink one.
enum class Connection { none, blink, other, emptyThenBlink };

// given holds the inclusive right and bottom passed to set_region; expected is what get_region
// must answer.
struct RegionRow {
    const char *label;
    bool border;
    int penWidth;
    CRect given; // set_region arguments
    Connection connection;
    CRect expected;
};

// The region grows by (pen + 1) / 2 on each side when the border is on or a blink connection is
// present: pen 3 gives 2, so 10 - 2 = 8 and 109 + 2 = 111; pen 4 also gives 2, pen 5 gives 3, pen
// 0 gives 0. A zero-width or zero-height rectangle never grows.
const RegionRow kRegionRows[] = {
    {"BorderOff", false, 3, {10, 20, 109, 69}, Connection::none, {10, 20, 109, 69}},
    {"BorderPen3GrowsBy2", true, 3, {10, 20, 109, 69}, Connection::none, {8, 18, 111, 71}},
    {"BorderPen4GrowsBy2", true, 4, {10, 20, 109, 69}, Connection::none, {8, 18, 111, 71}},
    {"BorderPen5GrowsBy3", true, 5, {10, 20, 109, 69}, Connection::none, {7, 17, 112, 72}},
    {"BorderPen0", true, 0, {10, 20, 109, 69}, Connection::none, {10, 20, 109, 69}},
    {"ZeroWidthNeverGrows", true, 3, {10, 20, 9, 69}, Connection::none, {10, 20, 9, 69}},
    {"ZeroHeightNeverGrows", true, 3, {10, 20, 109, 19}, Connection::none, {10, 20, 109, 19}},
    {"BlinkConnectionGrows", false, 3, {10, 20, 109, 69}, Connection::blink, {8, 18, 111, 71}},
    {"OtherConnectionDoesNot", false, 3, {10, 20, 109, 69}, Connection::other, {10, 20, 109, 69}},
    {"EmptyEntrySkipped", false, 3, {10, 20, 109, 69}, Connection::emptyThenBlink, {8, 18, 111, 71}},
};

class Region : public ::testing::TestWithParam<RegionRow> {};

TEST_P(Region, GrowsByHalfThePen)
{
    const RegionRow &row = GetParam();
    CDrawObj object;
    object.set_region(row.given.left, row.given.top, row.given.right, row.given.bottom);
    // The fourth argument of RestoreBlinkColor switches the border on or off for this test.
    object.RestoreBlinkColor(0, 0, 0, row.border ? 1 : 0, 0);
    // The y width is set to 99 so that any use of it in place of the x width would show in the
    // region.
    object.m_logPen.lopnWidth = {row.penWidth, 99};
    switch (row.connection) {
    case Connection::none: break;
    case Connection::blink: object.m_arrayAnimate.Add(new FakeConnection(1)); break;
    case Connection::other: object.m_arrayAnimate.Add(new FakeConnection(0)); break;
    case Connection::emptyThenBlink:
        // A null entry must be passed over rather than end the scan, so the blink connection after
        // it still grows the region.
        object.m_arrayAnimate.Add(nullptr);
        object.m_arrayAnimate.Add(new FakeConnection(1));
        break;
    }
    CRect got;
    object.get_region(got.left, got.top, got.right, got.bottom);
    EXPECT_EQ(got, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Region, ::testing::ValuesIn(kRegionRows),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(SetRegion, StoresOnePastTheLastPixel)
{
    CDrawObj object;
    // The inclusive last pixel 109, 69 is stored as one past it, 110, 70.
    object.set_region(10, 20, 109, 69);
    EXPECT_EQ(object.m_rect, CRect(10, 20, 110, 70));
}

class CellConversion : public HostTest {
protected:
    CDrawObj object;
};

TEST_F(CellConversion, RoundTripOfBothRectangles)
{
    // Each edge becomes (edge - box origin) * 10000 / box extent: left 50 over width 200 gives
    // 2500, top 25 over height 100 gives 2500; the second rectangle scales the same way, and the
    // way back restores both exactly with nothing logged.
    object.m_rect = CRect(50, 25, 150, 75);
    object.m_pSizeRect = std::make_unique<CRect>(20, 10, 40, 30);
    object.ChangeObjToCell(0, 0, 200, 100);
    EXPECT_EQ(object.m_rect, CRect(2500, 2500, 7500, 7500));
    EXPECT_EQ(*object.m_pSizeRect, CRect(1000, 1000, 2000, 3000));
    object.ChangeCellToObj(0, 0, 200, 100);
    EXPECT_EQ(object.m_rect, CRect(50, 25, 150, 75));
    EXPECT_EQ(*object.m_pSizeRect, CRect(20, 10, 40, 30));
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(CellConversion, CornersInAnyOrder)
{
    object.m_rect = CRect(150, 125, 250, 175);
    // The box corners come reversed on both calls and are ordered first, so the box is 100..300 by
    // 100..200 and left 150 gives (150 - 100) * 10000 / 200 = 2500.
    object.ChangeObjToCell(300, 200, 100, 100);
    EXPECT_EQ(object.m_rect, CRect(2500, 2500, 7500, 7500));
    object.ChangeCellToObj(100, 200, 300, 100);
    EXPECT_EQ(object.m_rect, CRect(150, 125, 250, 175));
}

TEST_F(CellConversion, ZeroWidthBoxGivesMinusOneAndLogs)
{
    object.m_rect = CRect(50, 25, 150, 75);
    // Each horizontal edge divides by the zero width, comes out as -1 and writes one MulDiv log
    // line with the text checked below, two lines in all.
    object.ChangeObjToCell(0, 0, 0, 100);
    EXPECT_EQ(object.m_rect, CRect(-1, 2500, -1, 7500));
    ASSERT_EQ(log_lines().size(), 2u);
    for (const auto &line : log_lines()) {
        EXPECT_EQ(line.function, "MulDiv");
        EXPECT_EQ(line.text, "height = 0");
    }
}

// Boxes wider than the int range: the extent is taken whole and only the
// edge it gives is held to int. Expectations by hand from
// origin + cell * extent / 10000 (rounded half away from zero) and back.
struct WideBoxRow {
    // box is passed as the four arguments; given is loaded into both rectangles and expected is
    // checked on both.
    const char *label;
    bool toObject; // ChangeCellToObj, else ChangeObjToCell
    CRect box; // the four arguments
    CRect given, expected;
};

// 2^30, so a box from -kHalfRange to kHalfRange spans 2^31, one more than INT_MAX.
constexpr int kHalfRange = 1 << 30;

// ObjToCellWholeRange: over the extent 2^32 - 1, INT_MIN maps to 0 and INT_MAX to 10000, while 0
// and -1 both lie within a millionth of halfway and round to 5000. ObjToCellExtentTwoTo31: left 0
// gives 2^30 * 10000 / 2^31 = 5000.
const WideBoxRow kWideBoxRows[] = {
    {"CellToObjExtentTwoTo31",
     true,
     {-kHalfRange, 0, kHalfRange, 100},
     {0, 0, 10000, 10000},
     {-kHalfRange, 0, kHalfRange, 100}},
    {"CellToObjWholeRange",
     true,
     {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
     {0, 0, 10000, 10000},
     {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
    // 5000 * (2^32 - 1) / 10000 = 2^31 - 0.5, rounded away from zero.
    {"CellToObjHalfOfTheWholeRange",
     true,
     {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
     {5000, 5000, 5000, 2500},
     {0, 0, 0, INT_MIN + 1073741824}},
    // -2^30 + 2 * 2^31 and -2^30 - 2^31 lie beyond the int range.
    {"CellToObjEdgesPastTheRangeStopAtItsEnds",
     true,
     {-kHalfRange, 0, kHalfRange, 100},
     {-10000, 0, 20000, 100},
     {INT_MIN, 0, INT_MAX, 1}},
    {"ObjToCellWholeRange",
     false,
     {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
     {INT_MIN, 0, INT_MAX, -1},
     {0, 5000, 10000, 5000}},
    {"ObjToCellExtentTwoTo31",
     false,
     {-kHalfRange, 0, kHalfRange, 100},
     {0, 0, kHalfRange, 100},
     {5000, 0, 10000, 10000}},
};

class WideBox : public ::testing::TestWithParam<WideBoxRow> {};

TEST_P(WideBox, ScalesByTheWholeExtent)
{
    const WideBoxRow &row = GetParam();
    CDrawObj object;
    object.m_rect = row.given;
    // Both rectangles get the same input and must give the same output, showing the second
    // rectangle is scaled by the same rule.
    object.m_pSizeRect = std::make_unique<CRect>(row.given);
    const CRect &b = row.box;
    if (row.toObject)
        object.ChangeCellToObj(b.left, b.top, b.right, b.bottom);
    else
        object.ChangeObjToCell(b.left, b.top, b.right, b.bottom);
    EXPECT_EQ(object.m_rect, row.expected);
    EXPECT_EQ(*object.m_pSizeRect, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WideBox, ::testing::ValuesIn(kWideBoxRows),
                         [](const auto &info) { return std::string(info.param.label); });

class DrawCellOne : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The rectangles start in cell units; DrawCellOne converts them into the given cell only
        // for the length of the draw.
        object.m_rect = CRect(2500, 2500, 7500, 7500);
        object.m_pSizeRect = std::make_unique<CRect>(1000, 1000, 2000, 3000);
    }
    ProbeDrawObj object;
};

TEST_F(DrawCellOne, DrawsInTheCellAndRestoresBothRectangles)
{
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int call = 1; call <= 3; ++call) {
        SCOPED_TRACE(call);
        // Draw sees both rectangles in the cell 100..300 by 100..200: 2500 becomes 100 + 2500 *
        // 200 / 10000 = 150 across and 100 + 2500 * 100 / 10000 = 125 down. Afterwards both are
        // back in cell units, and three calls show they do not drift.
        object.DrawCellOne(&painter, CRect(100, 100, 300, 200));
        EXPECT_EQ(object.draws, call);
        EXPECT_EQ(object.lastPainter, &painter);
        EXPECT_EQ(object.rectAtDraw, CRect(150, 125, 250, 175));
        ASSERT_TRUE(object.sizeRectAtDraw.has_value());
        EXPECT_EQ(*object.sizeRectAtDraw, CRect(120, 110, 140, 130));
        EXPECT_EQ(object.m_rect, CRect(2500, 2500, 7500, 7500));
        EXPECT_EQ(*object.m_pSizeRect, CRect(1000, 1000, 2000, 3000));
    }
}

TEST_F(DrawCellOne, WithoutSecondRectangle)
{
    object.m_pSizeRect.reset();
    // A null painter still reaches Draw, and no second rectangle is made up for the draw.
    object.DrawCellOne(nullptr, CRect(0, 0, 200, 100));
    EXPECT_EQ(object.rectAtDraw, CRect(50, 25, 150, 75));
    EXPECT_FALSE(object.sizeRectAtDraw.has_value());
    EXPECT_EQ(object.m_pSizeRect, nullptr);
    EXPECT_EQ(object.m_rect, CRect(2500, 2500, 7500, 7500));
}

// Validation rectangle of its own, to show the region asks the object.
class OwnValidateRect : public CDrawObj {
public:
    // GetValidateRgn must use this override: its inclusive pixels 30..34 by 40..41 replace the
    // object's own rectangle.
    void GetValidateRect(CRect &rect) override { rect = CRect(30, 40, 35, 42); }
};

struct RgnRow {
    const char *label;
    CRect rect;
    bool border;
    int penWidth;
    QRect expected; // inclusive pixels
};

// Regions hold inclusive pixels, so rectangle 10..20 gives 10..19; reversed corners are ordered
// first; with the border on the region grows by the full pen, 2, to 8..21, not by half as
// get_region does.
const RgnRow kRgnRows[] = {
    {"BorderOff", {10, 10, 20, 20}, false, 2, QRect(QPoint(10, 10), QPoint(19, 19))},
    {"Normalised", {20, 20, 10, 10}, false, 2, QRect(QPoint(10, 10), QPoint(19, 19))},
    {"BorderGrowsByFullPen", {10, 10, 20, 20}, true, 2, QRect(QPoint(8, 8), QPoint(21, 21))},
};

class ValidateRgn : public ::testing::TestWithParam<RgnRow> {};

TEST_P(ValidateRgn, OneRectangle)
{
    const RgnRow &row = GetParam();
    CDrawObj object;
    CRect rect = row.rect;
    // SvrSize stores the rectangle as given, as the ValidateRect test below checks.
    object.SvrSize(rect);
    object.RestoreBlinkColor(0, 0, 0, row.border ? 1 : 0, 0);
    object.m_logPen.lopnWidth.x = row.penWidth;
    QRegion region;
    object.GetValidateRgn(region);
    EXPECT_EQ(region, QRegion(row.expected));
    // The region must be a single rectangle, not a union of pieces.
    EXPECT_EQ(region.rectCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidateRgn, ::testing::ValuesIn(kRgnRows),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(ValidateRgnVirtual, TakesTheObjectsOwnRectangle)
{
    OwnValidateRect object;
    object.m_rect = CRect(0, 0, 100, 100);
    QRegion region;
    object.GetValidateRgn(region);
    EXPECT_EQ(region, QRegion(QRect(QPoint(30, 40), QPoint(34, 41))));
}

TEST(ValidateRect, CopiesTheRectangle)
{
    CDrawObj object;
    CRect given(1, 2, 3, 4);
    object.SvrSize(given);
    CRect out;
    object.GetValidateRect(out);
    EXPECT_EQ(out, given);
}

// --- font and distance scaling -------------------------------------------------

class TextScaling : public HostTest {
protected:
    void TearDown() override
    {
        // The switch is static, so it is put back off after each test for the tests that follow.
        CDrawObj::m_bUseTxtChange = false;
        HostTest::TearDown();
    }
    CDrawObj object;
    CRect box{0, 0, 400, 200};
};

TEST_F(TextScaling, OffByDefault)
{
    tagLOGFONTA font{};
    font.lfHeight = 1000;
    int distance = 500;
    QFont qfont;
    qfont.setPixelSize(20);
    object.mfChangeFontCellToObj(box, font);
    object.mfChangeDistanceCellToObj(box, distance);
    // With the switch off nothing scales, not even through the QFont overload given true.
    object.mfChangeFontObjToCell(box, qfont, true);
    EXPECT_EQ(font.lfHeight, 1000);
    EXPECT_EQ(distance, 500);
    EXPECT_EQ(qfont.pixelSize(), 20);
}

TEST_F(TextScaling, CellToObjectRoundsWithBias)
{
    // Box 400 by 200: height and distance scale by the height, width by the width. -625 * 200 /
    // 10000 = -12.5 gives -12 and 775 gives 15.5 then 15, so the halves here go toward zero, while
    // 15.52 goes up to 16.
    CDrawObj::m_bUseTxtChange = true;
    tagLOGFONTA font{};
    font.lfHeight = -625; // -12.5 px
    font.lfWidth = 250; // 10 px over the width
    object.mfChangeFontCellToObj(box, font);
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(font.lfWidth, 10);
    int distance = 775; // 15.5 px
    object.mfChangeDistanceCellToObj(box, distance);
    EXPECT_EQ(distance, 15);
    int longer = 776; // 15.52 px
    object.mfChangeDistanceCellToObj(box, longer);
    EXPECT_EQ(longer, 16);
}

TEST_F(TextScaling, ObjectToCellUsesMulDiv)
{
    CDrawObj::m_bUseTxtChange = true;
    tagLOGFONTA font{};
    font.lfHeight = 12;
    font.lfWidth = 10;
    // Object to cell is the inverse, value * 10000 / extent: 12 * 10000 / 200 = 600, 10 * 10000 /
    // 400 = 250, and distance 3 over the height gives 150.
    object.mfChangeFontObjToCell(box, font);
    EXPECT_EQ(font.lfHeight, 600);
    EXPECT_EQ(font.lfWidth, 250);
    int distance = 3;
    object.mfChangeDistanceObjToCell(box, distance);
    EXPECT_EQ(distance, 150);
}

// A box taller than the int range scales by its whole height, 2^32 - 1:
// 10 cells are 4294967.3 pixels, and 4294967 pixels 9.99999 cells.
TEST_F(TextScaling, ATallBoxScalesByItsWholeHeight)
{
    CDrawObj::m_bUseTxtChange = true;
    CRect tall(0, INT_MIN, 400, INT_MAX);
    int distance = 10;
    object.mfChangeDistanceCellToObj(tall, distance);
    EXPECT_EQ(distance, 4294967);
    // The way back rounds to 10, so the round trip is exact.
    object.mfChangeDistanceObjToCell(tall, distance);
    EXPECT_EQ(distance, 10);
}

TEST_F(TextScaling, QFontNeedsItsOwnSwitchToo)
{
    CDrawObj::m_bUseTxtChange = true;
    QFont font;
    font.setPixelSize(10);
    // The QFont overload needs its last argument true as well as the static switch; then 10 px
    // becomes 10 * 10000 / 200 = 500 and the way back restores 10.
    object.mfChangeFontObjToCell(box, font, false);
    EXPECT_EQ(font.pixelSize(), 10);
    object.mfChangeFontObjToCell(box, font, true);
    EXPECT_EQ(font.pixelSize(), 500);
    object.mfChangeFontCellToObj(box, font, true);
    EXPECT_EQ(font.pixelSize(), 10);
}

TEST_F(TextScaling, StoredFontScalesEveryFace)
{
    Kv::linguist::qovi_font_c font;
    QFont english, chinese;
    english.setPixelSize(10);
    chinese.setPixelSize(14);
    font.faces().push_back({1033, english});
    font.faces().push_back({2052, chinese});
    // The stored font has no switch argument and follows only the static one; once on, each face
    // scales by the height, 14 becoming 700.
    object.mfChangeFontObjToCell(box, font);
    EXPECT_EQ(font.faces()[0].font.pixelSize(), 10) << "switched off by default";

    CDrawObj::m_bUseTxtChange = true;
    object.mfChangeFontObjToCell(box, font);
    EXPECT_EQ(font.faces()[0].font.pixelSize(), 500);
    EXPECT_EQ(font.faces()[1].font.pixelSize(), 700);
    object.mfChangeFontCellToObj(box, font);
    EXPECT_EQ(font.faces()[0].font.pixelSize(), 10);
    EXPECT_EQ(font.faces()[1].font.pixelSize(), 14);
}

} // namespace
