// The free curve with edges at the int limits, set by the host's region and
// by scripts (properties 1-4): the region and the properties read back, a
// paint as the object and into a cell, presses and drags. The free curve's
// edges wrap as 32-bit values; nothing may overflow on the way (the
// sanitizer tree halts on it).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "object/folvane.h"
#include "folvane_new_fields.h"
#include "folvane_test_support.h"
#include "kv_utils.h"
#include "script_host.h"

namespace {

using XYPictureDomain::Folvane;

constexpr int32_t kEdges[] = {INT_MIN, INT_MIN + 1, -(1 << 30), 1 << 30, INT_MAX - 1, INT_MAX};

int32_t wrapped(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

struct EdgeCase {
    std::string label;
    bool script;
    int which; // region edge 0..3, or property 1..4
    int32_t value;
};

std::vector<EdgeCase> edgeCases()
{
    static const char *const names[] = {"RegionLeft", "RegionTop", "RegionRight", "RegionBottom",
                                        "PropLeft",   "PropTop",   "PropWidth",   "PropHeight"};
    std::vector<EdgeCase> cases;
    for (const int32_t value : kEdges) {
        const std::string tail = (value < 0 ? "Neg" : "") + std::to_string(value < 0 ? -int64_t(value) : value);
        for (int i = 0; i < 8; ++i)
            cases.push_back({names[i] + tail, i >= 4, i >= 4 ? i - 3 : i, value});
    }
    return cases;
}

class FolvaneEdges : public folvane_test::HostTest, public ::testing::WithParamInterface<EdgeCase> {
protected:
    std::unique_ptr<Folvane> make(const EdgeCase &c)
    {
        auto o = std::make_unique<Folvane>();
        Kv::utils::MemoryBuffer source(folvane_test::FolvaneStreamWriter().stream(folvane_test::newFields()));
        EXPECT_EQ(o->deserialize(&source), 1);
        int32_t region[4] = {0, 0, 95, 71};
        if (!c.script)
            region[c.which] = c.value;
        o->set_region(region[0], region[1], region[2], region[3]);
        o->RunAndDrawObj(-2, 0, 0);
        if (c.script) {
            ScriptPropRecord r;
            r.prop_id = c.which;
            r.value_type = SCRIPT_VALUE_NUMBER;
            r.int_value = c.value;
            EXPECT_EQ(o->SvrSetProp(&r), 1);
        }
        return o;
    }

    static int getProp(Folvane &o, int id)
    {
        ScriptPropRecord r;
        r.prop_id = id;
        EXPECT_EQ(o.SvrGetProp(&r), 1);
        return r.int_value;
    }

    // Properties give the region as kept, its extents wrapped to 32 bits.
    static void checkGeometry(Folvane &o)
    {
        const CRect &rc = o.m_rcRegion;
        EXPECT_EQ(getProp(o, 1), rc.left);
        EXPECT_EQ(getProp(o, 2), rc.top);
        EXPECT_EQ(getProp(o, 3), wrapped(int64_t(rc.right) - rc.left + 1));
        EXPECT_EQ(getProp(o, 4), wrapped(int64_t(rc.bottom) - rc.top + 1));
        int l, t, r, b;
        o.get_region(l, t, r, b);
    }

    static void draw(Folvane &o)
    {
        QImage image(96, 72, QImage::Format_RGB32);
        QPainter painter(&image);
        o.Draw(&painter);
        o.DrawCellOne(&painter, CRect(0, 0, 96, 72));
    }

    static void touch(Folvane &o)
    {
        const int points[] = {INT_MIN, 0, 48, 95, INT_MAX};
        for (const int x : points) {
            for (const int y : points) {
                o.RunAndDrawObj(22222, x, y);
                o.RunAndDrawObj(66666, y, x);
            }
        }
    }
};

TEST_P(FolvaneEdges, StayInsideTheIntRange)
{
    auto o = make(GetParam());
    checkGeometry(*o);
    draw(*o);
    touch(*o);
    draw(*o);
    checkGeometry(*o);
}

INSTANTIATE_TEST_SUITE_P(Table, FolvaneEdges, ::testing::ValuesIn(edgeCases()),
                         [](const auto &info) { return info.param.label; });

} // namespace
