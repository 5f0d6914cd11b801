// Init: object creation through the component's factory and the two checks
// of the environment's version, with their debugger lines.
#include "debug_capture.h"
#include "export_fixture.h"

namespace {

using qovi_test::DebugCapture;
using fwtest::ExportTest;
using Factory = fwtest::PluginBehaviour::Factory;

// One case of the float form of the environment's version: a major and a minor, with the BOOL that
// Init must answer for them.
struct FloatVersionCase {
    float major;
    float minor;
    BOOL expected;
};

// Each case runs on a fresh ExportTest fixture, so the environment, the record and the factory's
// count start over.
class InitFloatVersion : public ExportTest, public ::testing::WithParamInterface<FloatVersionCase> {};

TEST_P(InitFloatVersion, AnswersByMajorThenMinorAndKeepsTheObject)
{
    // Giving the version as a pair makes Init read the float form, which the four-part tests below
    // clear so that the other form is used.
    m_env.set_host_version(std::make_pair(GetParam().major, GetParam().minor));
    EXPECT_EQ(Init(&m_record), GetParam().expected);
    // Made before the check, kept whatever it answers.
    ASSERT_NE(Object(), nullptr);
    EXPECT_EQ(Object()->GetObjRecord(), &m_record);
}

// Major 3.3 with minors 2.5, 2.5166 and 2.6 brackets the minor that passes; 3.4 passes with minor
// 0 or 9; 3.2, 3.0 and 3.305 with minor 2.5 fail.
INSTANTIATE_TEST_SUITE_P(Versions, InitFloatVersion,
                         ::testing::Values(FloatVersionCase{3.3f, 2.5166f, 1}, FloatVersionCase{3.3f, 2.5f, 0},
                                           FloatVersionCase{3.3f, 2.6f, 1}, FloatVersionCase{3.305f, 2.5f, 0},
                                           FloatVersionCase{3.4f, 0.0f, 1}, FloatVersionCase{3.4f, 9.0f, 1},
                                           FloatVersionCase{3.2f, 9.9f, 0}, FloatVersionCase{3.0f, 2.5166f, 0}));

// One case of the four-part version, compared when the environment gives no float version, with
// the expected answer.
struct FourPartCase {
    int a, b, c, d;
    BOOL expected;
};

class InitFourPartVersion : public ExportTest, public ::testing::WithParamInterface<FourPartCase> {};

TEST_P(InitFourPartVersion, ComparesPartByPartWhenThereIsNoFloatVersion)
{
    const FourPartCase v = GetParam();
    // Clearing the float form is what sends Init to the four-part version; setting only the four
    // parts would leave the pair in use.
    m_env.set_host_version(std::nullopt);
    m_env.set_host_version_ex({v.a, v.b, v.c, v.d});
    EXPECT_EQ(Init(&m_record), v.expected);
    EXPECT_NE(Object(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Versions, InitFourPartVersion,
                         ::testing::Values(FourPartCase{3, 3, 2, 5165, 0}, FourPartCase{3, 3, 2, 5166, 1},
                                           FourPartCase{3, 3, 3, 0, 1}, FourPartCase{3, 2, 9, 9999, 0},
                                           FourPartCase{3, 3, 1, 9999, 0}, FourPartCase{4, 0, 0, 0, 1},
                                           FourPartCase{2, 9, 9, 9999, 0}, FourPartCase{3, 3, 2, 10000, 1}));

using InitExport = ExportTest;

// Without an environment Init answers FALSE before calling the factory, so created stays 0 and the
// record gets no object; a null record answers FALSE as well.
TEST_F(InitExport, WithoutEnvironmentAnswersFalseAndMakesNothing)
{
    m_record.m_pQoviSet = nullptr;
    EXPECT_EQ(Init(&m_record), FALSE);
    EXPECT_EQ(m_record.m_pObject, nullptr);
    EXPECT_EQ(fwtest::Plugin().created, 0);
    EXPECT_EQ(Init(nullptr), FALSE);
}

// A thrown 1111 answers 0 and any other throw answers 1; neither leaves an object, and the version
// is never asked for.
TEST_F(InitExport, ThrownIntegersAnswerByTheirValue)
{
    fwtest::Plugin().factory = Factory::Throw1111;
    EXPECT_EQ(Init(&m_record), 0);
    fwtest::Plugin().factory = Factory::ThrowOther;
    EXPECT_EQ(Init(&m_record), 1);
    EXPECT_EQ(m_record.m_pObject, nullptr);
    EXPECT_EQ(m_env.calls_named("IQoviSet::GetHostVersion"), 0u);
}

// A factory that returns no object answers FALSE before the version is asked for.
TEST_F(InitExport, FactoryWithoutObjectAnswersFalse)
{
    fwtest::Plugin().factory = Factory::ReturnNull;
    EXPECT_EQ(Init(&m_record), FALSE);
    EXPECT_EQ(m_env.calls_named("IQoviSet::GetHostVersion"), 0u);
}

// The second Init reuses the first object, so the factory runs once, but the version is asked for
// again, once per Init; 3.3 with minor 2.0 makes the second answer 0.
TEST_F(InitExport, SecondInitKeepsTheObjectAndChecksAgain)
{
    InitObject();
    fwtest::TestComponent *first = Object();
    m_env.set_host_version(std::make_pair(3.3f, 2.0f));
    EXPECT_EQ(Init(&m_record), 0);
    EXPECT_EQ(Object(), first);
    EXPECT_EQ(fwtest::Plugin().created, 1);
    EXPECT_EQ(m_env.calls_named("IQoviSet::GetHostVersion"), 2u);
}

// The float form is printed with six decimals for each part, and the framework version follows,
// also with six decimals.
TEST_F(InitExport, WritesTheTwoFloatVersionToTheDebugger)
{
    DebugCapture capture;
    InitObject();
    ASSERT_FALSE(DebugCapture::Lines().empty());
    EXPECT_EQ(DebugCapture::Lines().back(),
              L"Check ActiveX animation:The QoviPro is the version 3.300000.2.516600, the TestCurve[1.00] is the "
              L"version 3.314317.\n");
}

// The four parts are printed as plain integers joined by dots, while the framework version keeps
// its six decimals.
TEST_F(InitExport, WritesTheFourPartVersionToTheDebugger)
{
    m_env.set_host_version(std::nullopt);
    m_env.set_host_version_ex({3, 3, 2, 5165});
    fwtest::TestRevision().frameworkVersion = 3.325166;
    DebugCapture capture;
    EXPECT_EQ(Init(&m_record), 0);
    ASSERT_FALSE(DebugCapture::Lines().empty());
    EXPECT_EQ(DebugCapture::Lines().back(),
              L"Check ActiveX animation:The QoviPro is the version 3.3.2.5165, the TestCurve[1.00] is the version "
              L"3.325166.\n");
}

// When the component gives no name, the line holds this fixed phrase where the name would stand.
TEST_F(InitExport, NamesAnUnknownAnimationWhenTheComponentGivesNoName)
{
    fwtest::Plugin().nameAnswer = FALSE;
    DebugCapture capture;
    InitObject();
    ASSERT_FALSE(DebugCapture::Lines().empty());
    EXPECT_NE(DebugCapture::Lines().back().find(L", the unkown animation is the version"), std::wstring::npos);
}

} // namespace
