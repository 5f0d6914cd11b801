// The configuration check (output ids and the visibility program), against
// the stand-in environment.
#include "torbel_check_fixture.h"

namespace torbel_ui_test {
namespace {

using torbel_stream::TorbelFields;

struct OutputCase {
    const char *label;
    const char *name;
    int32_t storedId; // the id the loaded stream carries
    int answer;
    int32_t checkedId; // the id the next save writes
    const wchar_t *fault; // null: none
};

class TorbelOutputCases : public TorbelCheck, public ::testing::WithParamInterface<OutputCase> {};

// Each case on the file-name output, the other two left empty.
TEST_P(TorbelOutputCases, IdAnswerAndFault)
{
    const OutputCase &c = GetParam();
    TorbelFields f = Defaults();
    f.fileName = {c.storedId, c.name};
    ASSERT_EQ(Load(f), TRUE);
    EXPECT_EQ(Generate(), c.answer);
    if (c.fault == nullptr)
        EXPECT_TRUE(FaultNames().empty());
    else
        EXPECT_EQ(FaultNames(), std::vector<std::wstring>{c.fault});
    TorbelFields expected = f;
    expected.folder.id = expected.fullPath.id = -1; // empty names: no variable
    expected.fileName.id = c.checkedId;
    EXPECT_TRUE(SameStream(Store(), expected));
}

const OutputCase kOutputCases[] = {
    {"TextVariable", "sFile", 22, 1, 8, nullptr},
    {"NameOfOtherCase", "SFILE", 22, 1, 8, nullptr},
    {"EmptyNameDropsThePlaceholder", "", 22, 1, -1, nullptr},
    {"StaleIdOfARenamedVariable", "sGone", 8, 0, -1, L"sGone"},
    {"RealVariable", "rTemp", 22, 0, -1, L"rTemp"},
    {"IntegerVariable", "iCount", 5, 0, -1, L"iCount"},
};

INSTANTIATE_TEST_SUITE_P(FileNameOutput, TorbelOutputCases, ::testing::ValuesIn(kOutputCases),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(TorbelCheck, AllThreeOutputsAreCheckedAndMarkedUsed)
{
    TorbelFields f = Defaults();
    f.folder.name = "sDir";
    f.fileName.name = "nowhere";
    f.fullPath.name = "sFull";
    ASSERT_EQ(Load(f), TRUE);
    EXPECT_EQ(Generate(), 0);
    EXPECT_EQ(FaultNames(), std::vector<std::wstring>{L"nowhere"});
    EXPECT_EQ(m_env.used_variables(), (std::vector<std::wstring>{L"sDir", L"sFull"}));
    TorbelFields expected = f;
    expected.folder.id = 7;
    expected.fileName.id = -1;
    expected.fullPath.id = 9;
    EXPECT_TRUE(SameStream(Store(), expected));
}

TEST_F(TorbelCheck, ProgramOfTheVisibilityExpression)
{
    TorbelFields f = Defaults();
    f.visibleExpr = "rTemp > 1";
    f.visibleProgram = {9, 9, 9}; // stale bytes of an earlier check
    ASSERT_EQ(Load(f), TRUE);
    ASSERT_EQ(Generate(), 1);
    const Bytes stored = Store();
    // The environment's compile of the same text is the program saved.
    CByteArray code;
    ASSERT_EQ(m_env.CompileExpression(L"rTemp > 1", &code, 2), TRUE);
    TorbelFields expected = f;
    expected.folder.id = expected.fileName.id = expected.fullPath.id = -1;
    expected.visibleProgram = ToBytes(code);
    ASSERT_FALSE(expected.visibleProgram.empty());
    EXPECT_TRUE(SameStream(stored, expected));
}

TEST_F(TorbelCheck, EmptyExpressionIsCompiledAndAFaultyOneAnswersZero)
{
    EXPECT_EQ(Generate(), 1);
    EXPECT_EQ(m_env.recorder().named("IQoviSet::CompileExpression").size(), 1u);
    TorbelFields f = Defaults();
    f.visibleExpr = "rTemp >";
    ASSERT_EQ(Load(f), TRUE);
    EXPECT_EQ(Generate(), 0);
}

} // namespace
} // namespace torbel_ui_test
