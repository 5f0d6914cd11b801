#include "class_registry.h"

#include "rtti.h"
#include "standin_test.h"

using namespace qovi::standin;

namespace {

// Gives rtti::clazz_c a fixed name and id so that two distinct objects can share both.
class TestClass : public rtti::clazz_c {
public:
    TestClass(std::string name, int id) : m_name(std::move(name)), m_id(id) {}
    std::string get_name() const override { return m_name; }
    int get_id() const override { return m_id; }

private:
    std::string m_name;
    int m_id;
};

class ClassRegistryTest : public StandinTest {
protected:
    TestClass curve{"Folvane", 0x6001};
    TestClass browser{"Torbel", 0x6000};
    // Same name and id as curve but a different object, used to show that only the address
    // identifies a class.
    TestClass twin{"Folvane", 0x6001};
};

TEST_F(ClassRegistryTest, RegisteredClassesAreFoundByName)
{
    EXPECT_EQ(__register_class(&curve), 0);
    EXPECT_EQ(__register_class(&browser), 0);
    EXPECT_EQ(registered_classes(), (std::vector<rtti::clazz_c *>{&curve, &browser}));
    EXPECT_EQ(find_class("Torbel"), &browser);
    EXPECT_EQ(find_class("Folvane"), &curve);
    EXPECT_EQ(find_class("CDrawObj"), nullptr);
}

TEST_F(ClassRegistryTest, IdentityIsTheAddress)
{
    __register_class(&curve);
    // twin registers despite the shared name, while registering curve a second time fails and adds
    // no entry.
    EXPECT_EQ(__register_class(&twin), 0);
    EXPECT_NE(__register_class(&curve), 0);
    EXPECT_EQ(registered_classes().size(), 2u);
    EXPECT_EQ(__unregister_class(&curve), 0);
    // Once curve is gone, a lookup by the shared name finds twin.
    EXPECT_EQ(find_class("Folvane"), &twin);
}

TEST_F(ClassRegistryTest, UnregisterRemovesAndToleratesStrangers)
{
    __register_class(&curve);
    EXPECT_EQ(__unregister_class(&curve), 0);
    EXPECT_TRUE(registered_classes().empty());
    // Unregistering twice, unregistering a class never registered, and null arguments all return
    // nonzero and change nothing.
    EXPECT_NE(__unregister_class(&curve), 0);
    EXPECT_NE(__unregister_class(&browser), 0);
    EXPECT_NE(__register_class(nullptr), 0);
    EXPECT_NE(__unregister_class(nullptr), 0);
    EXPECT_TRUE(registered_classes().empty());
}

TEST_F(ClassRegistryTest, EventsAreRecorded)
{
    __register_class(&curve);
    // A failed call is logged too, with its nonzero result.
    __unregister_class(&browser);
    ASSERT_EQ(registry_events().size(), 2u);
    EXPECT_EQ(registry_events()[0].action, RegistryAction::registered);
    EXPECT_EQ(registry_events()[0].clazz, &curve);
    EXPECT_EQ(registry_events()[0].result, 0);
    EXPECT_EQ(registry_events()[1].action, RegistryAction::unregistered);
    EXPECT_NE(registry_events()[1].result, 0);
}

} // namespace
