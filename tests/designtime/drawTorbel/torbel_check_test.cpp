// The configuration check (output ids and the visibility program) and find
// and replace over the output names, against the stand-in environment.
#include "torbel_fixture.h"

namespace torbel_ui_test {
namespace {

using torbel_stream::TorbelFields;

EnvironmentConfig CheckConfig()
{
    EnvironmentConfig config;
    // The s-names share the third value that the cases below accept as a text variable, and rTemp
    // and iCount carry other values, which the cases expect to be refused; ids 7, 8 and 9 are the
    // ones the check is expected to write back.
    config.variables = {{L"sDir", 7, 3}, {L"sFile", 8, 3}, {L"sFull", 9, 3}, {L"rTemp", 12, 2}, {L"iCount", 13, 1}};
    return config;
}

class TorbelCheck : public TorbelObject {
protected:
    TorbelCheck() : TorbelObject(CheckConfig()) {}

    std::vector<std::wstring> FaultNames() const
    {
        std::vector<std::wstring> names;
        for (const auto& f : m_env.check_results().faults()) names.push_back(f.name);
        return names;
    }
    // Runs the plug-in's Generate export on this object; the cases read 1 as a passing check and 0
    // as one that found a fault.
    int Generate() { return Export<GenerateFn>("Generate")(&m_record); }
};

// One row of the file-name output check. For example, sFile stored with id 22 makes Generate
// answer 1, and Store then writes 8, its id in CheckConfig.
struct OutputCase {
    const char* label;
    const char* name;
    int32_t storedId;      // the id the loaded stream carries
    int answer;
    int32_t checkedId;     // the id the next save writes
    const wchar_t* fault;  // null: none
};

class TorbelOutputCases : public TorbelCheck, public ::testing::WithParamInterface<OutputCase> {};

// Each case on the file-name output, the other two left empty.
TEST_P(TorbelOutputCases, IdAnswerAndFault)
{
    const OutputCase& c = GetParam();
    TorbelFields f = Defaults();
    f.fileName = {c.storedId, c.name};
    ASSERT_EQ(Load(f), TRUE);
    EXPECT_EQ(Generate(), c.answer);
    if (c.fault == nullptr)
        EXPECT_TRUE(FaultNames().empty());
    else
        EXPECT_EQ(FaultNames(), std::vector<std::wstring>{c.fault});
    // Only the file-name id may change. The other two outputs have empty names, so their ids
    // become -1 and every other item must come back as loaded.
    TorbelFields expected = f;
    expected.folder.id = expected.fullPath.id = -1; // empty names: no variable
    expected.fileName.id = c.checkedId;
    EXPECT_TRUE(SameStream(Store(), expected));
}

// A name matches regardless of case, so SFILE finds sFile. An empty name resets the id to -1 with
// no fault. A name that finds no text variable gives -1, answer 0 and one fault named after it,
// whatever id it was stored with.
const OutputCase kOutputCases[] = {
    {"TextVariable", "sFile", 22, 1, 8, nullptr},
    {"NameOfOtherCase", "SFILE", 22, 1, 8, nullptr},
    {"EmptyNameDropsThePlaceholder", "", 22, 1, -1, nullptr},
    {"StaleIdOfARenamedVariable", "sGone", 8, 0, -1, L"sGone"},
    {"RealVariable", "rTemp", 22, 0, -1, L"rTemp"},
    {"IntegerVariable", "iCount", 5, 0, -1, L"iCount"},
};

// Each label names its instance, so labels must stay unique and be valid test names.
INSTANTIATE_TEST_SUITE_P(FileNameOutput, TorbelOutputCases, ::testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TorbelCheck, AllThreeOutputsAreCheckedAndMarkedUsed)
{
    TorbelFields f = Defaults();
    f.folder.name = "sDir";
    f.fileName.name = "nowhere";
    f.fullPath.name = "sFull";
    ASSERT_EQ(Load(f), TRUE);
    EXPECT_EQ(Generate(), 0);
    EXPECT_EQ(FaultNames(), std::vector<std::wstring>{L"nowhere"});
    // Only outputs that resolve are marked used, folder before full path. The unresolved name
    // between them adds just its fault.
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
    // A new object's empty expression still goes to CompileExpression, exactly once, and passes.
    EXPECT_EQ(Generate(), 1);
    EXPECT_EQ(m_env.recorder().named("IQoviSet::CompileExpression").size(), 1u);
    TorbelFields f = Defaults();
    // An expression that ends after its operator fails to compile, so Generate answers 0.
    f.visibleExpr = "rTemp >";
    ASSERT_EQ(Load(f), TRUE);
    EXPECT_EQ(Generate(), 0);
}

TEST_F(TorbelCheck, FindVisitsTheOutputNamesOnly)
{
    TorbelFields f = Defaults();
    f.folder.name = "dirVar";
    f.fileName.name = "nameVar";
    f.fullPath.name = "pathVar";
    f.visibleExpr = "exprVar > 1";
    f.nameTitle = "captionVar";
    ASSERT_EQ(Load(f), TRUE);
    // Matches output names regardless of case, so NAMEVAR finds nameVar. The expression and the
    // column titles are never searched.
    const auto findText = Export<findTextFn>("findText");
    const struct {
        const char* text;
        BOOL found;
    } cases[] = {{"dirVar", TRUE}, {"NAMEVAR", TRUE}, {"pathVar", TRUE}, {"exprVar", FALSE}, {"captionVar", FALSE}};
    for (const auto& c : cases) EXPECT_EQ(findText(&m_record, CString(c.text), ObjectMatcher{}), c.found) << c.text;
}

TEST_F(TorbelCheck, ReplaceRenamesTheOutputsOnly)
{
    TorbelFields f = Defaults();
    f.folder.name = "sOld";
    f.fullPath.name = "sOld";
    f.fileName.name = "sOldName";
    f.visibleExpr = "sOld > 1";
    ASSERT_EQ(Load(f), TRUE);
    const auto replaceName = Export<replaceNameFn>("replaceName");
    // The call with 1 renames nothing and answers 0, so the stream must equal the loaded one.
    EXPECT_EQ(replaceName(&m_record, 1, L"sOld", L"sNew"), 0);
    EXPECT_TRUE(SameStream(Store(), f));
    // With 2, only whole names equal to sOld change, two of them. sOldName and the expression keep
    // their text.
    EXPECT_EQ(replaceName(&m_record, 2, L"sOld", L"sNew"), 2);
    // replaceText renames the same two names again, so the final stream differs from the loaded
    // one in those names only.
    EXPECT_EQ(Export<replaceTextFn>("replaceText")(&m_record, L"sNew", L"sX", ObjectMatcher{}), 2);
    TorbelFields expected = f;
    expected.folder.name = expected.fullPath.name = "sX";
    EXPECT_TRUE(SameStream(Store(), expected));
}

} // namespace
} // namespace torbel_ui_test
