// The file browser with edges at the int limits, set by the host's region
// and by scripts (properties 1-4), and with the stream's sizes at the same
// limits: the region, the properties, a paint of both views at the root and
// in a folder, presses and drags over the panel. Nothing may overflow (the
// sanitizer tree halts on it). Rows and cells outside the painter are not
// drawn, and what is drawn does not depend on how much of the object the
// device holds.
#include <gtest/gtest.h>

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "torbel_test_support.h"

namespace torbel_test {
namespace {

constexpr int32_t kEdges[] = {INT_MIN, INT_MIN + 1, -(1 << 30), 1 << 30, INT_MAX - 1, INT_MAX};
constexpr int kPress = 22222, kMove = 66666, kRelease = 33333, kClick = 11111;

int64_t clamped(int64_t v)
{
    return std::clamp<int64_t>(v, INT_MIN, INT_MAX);
}

// The folder opened as a double press opens it: shown instead of the roots.
void openFolder(Torbel &o, const QString &path)
{
    o.OpenFolder(path);
    o.m_bAtRoot = 0;
}

enum class Source { region, script, stream };

struct EdgeCase {
    std::string label;
    Source source;
    int which; // region: edge 0..3; script: property 1..4; stream: size 0..6
    int32_t value;
};

std::vector<EdgeCase> edgeCases()
{
    static const char *const regionEdges[] = {"RegionLeft", "RegionTop", "RegionRight", "RegionBottom"};
    static const char *const properties[] = {"", "PropLeft", "PropTop", "PropWidth", "PropHeight"};
    static const char *const sizes[] = {"BorderWidth", "TitleHeight", "NameWidth", "DateWidth",
                                        "SizeWidth",   "RowHeight",   "IconSize"};
    std::vector<EdgeCase> cases;
    for (const int32_t value : kEdges) {
        const std::string tail = (value < 0 ? "Neg" : "") + std::to_string(value < 0 ? -int64_t(value) : value);
        for (int edge = 0; edge < 4; ++edge)
            cases.push_back({regionEdges[edge] + tail, Source::region, edge, value});
        for (int prop = 1; prop <= 4; ++prop)
            cases.push_back({properties[prop] + tail, Source::script, prop, value});
        for (int size = 0; size < 7; ++size)
            cases.push_back({sizes[size] + tail, Source::stream, size, value});
    }
    return cases;
}

class TorbelEdges : public TorbelTest, public ::testing::WithParamInterface<EdgeCase> {
protected:
    void SetUp() override
    {
        TorbelTest::SetUp();
        makeFolder(kUser + "/log/inner");
        for (int i = 0; i < 12; ++i)
            writeFile(kUser + QStringLiteral("/log/f%1.csv").arg(i, 2, 10, QLatin1Char('0')), "1,2\n");
        fields.vScroll = 1;
        fields.hScroll = 1;
        qovi::standin::set_tick_count(10000);
    }

    static void setProp(Torbel &o, int id, int32_t value)
    {
        ScriptPropRecord r;
        r.prop_id = id;
        r.value_type = SCRIPT_VALUE_NUMBER;
        r.int_value = value;
        EXPECT_EQ(o.SvrSetProp(&r), 1);
    }

    static int getProp(Torbel &o, int id)
    {
        ScriptPropRecord r;
        r.prop_id = id;
        EXPECT_EQ(o.SvrGetProp(&r), 1);
        return r.int_value;
    }

    std::unique_ptr<Torbel> make(const EdgeCase &c)
    {
        int32_t *const sizes[] = {&fields.borderWidth, &fields.titleHeight, &fields.nameWidth, &fields.dateWidth,
                                  &fields.sizeWidth,   &fields.rowHeight,   &fields.iconSize};
        if (c.source == Source::stream)
            *sizes[c.which] = c.value;
        int32_t region[4] = {0, 0, 159, 119};
        if (c.source == Source::region)
            region[c.which] = c.value;
        auto o = makeTorbel(fields, region[0], region[1], region[2], region[3]);
        if (c.source == Source::script)
            setProp(*o, c.which, c.value);
        return o;
    }

    static void checkGeometry(Torbel &o)
    {
        const CRect &rc = o.m_rect;
        int l, t, r, b;
        o.get_region(l, t, r, b);
        const int64_t grow = o.m_nBorderWidth / 2 + 1;
        EXPECT_EQ(l, clamped(rc.left - grow));
        EXPECT_EQ(t, clamped(rc.top - grow));
        EXPECT_EQ(r, clamped(rc.right + grow));
        EXPECT_EQ(b, clamped(rc.bottom + grow));
        EXPECT_EQ(getProp(o, 1), rc.left);
        EXPECT_EQ(getProp(o, 2), rc.top);
        EXPECT_EQ(getProp(o, 3), clamped(int64_t(rc.right) - rc.left));
        EXPECT_EQ(getProp(o, 4), clamped(int64_t(rc.bottom) - rc.top));
    }

    // Presses, moves and releases over the panel and at the limits, each
    // followed by a paint, as the host repaints after a touch.
    static void touch(Torbel &o)
    {
        const int points[] = {INT_MIN, -1, 1, 20, 80, 130, 150, 158, INT_MAX};
        for (const int x : points) {
            for (const int y : points) {
                qovi::standin::advance_tick(100);
                o.RunAndDrawObj(kPress, x, y);
                o.RunAndDrawObj(kClick, x, y);
                o.RunAndDrawObj(kMove, y, x);
                o.RunAndDrawObj(kMove, x < 0 ? INT_MAX : INT_MIN, y < 0 ? INT_MAX : INT_MIN);
                o.RunAndDrawObj(kRelease, x, y);
                EXPECT_GE(o.m_nVOffset, 0);
                EXPECT_GE(o.m_nHOffset, 0);
            }
            paint(o, 160, 120);
        }
    }

    TorbelFields fields;
};

TEST_P(TorbelEdges, StayInsideTheIntRange)
{
    auto o = make(GetParam());
    checkGeometry(*o);
    for (const int view : {0, 1}) {
        o->m_nViewMode = view;
        o->ShowRootLevel();
        paint(*o, 160, 120);
        touch(*o);
        openFolder(*o, kUser + "/log");
        paint(*o, 160, 120);
        touch(*o);
        checkGeometry(*o);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TorbelEdges, ::testing::ValuesIn(edgeCases()),
                         [](const auto &info) { return info.param.label; });

class TorbelVisible : public TorbelTest {
protected:
    void SetUp() override
    {
        TorbelTest::SetUp();
        for (int i = 0; i < 40; ++i)
            writeFile(kUser + QStringLiteral("/log/f%1.csv").arg(i, 2, 10, QLatin1Char('0')), "1,2\n");
        fields.vScroll = 1;
        fields.hScroll = 1;
        fields.rowHeight = 24;
        fields.iconSize = 40;
    }

    // The object 160 x 2000 with a scroll offset, painted on a device of
    // `height` pixels; the top 160 x 120 are compared.
    QImage top(int view, int height)
    {
        auto o = makeTorbel(fields, 0, 0, 159, 1999);
        o->m_nViewMode = view;
        openFolder(*o, kUser + "/log");
        paint(*o, 160, 2000);
        o->m_nVOffset = 37;
        return paint(*o, 160, height).copy(0, 0, 160, 120);
    }

    TorbelFields fields;
};

// Rows and cells cut by the device's edge are drawn as on a device that
// holds them whole.
TEST_F(TorbelVisible, ADeviceThatHoldsLessShowsTheSamePixels)
{
    for (const int view : {0, 1})
        EXPECT_EQ(top(view, 120), top(view, 2000)) << "view " << view;
}

// A device of 160 x 120 that draws nothing and counts the pictures painted
// on it: one per row or cell drawn.
class CountingEngine : public QPaintEngine {
public:
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { ++pictures; }
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }
    int pictures = 0;
};

class CountingDevice : public QPaintDevice {
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 160;
        case PdmHeight: return 120;
        case PdmWidthMM:
        case PdmHeightMM: return 40;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 96;
        }
    }
    mutable CountingEngine engine;
};

int picturesPainted(Torbel &o)
{
    CountingDevice device;
    QPainter painter(&device);
    painter.save();
    o.Draw(&painter);
    painter.restore();
    return device.engine.pictures;
}

// An object 2,000,000,000 pixels tall with one-pixel rows over a thousand
// entries, or cells of one icon pixel: the paint draws what the 160 x 120
// device shows, not the whole index window.
TEST_F(TorbelVisible, CostFollowsTheDevice)
{
    for (int i = 40; i < 1000; ++i)
        writeFile(kUser + QStringLiteral("/log/g%1.csv").arg(i, 4, 10, QLatin1Char('0')), "");
    fields.rowHeight = 1;
    fields.iconSize = 1;
    for (const int view : {0, 1}) {
        fields.viewMode = view;
        auto tall = makeTorbel(fields, 0, 0, 159, 2000000000);
        openFolder(*tall, kUser + "/log");
        paint(*tall, 160, 120);
        ASSERT_EQ(tall->m_nItemCount, 1000);
        EXPECT_GE(tall->m_nLastIndex, 999) << "view " << view; // the window holds every entry
        // List: the 80 one-pixel rows below the header. Icons: cells of 2 x 2
        // pixels, all thousand of them on 16 lines of 66 within 132 x 120.
        const int limit = view == 0 ? 90 : 1000;
        EXPECT_LE(picturesPainted(*tall), limit) << "view " << view;
        EXPECT_GT(picturesPainted(*tall), 0) << "view " << view;
    }
    // Tall icon cells: only the lines the device shows.
    fields.iconSize = 40;
    auto icons = makeTorbel(fields, 0, 0, 159, 2000000000);
    openFolder(*icons, kUser + "/log");
    paint(*icons, 160, 120);
    EXPECT_LE(picturesPainted(*icons), 2 * 3); // two lines of 67 pixels, two cells of 57 a line
}

// A script moves the icon view to left = 1375666431, where the cell's far
// edge, worked out in float, lands on or before its near edge.
TEST_F(TorbelVisible, IconCellsFarRightStepAtLeastOnePixel)
{
    // 1375666433 + 40 rounds to 1375666432 in float, and so does the
    // cell's far edge: a cell of width 0 from the float corner.
    fields.viewMode = 1;
    auto o = makeTorbel(fields, 0, 0, 499, 399);
    openFolder(*o, kUser + "/log");
    for (const int32_t left : {1375666431, 1375666433}) {
        ScriptPropRecord r;
        r.prop_id = 1;
        r.value_type = SCRIPT_VALUE_NUMBER;
        r.int_value = left;
        ASSERT_EQ(o->SvrSetProp(&r), 1);
        paint(*o, 500, 400);
        // The last cell: one pixel wide at least, where its line starts.
        EXPECT_GE(o->m_rcCell.right(), o->m_rcCell.left()) << left;
        EXPECT_EQ(o->m_nItemCount, 40) << left;
        o->RunAndDrawObj(kPress, left + 60, 60);
        o->RunAndDrawObj(kMove, left + 60, 10);
        o->RunAndDrawObj(kRelease, 0, 0);
    }
}

// A script sets the height to INT_MAX: the region stops at the limit.
TEST_F(TorbelVisible, RegionOfAFullHeightStopsAtTheLimit)
{
    auto o = makeTorbel(fields, 10, 20, 109, 219);
    ScriptPropRecord r;
    r.prop_id = 4;
    r.value_type = SCRIPT_VALUE_NUMBER;
    r.int_value = INT_MAX;
    ASSERT_EQ(o->SvrSetProp(&r), 1);
    int l, t, rt, b;
    o->get_region(l, t, rt, b);
    EXPECT_EQ(std::vector<int>({l, t, rt, b}), std::vector<int>({8, 18, 112, INT_MAX}));
}

} // namespace
} // namespace torbel_test
