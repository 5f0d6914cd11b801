// The variable check: the allowed types, the reports and the id and type it gives.
#include "check_variable.h"
#include "environment.h"
#include "test_component.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each entry is a name, an id and a type: the ids 11 to 16 show which entry answered, and the
// types cover 1 to 4, -1 and 0. GivesTheIdAndTypeOfTheVariable reads 13 and 3 back for TextVar.
qovi::designtime::EnvironmentConfig VariablesConfig()
{
    qovi::designtime::EnvironmentConfig config;
    config.variables = {{L"IntVar", 11, 1}, {L"RealVar", 12, 2}, {L"TextVar", 13, 3},
                        {L"Group", 14, -1}, {L"Untyped", 15, 0}, {L"FourVar", 16, 4}};
    return config;
}

// Every test gets a new environment built from VariablesConfig and an owner component pointed at
// it, so calls and reports recorded by one test never reach another.
class VariableCheck : public ::testing::Test {
protected:
    // The kinds MarkVariableUsed was given, in order.
    std::vector<int> MarkKinds() const
    {
        std::vector<int> kinds;
        // The second recorded argument of each MarkVariableUsed call is the kind; on success the
        // cases expect exactly one call, with kind 2.
        for (const auto &call : m_env.recorder().named("IQoviSet::MarkVariableUsed"))
            kinds.push_back(call.args.at(1).get<int>());
        return kinds;
    }
    const std::vector<qovi::designtime::CheckFault> &Reports() const { return m_env.check_results().faults(); }

    // m_env is declared before m_owner, so it is built first and destroyed last; the owner holds
    // its address throughout.
    qovi::designtime::StandInEnvironment m_env{VariablesConfig()};
    fwtest::TestComponent m_owner{&m_env};
};

// t1 to t5 are the allowed types passed straight to CheckVariable; report is compared only when
// accepted is false.
struct VariableCase {
    const wchar_t *name;
    int t1, t2, t3, t4, t5;
    bool accepted;
    const wchar_t *report; // null: none
};

class VariableCheckCase : public VariableCheck, public ::testing::WithParamInterface<VariableCase> {};

TEST_P(VariableCheckCase, AcceptsAllowedTypesAndReportsTheRest)
{
    const VariableCase c = GetParam();
    int id = 0;
    // The RealVar row with 0,0,0,0,2 shows that a match in the fifth slot counts and that leading
    // zeros do not end the list. The Untyped rows show that type 0 is not found by a plain search
    // for 0: 3,0,0,0,0 and -1,9,9,9,9 pass, but 0,9,9,9,9 fails.
    EXPECT_EQ(CheckVariable(&m_owner, c.name, &id, c.t1, c.t2, c.t3, c.t4, c.t5), c.accepted);
    if (c.accepted) {
        ASSERT_EQ(m_env.used_variables().size(), 1u);
        EXPECT_EQ(m_env.used_variables()[0], c.name);
        EXPECT_EQ(MarkKinds(), std::vector<int>{2});
        EXPECT_TRUE(Reports().empty());
    } else {
        EXPECT_TRUE(m_env.used_variables().empty());
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0].name, c.name);
        EXPECT_EQ(Reports()[0].message, c.report);
        EXPECT_EQ(Reports()[0].source, "ReportError");
        // The double cast compares against the CDrawObjDll base of the component, whose address
        // can differ from the derived object's.
        EXPECT_EQ(Reports()[0].owner, static_cast<void *>(static_cast<CDrawObjDll *>(&m_owner)));
    }
}

// This is the message expected for every mismatch row. An unknown name gets its own message
// instead.
const wchar_t kMismatch[] = L"变量类型不匹配！";

INSTANTIATE_TEST_SUITE_P(Types, VariableCheckCase,
                         ::testing::Values(VariableCase{L"IntVar", 1, 2, 0, 0, 0, true, nullptr},
                                           VariableCase{L"RealVar", 1, 2, 0, 0, 0, true, nullptr},
                                           VariableCase{L"TextVar", 1, 2, 0, 0, 0, false, kMismatch},
                                           VariableCase{L"TextVar", 3, 0, 0, 0, 0, true, nullptr},
                                           VariableCase{L"Group", -1, 0, 0, 0, 0, true, nullptr},
                                           VariableCase{L"Group", 1, 2, 3, 0, 0, false, kMismatch},
                                           VariableCase{L"Untyped", 3, 0, 0, 0, 0, true, nullptr},
                                           VariableCase{L"Untyped", -1, 9, 9, 9, 9, true, nullptr},
                                           VariableCase{L"Untyped", 0, 9, 9, 9, 9, false, kMismatch},
                                           VariableCase{L"FourVar", 4, 0, 0, 0, 0, true, nullptr},
                                           VariableCase{L"RealVar", 0, 0, 0, 0, 2, true, nullptr},
                                           VariableCase{L"Nobody", 1, 2, 3, -1, 4, false, L"未知对象"}));

// An empty name returns true before any lookup, so nothing is searched or marked as used.
TEST_F(VariableCheck, EmptyNamePassesWithoutAnyCall)
{
    int id = 0;
    EXPECT_TRUE(CheckVariable(&m_owner, L"", &id, 1, 2, 0, 0, 0));
    EXPECT_EQ(m_env.calls_named("IQoviSet::FindVariable"), 0u);
    EXPECT_TRUE(m_env.used_variables().empty());
}

TEST_F(VariableCheck, NoOwnerOrNoEnvironmentFailsQuietly)
{
    int id = 0;
    EXPECT_FALSE(CheckVariable(nullptr, L"IntVar", &id, 1, 0, 0, 0, 0));
    // Clearing the owner's environment lasts only for this test, because the fixture is rebuilt
    // for each one.
    m_owner.SetIQoviSet(nullptr);
    EXPECT_FALSE(CheckVariable(&m_owner, L"IntVar", &id, 1, 0, 0, 0, 0));
    EXPECT_EQ(m_env.calls_named("IQoviSet::FindVariable"), 0u);
    EXPECT_TRUE(Reports().empty());
}

// Beyond what CheckVariable does, CheckVariableType also writes the found variable's id and type
// through its out-parameters.
TEST_F(VariableCheck, GivesTheIdAndTypeOfTheVariable)
{
    int id = 0;
    int type = 0;
    EXPECT_TRUE(CheckVariableType(&m_owner, L"TextVar", &id, &type, 3, 0, 0, 0, 0));
    EXPECT_EQ(id, 13);
    EXPECT_EQ(type, 3);
}

} // namespace
