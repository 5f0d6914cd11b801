// Find and replace over the output names, against the stand-in environment.
#include "torbel_check_fixture.h"

namespace torbel_ui_test {
namespace {

using torbel_stream::TorbelFields;

using TorbelFind = TorbelCheck;

// Only the three output names are searched. The expression and the title both hold a matching
// name, yet they answer FALSE. "NAMEVAR" still finds "nameVar", so case is ignored.
TEST_F(TorbelFind, FindVisitsTheOutputNamesOnly)
{
    TorbelFields f = Defaults();
    f.folder.name = "dirVar";
    f.fileName.name = "nameVar";
    f.fullPath.name = "pathVar";
    f.visibleExpr = "exprVar > 1";
    f.nameTitle = "captionVar";
    ASSERT_EQ(Load(f), TRUE);
    const auto findText = Export<findTextFn>("findText");
    const struct {
        const char *text;
        BOOL found;
    } cases[] = {{"dirVar", TRUE}, {"NAMEVAR", TRUE}, {"pathVar", TRUE}, {"exprVar", FALSE}, {"captionVar", FALSE}};
    for (const auto &c : cases)
        EXPECT_EQ(findText(&m_record, CString(c.text), ObjectMatcher{}), c.found) << c.text;
}

TEST_F(TorbelFind, ReplaceRenamesTheOutputsOnly)
{
    TorbelFields f = Defaults();
    f.folder.name = "sOld";
    f.fullPath.name = "sOld";
    f.fileName.name = "sOldName";
    f.visibleExpr = "sOld > 1";
    ASSERT_EQ(Load(f), TRUE);
    const auto replaceName = Export<replaceNameFn>("replaceName");
    // With 1 as the second argument, nothing is renamed, the call answers 0 and the stream stays
    // as loaded. With 2, both outputs named exactly "sOld" are renamed and the count, 2, is
    // answered. "sOldName" and the expression's "sOld" stay as they are.
    EXPECT_EQ(replaceName(&m_record, 1, L"sOld", L"sNew"), 0);
    EXPECT_TRUE(SameStream(Store(), f));
    EXPECT_EQ(replaceName(&m_record, 2, L"sOld", L"sNew"), 2);
    // replaceText then renames the two "sNew" outputs to "sX" and answers 2.
    EXPECT_EQ(Export<replaceTextFn>("replaceText")(&m_record, L"sNew", L"sX", ObjectMatcher{}), 2);
    TorbelFields expected = f;
    expected.folder.name = expected.fullPath.name = "sX";
    EXPECT_TRUE(SameStream(Store(), expected));
}

} // namespace
} // namespace torbel_ui_test
