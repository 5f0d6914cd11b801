// The configuration check and find and replace, run against the stand-in
// environment's variables and groups.
#include "folvane_fixture.h"

#include <functional>

namespace folvane_ui_test {
namespace {

using qovi::designtime::EnvironmentConfig;

// The second number of a variable is what the check writes as an output id: rOut gives 4 and rOut2
// gives 5. grp1 has rTemp as its only member.
EnvironmentConfig CheckConfig()
{
    EnvironmentConfig config;
    config.variables = {{L"iStep", 1, 1}, {L"rTemp", 2, 2}, {L"sPath", 3, 3}, {L"rOut", 4, 2}, {L"rOut2", 5, 2}};
    config.groups = {{L"grp1", 10, {L"rTemp"}}};
    return config;
}

class FolvaneCheck : public FolvaneTest {
protected:
    FolvaneCheck() : FolvaneTest(CheckConfig()) {}
    // The object must exist before a stream can be loaded. Each test edits the default fields in
    // m_stream, then loads them.
    void SetUp() override
    {
        FolvaneTest::SetUp();
        InitObject();
        m_stream = DefaultStream();
    }

    void Load() { LoadStream(m_stream); }
    // The fault names are returned in the order the environment's check results hold them.
    std::vector<std::wstring> FaultNames() const
    {
        std::vector<std::wstring> names;
        for (const auto &f : m_env.check_results().faults())
            names.push_back(f.name);
        return names;
    }

    FolvaneFields m_stream;
};

struct CheckCase {
    const char *label;
    std::function<void(CurveFields &)> set;
    int answer;
    // A null name means the case expects no fault at all.
    const wchar_t *faultName; // null: no fault
};

class FolvaneCheckCases : public FolvaneCheck, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(FolvaneCheckCases, AnswerAndTheOneFault)
{
    // Only the first curve is edited, and it is marked in use so the check visits it.
    CurveFields &curve = m_stream.curves[0];
    curve.use = 1;
    GetParam().set(curve);
    Load();
    // Generate runs the check: 1 when it passes, 0 on a fault.
    EXPECT_EQ(Module().Generate(&m_record), GetParam().answer);
    const std::vector<std::wstring> names = FaultNames();
    if (GetParam().faultName == nullptr) {
        EXPECT_TRUE(names.empty());
    } else {
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0], GetParam().faultName);
    }
}

// Cases of note: "10" passes as a step while "0010" fails. "RTEMP" is accepted as a member of
// grp1, which holds rTemp. With csvSource = 1 a bad file start line is not checked, but a bad
// table line is.
const CheckCase kCheckCases[] = {
    {"StepLiteral", [](CurveFields &c) { c.groupStep = "10"; }, 1, nullptr},
    {"StepWithLeadingZero", [](CurveFields &c) { c.groupStep = "0010"; }, 0, L"步进"},
    {"StepIntegerVariable", [](CurveFields &c) { c.groupStep = "iStep"; }, 1, nullptr},
    {"StepRealVariable", [](CurveFields &c) { c.groupStep = "rTemp"; }, 0, L"步进"},
    {"GroupMember",
     [](CurveFields &c) {
         c.group = "grp1";
         c.groupY = "RTEMP";
     },
     1, nullptr},
    {"NotAGroupMember",
     [](CurveFields &c) {
         c.group = "grp1";
         c.groupX = "rOut";
     },
     0, L"rOut"},
    {"GroupNotAGroup", [](CurveFields &c) { c.group = "rTemp"; }, 0, L"rTemp"},
    {"StartTimeUnknownName", [](CurveFields &c) { c.startTime = "someday"; }, 0, L"someday"},
    {"FileLiteralPath",
     [](CurveFields &c) {
         c.sourceType = 1;
         c.filePath = "C:\\data\\a.csv";
     },
     1, nullptr},
    {"FileNumericVariable",
     [](CurveFields &c) {
         c.sourceType = 1;
         c.filePath = "rTemp";
     },
     0, L"文件路径"},
    {"FileStringVariable",
     [](CurveFields &c) {
         c.sourceType = 1;
         c.filePath = "sPath";
     },
     1, nullptr},
    {"FileBadStartLine",
     [](CurveFields &c) {
         c.sourceType = 1;
         c.fileStartLine = "1x";
     },
     0, L"起始行号"},
    {"TableBadLine",
     [](CurveFields &c) {
         c.sourceType = 1;
         c.csvSource = 1;
         c.tableStartLine = "x";
     },
     0, L"行号"},
    {"TableIgnoresFile",
     [](CurveFields &c) {
         c.sourceType = 1;
         c.csvSource = 1;
         c.fileStartLine = "x";
     },
     1, nullptr},
    {"StringsBadStep",
     [](CurveFields &c) {
         c.sourceType = 2;
         c.stringStep = "2.9";
     },
     0, L"步进"},
    {"StringsNumericX",
     [](CurveFields &c) {
         c.sourceType = 2;
         c.stringX = "rTemp";
     },
     0, L"rTemp"},
    {"OutputNotNumeric", [](CurveFields &c) { c.outputY = "sPath"; }, 0, L"sPath"},
};

// Each case's label becomes its test name.
INSTANTIATE_TEST_SUITE_P(Kinds, FolvaneCheckCases, ::testing::ValuesIn(kCheckCases),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(FolvaneCheck, NormalisesWhatItVisitedAndSetsOutputIds)
{
    CurveFields &curve = m_stream.curves[2];
    curve.use = 1;
    // The check rewrites the date as "2024-01-02 03:04:05", trims the spaces from " 10 " and "
    // rOut ", and fills the output ids from rOut (4) and rOut2 (5).
    curve.startTime = "2024/1/2 3:04:05";
    curve.groupStep = " 10 ";
    curve.outputX = " rOut ";
    curve.outputY = "rOut2";
    Load();
    ASSERT_EQ(Module().Generate(&m_record), 1);
    FolvaneFields expected = m_stream;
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
    // Two curves each carry a bad step, yet only one fault is reported.
    m_stream.curves[1].use = m_stream.curves[4].use = 1;
    m_stream.curves[1].groupStep = "x1";
    m_stream.curves[4].groupStep = "x2";
    Load();
    EXPECT_EQ(Module().Generate(&m_record), 0);
    EXPECT_EQ(FaultNames(), std::vector<std::wstring>{L"步进"});
}

// With no curve in use, the answer follows the compile of the visible expression alone: the
// unfinished "rTemp >" gives 0 and "rTemp > 1" gives 1.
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
    m_stream.curves[5].outputY = "outOfUse"; // a curve not in use
    m_stream.curves[6].stringX = "hidden"; // not in use: not visited
    m_stream.visibleExpr = "exprV > 1";
    Load();
    const ObjectMatcher matcher{};
    const struct {
        const char *text;
        BOOL found;
    } cases[] = {{"grpA", TRUE},    {"memX", TRUE},     {"memY", TRUE},    {"fileP", TRUE},
                 {"tableV", FALSE}, {"outOfUse", TRUE}, {"hidden", FALSE}, {"exprV", TRUE}};
    // A curve's outputs are reached even when the curve is not in use. The table text of a
    // file-sourced curve with C16 = 0 is not reached, nor are the string texts of a curve not in
    // use.
    for (const auto &c : cases)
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
    // All three places end as rX, so the renames reached curve 1's X text, curve 4's output X (a
    // curve not in use) and the expression.
    EXPECT_EQ(Module().replaceText(&m_record, L"rNew", L"rX", ObjectMatcher{}), 3);
    FolvaneFields expected = m_stream;
    expected.curves[0].groupX = "rX";
    expected.curves[3].outputX = "rX";
    expected.visibleExpr = "rX > 1";
    EXPECT_TRUE(SameStream(Store(), expected));
}

} // namespace
} // namespace folvane_ui_test
