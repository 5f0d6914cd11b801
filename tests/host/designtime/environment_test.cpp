// The stand-in environment's variables, groups, versions, object lifetimes,
// check-result store and call record.
#include <gtest/gtest.h>

#include "standin_test_support.h"

namespace qovi {
namespace designtime {
namespace {

using test::Collector;
using test::small_project;

// One FindVariable case: the name asked for, whether it is found, and the id and type expected
// afterwards; a miss expects the -5 the outputs start with.
struct Lookup {
    const wchar_t *name;
    bool found;
    int id, type;
};

TEST(StandInVariables, FindVariableAnswersDeclaredIdsAndTypesIgnoringCase)
{
    StandInEnvironment env(small_project());
    // Lookups ignore case and match whole names only, so 温 does not find 温度.
    const Lookup cases[] = {
        {L"温度", true, 7, 2},    {L"count", true, 3, 1}, {L"PATH", true, 9, 3},
        {L"g1", true, 12, -1}, // a group: type -1, id above every declared one
        {L"Nope", false, -5, -5}, {L"", false, -5, -5},   {L"温", false, -5, -5},
    };
    for (const Lookup &c : cases) {
        // The outputs are primed with -5 so a miss can be seen to leave them untouched.
        int id = -5, type = -5;
        EXPECT_EQ(env.FindVariable(c.name, &id, &type), c.found ? TRUE : FALSE) << utf8_of(c.name);
        EXPECT_EQ(id, c.id) << utf8_of(c.name);
        EXPECT_EQ(type, c.type) << utf8_of(c.name);
    }
    // A null name with null outputs is answered FALSE.
    EXPECT_FALSE(env.FindVariable(nullptr, nullptr, nullptr));
}

TEST(StandInVariables, GroupListedAsVariableKeepsThatEntry)
{
    EnvironmentConfig c;
    // G1 is both a variable with id 40 and, ignoring case, the group g1 without an id; the
    // variable's id answers. G2 has its own id 5, and a group reports type -1.
    c.variables = {{L"G1", 40, -1}, {L"X", 2, 2}};
    c.groups = {{L"g1", std::nullopt, {L"X"}}, {L"G2", 5, {}}};
    StandInEnvironment env(c);
    int id = 0, type = 0;
    ASSERT_TRUE(env.FindVariable(L"G1", &id, &type));
    EXPECT_EQ(id, 40);
    ASSERT_TRUE(env.FindVariable(L"G2", &id, &type));
    EXPECT_EQ(id, 5);
    EXPECT_EQ(type, -1);
}

TEST(StandInVariables, RepeatedNamesAreRefused)
{
    // Repeats are refused within the variable list and within the group list, ignoring case, while
    // a name in both lists, as above, is accepted.
    EnvironmentConfig twice;
    twice.variables = {{L"Tag", 1, 1}, {L"TAG", 2, 1}};
    EXPECT_THROW(StandInEnvironment{twice}, std::invalid_argument);
    EnvironmentConfig groups;
    groups.groups = {{L"G", std::nullopt, {}}, {L"g", std::nullopt, {}}};
    EXPECT_THROW(StandInEnvironment{groups}, std::invalid_argument);
}

TEST(StandInVariables, ObjectNamesAndGroupMembersAreAppended)
{
    StandInEnvironment env(small_project());
    CStringArray names;
    names.Add(L"kept");
    // GetObjectNames appends after what the array already holds: five names follow "kept", 温度
    // first and G1 last.
    ASSERT_TRUE(env.GetObjectNames(2, &names));
    ASSERT_EQ(names.GetSize(), 6);
    EXPECT_EQ(names[0], L"kept");
    EXPECT_EQ(names[1], L"温度");
    EXPECT_EQ(names[5], L"G1");

    CStringArray members;
    // Members are appended in the group's declared order.
    ASSERT_TRUE(env.GetGroupMembers(L"g1", &members));
    ASSERT_EQ(members.GetSize(), 2);
    EXPECT_EQ(members[0], L"温度");
    EXPECT_EQ(members[1], L"Count");
    CStringArray none;
    EXPECT_FALSE(env.GetGroupMembers(L"Count", &none)); // a variable, not a group
    // A failed call appends nothing.
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(StandInVariables, MarkVariableUsedIsRemembered)
{
    StandInEnvironment env(small_project());
    env.MarkVariableUsed(L"Count", 2);
    env.MarkVariableUsed(L"温度", 2);
    // Names are kept in call order, as passed.
    EXPECT_EQ(env.used_variables(), (std::vector<std::wstring>{L"Count", L"温度"}));
}

TEST(StandInSelection, AnswersQueuedNamesThenCancels)
{
    StandInEnvironment env(small_project());
    // Each SelectVariable call takes the next queued answer: a name is written to the text and
    // gives TRUE, and std::nullopt is a cancel.
    env.queue_selection(std::wstring(L"温度"));
    env.queue_selection(std::nullopt);
    CString text = L"old";
    EXPECT_TRUE(env.SelectVariable(&text, 1, 2, 0, 0, 0));
    EXPECT_EQ(text, L"温度");
    text = L"old";
    EXPECT_FALSE(env.SelectVariable(&text, 1, 2, 0, 0, 0)); // the queued cancel
    EXPECT_EQ(text, L"old");
    EXPECT_FALSE(env.SelectVariable(&text, 1, 2, 0, 0, 0)); // nothing queued
    // A refusal, queued or not, leaves the text as it was.
    EXPECT_EQ(text, L"old");
}

TEST(StandInVersions, HostVersionAnswersTheConfigOrFalse)
{
    EnvironmentConfig c;
    // host_version feeds GetHostVersion and host_version_ex feeds GetHostVersionEx.
    c.host_version = std::make_pair(3.4f, 1.25f);
    c.host_version_ex = {3, 3, 2, 5165};
    StandInEnvironment env(c);
    float major = 0, minor = 0;
    EXPECT_TRUE(env.GetHostVersion(&major, &minor));
    EXPECT_EQ(major, 3.4f);
    EXPECT_EQ(minor, 1.25f);
    int a = 0, b = 0, cc = 0, d = 0;
    EXPECT_TRUE(env.GetHostVersionEx(&a, &b, &cc, &d));
    EXPECT_EQ((std::vector<int>{a, b, cc, d}), (std::vector<int>{3, 3, 2, 5165}));

    // Without host_version the call returns FALSE and writes neither output.
    c.host_version.reset();
    StandInEnvironment without(c);
    major = minor = -1;
    EXPECT_FALSE(without.GetHostVersion(&major, &minor));
    EXPECT_EQ(major, -1.0f);
    EXPECT_EQ(minor, -1.0f);
}

TEST(StandInVersions, FontStreamFlagFollowsTheConfig)
{
    EnvironmentConfig c;
    c.font_stream_flag = false;
    // The flag comes from the config given at construction, so a temporary environment is enough.
    EXPECT_FALSE(StandInEnvironment(c).GetFontStreamFlag());
    c.font_stream_flag = true;
    EXPECT_TRUE(StandInEnvironment(c).GetFontStreamFlag());
}

TEST(StandInObjects, FontsAndUnitsLiveUntilReleased)
{
    StandInEnvironment env(small_project());
    IDesignFont *first = nullptr;
    IDesignFont *second = nullptr;
    // Each CreateFontObj hands out a distinct object, counted by live_fonts until released.
    ASSERT_TRUE(env.CreateFontObj(&first));
    ASSERT_TRUE(env.CreateFontObj(&second));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(env.live_fonts(), 2u);
    // Release nulls the caller's pointer and lowers the count.
    env.ReleaseFontObj(&first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(env.live_fonts(), 1u);
    env.ReleaseFontObj(&first); // already null: nothing happens
    EXPECT_EQ(env.live_fonts(), 1u);
    // A null out-pointer is refused.
    EXPECT_FALSE(env.CreateFontObj(nullptr));

    IMulLangSetUnit *unit = nullptr;
    ASSERT_TRUE(env.CreateMulLangUnit(&unit));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(env.live_units(), 1u);
    env.ReleaseMulLangUnit(&unit);
    EXPECT_EQ(unit, nullptr);
    EXPECT_EQ(env.live_units(), 0u);

    IMulLangManager *a = nullptr;
    IMulLangManager *b = nullptr;
    // Both calls give the same non-null manager.
    ASSERT_TRUE(env.GetMultiLangManager(&a));
    ASSERT_TRUE(env.GetMultiLangManager(&b));
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(a, b);
}

TEST(StandInObjects, ReleasingAForeignPointerOnlyClearsIt)
{
    StandInEnvironment env(small_project());
    StandInEnvironment other(small_project());
    IDesignFont *mine = nullptr;
    IDesignFont *theirs = nullptr;
    env.CreateFontObj(&mine);
    other.CreateFontObj(&theirs);
    // Releasing another environment's object only nulls the pointer; neither environment's count
    // changes.
    env.ReleaseFontObj(&theirs);
    EXPECT_EQ(theirs, nullptr);
    EXPECT_EQ(env.live_fonts(), 1u);
    EXPECT_EQ(other.live_fonts(), 1u);
}

TEST(StandInCheckResults, ReportedFaultsComeBackInOrderUntilReset)
{
    StandInEnvironment env(small_project());
    Collector seen;
    env.set_listener(&seen);
    // Faults are stored in report order, index 0 first, and also passed to the listener with
    // ReportError as their source.
    env.ReportError(L"Tag1", L"未知对象", nullptr);
    env.ReportError(L"X", L"second", nullptr);
    CString name = L"stale", message = L"stale";
    EXPECT_TRUE(env.GetCheckResult(&name, &message, 0));
    EXPECT_EQ(name, L"Tag1");
    EXPECT_EQ(message, L"未知对象");
    EXPECT_TRUE(env.GetCheckResult(&name, &message, 1));
    EXPECT_EQ(name, L"X");
    // An index past the end returns FALSE and empties both outputs.
    EXPECT_FALSE(env.GetCheckResult(&name, &message, 2));
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_TRUE(message.IsEmpty());
    EXPECT_FALSE(env.GetCheckResult(&name, &message, -1));

    // Reset empties the store but not what the listener already received, which still holds both
    // faults.
    env.ResetCheckResult();
    name = L"stale";
    EXPECT_FALSE(env.GetCheckResult(&name, &message, 0));
    EXPECT_TRUE(name.IsEmpty());
    ASSERT_EQ(seen.faults.size(), 2u);
    EXPECT_EQ(seen.faults[0].name, L"Tag1");
    EXPECT_EQ(seen.faults[0].source, "ReportError");
}

TEST(StandInCheckResults, ResolveUndefinedNameDeclines)
{
    StandInEnvironment env(small_project());
    CString name = L"Tag1";
    // It returns FALSE and leaves the name untouched.
    EXPECT_FALSE(env.ResolveUndefinedName(&name, 2));
    EXPECT_EQ(name, L"Tag1");
}

TEST(StandInRecorder, EveryCallIsRecordedWithArgumentsAndResults)
{
    StandInEnvironment env(small_project());
    Collector seen;
    env.set_listener(&seen);
    int id = 0, type = 0;
    env.FindVariable(L"Count", &id, &type);
    env.EditRights();
    env.ShowHelp(42);
    env.MarkVariableUsed(L"Path", 2);

    const std::vector<RecordedCall> &calls = env.recorder().calls();
    // Each of the four calls is recorded once, in order, under its IQoviSet:: name, and the
    // listener sees the same names.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"IQoviSet::FindVariable", "IQoviSet::EditRights",
                                                    "IQoviSet::ShowHelp", "IQoviSet::MarkVariableUsed"}));
    // Inputs are recorded as a JSON array, the return value separately, and pointer outputs as an
    // object, here id 3 and type 1 for Count.
    EXPECT_EQ(json::write(json::Value(calls[0].args)), "[\"Count\"]");
    EXPECT_EQ(json::write(calls[0].ret), "true");
    EXPECT_EQ(json::write(json::Value(calls[0].out)), "{\"id\":3,\"type\":1}");
    EXPECT_EQ(json::write(json::Value(calls[2].args)), "[42]");
    EXPECT_EQ(json::write(json::Value(calls[3].args)), "[\"Path\",2]");
    // named() filters the record by call name.
    EXPECT_EQ(env.recorder().named("IQoviSet::ShowHelp").size(), 1u);
}

} // namespace
} // namespace designtime
} // namespace qovi
