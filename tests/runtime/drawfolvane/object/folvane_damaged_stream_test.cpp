// Damaged property streams: whatever counts and decimals a stream holds, one
// paint stays bounded by the plot's pixels, and the object keeps what it read.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "counting_paint_device.h"
#include "object/folvane.h"
#include "folvane_new_fields.h"
#include "folvane_test_support.h"

namespace {

using folvane_test::CountingPaintDevice;
using folvane_test::FolvaneFields;
using folvane_test::FolvaneStreamWriter;
using folvane_test::HostTest;
using XYPictureDomain::Folvane;

constexpr int kWidth = 300;
constexpr int kHeight = 200;
// A few calls per pixel row and column of the region, and some for the rest:
// an unbounded loop goes past it by orders of magnitude.
constexpr long long kBudget = 4LL * (kWidth + kHeight) + 100;

std::vector<uint8_t> zeros(size_t n)
{
    return std::vector<uint8_t>(n, 0);
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<uint8_t> kIntMax = {0xff, 0xff, 0xff, 0x7f};

std::vector<uint8_t> written(const std::function<void(FolvaneFields &)> &edit)
{
    FolvaneFields fields = folvane_test::newFields();
    edit(fields);
    return FolvaneStreamWriter().stream(fields);
}

struct DamagedStream {
    const char *name;
    std::vector<uint8_t> bytes;
};

void PrintTo(const DamagedStream &s, std::ostream *os)
{
    *os << s.name << " (" << s.bytes.size() << " bytes)";
}

std::vector<DamagedStream> damagedStreams()
{
    return {
        // 132 zero bytes, then a Y-mark decimal count of 2^31 - 1.
        {"YDecimalsIntMax", zeros(132) + kIntMax},
        // Y main grid and Y minor grid of 2^31 - 1 each: 2^62 lines.
        {"YGridIntMaxByIntMax", zeros(48) + kIntMax + zeros(16) + kIntMax},
        {"YDecimalsHundredMillion", written([](FolvaneFields &f) { f.yDecimals = 100000000; })},
        {"XDecimalsNearIntMax", written([](FolvaneFields &f) { f.xDecimals = 2147483632; })},
        {"HiddenGridOfHundredMillion", written([](FolvaneFields &f) {
             f.hideGrid = 1;
             f.xMainGrid = f.yMainGrid = 100000000;
         })},
        {"GridOfMillionByMillion",
         written([](FolvaneFields &f) { f.xMainGrid = f.xMinorGrid = f.yMainGrid = f.yMinorGrid = 1000000; })},
        {"MarksEveryDivisionOfIntMax", written([](FolvaneFields &f) {
             f.xMainGrid = f.yMainGrid = INT_MAX;
             f.xMinorGrid = f.yMinorGrid = 1;
         })},
        {"NegativeCounts", written([](FolvaneFields &f) {
             f.xMainGrid = f.xMinorGrid = f.yMainGrid = f.yMinorGrid = INT_MIN;
             f.xMarkInterval = f.yMarkInterval = INT_MIN;
         })},
    };
}

using FolvaneDamaged = HostTest;

class DamagedStreamPaint : public HostTest, public ::testing::WithParamInterface<DamagedStream> {};

// Read as the host reads it, then painted as the host paints it.
TEST_P(DamagedStreamPaint, PaintStaysWithinABoundOfPainterCalls)
{
    Folvane o;
    Kv::utils::MemoryBuffer source(GetParam().bytes);
    o.deserialize(&source);
    o.set_region(0, 0, kWidth - 1, kHeight - 1);
    CountingPaintDevice device(kWidth, kHeight, kBudget);
    {
        QPainter painter(&device);
        EXPECT_NO_THROW(o.Draw(&painter));
    }
    EXPECT_GT(device.engine().calls(), 0);
    EXPECT_LE(device.engine().calls(), kBudget);
}

INSTANTIATE_TEST_SUITE_P(Streams, DamagedStreamPaint, ::testing::ValuesIn(damagedStreams()),
                         [](const auto &info) { return std::string(info.param.name); });

// A decimal count beyond 17 formats as 17; what was read stays as it was.
TEST_F(FolvaneDamaged, DecimalsBeyondSeventeenFormatAsSeventeen)
{
    for (const int decimals : {17, 18, 1000, 100000000, INT_MAX}) {
        SCOPED_TRACE(decimals);
        QString out;
        Folvane::FormatFloatToStr(out, decimals, 0.1);
        EXPECT_EQ(out, QString("0.10000000000000001"));
        Folvane::FormatFloatToStr(out, decimals, -0.000001);
        EXPECT_EQ(out, QString("0.00000000000000000"));
    }
    Folvane o;
    Kv::utils::MemoryBuffer source(zeros(132) + kIntMax);
    o.deserialize(&source);
    o.set_region(0, 0, kWidth - 1, kHeight - 1);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    o.Draw(&painter);
    o.changePosition();
    EXPECT_EQ(o.m_nYDecimal, INT_MAX);
}

// Negative counts hide what they count: no grid lines along either axis and
// no marks, even where two negative counts multiply to a positive one.
TEST_F(FolvaneDamaged, NegativeCountsDrawNoGridLinesAndNoMarks)
{
    Folvane o;
    Kv::utils::MemoryBuffer source(written([](FolvaneFields &f) {
        f.frame = 0;
        f.xMainGrid = f.xMinorGrid = f.yMainGrid = f.yMinorGrid = -4;
    }));
    o.deserialize(&source);
    o.set_region(0, 0, kWidth - 1, kHeight - 1);
    CountingPaintDevice device(kWidth, kHeight, kBudget);
    {
        QPainter painter(&device);
        o.Draw(&painter);
    }
    EXPECT_EQ(device.engine().lineCalls(), 0);
    EXPECT_TRUE(device.engine().textAt().empty());
}

// More grid lines than pixels: every column between the plot's edges shows a
// line, and none is drawn twice.
TEST_F(FolvaneDamaged, GridDenserThanThePixelsCoversEachColumnOnce)
{
    Folvane o;
    Kv::utils::MemoryBuffer source(written([](FolvaneFields &f) {
        f.frame = 0;
        f.fill = 0;
        f.hideXMark = f.hideYMark = 1;
        f.xMainGrid = 1000;
        f.xMinorGrid = 7;
        f.yMainGrid = 1;
        f.yMinorGrid = 1;
        f.xMainPen = f.xMinorPen = folvane_test::StoredPen{0, 0, 0, 0x0000FF};
    }));
    o.deserialize(&source);
    o.set_region(0, 0, 202, 102); // plot (0, 0) to (200, 100)
    CountingPaintDevice device(kWidth, kHeight, kBudget);
    {
        QPainter painter(&device);
        o.Draw(&painter);
    }
    EXPECT_EQ(device.engine().lineCalls(), 200);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        o.Draw(&painter);
    }
    for (int x = 0; x < 200; ++x)
        ASSERT_EQ(image.pixelColor(x, 50), QColor(Qt::red)) << x;
    EXPECT_EQ(image.pixelColor(200, 50), QColor(Qt::white));
}

// A region at the int limits: its marks are laid out in 64 bits (the
// sanitizer pass sees any overflow), and a change of the mark room saturates
// the region's edges instead of wrapping them round.
TEST_F(FolvaneDamaged, RegionAtTheIntLimits)
{
    Folvane o;
    Kv::utils::MemoryBuffer source(written([](FolvaneFields &f) { f.yMainGrid = f.xMainGrid = 4; }));
    o.deserialize(&source);
    o.set_region(INT_MIN, INT_MIN, INT_MIN + kWidth - 1, INT_MIN + kHeight - 1);
    CountingPaintDevice device(kWidth, kHeight, kBudget);
    {
        QPainter painter(&device);
        o.Draw(&painter);
    }
    EXPECT_LE(device.engine().calls(), kBudget);
    o.m_nYDecimal = 6; // wider Y marks: the left edge would move below INT_MIN
    o.m_bNoXMark = 1; // no X marks: the bottom edge moves up
    o.changePosition();
    EXPECT_EQ(o.m_rcRegion.left, INT_MIN);
    EXPECT_LT(o.m_rcRegion.bottom, INT_MIN + kHeight - 1);

    o.set_region(INT_MAX - kWidth + 1, INT_MAX - kHeight + 1, INT_MAX, INT_MAX);
    o.m_bNoXMark = 1;
    {
        QPainter painter(&device);
        o.Draw(&painter);
    }
    o.m_bNoXMark = 0; // the X marks come back: the bottom edge would pass INT_MAX
    o.changePosition();
    EXPECT_EQ(o.m_rcRegion.bottom, INT_MAX);
}

} // namespace
