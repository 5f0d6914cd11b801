// The visibility page in the property sheet: an expression that does not
// compile keeps the sheet open.
#include "editor_ui.h"

namespace editortest {
namespace {

using PageVisibility = Editor;

TEST_F(PageVisibility, AVisibilityExpressionThatDoesNotCompileKeepsTheSheetOpen)
{
    std::vector<ui::BoxText> boxes;
    WaitForSheet();
    SelectTab(3);
    SetText(IDC_VIS_EXPRESSION, L"1 +", [] { return Visibility(); });
    ClickSheet(IDC_OWNERSHEET_OK);
    AnswerBox(boxes);
    script->Do("still open", [] { EXPECT_TRUE(Sheet()->IsWindowVisible()); });
    SetText(IDC_VIS_EXPRESSION, L"1 + 1", [] { return Visibility(); });
    Click(IDC_VIS_INVISIBLE, [] { return Visibility(); });
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit());
    ASSERT_EQ(1u, log.faults.size());
    EXPECT_EQ("CompileExpression", log.faults[0].source);
    EXPECT_EQ(L"1 + 1", Wide(object->m_strVisibleExpr));
    EXPECT_EQ(1, object->m_nVisibleMode);
}

} // namespace
} // namespace editortest
