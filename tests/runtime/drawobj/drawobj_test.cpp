// CDrawObj itself: class objects, cast and instance_of by address,
// new_instance, the visibility and blink words, blink colours, the plain table
// entries and the ownership of connections and event records.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "drawobj_test_support.h"
#include "script_host.h"

namespace {

using drawobj_test::HostTest;

// A class object that copies name and id of another one but is not it.
class LookAlikeClass : public rtti::clazz_c {
public:
    // Copies name and id at construction, so the copy matches the original on both accessors while
    // living at a different address; the cast tests rely on that difference alone.
    explicit LookAlikeClass(const rtti::clazz_c &original) : m_name(original.get_name()), m_id(original.get_id()) {}
    std::string get_name() const override { return m_name; }
    int get_id() const override { return m_id; }

private:
    std::string m_name;
    int m_id;
};

// The smallest drawing object: only what draw_object_c leaves pure.
class BareDrawObject : public draw_object_c {
public:
    // Each override does nothing or answers 0, so whatever the tests observe on this object comes
    // from draw_object_c's own defaults rather than from CDrawObj.
    void Draw(QPainter *) override {}
    void get_region(int &, int &, int &, int &) override {}
    void set_region(int, int, int, int) override {}
    int get_ani_flag() override { return 0; }
    void ChangeObjToCell(int, int, int, int) override {}
    void ChangeCellToObj(int, int, int, int) override {}
    int SvrGetProp(void *) override { return 0; }
    int SvrSetProp(void *) override { return 0; }
    int SvrRunFunc(void *) override { return 0; }
    int get_access_right() override { return 0; }
    int deserialize(Kv::utils::IBuffer *) override { return 0; }
};

// One row per class in the chain: how to reach its class object, the name and id it must report,
// and whether new_instance is expected to return an object.
struct ClassRow {
    const char *label;
    // Pointer to the static accessor, so calling it twice lets the test check that it hands back
    // the same object each time.
    const rtti::clazz_c &(*clazz)();
    const char *name;
    int id;
    // False for object_c and draw_object_c, whose new_instance the test expects to yield null;
    // true only for CDrawObj.
    bool creates;
};

// The ids are 0 for object_c, 0x5000 for draw_object_c and 0x5037 for CDrawObj; the label doubles
// as the generated test name, so it must stay unique and made of identifier characters.
const ClassRow kClassRows[] = {
    {"object_c", &rtti::object_c::get_static_class, "object_c", 0, false},
    {"draw_object_c", &draw_object_c::get_static_class, "draw_object_c", 0x5000, false},
    {"CDrawObj", &CDrawObj::get_static_class, "CDrawObj", 0x5037, true},
};

class ClassObjectTable : public ::testing::TestWithParam<ClassRow> {};

TEST_P(ClassObjectTable, NameIdAndCreation)
{
    const ClassRow &row = GetParam();
    const rtti::clazz_c &clazz = row.clazz();
    EXPECT_EQ(&clazz, &row.clazz()) << "one class object per class";
    EXPECT_EQ(clazz.get_name(), row.name);
    EXPECT_EQ(clazz.get_id(), row.id);
    // unique_ptr takes ownership so a created object is freed at the end of the test; a null
    // result is also accepted here because the expectation is compared against the row.
    std::unique_ptr<rtti::object_c> created(clazz.new_instance());
    EXPECT_EQ(created != nullptr, row.creates);
    if (created) {
        // A created object must report the very class object that made it, compared by address.
        EXPECT_EQ(&created->get_class(), &clazz);
    }
}

// The lambda turns each row's label into the parameter name shown in test output.
INSTANTIATE_TEST_SUITE_P(Classes, ClassObjectTable, ::testing::ValuesIn(kClassRows),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(ClassObjects, OneAddressPerClass)
{
    // Distinct addresses matter because cast and instance_of compare class objects by address; a
    // shared object would make the classes indistinguishable.
    EXPECT_NE(&rtti::object_c::get_static_class(), &draw_object_c::get_static_class());
    EXPECT_NE(&draw_object_c::get_static_class(), &CDrawObj::get_static_class());
}

TEST(CastByAddress, DrawObjAcceptsItsChain)
{
    CDrawObj object;
    // Every class from the root to CDrawObj itself must be accepted, and cast must return the
    // object's own address.
    for (const rtti::clazz_c *clazz :
         {&rtti::object_c::get_static_class(), &draw_object_c::get_static_class(), &CDrawObj::get_static_class()}) {
        SCOPED_TRACE(clazz->get_name());
        EXPECT_EQ(object.cast(*clazz), &object);
        EXPECT_TRUE(object.instance_of(*clazz));
    }
    EXPECT_EQ(&object.get_class(), &CDrawObj::get_static_class());
}

TEST(CastByAddress, LookAlikeClassObjectIsRefused)
{
    CDrawObj object;
    for (const rtti::clazz_c *clazz :
         {&rtti::object_c::get_static_class(), &draw_object_c::get_static_class(), &CDrawObj::get_static_class()}) {
        // Built fresh per iteration from the real class object, so it carries the same name and
        // id, which the two assertions below confirm before the cast is tried.
        const LookAlikeClass lookAlike(*clazz);
        SCOPED_TRACE(lookAlike.get_name());
        ASSERT_EQ(lookAlike.get_name(), clazz->get_name());
        ASSERT_EQ(lookAlike.get_id(), clazz->get_id());
        // Refusal shows that cast matches only the address of the class object; equal name and id
        // are not enough.
        EXPECT_EQ(object.cast(lookAlike), nullptr);
        EXPECT_FALSE(object.instance_of(lookAlike));
    }
}

TEST(CastByAddress, DrawObjectDefaultsStopAtDrawObject)
{
    // An object deriving only from draw_object_c, used to check that its class and cast chain end
    // there.
    BareDrawObject object;
    EXPECT_EQ(&object.get_class(), &draw_object_c::get_static_class());
    EXPECT_EQ(object.cast(rtti::object_c::get_static_class()), &object);
    EXPECT_EQ(object.cast(draw_object_c::get_static_class()), &object);
    // CDrawObj sits below draw_object_c, so a bare draw object must not cast to it.
    EXPECT_EQ(object.cast(CDrawObj::get_static_class()), nullptr);
    EXPECT_FALSE(object.instance_of(CDrawObj::get_static_class()));
}

TEST(DrawObjectDefaults, HeaderDefaults)
{
    BareDrawObject object;
    // RunAndDrawObj answers 0 whatever its arguments.
    EXPECT_EQ(object.RunAndDrawObj(0, 1, 2), 0);
    EXPECT_EQ(object.get_event_dispatch_array(), nullptr);
    EXPECT_STREQ(object.get_draw_object_name(), "");
    EXPECT_EQ(object.get_draw_object_visible(), 1);
    Script::IHost host;
    // The default setter ignores the host, so the getter still answers null; CDrawObj overrides
    // this pair, as PlainEntries shows.
    object.set_draw_object_host(&host);
    EXPECT_EQ(object.get_draw_object_host(), nullptr);
    EXPECT_EQ(object.get_draw_object_operation_log_on(), 0);
    // Visibility and enabled both default to 1, while name, log flag and log info are empty or 0.
    EXPECT_EQ(object.get_draw_object_log_info(), "");
    EXPECT_EQ(object.get_draw_object_enabled(), 1);
}

TEST(NewInstance, PlainDrawObjWithDefaults)
{
    std::unique_ptr<rtti::object_c> created(CDrawObj::get_static_class().new_instance());
    // new_instance returns an object_c pointer; casting to CDrawObj's class gives the address to
    // static_cast, and the ASSERT stops the test before any dereference if the cast fails.
    auto *object = static_cast<CDrawObj *>(created->cast(CDrawObj::get_static_class()));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_nOldVisible, 0);
    EXPECT_EQ(object->m_nFirstFresh, 1);
    EXPECT_TRUE(object->m_arrayEvent.empty());
    EXPECT_EQ(object->m_nExtra1, 0);
    EXPECT_EQ(object->m_nExtra2, 0);
    EXPECT_EQ(object->m_nAniFlag, 0);
    EXPECT_EQ(object->m_pSizeRect, nullptr);
    EXPECT_EQ(object->m_bSizeChanged, 0);
    EXPECT_EQ(object->m_bAnimated, 0);
    EXPECT_EQ(object->m_bBorder, 0);
    const tagLOGPEN zeroPen{};
    // memcmp against a value-initialised struct demands every byte be zero, padding included, not
    // just the named members.
    EXPECT_EQ(std::memcmp(&object->m_logPen, &zeroPen, sizeof zeroPen), 0);
    EXPECT_EQ(object->m_bFill, 0);
    EXPECT_EQ(object->m_rect, CRect(0, 0, 0, 0));
    const tagLOGBRUSH zeroBrush{};
    EXPECT_EQ(std::memcmp(&object->m_logBrush, &zeroBrush, sizeof zeroBrush), 0);
    EXPECT_EQ(object->m_crText, 0u);
    // The header byte starts at 10 and the visibility/blink word at 11, that is blink on (tens
    // digit) and visible (ones digit).
    EXPECT_EQ(object->m_byHeader, 10);
    EXPECT_EQ(object->m_arrayAnimate.GetSize(), 0);
    EXPECT_EQ(object->m_strName, CString(""));
    EXPECT_EQ(object->m_pHost, nullptr);
    EXPECT_EQ(object->m_bOperationLog, 0);
    EXPECT_EQ(object->m_strLogInfo, CString(""));
    EXPECT_EQ(object->m_nVisibleBlink, 11);
    EXPECT_EQ(object->m_pProxy, nullptr);
    EXPECT_EQ(object->m_nAccessRight, 0u);
    // A static flag shared by all CDrawObj instances; it must be false here, so no earlier test
    // may leave it set.
    EXPECT_FALSE(CDrawObj::m_bUseTxtChange);
}

using drawobj_test::FakeConnection;

// word is the starting value of m_nVisibleBlink, setVisible the argument passed, and afterVisible
// the word expected afterwards.
struct VisibleRow {
    int word;
    unsigned setVisible;
    int afterVisible;
};

class VisibilityWord : public ::testing::TestWithParam<VisibleRow> {};

TEST_P(VisibilityWord, SetVisibleKeepsTheTensDigit)
{
    CDrawObj object;
    object.m_nVisibleBlink = GetParam().word;
    object.SvrSetObjVisible(GetParam().setVisible);
    EXPECT_EQ(object.m_nVisibleBlink, GetParam().afterVisible);
    // Both readers return only the ones digit, so 10 reads as invisible and 11 as visible.
    EXPECT_EQ(object.SvrGetObjVisible(), GetParam().afterVisible % 10);
    EXPECT_EQ(object.get_draw_object_visible(), GetParam().afterVisible % 10);
}

// 11 with 0 gives 10, 10 with 1 gives 11, 1 with 0 gives 0, and 0 with 5 gives 1, so any nonzero
// argument stores 1 while the tens digit is kept; 11 with 1 leaves an already visible word
// unchanged.
INSTANTIATE_TEST_SUITE_P(Words, VisibilityWord,
                         ::testing::Values(VisibleRow{11, 0, 10}, VisibleRow{10, 1, 11}, VisibleRow{1, 0, 0},
                                           VisibleRow{0, 5, 1}, VisibleRow{11, 1, 11}));

struct BlinkRow {
    int word;
    bool on;
    int after;
};

class BlinkWord : public ::testing::TestWithParam<BlinkRow> {};

TEST_P(BlinkWord, SetBlinkKeepsTheOnesDigit)
{
    CDrawObj object;
    object.m_nVisibleBlink = GetParam().word;
    // Setting blink rewrites only the tens digit: 11 off gives 1, 1 on gives 11, 0 on gives 10.
    object.SvrSetBlinkState(GetParam().on);
    EXPECT_EQ(object.m_nVisibleBlink, GetParam().after);
    // The getter reports 1 or 0 regardless of the ones digit.
    EXPECT_EQ(object.SvrGetBlinkState(), GetParam().on ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Words, BlinkWord,
                         ::testing::Values(BlinkRow{11, false, 1}, BlinkRow{10, false, 0}, BlinkRow{1, true, 11},
                                           BlinkRow{0, true, 10}, BlinkRow{11, true, 11}));

struct CheckDrawRow {
    const char *label;
    CRect rect;
    int word;
    int expected;
};

class CheckDraw : public ::testing::TestWithParam<CheckDrawRow> {};

// mfCheckDraw answers 0 only for a non-empty rectangle with blink on; blink off (word 1) or a zero
// width or height each give 1.
TEST_P(CheckDraw, EmptyRectOrBlinkOff)
{
    CDrawObj object;
    object.m_rect = GetParam().rect;
    object.m_nVisibleBlink = GetParam().word;
    EXPECT_EQ(object.mfCheckDraw(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckDraw,
                         ::testing::Values(CheckDrawRow{"BlinkOn", {0, 0, 10, 10}, 11, 0},
                                           CheckDrawRow{"BlinkOff", {0, 0, 10, 10}, 1, 1},
                                           CheckDrawRow{"ZeroWidth", {5, 0, 5, 10}, 11, 1},
                                           CheckDrawRow{"ZeroHeight", {0, 5, 10, 5}, 11, 1}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(StoredWords, OldVisibleAndFirstFresh)
{
    CDrawObj object;
    object.m_nOldVisible = 7;
    // The old-visible getter returns the stored field as it is, 7 included, without reducing it to
    // a digit.
    EXPECT_EQ(object.SvrGetOldVisible(), 7);
    EXPECT_EQ(object.SvrGetFirstFresh(), 1);
    object.SvrSetFirstFresh(0);
    EXPECT_EQ(object.SvrGetFirstFresh(), 0);
}

TEST(BlinkColours, RestoreThenSaveRoundTrip)
{
    CDrawObj object;
    // The third argument, 77, is not among the fields checked; only pen colour, brush colour,
    // border and fill are expected to change.
    object.RestoreBlinkColor(0x123456, 0x654321, 77, 1, 2);
    EXPECT_EQ(object.m_logPen.lopnColor, 0x123456u);
    EXPECT_EQ(object.m_logBrush.lbColor, 0x654321u);
    EXPECT_EQ(object.m_bBorder, 1);
    EXPECT_EQ(object.m_bFill, 2);
    // Out parameters are seeded with values the call must overwrite, and third with -5, which the
    // call is expected to leave untouched.
    int pen = 0, brush = 0, third = -5;
    unsigned border = 9, fill = 9;
    object.SaveBlinkColor(pen, brush, third, border, fill);
    EXPECT_EQ(pen, 0x123456);
    EXPECT_EQ(brush, 0x654321);
    EXPECT_EQ(third, -5);
    EXPECT_EQ(border, 1u);
    EXPECT_EQ(fill, 2u);
}

TEST(PlainEntries, TableAnswers)
{
    CDrawObj object;
    object.m_nAniFlag = 0x5;
    // A stored flag of 0x5 comes back as 0x205.
    EXPECT_EQ(object.get_ani_flag(), 0x205);
    // The type id equals draw_object_c's class id, 0x5000, not CDrawObj's 0x5037.
    EXPECT_EQ(object.SvrGetTypeID(), 0x5000);
    EXPECT_EQ(object.GetObjType(), 0);
    EXPECT_EQ(object.get_draw_object_enabled(), 1);
    object.m_nAccessRight = 3;
    EXPECT_EQ(object.get_access_right(), 3);
    // The dispatch array getter hands out the address of the object's own vector, unlike the null
    // default of a bare draw object.
    EXPECT_EQ(object.get_event_dispatch_array(), &object.m_arrayEvent);
    // The name must come back byte for byte through the char pointer, so non-ASCII text survives
    // storage in m_strName.
    object.m_strName = "阀门";
    EXPECT_STREQ(object.get_draw_object_name(), "阀门");

    Script::IHost host;
    object.set_draw_object_host(&host);
    EXPECT_EQ(object.get_draw_object_host(), &host);
    EXPECT_EQ(object.m_pHost, &host);
    CDrawObj proxy;
    // set_proxy stores the pointer only; the proxy is a stack object that the test keeps alive
    // itself.
    object.set_proxy(&proxy);
    EXPECT_EQ(object.m_pProxy, &proxy);

    object.m_bOperationLog = 5;
    // Any nonzero log field reads back as 1.
    EXPECT_EQ(object.get_draw_object_operation_log_on(), 1);
}

TEST(PlainEntries, RunFuncAnswersOneAndLeavesTheRecord)
{
    CDrawObj object;
    ScriptCallRecord record;
    record.method = 3;
    // Answers 1 without touching handled or method, so callers cannot rely on the record being
    // filled in.
    EXPECT_EQ(object.SvrRunFunc(&record), 1);
    EXPECT_EQ(record.handled, 0);
    EXPECT_EQ(record.method, 3);
}

TEST(PlainEntries, ObjectTextIsEmptyAndOffsetChangesNothing)
{
    CDrawObj object;
    object.m_rect = CRect(1, 2, 3, 4);
    Kv::utils::String text("old");
    // The text getter empties the string even when it held "old", and SetObjText has no effect on
    // what is read back.
    object.GetObjText(text);
    EXPECT_EQ(text.str(), "");
    object.SetObjText(Kv::utils::String("new"));
    object.GetObjText(text);
    EXPECT_EQ(text.str(), "");
    // The offset entry leaves m_rect at (1, 2, 3, 4).
    object.SvrOffset(10, 20);
    EXPECT_EQ(object.m_rect, CRect(1, 2, 3, 4));
}

// --- ownership -------------------------------------------------------------------

class Ownership : public HostTest {};

// Checks that CDrawObj's destructor frees what its arrays and size rectangle point to.
TEST_F(Ownership, DestructorDeletesConnectionsEventsAndSecondRect)
{
    int destroyed = 0;
    // Event dispatch counts are global, so the test measures the difference before and after
    // rather than absolute values.
    const auto before = qovi::standin::event_dispatch_counts();
    {
        // Created through new_instance and held as object_c, so deletion goes through the base
        // pointer and must reach CDrawObj's destructor.
        auto object = std::unique_ptr<rtti::object_c>(CDrawObj::get_static_class().new_instance());
        auto *drawObj = static_cast<CDrawObj *>(object->cast(CDrawObj::get_static_class()));
        drawObj->m_arrayAnimate.Add(new FakeConnection(1, &destroyed));
        // A null entry between two connections: the destructor must skip it while still deleting
        // the entry after it.
        drawObj->m_arrayAnimate.Add(nullptr);
        // Kinds 1 and 0 differ, and both must be destroyed, giving destroyed == 2.
        drawObj->m_arrayAnimate.Add(new FakeConnection(0, &destroyed));
        drawObj->m_arrayEvent.push_back(new CEventDispatch());
        drawObj->m_arrayEvent.push_back(new CEventDispatch());
        // The second rectangle is held by unique_ptr, so it is released with the object.
        drawObj->m_pSizeRect = std::make_unique<CRect>(1, 2, 3, 4);
    }
    const auto after = qovi::standin::event_dispatch_counts();
    // The closing brace above destroyed the object; two connections and two event records must be
    // gone, with no extra event records constructed.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(after.constructed - before.constructed, 2);
    EXPECT_EQ(after.destroyed - before.destroyed, 2);
}

} // namespace
