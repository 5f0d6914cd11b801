// The object's base: its region around the border, the properties it
// answers, and its class.
#include "torbel_test_support.h"

namespace {

using namespace torbel_test;

class TorbelObject : public TorbelTest {
protected:
    // Default fields apart from the border width, which the test overwrites directly.
    TorbelFields fields;
};

TEST_F(TorbelObject, RegionAndPropertiesOfTheBase)
{
    auto o = makeTorbel(fields, 10, 20, 109, 219);
    struct Row {
        int width;
        std::vector<int> expected;
    };
    // get_region reports a rectangle larger than the set one. With border width 5, the left and
    // top move out by 3 (10 to 7, 20 to 17) and the right and bottom by 4 (109 to 113, 219 to
    // 223). With width 0, they move out by 1 and 2.
    for (const Row &row : {Row{5, {7, 17, 113, 223}}, Row{0, {9, 19, 111, 221}}}) {
        o->m_nBorderWidth = row.width;
        int l, t, r, b;
        o->get_region(l, t, r, b);
        EXPECT_EQ((std::vector<int>{l, t, r, b}), row.expected) << row.width;
    }
    // A null record answers 0. Property 3 on a handled record answers 1, with 100 as its integer
    // value.
    EXPECT_EQ(o->SvrGetProp(nullptr), 0);
    ScriptPropRecord record;
    record.prop_id = 3;
    record.handled = 1;
    EXPECT_EQ(o->SvrGetProp(&record), 1);
    EXPECT_EQ(record.int_value, 100);
    EXPECT_EQ(o->get_class().get_id(), 0x6000);
    EXPECT_EQ(o->get_class().get_name(), "Torbel");
    // The class derives from draw_object_c but not from CDrawObj.
    EXPECT_TRUE(o->instance_of(draw_object_c::get_static_class()));
    EXPECT_FALSE(o->instance_of(CDrawObj::get_static_class()));
}

} // namespace
