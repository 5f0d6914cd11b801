// The free curve's property sheet as a whole, through real messages: Tab
// order and texts over every page, the check chain across the pages, the keys
// a page ignores, and what OK and Cancel leave in the object.
#include "editor_ui.h"
#include "page_glyphs.h"
#include "tab_walk.h"

namespace editortest {
namespace {

using FolvaneEdit = Editor;

TEST_F(FolvaneEdit, TabAndShiftTabReachEveryControlOfEachPage)
{
    // A curve in use: its CSV dialog shows with its controls enabled.
    CsvFileCurve(object->m_curves[0]);
    WaitForSheet();
    for (int tab = 0; tab < 4; ++tab) {
        SelectTab(tab);
        tabwalk::AddWalk(
            *script, "page " + std::to_string(tab), [] { return Sheet()->m_hWnd; },
            [tab] { return Sheet()->PageOfTab(tab)->m_hWnd; });
    }
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    Edit();
}

// Also run in the English user interface (an entry of its own).
TEST_F(FolvaneEdit, EveryTextOfEachPageIsReadable)
{
    WaitForSheet();
    for (int tab = 0; tab < 4; ++tab) {
        SelectTab(tab);
        script->Do("the texts of page " + std::to_string(tab), [tab] {
            EXPECT_EQ("", pageglyphs::UnreadableTexts(Sheet()->m_hWnd)) << "page " << tab << ", characters at";
        });
    }
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    Edit();
}

TEST_F(FolvaneEdit, AFailedPageStopsTheLaterPagesChecks)
{
    object->m_fXMin = 400; // above the X maximum 300
    CsvFileCurve(object->m_curves[0]);
    object->m_curves[0].m_csvFile.m_strYColumn.Empty();
    object->m_strVisibleExpr = L"1 +";
    std::vector<ui::BoxText> boxes;
    WaitForSheet();
    Check(boxes);
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(TRUE, Edit());
    ASSERT_EQ(1u, log.faults.size());
    EXPECT_EQ(Wide(Text(IDS_X_RANGE_INVALID)), log.faults[0].name);
}

TEST_F(FolvaneEdit, EnterAndEscapeInAPageDoNothing)
{
    WaitForSheet();
    SelectTab(3);
    Click(IDC_VIS_EXPRESSION, [] { return Visibility(); });
    script->Do("Escape and Enter", [] {
        ui::Key(VK_ESCAPE);
        ui::Key(VK_RETURN);
    });
    script->Do("still open", [] { EXPECT_TRUE(Sheet()->IsWindowVisible()); });
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(TRUE, Edit());
}

TEST_F(FolvaneEdit, OkKeepsOnlyWhatTheCurvesInUseApplyAndCancelKeepsEverything)
{
    Make(GroupConfig());
    _CURVE_PROP &used = object->m_curves[0];
    used.m_bUse = 1;
    used.m_nSourceType = 0;
    used.m_strName = L"Mine";
    used.m_nOutputXId = 5;
    used.m_group = {L"G1", L"温度", L"7", L"压力", L"2024-01-02 03:04:05", L"2025-01-02 03:04:05"};
    used.m_csvFile.m_strFilePath = L"left.csv";
    used.m_logPen = LOGPEN{PS_SOLID, {4, 4}, RGB(200, 0, 0)};
    object->m_curves[6].m_csvString.m_strXYValue = L"Unused";

    // Cancel: the whole body, fonts included, as it was.
    const std::vector<BYTE> before = Body(*object);
    WaitForSheet();
    SelectTab(2);
    SetText(IDC_CURVE_OUTPUT_X, L"Changed", [] { return Curves(); });
    SelectTab(0);
    SetText(IDC_GEN_X_MAIN, L"9", [] { return General(); });
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_EQ(before, Body(*object));

    script = std::make_unique<ui::Script>();
    WaitForSheet();
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit());
    const _CURVE_PROP &kept = object->m_curves[0];
    EXPECT_EQ(L"曲线1", Wide(kept.m_strName));
    EXPECT_EQ(-1, kept.m_nOutputXId);
    EXPECT_EQ(L"G1", Wide(kept.m_group.m_strGroup));
    EXPECT_EQ(L"温度", Wide(kept.m_group.m_strXValue));
    EXPECT_EQ(L"", Wide(kept.m_group.m_strStep)) << "an XY curve keeps no step";
    EXPECT_EQ(L"2025-01-02 03:04:05", Wide(kept.m_group.m_strEndTime));
    EXPECT_EQ(L"", Wide(kept.m_csvFile.m_strFilePath)) << "texts of another kind are dropped";
    EXPECT_EQ(4, kept.m_logPen.lopnWidth.x);
    EXPECT_EQ(RGB(200, 0, 0), kept.m_logPen.lopnColor);
    EXPECT_EQ(L"", Wide(object->m_curves[6].m_csvString.m_strXYValue)) << "a curve not in use is cleared";
}

TEST_F(FolvaneEdit, WithoutThePagesFontObjectsNoSheetOpensAndNothingChanges)
{
    // Fonts 1 and 2 are the object's; the mark page asks for 3 (X) and 4 (Y).
    for (int failing : {3, 4}) {
        Make();
        environment->fail_font_creation(failing);
        const std::vector<BYTE> before = Body(*object);
        EXPECT_EQ(FALSE, object->OnEditProperties()) << "font " << failing;
        EXPECT_EQ(0, ui::CountVisibleWindows(::GetCurrentThreadId()));
        EXPECT_EQ(before, Body(*object));
        EXPECT_EQ(2u, environment->live_fonts()) << "the page's one font is released";
    }
}

} // namespace
} // namespace editortest
