// Reading qoviset.exe's scenarios.
#include <gtest/gtest.h>

#include "standin/scenario.h"
#include "text_convert.h"

namespace qovi {
namespace designtime {
namespace {

const std::filesystem::path kBase = L"C:\\work\\scenarios";

// Parses one full scenario and checks each environment field, the plug-in path and the five steps
// in order, so a change to any field's parsing shows up here.
TEST(Scenario, ReadsEnvironmentPluginAndSteps)
{
    // The raw string gives host_version as a pair of numbers and host_version_ex as four integers;
    // the two are parsed and checked separately.
    const Scenario s = parse_scenario(R"({
      "environment": {
        "host_version": [3.4, 1.5], "host_version_ex": [3, 3, 2, 5166],
        "font_stream_flag": false, "ui_language": 2052,
        "variables": [{"name": "温度", "id": 7, "type": 2}],
        "groups": [{"name": "G1", "id": 20, "members": ["温度"]}]
      },
      "plugin": "../bin/Folvane.ui",
      "steps": [{"init": {}}, {"load": "in.bin"}, {"save": "D:\\out.bin"}, {"version_info": {}}, {"exit": {}}]
    })",
                                      kBase);
    const EnvironmentConfig &e = s.environment;
    ASSERT_TRUE(e.host_version.has_value());
    // The components are compared as floats, so the 3.4 read from the JSON must round to the same
    // float as the literal 3.4f.
    EXPECT_EQ(e.host_version->first, 3.4f);
    EXPECT_EQ(e.host_version->second, 1.5f);
    EXPECT_EQ(e.host_version_ex[3], 5166);
    EXPECT_FALSE(e.font_stream_flag);
    EXPECT_EQ(e.ui_language, 2052);
    // ui_language_given records that the key was present, apart from its value; the defaults test
    // expects it false when the environment is left out.
    EXPECT_TRUE(s.ui_language_given);
    ASSERT_EQ(e.variables.size(), 1u);
    EXPECT_EQ(e.variables[0].name, L"温度");
    EXPECT_EQ(e.variables[0].id, 7);
    ASSERT_EQ(e.groups.size(), 1u);
    // The group id is optional and is dereferenced here because this scenario gives one.
    EXPECT_EQ(*e.groups[0].id, 20);
    EXPECT_EQ(e.groups[0].members, std::vector<std::wstring>{L"温度"});
    // "../bin/Folvane.ui" against C:\work\scenarios gives C:\work\bin\Folvane.ui, so the plug-in
    // path is joined and then normalised, with the ".." removed.
    EXPECT_EQ(s.plugin, std::filesystem::path(L"C:\\work\\bin\\Folvane.ui"));
    ASSERT_EQ(s.steps.size(), 5u);
    EXPECT_EQ(s.steps[0].kind, ScenarioStep::Kind::init);
    EXPECT_EQ(s.steps[1].kind, ScenarioStep::Kind::load);
    // A relative step file is joined onto the base folder, the same as the plug-in.
    EXPECT_EQ(s.steps[1].file, kBase / L"in.bin");
    EXPECT_EQ(s.steps[2].kind, ScenarioStep::Kind::save);
    EXPECT_EQ(s.steps[2].file, std::filesystem::path(L"D:\\out.bin")); // absolute paths stay
    EXPECT_EQ(s.steps[3].kind, ScenarioStep::Kind::version_info);
    EXPECT_EQ(s.steps[4].kind, ScenarioStep::Kind::exit);
}

// With no environment object, each field takes its default: the host version pair, the
// four-integer version, font_stream_flag true, and no language given.
TEST(Scenario, DefaultsWhenTheEnvironmentIsLeftOut)
{
    const Scenario s = parse_scenario(R"({"plugin": "a.ui", "steps": []})", kBase);
    ASSERT_TRUE(s.environment.host_version.has_value());
    EXPECT_EQ(s.environment.host_version->first, 3.3f);
    EXPECT_EQ(s.environment.host_version->second, 2.5166f);
    EXPECT_EQ(s.environment.host_version_ex, (std::array<int, 4>{3, 3, 2, 5166}));
    EXPECT_TRUE(s.environment.font_stream_flag);
    EXPECT_FALSE(s.ui_language_given);
    EXPECT_TRUE(s.steps.empty());
}

// An explicit null is not the same as a missing key: a missing host_version gets the default pair,
// while null leaves it empty.
TEST(Scenario, NullHostVersionMeansNone)
{
    const Scenario s =
        parse_scenario(R"({"environment": {"host_version": null}, "plugin": "a.ui", "steps": []})", kBase);
    EXPECT_FALSE(s.environment.host_version.has_value());
}

// One rejected input and a fragment that the error message must contain.
struct Bad {
    const char *text;
    const char *message; // part of the error
};

// Each case must throw ScenarioError and its what() must contain the fragment; matching a fragment
// lets messages add context such as "steps[0]" or "variables[0]".
TEST(Scenario, RefusesBadScenariosWithAClearMessage)
{
    // Duplicate keys are caught at the top level and inside a step, names that differ only in case
    // count as declared twice, an escaped NUL in the plug-in is refused, and a one-element
    // host_version and a string element give the same message.
    const Bad cases[] = {
        {"", "not JSON"},
        {"[1]", "the scenario must be an object"},
        {R"({"steps": []})", "\"plugin\" is missing"},
        {R"({"plugin": "a.ui"})", "\"steps\" is missing"},
        {R"({"plugin": "", "steps": []})", "plugin must not be empty"},
        {R"({"plugin": 5, "steps": []})", "plugin must be a string"},
        {R"({"plugin": "a.ui", "steps": [], "extra": 1})", "unknown key \"extra\""},
        {R"({"plugin": "a.ui", "steps": [], "plugin": "b.ui"})", "the key \"plugin\" is given twice"},
        {R"({"plugin": "a.ui", "steps": [{"load": "a.bin", "load": "b.bin"}]})",
         "the key \"load\" is given twice in steps[0]"},
        {R"({"plugin": "a\u0000.ui", "steps": []})", "plugin must not hold a NUL"},
        {R"({"plugin": "a.ui", "steps": {}})", "steps must be an array"},
        {R"({"plugin": "a.ui", "steps": [{"run": {}}]})", "steps[0]: unknown step \"run\""},
        {R"({"plugin": "a.ui", "steps": [{"init": {}, "exit": {}}]})", "exactly one key"},
        {R"({"plugin": "a.ui", "steps": ["init"]})", "steps[0] must be an object"},
        {R"({"plugin": "a.ui", "steps": [{"init": {"x": 1}}]})", "takes no options"},
        {R"({"plugin": "a.ui", "steps": [{"init": {}}, {"load": 5}]})", "steps[1].load must be a string"},
        {R"({"plugin": "a.ui", "steps": [{"save": ""}]})", "steps[0].save must not be empty"},
        {R"({"environment": [], "plugin": "a.ui", "steps": []})", "environment must be an object"},
        {R"({"environment": {"colour": 1}, "plugin": "a.ui", "steps": []})", "unknown key \"colour\""},
        {R"({"environment": {"host_version": [3.3]}, "plugin": "a.ui", "steps": []})", "host_version must be null"},
        {R"({"environment": {"host_version": ["3", 1]}, "plugin": "a.ui", "steps": []})", "host_version must be null"},
        {R"({"environment": {"host_version_ex": [3, 3, 2]}, "plugin": "a.ui", "steps": []})", "four integers"},
        {R"({"environment": {"host_version_ex": [3, 3, 2, 1.5]}, "plugin": "a.ui", "steps": []})",
         "host_version_ex[3] must be an integer"},
        {R"({"environment": {"font_stream_flag": 1}, "plugin": "a.ui", "steps": []})", "true or false"},
        {R"({"environment": {"ui_language": 1041}, "plugin": "a.ui", "steps": []})", "1033 or 2052"},
        {R"({"environment": {"variables": [{"name": "a", "id": 1}]}, "plugin": "a.ui", "steps": []})",
         "variables[0]: the key \"type\" is missing"},
        {R"({"environment": {"variables": [{"name": "a", "id": -1, "type": 1}]}, "plugin": "a.ui", "steps": []})",
         "variables[0].id must not be negative"},
        {R"({"environment": {"variables": [{"name": "a", "id": 1, "type": 1, "unit": "m"}]}, "plugin": "a.ui",
            "steps": []})",
         "unknown key \"unit\""},
        {R"({"environment": {"variables": [{"name": "a", "id": 1, "type": 1}, {"name": "A", "id": 2, "type": 1}]},
            "plugin": "a.ui", "steps": []})",
         "declared twice"},
        {R"({"environment": {"groups": [{"name": "G", "members": "a"}]}, "plugin": "a.ui", "steps": []})",
         "groups[0].members must be an array"},
        {R"({"environment": {"groups": [{"name": "G", "members": [1]}]}, "plugin": "a.ui", "steps": []})",
         "groups[0].members[0] must be a string"},
    };
    // Every case runs, even after one fails.
    for (const Bad &c : cases) {
        try {
            parse_scenario(c.text, kBase);
            // ADD_FAILURE rather than FAIL, so one accepted case does not hide the results of the
            // cases after it.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScenarioError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << "\n-> " << e.what();
        }
    }
}

// load_scenario reads the file from disk and also requires the named plug-in to exist, which
// parse_scenario alone does not check.
TEST(Scenario, LoadRefusesMissingFilesAndPlugins)
{
    wchar_t folder[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
    const std::filesystem::path dir = std::filesystem::path(folder) / L"qoviset_scenario_test";
    std::filesystem::create_directories(dir);
    // A non-ASCII file name checks that the wide path reaches the file.
    const std::filesystem::path file = dir / L"场景.json";
    {
        FILE *f = _wfopen(file.c_str(), L"wb");
        ASSERT_NE(f, nullptr);
        const char text[] = R"({"plugin": "absent.ui", "steps": []})";
        // sizeof text - 1 leaves out the terminating NUL of the literal.
        std::fwrite(text, 1, sizeof text - 1, f);
        std::fclose(f);
    }
    try {
        // No absent.ui exists, so loading must fail, and the message must name the missing file.
        load_scenario(file);
        ADD_FAILURE() << "a missing plug-in was accepted";
    } catch (const ScenarioError &e) {
        EXPECT_NE(std::string(e.what()).find("plugin: no such file"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("absent.ui"), std::string::npos) << e.what();
    }
    // A missing scenario file and a folder in place of a file both throw ScenarioError.
    EXPECT_THROW(load_scenario(dir / L"none.json"), ScenarioError);
    EXPECT_THROW(load_scenario(dir), ScenarioError); // a folder
    // Removes the test folder; an ASSERT that fails earlier returns before this line, so the
    // folder stays.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace designtime
} // namespace qovi
