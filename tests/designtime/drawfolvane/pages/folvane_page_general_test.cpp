// The general page in the property sheet: the grid controls the grid switch
// greys, and what OK takes from the page.
#include "editor_ui.h"

namespace editortest {
namespace {

// The sixteen grid controls, covering counts, spins, colours and line styles for the main and
// minor grids of X and Y, that the no-grid switch greys together.
const int kGridIds[] = {IDC_GEN_X_MAIN,       IDC_GEN_X_MINOR,       IDC_GEN_Y_MAIN,       IDC_GEN_Y_MINOR,
                        IDC_GEN_X_MAIN_SPIN,  IDC_GEN_X_MINOR_SPIN,  IDC_GEN_Y_MAIN_SPIN,  IDC_GEN_Y_MINOR_SPIN,
                        IDC_GEN_X_MAIN_COLOR, IDC_GEN_X_MINOR_COLOR, IDC_GEN_Y_MAIN_COLOR, IDC_GEN_Y_MINOR_COLOR,
                        IDC_GEN_X_MAIN_LINE,  IDC_GEN_X_MINOR_LINE,  IDC_GEN_Y_MAIN_LINE,  IDC_GEN_Y_MINOR_LINE};

using PageGeneral = Editor;

TEST_F(PageGeneral, NoGridGreysTheGridControlsAndOkTakesTheGeneralPage)
{
    object->m_logXMainGrid = LOGPEN{PS_SOLID, {3, 3}, RGB(1, 2, 3)};
    object->m_crFill = RGB(10, 20, 30);
    std::vector<ui::BoxText> boxes;
    WaitForSheet();
    SelectTab(0);
    auto general = [] { return General(); };
    // Queues a step that checks every grid control against enabled; the fill and frame controls
    // must stay enabled either way.
    auto expectGrid = [this](bool enabled) {
        script->Do(enabled ? "grid enabled" : "grid disabled", [enabled] {
            for (int id : kGridIds)
                EXPECT_EQ(enabled, General()->GetDlgItem(id)->IsWindowEnabled() != FALSE) << "control " << id;
            for (int id : {IDC_GEN_FILL_COLOR, IDC_GEN_FRAME_COLOR, IDC_GEN_FRAME_LINE})
                EXPECT_TRUE(General()->GetDlgItem(id)->IsWindowEnabled()) << "control " << id;
        });
    };
    Click(IDC_GEN_NO_GRID, general);
    expectGrid(false);
    // A second click clears the switch and enables the grid controls again.
    Click(IDC_GEN_NO_GRID, general);
    expectGrid(true);
    // Out of range: the platform's message, and the sheet stays open.
    SetText(IDC_GEN_X_MAIN, L"21", general);
    // OK with 21 shows the range box; AnswerBox closes it and the sheet stays open for the
    // corrected value.
    ClickSheet(IDC_OWNERSHEET_OK);
    AnswerBox(boxes);
    SetText(IDC_GEN_X_MAIN, L"7", general);
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(L"Enter an integer between 1 and 20.", boxes[0].text);
    EXPECT_EQ(7, object->m_nXMainGrid);
    EXPECT_EQ(0, object->m_bHideGrid);
    // The pen and fill colour were not touched in the sheet, so OK must hand them back unchanged.
    EXPECT_EQ(3, object->m_logXMainGrid.lopnWidth.x);
    EXPECT_EQ(3, object->m_logXMainGrid.lopnWidth.y);
    EXPECT_EQ(RGB(1, 2, 3), object->m_logXMainGrid.lopnColor);
    EXPECT_EQ(RGB(10, 20, 30), object->m_crFill);
}

} // namespace
} // namespace editortest
