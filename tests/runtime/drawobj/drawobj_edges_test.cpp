// Edges at the int limits, from the base stream and from scripts, on a plain
// and on a text-bearing owner: the region, the validation region, the
// properties, drawing (as the object and into a cell), the cell conversions
// and every connection run with touches. Nothing may overflow (the sanitizer
// tree halts on it) and no region may turn over.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "aniobj_test_support.h"

namespace drawobj_test {
namespace {

constexpr int32_t kEdges[] = {INT_MIN, INT_MIN + 1, -(1 << 30), 1 << 30, INT_MAX - 1, INT_MAX};

int64_t clamped(int64_t v)
{
    return std::clamp<int64_t>(v, INT_MIN, INT_MAX);
}

enum class Source { stream, script };

struct EdgeCase {
    std::string label;
    Source source;
    int edge; // stream: 0..3 left, top, right, bottom; script: property 1..4
    int32_t value;
    int32_t pen;
    int type; // owner's object type: 0 plain, 2 text-bearing
};

std::vector<EdgeCase> edgeCases()
{
    static const char *const streamEdges[] = {"Left", "Top", "Right", "Bottom"};
    static const char *const properties[] = {"", "PropLeft", "PropTop", "PropWidth", "PropHeight"};
    std::vector<EdgeCase> cases;
    for (const int type : {0, 2}) {
        for (const int32_t value : kEdges) {
            const std::string tail = std::to_string(value < 0 ? -int64_t(value) : value) + (value < 0 ? "Neg" : "") +
                                     (type == 2 ? "Text" : "Plain");
            for (int edge = 0; edge < 4; ++edge)
                cases.push_back(
                    {std::string("Stream") + streamEdges[edge] + tail, Source::stream, edge, value, 3, type});
            for (int prop = 1; prop <= 4; ++prop)
                cases.push_back({properties[prop] + tail, Source::script, prop, value, 3, type});
            // The pen from the stream at the same limit, on an ordinary rectangle.
            cases.push_back({"Pen" + tail, Source::stream, -1, value, value, type});
        }
    }
    return cases;
}

class Edges : public AniTest, public ::testing::WithParamInterface<EdgeCase> {
protected:
    // Border on, a blink beside moves, a size and an output over x.
    std::unique_ptr<TextDrawObj> make(const EdgeCase &c)
    {
        BaseFields f;
        f.border = 1;
        f.pen.widthX = c.pen;
        if (c.source == Source::stream && c.edge >= 0)
            f.rect[c.edge] = c.value;
        return owner({Connection{ANI_BLINK, xcode("x"), blinkItems(1, 0, 0, 0)},
                      Connection{ANI_HMOVE, xcode("x"), moveItems(0, 100, 0, 10)},
                      Connection{ANI_VMOVE, xcode("x"), moveItems(0, -50, 0, 10)},
                      Connection{ANI_SIZE, xcode("x"), sizeItems(0, 0, 50, 100, 200, 0)},
                      Connection{ANI_OUTPUT, xcode("x"), outputItems("", "", 1, 2, 0)}},
                     f, c.type);
    }

    static int setProp(CDrawObj &o, int id, int32_t value)
    {
        ScriptPropRecord r;
        r.prop_id = id;
        r.value_type = SCRIPT_VALUE_NUMBER;
        r.int_value = value;
        return o.SvrSetProp(&r);
    }

    static int getProp(CDrawObj &o, int id)
    {
        ScriptPropRecord r;
        r.prop_id = id;
        EXPECT_EQ(o.SvrGetProp(&r), 1);
        EXPECT_EQ(r.real_value, r.int_value);
        return r.int_value;
    }

    // Region and properties agree with the rectangle, computed here in 64 bits.
    static void checkGeometry(CDrawObj &o, const std::string &when)
    {
        const CRect &rc = o.m_rect;
        int l, t, r, b;
        o.get_region(l, t, r, b);
        const int64_t grow = rc.left == rc.right || rc.top == rc.bottom ? 0 : (int64_t(o.m_logPen.lopnWidth.x) + 1) / 2;
        EXPECT_EQ(l, clamped(rc.left - grow)) << when;
        EXPECT_EQ(t, clamped(rc.top - grow)) << when;
        EXPECT_EQ(r, clamped(int64_t(rc.right) - 1 + grow)) << when;
        EXPECT_EQ(b, clamped(int64_t(rc.bottom) - 1 + grow)) << when;
        // Growing outward never turns an ordered rectangle over.
        if (grow >= 0 && rc.left < rc.right)
            EXPECT_LE(l, r) << when;
        EXPECT_EQ(getProp(o, 1), rc.left) << when;
        EXPECT_EQ(getProp(o, 2), rc.top) << when;
        EXPECT_EQ(getProp(o, 3), clamped(int64_t(rc.right) - rc.left)) << when;
        EXPECT_EQ(getProp(o, 4), clamped(int64_t(rc.bottom) - rc.top)) << when;

        QRegion region;
        o.GetValidateRgn(region);
        if (!region.isEmpty()) {
            const QRect box = region.boundingRect();
            const int64_t pen = o.m_bBorder ? o.m_logPen.lopnWidth.x : 0;
            EXPECT_EQ(box.left(), clamped(std::min(rc.left, rc.right) - pen)) << when;
            EXPECT_EQ(box.top(), clamped(std::min(rc.top, rc.bottom) - pen)) << when;
        }
    }

    // Drawn as the object and into cells at the limits; cell units both ways.
    static void draw(CDrawObj &o)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(0xFF123456);
        QPainter painter(&image);
        o.Draw(&painter);
        for (const CRect &cell :
             {CRect(0, 0, 64, 48), CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), CRect(INT_MAX - 1, 0, INT_MAX, 48)}) {
            const CRect before = o.m_rect;
            o.DrawCellOne(&painter, cell);
            EXPECT_EQ(o.m_rect, before);
            o.ChangeObjToCell(cell.left, cell.top, cell.right, cell.bottom);
            o.ChangeCellToObj(cell.left, cell.top, cell.right, cell.bottom);
            o.m_rect = before;
        }
    }

    // Every connection with the values that move and size the owner to its
    // limits, and the touch, press and drag codes at the corners.
    static void run(CDrawObj &o)
    {
        for (const double x : {5.0, 1e300, -1e300, 0.0}) {
            qovi::standin::set_variable(1, x);
            for (const int code : {0, 1, 2, 88888, 11111, 22222, 66666, 33333})
                o.RunAndDrawObj(code, x > 0 ? INT_MAX : INT_MIN, x > 0 ? INT_MIN : INT_MAX);
        }
    }
};

TEST_P(Edges, StayInsideTheIntRange)
{
    const EdgeCase &c = GetParam();
    auto o = make(c);
    if (c.source == Source::script)
        EXPECT_EQ(setProp(*o, c.edge, c.value), 1);
    const CRect set = o->m_rect;
    checkGeometry(*o, "after the set");
    // A left or top set moves the far edge by the same distance, stopping at the limit.
    if (c.source == Source::script && c.edge <= 2) {
        const int64_t extent = c.edge == 1 ? 100 : 50;
        EXPECT_EQ(c.edge == 1 ? set.right : set.bottom, clamped(c.value + extent));
    }
    if (c.source == Source::script && c.edge >= 3 && c.value >= 0)
        EXPECT_EQ(c.edge == 3 ? set.right : set.bottom, clamped(int64_t(c.edge == 3 ? set.left : set.top) + c.value));
    draw(*o);
    run(*o);
    checkGeometry(*o, "after the runs");
    draw(*o);
}

INSTANTIATE_TEST_SUITE_P(Table, Edges, ::testing::ValuesIn(edgeCases()),
                         [](const auto &info) { return info.param.label; });

using DrawObjRegion = AniTest;

// An 81-byte stream: left INT_MIN with a border of pen width 3.
TEST_F(DrawObjRegion, RegionOfAStreamAtIntMinDoesNotOverflow)
{
    BaseFields f;
    f.border = 1;
    f.pen.widthX = 3;
    f.rect[0] = INT_MIN;
    f.name = "";
    const std::vector<uint8_t> bytes = baseStream(f).bytes;
    EXPECT_EQ(bytes.size(), 81u);
    CDrawObj o;
    ASSERT_EQ(load(o, bytes), 1);
    int l, t, r, b;
    o.get_region(l, t, r, b);
    EXPECT_EQ(l, INT_MIN);
    EXPECT_EQ(t, 18);
    EXPECT_EQ(r, 111);
    EXPECT_EQ(b, 71);
}

} // namespace
} // namespace drawobj_test
