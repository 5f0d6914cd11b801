// The configuration check and find and replace, run against the stand-in
// environment's variables and groups.
#include "environment.h"
#include "folvane_fixture.h"
#include "standin_font.h"

#include <functional>

namespace folvane_ui_test {
namespace {

using qovi::designtime::EnvironmentConfig;
using qovi::designtime::StandInEnvironment;
using qovi::designtime::StandInFont;

EnvironmentConfig CheckConfig()
{
    EnvironmentConfig config;
    config.variables = {{L"iStep", 1, 1}, {L"rTemp", 2, 2}, {L"sPath", 3, 3}, {L"rOut", 4, 2}, {L"rOut2", 5, 2}};
    config.groups = {{L"grp1", 10, {L"rTemp"}}};
    return config;
}

class FolvaneCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Module().Handle(), nullptr);
        m_record = DrawObjDllRecord{nullptr, nullptr, &m_env, nullptr};
        ASSERT_EQ(Module().Init(&m_record), 1);
        m_stream.NameCurves("\xE6\x9B\xB2\xE7\xBA\xBF%d");
        m_stream.yMarkFont = m_stream.xMarkFont = StandInFont::default_faces();
        m_stream.hostVersion = folvane_stream::hostVersion(3.3f, 2.5166f);
    }
    void TearDown() override { Module().Exit(&m_record); }

    void Load()
    {
        CByteArray bytes;
        FromBytes(bytes, StreamWriter().Write(m_stream));
        ASSERT_EQ(Module().Serialize(&m_record, &bytes, FALSE), TRUE);
    }
    Bytes Store()
    {
        CByteArray bytes;
        EXPECT_EQ(Module().Serialize(&m_record, &bytes, TRUE), TRUE);
        return ToBytes(bytes);
    }
    std::vector<std::wstring> FaultNames() const
    {
        std::vector<std::wstring> names;
        for (const auto& f : m_env.check_results().faults()) names.push_back(f.name);
        return names;
    }

    StandInEnvironment m_env{CheckConfig()};
    DrawObjDllRecord m_record{};
    Stream m_stream;
};

struct CheckCase {
    const char* label;
    std::function<void(Curve&)> set;
    int answer;
    const wchar_t* faultName; // null: no fault
};

class FolvaneCheckCases : public FolvaneCheck, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(FolvaneCheckCases, AnswerAndTheOneFault)
{
    Curve& curve = m_stream.curves[0];
    curve.use = 1;
    GetParam().set(curve);
    Load();
    EXPECT_EQ(Module().Generate(&m_record), GetParam().answer);
    const std::vector<std::wstring> names = FaultNames();
    if (GetParam().faultName == nullptr) {
        EXPECT_TRUE(names.empty());
    } else {
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0], GetParam().faultName);
    }
}

const CheckCase kCheckCases[] = {
    {"StepLiteral", [](Curve& c) { c.groupStep = "10"; }, 1, nullptr},
    {"StepWithLeadingZero", [](Curve& c) { c.groupStep = "0010"; }, 0, L"步进"},
    {"StepIntegerVariable", [](Curve& c) { c.groupStep = "iStep"; }, 1, nullptr},
    {"StepRealVariable", [](Curve& c) { c.groupStep = "rTemp"; }, 0, L"步进"},
    {"GroupMember", [](Curve& c) { c.group = "grp1"; c.groupY = "RTEMP"; }, 1, nullptr},
    {"NotAGroupMember", [](Curve& c) { c.group = "grp1"; c.groupX = "rOut"; }, 0, L"rOut"},
    {"GroupNotAGroup", [](Curve& c) { c.group = "rTemp"; }, 0, L"rTemp"},
    {"StartTimeUnknownName", [](Curve& c) { c.startTime = "someday"; }, 0, L"someday"},
    {"FileLiteralPath", [](Curve& c) { c.sourceType = 1; c.filePath = "C:\\data\\a.csv"; }, 1, nullptr},
    {"FileNumericVariable", [](Curve& c) { c.sourceType = 1; c.filePath = "rTemp"; }, 0, L"文件路径"},
    {"FileStringVariable", [](Curve& c) { c.sourceType = 1; c.filePath = "sPath"; }, 1, nullptr},
    {"FileBadStartLine", [](Curve& c) { c.sourceType = 1; c.fileStart = "1x"; }, 0, L"起始行号"},
    {"TableBadLine", [](Curve& c) { c.sourceType = 1; c.csvSource = 1; c.tableStart = "x"; }, 0, L"行号"},
    {"TableIgnoresFile", [](Curve& c) { c.sourceType = 1; c.csvSource = 1; c.fileStart = "x"; }, 1, nullptr},
    {"StringsBadStep", [](Curve& c) { c.sourceType = 2; c.stringStep = "2.9"; }, 0, L"步进"},
    {"StringsNumericX", [](Curve& c) { c.sourceType = 2; c.stringX = "rTemp"; }, 0, L"rTemp"},
    {"OutputNotNumeric", [](Curve& c) { c.outputY = "sPath"; }, 0, L"sPath"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, FolvaneCheckCases, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FolvaneCheck, NormalisesWhatItVisitedAndSetsOutputIds)
{
    Curve& curve = m_stream.curves[2];
    curve.use = 1;
    curve.startTime = "2024/1/2 3:04:05";
    curve.groupStep = " 10 ";
    curve.outputX = " rOut ";
    curve.outputY = "rOut2";
    Load();
    ASSERT_EQ(Module().Generate(&m_record), 1);
    Stream expected = m_stream;
    expected.curves[2].startTime = "2024-01-02 03:04:05";
    expected.curves[2].groupStep = "10";
    expected.curves[2].outputX = "rOut";
    expected.curves[2].outputXId = 4;
    expected.curves[2].outputYId = 5;
    // The check leaves the compiled program of the (empty) expression.
    EXPECT_TRUE(SameStream(Store(), expected));
}

TEST_F(FolvaneCheck, OnlyTheFirstFaultyCurveIsReported)
{
    m_stream.curves[1].use = m_stream.curves[4].use = 1;
    m_stream.curves[1].groupStep = "x1";
    m_stream.curves[4].groupStep = "x2";
    Load();
    EXPECT_EQ(Module().Generate(&m_record), 0);
    EXPECT_EQ(FaultNames(), std::vector<std::wstring>{L"步进"});
}

TEST_F(FolvaneCheck, NoCurveInUseAnswersTheCompile)
{
    m_stream.visibleExpr = "rTemp >";
    Load();
    EXPECT_EQ(Module().Generate(&m_record), 0);
    m_stream.visibleExpr = "rTemp > 1";
    Load();
    EXPECT_EQ(Module().Generate(&m_record), 1);
}

// Which texts find and replace reach, by source kind.
TEST_F(FolvaneCheck, FindReachesEveryCurveTextAndOutputs)
{
    m_stream.curves[0].use = 1;
    m_stream.curves[0].group = "grpA";
    m_stream.curves[0].groupX = "memX";
    m_stream.curves[0].groupY = "memY";
    m_stream.curves[1].use = 1;
    m_stream.curves[1].sourceType = 1;
    m_stream.curves[1].filePath = "fileP";
    m_stream.curves[1].tableVariable = "tableV"; // C16 = 0: the table is not visited
    m_stream.curves[5].outputY = "outOfUse";     // a curve not in use
    m_stream.curves[6].stringX = "hidden";       // not in use: not visited
    m_stream.visibleExpr = "exprV > 1";
    Load();
    const ObjectMatcher matcher{};
    const struct {
        const char* text;
        BOOL found;
    } cases[] = {{"grpA", TRUE}, {"memX", TRUE}, {"memY", TRUE}, {"fileP", TRUE}, {"tableV", FALSE},
                 {"outOfUse", TRUE}, {"hidden", FALSE}, {"exprV", TRUE}};
    for (const auto& c : cases)
        EXPECT_EQ(Module().findText(&m_record, CString(c.text), matcher), c.found) << c.text;
}

TEST_F(FolvaneCheck, ReplaceNameRenamesCurveTextsOnlyForVariables)
{
    m_stream.curves[0].use = 1;
    m_stream.curves[0].groupX = "rTemp";
    m_stream.curves[3].outputX = "rTemp";
    m_stream.visibleExpr = "rTemp > 1";
    Load();
    EXPECT_EQ(Module().replaceName(&m_record, 1, L"rTemp", L"rNew"), 1);
    EXPECT_EQ(Module().replaceName(&m_record, 2, L"rTemp", L"rNew"), 2);
    EXPECT_EQ(Module().replaceText(&m_record, L"rNew", L"rX", ObjectMatcher{}), 3);
    Stream expected = m_stream;
    expected.curves[0].groupX = "rX";
    expected.curves[3].outputX = "rX";
    expected.visibleExpr = "rX > 1";
    EXPECT_TRUE(SameStream(Store(), expected));
}

} // namespace
} // namespace folvane_ui_test
