// The free-curve object: class object, cast chain, construction defaults,
// the plain overrides and what it owns.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "object/folvane.h"
#include "folvane_test_support.h"
#include "overlay/graph.h"
#include "store/curve_store.h"
#include "script_host.h"

namespace {

using folvane_test::HostTest;
using XYPictureDomain::Folvane;

// A class object with Folvane's name and id that is still a different object. Casting to it must
// give null, so a matching name and id alone are not enough for cast to succeed.
class LookAlikeClass : public rtti::clazz_c {
public:
    std::string get_name() const override { return "Folvane"; }
    int get_id() const override { return 0x6001; }
};

// get_static_class hands back one class object on every call. new_instance builds an object that
// reports that same object from get_class and casts to it.
TEST(FolvaneClass, OneClassObjectNamedFolvane)
{
    const rtti::clazz_c &clazz = Folvane::get_static_class();
    EXPECT_EQ(&clazz, &Folvane::get_static_class());
    EXPECT_EQ(clazz.get_name(), "Folvane");
    EXPECT_EQ(clazz.get_id(), 0x6001);
    // new_instance returns an owning raw pointer. The unique_ptr deletes it through the
    // rtti::object_c base.
    std::unique_ptr<rtti::object_c> created(clazz.new_instance());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(&created->get_class(), &clazz);
    EXPECT_NE(created->cast(clazz), nullptr);
}

// cast and instance_of answer with the object itself for rtti::object_c, draw_object_c and
// Folvane. CDrawObj is left out of the chain the rtti answers for, so both calls return null or
// false for it.
TEST(FolvaneClass, CastChainSkipsCDrawObj)
{
    Folvane object;
    for (const rtti::clazz_c *clazz :
         {&rtti::object_c::get_static_class(), &draw_object_c::get_static_class(), &Folvane::get_static_class()}) {
        SCOPED_TRACE(clazz->get_name());
        EXPECT_EQ(object.cast(*clazz), &object);
        EXPECT_TRUE(object.instance_of(*clazz));
    }
    EXPECT_EQ(object.cast(CDrawObj::get_static_class()), nullptr);
    EXPECT_FALSE(object.instance_of(CDrawObj::get_static_class()));
    const LookAlikeClass lookAlike;
    EXPECT_EQ(object.cast(lookAlike), nullptr);
}

// A new object has the region (0, 0, -1, -1), fill and frame on, visible set to 1, unit scales and
// opaque black global colours.
TEST(FolvaneDefaults, AfterConstruction)
{
    const Folvane o;
    EXPECT_EQ(o.m_rcRegion, CRect(0, 0, -1, -1));
    EXPECT_EQ(o.m_nAniFlags, 0);
    EXPECT_EQ(o.m_rcPlot, QRectF());
    EXPECT_EQ(o.m_bFillPlot, 1);
    EXPECT_EQ(o.m_bFramePlot, 1);
    EXPECT_EQ(o.m_crFill, 0u);
    EXPECT_EQ(o.m_nYMainGrid, 0);
    EXPECT_EQ(o.m_logLinePen.lopnWidth.x, 0);
    EXPECT_TRUE(o.m_fontYMark.faces().empty());
    EXPECT_TRUE(o.m_fontXMark.faces().empty());
    EXPECT_EQ(o.m_fYMax, 0.0f);
    EXPECT_EQ(o.m_fXMax, 0.0f);
    EXPECT_TRUE(o.m_strVisibleExpr.empty());
    EXPECT_EQ(o.m_bufVisibleProg.length(), 0);
    EXPECT_EQ(o.m_nVisible, 1);
    EXPECT_EQ(o.m_bOutput, 0);
    EXPECT_EQ(o.m_nCurveType, 0);
    EXPECT_TRUE(o.m_mapCurveData.empty());
    EXPECT_TRUE(o.m_listGraph.empty());
    EXPECT_EQ(o.m_bDelayDraw, 0);
    EXPECT_FALSE(o.bDelayDraw());
    EXPECT_EQ(o.m_dScaleX, 1.0);
    EXPECT_EQ(o.m_dScaleY, 1.0);
    EXPECT_EQ(o.m_dGlobalLineWidth, 1.0);
    EXPECT_EQ(o.m_clrGlobalBrush, QColor(0, 0, 0, 255));
    EXPECT_EQ(o.m_clrGlobalLine, QColor(0, 0, 0, 255));
    EXPECT_EQ(o.m_rcGraph, CRect(0, 0, 0, 0));
    EXPECT_EQ(o.m_ptTouch, QPoint(0, 0));
    EXPECT_TRUE(o.m_vecHistory.empty());
    // There are four separators, in this order: comma, CR LF, CR, then LF.
    ASSERT_EQ(o.m_vecSeparators.size(), 4u);
    const char *separators[] = {",", "\r\n", "\r", "\n"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(o.m_vecSeparators[i].str(), separators[i]);
    for (int i = 0; i < XYPictureDomain::kCurveCount; ++i) {
        EXPECT_EQ(o.m_fCurveYMax[i], 0.0f);
        EXPECT_EQ(o.m_fCurveYMin[i], 0.0f);
        EXPECT_EQ(o.m_nDrawMode[i], 0);
    }
    // The value 11 comes from the CDrawObj part, and Folvane's own construction leaves it
    // unchanged.
    EXPECT_EQ(o.m_nVisibleBlink, 11) << "the CDrawObj part is built first";
}

// Each of the kCurveCount curves gets its own default name, is unused, and has an empty start time
// but an end time of "-1". Both output ids are -1.
TEST(FolvaneDefaults, CurveRecords)
{
    const Folvane o;
    const char *names[] = {"曲线1", "曲线2", "曲线3", "曲线4", "曲线5", "曲线6", "曲线7", "曲线8"};
    for (int i = 0; i < XYPictureDomain::kCurveCount; ++i) {
        SCOPED_TRACE(i);
        const XYPictureDomain::_CURVE_PROP &c = o.m_curves[i];
        EXPECT_EQ(c.m_strName.str(), names[i]);
        EXPECT_EQ(c.m_bUse, 0);
        EXPECT_EQ(c.m_nSourceType, 0);
        EXPECT_EQ(c.m_nMaxRows, 0);
        EXPECT_TRUE(c.m_group.m_strGroup.empty());
        EXPECT_TRUE(c.m_group.m_strStartTime.empty());
        EXPECT_EQ(c.m_group.m_strEndTime.str(), "-1");
        EXPECT_TRUE(c.m_csvFile.m_strFilePath.empty());
        EXPECT_EQ(c.m_csvTable.m_nCsvSource, 0);
        EXPECT_EQ(c.m_csvString.m_bXYSeparate, 0);
        EXPECT_EQ(c.m_pen.style(), Qt::SolidLine);
        // A width of 0 makes this Qt's one-pixel cosmetic pen.
        EXPECT_EQ(c.m_pen.widthF(), 0.0) << "Qt 4's default pen";
        EXPECT_EQ(c.m_pen.color(), QColor(Qt::black));
        EXPECT_TRUE(c.m_strOutputX.empty());
        EXPECT_EQ(c.m_nOutputXId, -1);
        EXPECT_EQ(c.m_nOutputYId, -1);
    }
}

// get_draw_object_visible passes m_nVisible through unchanged: 5 stays 5 rather than becoming 1.
// Any nonzero m_bDelayDraw, such as 3, makes bDelayDraw true.
TEST(FolvaneOverrides, PlainAnswers)
{
    Folvane object;
    EXPECT_EQ(object.get_event_dispatch_array(), nullptr);
    EXPECT_STREQ(object.get_draw_object_name(), "");
    EXPECT_EQ(object.get_access_right(), 0);
    object.m_nVisible = 0;
    EXPECT_EQ(object.get_draw_object_visible(), 0);
    object.m_nVisible = 5;
    EXPECT_EQ(object.get_draw_object_visible(), 5);
    Script::IHost host;
    object.set_draw_object_host(&host);
    EXPECT_EQ(object.m_pHost, &host);
    EXPECT_EQ(object.get_draw_object_host(), &host);
    object.m_bDelayDraw = 3;
    EXPECT_TRUE(object.bDelayDraw());
}

// get_ani_flag ORs 0x303 into the field and stores the result, so reading the flags changes the
// object. For example, 0x4010 | 0x303 = 0x4313.
TEST(FolvaneOverrides, AnimationFlagsKeepTheirBitsAndGain0x303)
{
    Folvane object;
    object.m_nAniFlags = 0x4010;
    EXPECT_EQ(object.get_ani_flag(), 0x4313);
    EXPECT_EQ(object.m_nAniFlags, 0x4313);
}

// Counts destructions through the interfaces the object deletes by.
class CountedStore : public XYPictureDomain::CPicDataManger {
public:
    // The count is held by reference, so the caller's counter must outlive the store.
    explicit CountedStore(int &destroyed) : m_destroyed(destroyed) {}
    ~CountedStore() override { ++m_destroyed; }

private:
    int &m_destroyed;
};

class CountedGraph : public Graph {
public:
    explicit CountedGraph(int &destroyed) : m_destroyed(destroyed) {}
    ~CountedGraph() override { ++m_destroyed; }
    void draw(QPainter *, Folvane *) override {}

private:
    int &m_destroyed;
};

using FolvaneObject = HostTest;

// Deleting through the rtti::object_c base frees every store in m_mapCurveData, including keys
// that are not contiguous (1 and 5), and every command in m_listGraph.
TEST_F(FolvaneObject, DeletingThroughTheHostInterfaceFreesStoresAndCommands)
{
    int stores = 0, graphs = 0;
    std::unique_ptr<rtti::object_c> created(Folvane::get_static_class().new_instance());
    // cast returns the object through the base pointer type, so a static_cast recovers the
    // Folvane.
    auto *object = static_cast<Folvane *>(created->cast(Folvane::get_static_class()));
    ASSERT_NE(object, nullptr);
    object->m_mapCurveData[1] = new CountedStore(stores);
    object->m_mapCurveData[5] = new CountedStore(stores);
    object->m_listGraph.push_back(new CountedGraph(graphs));
    object->m_listGraph.push_back(new CountedGraph(graphs));
    object->m_listGraph.push_back(new CountedGraph(graphs));
    created.reset();
    EXPECT_EQ(stores, 2);
    EXPECT_EQ(graphs, 3);
}

} // namespace
