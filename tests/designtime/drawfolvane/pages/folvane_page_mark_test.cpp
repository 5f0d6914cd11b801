// The mark page in the property sheet: the mark ranges, checked both and in
// order and bounded by the largest float, and the controls each mark enables.
#include <cfloat>

#include "editor_ui.h"

namespace editortest {
namespace {

using PageMark = Editor;

TEST_F(PageMark, MarkRangesAreCheckedBothAndInOrder)
{
    struct Case {
        const wchar_t *xMin, *xMax, *yMin, *yMax;
        std::vector<UINT> faults;
    };
    const Case cases[] = {
        {L"0", L"300", L"0", L"200", {}},
        {L"5", L"5", L"0", L"200", {IDS_X_RANGE_INVALID}}, // equal values are an error
        {L"0", L"300", L"10", L"-1", {IDS_Y_RANGE_INVALID}},
        {L"9", L"1", L"3", L"3", {IDS_Y_RANGE_INVALID, IDS_X_RANGE_INVALID}},
    };
    for (const Case &c : cases) {
        Make();
        std::vector<ui::BoxText> boxes;
        WaitForSheet();
        SelectTab(1);
        auto mark = [] { return Mark(); };
        SetText(IDC_MARK_X_MIN, c.xMin, mark);
        SetText(IDC_MARK_X_MAX, c.xMax, mark);
        SetText(IDC_MARK_Y_MIN, c.yMin, mark);
        SetText(IDC_MARK_Y_MAX, c.yMax, mark);
        Check(boxes);
        ClickSheet(IDC_OWNERSHEET_CANCEL);
        EXPECT_EQ(TRUE, Edit());
        std::vector<std::wstring> expected;
        for (UINT id : c.faults)
            expected.push_back(Wide(Text(id)));
        std::vector<std::wstring> names;
        for (const CheckFault &fault : log.faults)
            names.push_back(fault.name);
        EXPECT_EQ(expected, names) << "x " << c.xMin << ".." << c.xMax;
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(c.faults.empty() ? "information" : "error", boxes[0].icon);
        log.faults.clear();
    }
}

TEST_F(PageMark, TheFloatsLargestValueAsWrittenBoundsEveryMarkRange)
{
    // 3.4028235e38 is a little above the float's exact largest value and
    // rounds to it.
    WaitForSheet();
    SelectTab(1);
    auto mark = [] { return Mark(); };
    SetText(IDC_MARK_X_MIN, L"-3.4028235e38", mark);
    SetText(IDC_MARK_X_MAX, L"3.4028235e38", mark);
    SetText(IDC_MARK_Y_MIN, L"-3.4028235e38", mark);
    SetText(IDC_MARK_Y_MAX, L"3.4028235e38", mark);
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit()) << "the sheet closed on OK";
    // The check writes the values back in six digits and OK reads those.
    const double tolerance = FLT_MAX * 1e-5;
    EXPECT_NEAR(-FLT_MAX, object->m_fXMin, tolerance);
    EXPECT_NEAR(FLT_MAX, object->m_fXMax, tolerance);
    EXPECT_NEAR(-FLT_MAX, object->m_fYMin, tolerance);
    EXPECT_NEAR(FLT_MAX, object->m_fYMax, tolerance);
}

TEST_F(PageMark, NoXMarkLeavesTheYMarkControlsEnabled)
{
    WaitForSheet();
    SelectTab(1);
    Click(IDC_MARK_NO_X, [] { return Mark(); });
    script->Do("only X greyed", [] {
        for (int id : {IDC_MARK_X_COLOR, IDC_MARK_X_FONT, IDC_MARK_X_INTERVAL, IDC_MARK_X_MIN, IDC_MARK_X_MAX})
            EXPECT_FALSE(Mark()->GetDlgItem(id)->IsWindowEnabled()) << id;
        for (int id : {IDC_MARK_Y_COLOR, IDC_MARK_Y_FONT, IDC_MARK_Y_INTERVAL, IDC_MARK_Y_MIN, IDC_MARK_Y_MAX})
            EXPECT_TRUE(Mark()->GetDlgItem(id)->IsWindowEnabled()) << id;
    });
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_EQ(1, object->m_bHideXMark);
    EXPECT_EQ(0, object->m_bHideYMark);
}

} // namespace
} // namespace editortest
