// The free curve's region, cell conversion and cell drawing.
#include <gtest/gtest.h>

#include "object/folvane.h"
#include "folvane_test_support.h"

namespace {

using folvane_test::HostTest;
using qovi::standin::log_lines;
using qovi::standin::monitor_reports;
using XYPictureDomain::Folvane;

// Reads the region through get_region, which the Region rows show differs from m_rcRegion: it adds
// the inclusive edge and grows by the frame pen.
CRect regionOf(Folvane &object)
{
    CRect r;
    object.get_region(r.left, r.top, r.right, r.bottom);
    return r;
}

struct RegionRow {
    const char *label;
    CRect given;
    int penWidth;
    CRect expected;
    bool reportsEmpty;
};

// The rows fit a growth of (pen + 1) / 2 on every side plus one on right and bottom: pen 3 turns
// left 10 into 10 - 2 = 8 and right 109 into 109 + 1 + 2 = 112, pen 4 grows by 2 as well, pen 5 by
// 3, pen 2 by 1. An empty region (right below left, or bottom below top) only gets the inclusive
// edge, with no pen growth.
const RegionRow kRegionRows[] = {
    {"Pen3GrowsBy2", {10, 20, 109, 69}, 3, {8, 18, 112, 72}, false},
    {"Pen4GrowsBy2", {10, 20, 109, 69}, 4, {8, 18, 112, 72}, false},
    {"Pen5GrowsBy3", {10, 20, 109, 69}, 5, {7, 17, 113, 73}, false},
    {"Pen0OnlyAddsTheInclusiveEdge", {10, 20, 109, 69}, 0, {10, 20, 110, 70}, false},
    {"ZeroWidth", {5, 5, 4, 9}, 3, {5, 5, 5, 10}, true},
    {"ZeroHeight", {5, 5, 9, 4}, 3, {5, 5, 10, 5}, true},
    {"OnePixel", {5, 5, 5, 5}, 2, {4, 4, 7, 7}, false},
};

class Region : public HostTest, public ::testing::WithParamInterface<RegionRow> {};

TEST_P(Region, GrowsByHalfTheFramePen)
{
    const RegionRow &row = GetParam();
    Folvane object;
    object.set_region(row.given.left, row.given.top, row.given.right, row.given.bottom);
    object.m_logLinePen.lopnWidth = {row.penWidth, 99};
    object.m_bFramePlot = 0; // grows whether or not the frame is drawn
    EXPECT_EQ(regionOf(object), row.expected);
    // An empty region must give exactly one monitor report with code 540 and one log line tagged
    // Folvane with the same text; every other row must leave both lists empty.
    if (row.reportsEmpty) {
        ASSERT_EQ(monitor_reports().size(), 1u);
        EXPECT_EQ(monitor_reports()[0].code, 540);
        EXPECT_EQ(monitor_reports()[0].text, "get_region函数，长或宽为0");
        ASSERT_EQ(log_lines().size(), 1u);
        EXPECT_EQ(log_lines()[0].tag, "Folvane");
        EXPECT_EQ(log_lines()[0].text, "get_region函数，长或宽为0");
    } else {
        EXPECT_TRUE(monitor_reports().empty());
        EXPECT_TRUE(log_lines().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, Region, ::testing::ValuesIn(kRegionRows),
                         [](const auto &info) { return std::string(info.param.label); });

// set_region keeps the edges as given, while the plot counts both edges in its size: 109 - 10 + 1
// = 100 wide, 69 - 20 + 1 = 50 high.
TEST(FolvaneRegion, SetRegionMakesThePlotTheWholeObject)
{
    Folvane object;
    object.set_region(10, 20, 109, 69);
    EXPECT_EQ(object.m_rcRegion, CRect(10, 20, 109, 69));
    EXPECT_EQ(object.m_rcPlot, QRectF(10, 20, 100, 50));
}

struct CellRow {
    const char *label;
    CRect box; // the four corner arguments
    CRect object;
    CRect cell;
};

// Cell units are parts of ten thousand of the box: in the offset box 100..300, left 150 becomes
// (150 - 100) / 200 * 10000 = 2500. Swapped corners give the same cell region as the ordered box.
const CellRow kCellRows[] = {
    {"Box199x99", {0, 0, 199, 99}, {10, 20, 109, 69}, {503, 2020, 5527, 7070}},
    {"CornersSwapped", {199, 99, 0, 0}, {10, 20, 109, 69}, {503, 2020, 5527, 7070}},
    {"OffsetBox", {100, 50, 300, 250}, {150, 100, 249, 199}, {2500, 2500, 7499, 7499}},
};

class CellConversion : public ::testing::TestWithParam<CellRow> {};

// Converting to cell units and back with the same box must restore the object region exactly, and
// neither conversion may touch m_rcPlot.
TEST_P(CellConversion, RoundTripsWithInclusiveEdges)
{
    const CellRow &row = GetParam();
    Folvane object;
    object.set_region(row.object.left, row.object.top, row.object.right, row.object.bottom);
    const QRectF plot = object.m_rcPlot;
    object.ChangeObjToCell(row.box.left, row.box.top, row.box.right, row.box.bottom);
    EXPECT_EQ(object.m_rcRegion, row.cell);
    object.ChangeCellToObj(row.box.left, row.box.top, row.box.right, row.box.bottom);
    EXPECT_EQ(object.m_rcRegion, row.object);
    EXPECT_EQ(object.m_rcPlot, plot) << "the plot is not converted";
}

INSTANTIATE_TEST_SUITE_P(Boxes, CellConversion, ::testing::ValuesIn(kCellRows),
                         [](const auto &info) { return std::string(info.param.label); });

// Records the region its Draw saw.
class ProbeFolvane : public Folvane {
public:
    // Paints nothing; it only records the region each call sees, so the test can watch what
    // DrawCellOne hands to Draw.
    void Draw(QPainter *) override { seen.push_back(m_rcRegion); }
    std::vector<CRect> seen;
};

// DrawCellOne must call Draw with the region mapped from cell units into the cell's coordinates,
// and afterwards m_rcRegion is back in cell units and m_rect is as it was. A null painter suffices
// because the probe's Draw never uses it.
TEST(FolvaneCellDrawing, RegionStaysInCellUnits)
{
    ProbeFolvane object;
    object.set_region(10, 20, 109, 69);
    object.ChangeObjToCell(0, 0, 199, 99);
    const CRect cellRegion = object.m_rcRegion;
    object.m_rect = CRect(1, 2, 3, 4);

    const CRect cell(0, 0, 199, 99);
    // Drawn twice to show the first call leaves no converted state behind that would shift the
    // second.
    object.DrawCellOne(nullptr, cell);
    object.DrawCellOne(nullptr, cell);

    ASSERT_EQ(object.seen.size(), 2u);
    EXPECT_EQ(object.seen[0], CRect(10, 20, 109, 69)) << "drawn in the cell's coordinates";
    EXPECT_EQ(object.seen[1], object.seen[0]) << "a second cell drawing sees the same object";
    EXPECT_EQ(object.m_rcRegion, cellRegion);
    EXPECT_EQ(object.m_rect, CRect(1, 2, 3, 4)) << "the base rectangle is put back as before";
}

} // namespace
