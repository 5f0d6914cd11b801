// Class objects, cast and instance_of by address, new_instance, and the
// string helper of the stream readers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "drawobj_test_support.h"
#include "fault_injection.h"
#include "script_host.h"
#include "serialize_helper.h"

namespace {

using drawobj_test::HostTest;

// A class object that copies name and id of another one but is not it.
class LookAlikeClass : public rtti::clazz_c {
public:
    // Copies name and id from the real class object at construction, so it differs from it only in
    // its address; the cast tests use it to show that cast and instance_of match class objects by
    // address, not by name or id.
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
    // Every pure member is stubbed to do nothing or answer 0, and get_class is not overridden, so
    // whatever the tests see on this object comes from draw_object_c alone.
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

// One class to check: label names the generated test, clazz returns the class object, name and id
// are its expected answers, and creates tells whether new_instance must give an object.
struct ClassRow {
    const char *label;
    const rtti::clazz_c &(*clazz)();
    const char *name;
    int id;
    bool creates;
};

// Of the three rows only CDrawObj expects new_instance to create an object; the object_c and
// draw_object_c rows expect null.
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
    // The accessor must give the same object on every call, since cast and instance_of are checked
    // by address further down.
    EXPECT_EQ(&clazz, &row.clazz()) << "one class object per class";
    EXPECT_EQ(clazz.get_name(), row.name);
    EXPECT_EQ(clazz.get_id(), row.id);
    // The unique_ptr takes the result; a created object must report exactly this class object,
    // compared by address.
    std::unique_ptr<rtti::object_c> created(clazz.new_instance());
    EXPECT_EQ(created != nullptr, row.creates);
    if (created) {
        EXPECT_EQ(&created->get_class(), &clazz);
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, ClassObjectTable, ::testing::ValuesIn(kClassRows),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(ClassObjects, OneAddressPerClass)
{
    EXPECT_NE(&rtti::object_c::get_static_class(), &draw_object_c::get_static_class());
    EXPECT_NE(&draw_object_c::get_static_class(), &CDrawObj::get_static_class());
}

// cast hands back the object's own address for each class on its chain, from object_c through
// draw_object_c to CDrawObj, and get_class is the most derived one.
TEST(CastByAddress, DrawObjAcceptsItsChain)
{
    CDrawObj object;
    for (const rtti::clazz_c *clazz : {&rtti::object_c::get_static_class(), &draw_object_c::get_static_class(),
                                       &CDrawObj::get_static_class()}) {
        SCOPED_TRACE(clazz->get_name());
        EXPECT_EQ(object.cast(*clazz), &object);
        EXPECT_TRUE(object.instance_of(*clazz));
    }
    EXPECT_EQ(&object.get_class(), &CDrawObj::get_static_class());
}

TEST(CastByAddress, LookAlikeClassObjectIsRefused)
{
    CDrawObj object;
    for (const rtti::clazz_c *clazz : {&rtti::object_c::get_static_class(), &draw_object_c::get_static_class(),
                                       &CDrawObj::get_static_class()}) {
        // The asserts prove the look-alike matches on name and id, so a null cast and a false
        // instance_of can only come from the different address.
        const LookAlikeClass lookAlike(*clazz);
        SCOPED_TRACE(lookAlike.get_name());
        ASSERT_EQ(lookAlike.get_name(), clazz->get_name());
        ASSERT_EQ(lookAlike.get_id(), clazz->get_id());
        EXPECT_EQ(object.cast(lookAlike), nullptr);
        EXPECT_FALSE(object.instance_of(lookAlike));
    }
}

TEST(CastByAddress, DrawObjectDefaultsStopAtDrawObject)
{
    // BareDrawObject derives from draw_object_c directly, so its chain stops there and a cast to
    // CDrawObj must give null.
    BareDrawObject object;
    EXPECT_EQ(&object.get_class(), &draw_object_c::get_static_class());
    EXPECT_EQ(object.cast(rtti::object_c::get_static_class()), &object);
    EXPECT_EQ(object.cast(draw_object_c::get_static_class()), &object);
    EXPECT_EQ(object.cast(CDrawObj::get_static_class()), nullptr);
    EXPECT_FALSE(object.instance_of(CDrawObj::get_static_class()));
}

TEST(DrawObjectDefaults, HeaderDefaults)
{
    BareDrawObject object;
    EXPECT_EQ(object.RunAndDrawObj(0, 1, 2), 0);
    EXPECT_EQ(object.get_event_dispatch_array(), nullptr);
    EXPECT_STREQ(object.get_draw_object_name(), "");
    EXPECT_EQ(object.get_draw_object_visible(), 1);
    Script::IHost host;
    // The default setter does not keep the host: the getter still answers null after the set.
    object.set_draw_object_host(&host);
    EXPECT_EQ(object.get_draw_object_host(), nullptr);
    EXPECT_EQ(object.get_draw_object_operation_log_on(), 0);
    EXPECT_EQ(object.get_draw_object_log_info(), "");
    EXPECT_EQ(object.get_draw_object_enabled(), 1);
}

TEST(NewInstance, PlainDrawObjWithDefaults)
{
    std::unique_ptr<rtti::object_c> created(CDrawObj::get_static_class().new_instance());
    // cast answers null for anything that is not a CDrawObj and static_cast keeps null as null, so
    // the ASSERT below guards every member read.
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
    // Pen and brush are compared byte for byte with value-initialised structs, so style, width and
    // colour must all be zero.
    EXPECT_EQ(std::memcmp(&object->m_logPen, &zeroPen, sizeof zeroPen), 0);
    EXPECT_EQ(object->m_bFill, 0);
    EXPECT_EQ(object->m_rect, CRect(0, 0, 0, 0));
    const tagLOGBRUSH zeroBrush{};
    EXPECT_EQ(std::memcmp(&object->m_logBrush, &zeroBrush, sizeof zeroBrush), 0);
    EXPECT_EQ(object->m_crText, 0u);
    EXPECT_EQ(object->m_byHeader, 10);
    EXPECT_EQ(object->m_arrayAnimate.GetSize(), 0);
    EXPECT_EQ(object->m_strName, CString(""));
    EXPECT_EQ(object->m_pHost, nullptr);
    EXPECT_EQ(object->m_bOperationLog, 0);
    EXPECT_EQ(object->m_strLogInfo, CString(""));
    EXPECT_EQ(object->m_nVisibleBlink, 11);
    EXPECT_EQ(object->m_pProxy, nullptr);
    EXPECT_EQ(object->m_nAccessRight, 0u);
    // m_bUseTxtChange is static and so shared by every object; the TextScaling fixture puts it
    // back to false after each test.
    EXPECT_FALSE(CDrawObj::m_bUseTxtChange);
}

// --- string helper ----------------------------------------------------------

using StringHelper = Kv::utils::__SerializeHelper<Kv::utils::String, false>;
using qovi::standin::FaultyBuffer;

// "泵站" in the host string form.
std::vector<uint8_t> storedPumpName()
{
    // A four-byte little-endian length of 6 followed by the six bytes of the text, 10 bytes in
    // all.
    return {6, 0, 0, 0, 0xE6, 0xB3, 0xB5, 0xE7, 0xAB, 0x99};
}

class StringHelperTest : public HostTest {};

TEST_F(StringHelperTest, ReadsTheHostString)
{
    Kv::utils::MemoryBuffer source(storedPumpName());
    Kv::utils::String target;
    EXPECT_TRUE(StringHelper::Deserialize(&source, target));
    EXPECT_EQ(target.str(), "泵站");
    // A full read leaves the buffer past all 10 bytes: the 4-byte length and its 6 text bytes.
    EXPECT_EQ(source.position(), 10);
}

TEST_F(StringHelperTest, FailedReadAnswersFalse)
{
    FaultyBuffer source(storedPumpName(), 5, FaultyBuffer::Mode::fail_read);
    Kv::utils::String target("kept");
    // A read that fails inside the stream gives false instead of throwing, and faults shows the
    // failure was actually reached.
    EXPECT_FALSE(StringHelper::Deserialize(&source, target));
    EXPECT_GE(source.faults(), 1);
}

TEST_F(StringHelperTest, BlockErrorPassesThrough)
{
    FaultyBuffer source(storedPumpName(), 0, FaultyBuffer::Mode::throw_block_error);
    Kv::utils::String target;
    // A deserialize_block_error is let through to the caller, unlike the runtime_error in the next
    // test.
    EXPECT_THROW(StringHelper::Deserialize(&source, target), Kv::utils::deserialize_block_error);
}

TEST_F(StringHelperTest, OtherExceptionAnswersFalse)
{
    FaultyBuffer source(storedPumpName(), 4, FaultyBuffer::Mode::throw_runtime_error);
    Kv::utils::String target;
    // result starts true, so the false checked below can only come from Deserialize catching the
    // runtime_error; faults equal to 1 shows the throwing read ran once.
    bool result = true;
    EXPECT_NO_THROW(result = StringHelper::Deserialize(&source, target));
    EXPECT_FALSE(result);
    EXPECT_EQ(source.faults(), 1);
}

} // namespace
