// The curve page in the property sheet: the curve-type reset, the per-curve
// source checks, the texts the check rewrites and the output variables.
#include "editor_ui.h"

namespace editortest {
namespace {

using PageCurve = Editor;

TEST_F(PageCurve, CurveTypeChangeAsksAndResetsEveryCurveOnlyWhenConfirmed)
{
    CsvFileCurve(object->m_curves[0]);
    object->m_curves[4].m_strName = L"Mine";
    std::vector<ui::BoxText> boxes;
    WaitForSheet();
    SelectTab(2);
    // Click takes a getter so the page is looked up when the step runs, not when the step is
    // queued.
    auto curves = [] { return Curves(); };
    Click(IDC_CURVE_TYPE_TREND, curves);
    // Cancelling the warning must leave the radio buttons, the type and every curve as they were,
    // including the name "Mine" on curve 4.
    AnswerBox(boxes, IDCANCEL);
    script->Do("cancelled: nothing changed", [] {
        EXPECT_EQ(BST_CHECKED, Curves()->IsDlgButtonChecked(IDC_CURVE_TYPE_XY));
        EXPECT_EQ(BST_UNCHECKED, Curves()->IsDlgButtonChecked(IDC_CURVE_TYPE_TREND));
        EXPECT_EQ(0, Curves()->m_nCurveType);
        EXPECT_EQ(1, Curves()->m_curves[0].m_bUse);
        EXPECT_EQ(L"Mine", Wide(Curves()->m_curves[4].m_strName));
    });
    Click(IDC_CURVE_TYPE_TREND, curves);
    AnswerBox(boxes, IDOK);
    script->Do("confirmed: eight fresh curves, the first current", [] {
        CDrawPicPage2 *page = Curves();
        EXPECT_EQ(1, page->m_nCurveType);
        auto *list = static_cast<CListBox *>(page->GetDlgItem(IDC_CURVE_LIST));
        EXPECT_EQ(8, list->GetCount());
        EXPECT_EQ(0, list->GetCurSel());
        EXPECT_EQ(0, page->CurrentCurve());
        // After the reset, each of the kCurveCount curves is unused and the list shows its default
        // name.
        for (int i = 0; i < kCurveCount; ++i) {
            EXPECT_EQ(0, page->m_curves[i].m_bUse);
            CString shown;
            list->GetText(i, shown);
            EXPECT_EQ(Wide(DefaultCurveName(i)), Wide(shown));
        }
    });
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit());
    // One box comes from the cancelled change and one from the confirmed change; the checks below
    // look at the first.
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(Wide(Text(IDS_WARNING)), boxes[0].caption);
    EXPECT_EQ(Wide(Text(IDS_CURVE_TYPE_CHANGE)), boxes[0].text);
    EXPECT_EQ("warning", boxes[0].icon);
    EXPECT_EQ(1, object->m_nCurveType);
    EXPECT_EQ(0, object->m_curves[0].m_bUse);
    EXPECT_EQ(L"曲线1", Wide(object->m_curves[0].m_strName));
}

// Each case: the displayed first curve is sound; another curve in use is
// not, and that curve is blamed and shown.
TEST_F(PageCurve, EachCurveInUseIsCheckedWithItsOwnRecords)
{
    // Each case makes the curve at index curve fail through setUp, with the fault message it must
    // report.
    struct Case {
        const char *what;
        int curve;
        void (*setUp)(_CURVE_PROP &);
        UINT fault;
    };
    const Case cases[] = {
        {"CSV X column 0", 1, [](_CURVE_PROP &c) { CsvFileCurve(c, L"0"); }, IDS_NUMBER_OUT_OF_RANGE},
        {"a date out of range", 3,
         [](_CURVE_PROP &c) {
             c.m_bUse = 1;
             c.m_nSourceType = 0;
             c.m_group.m_strGroup = L"G1";
             c.m_group.m_strXValue = L"温度";
             c.m_group.m_strYValue = L"压力";
             c.m_group.m_strStartTime = L"2024-1-2 3:4:5";
             c.m_group.m_strEndTime = L"2024-13-40 00:00:00";
         },
         IDS_TIME_INVALID},
        {"an empty Y column", 5,
         [](_CURVE_PROP &c) {
             CsvFileCurve(c);
             c.m_csvFile.m_strYColumn.Empty();
         },
         IDS_CURVE_INCOMPLETE},
    };
    for (const Case &c : cases) {
        // Each case rebuilds the object with the group configuration so that the group records
        // exist, and makes curve 0 sound so that only the chosen curve fails.
        Make(GroupConfig());
        CsvFileCurve(object->m_curves[0]);
        c.setUp(object->m_curves[c.curve]);
        std::vector<ui::BoxText> boxes;
        WaitForSheet();
        SelectTab(2);
        Check(boxes);
        const int curve = c.curve;
        script->Do("the failing curve is shown", [curve] {
            EXPECT_EQ(curve, Curves()->CurrentCurve());
            EXPECT_EQ(curve, static_cast<CListBox *>(Curves()->GetDlgItem(IDC_CURVE_LIST))->GetCurSel());
        });
        ClickSheet(IDC_OWNERSHEET_CANCEL);
        EXPECT_EQ(TRUE, Edit());
        // Exactly one fault message is expected, the case's own.
        EXPECT_EQ(std::vector<std::wstring>{Wide(Text(c.fault))}, FaultMessages()) << c.what;
        // The fault log is cleared so that the next case's count starts from empty.
        log.faults.clear();
    }
}

// A text the data-source dialog refuses fails the curve page: neither Check
// nor OK may report success over it, and the dialog keeps the user's text.
TEST_F(PageCurve, ARefusedSourceTextFailsTheCheckAndKeepsTheSheetOpen)
{
    // One character more than the 1024 that the refusal message allows.
    static const std::wstring tooLong(1025, L'p');
    CsvFileCurve(object->m_curves[0]);
    std::vector<ui::BoxText> boxes;
    auto curves = [] { return Curves(); };
    WaitForSheet();
    SelectTab(2);
    SetText(IDC_CSV_PATH, tooLong.c_str(), curves);
    SetText(IDC_CSV_Y, L"4", curves);
    Check(boxes);
    script->Do("the refused path is still there",
               [] { EXPECT_EQ(1025, ::GetWindowTextLengthW(Control(Curves()->m_hWnd, IDC_CSV_PATH))); });
    // OK is refused over the same text and shows a second box; the sheet stays open until the path
    // is replaced.
    ClickSheet(IDC_OWNERSHEET_OK);
    AnswerBox(boxes);
    script->Do("the sheet stays open", [] { EXPECT_TRUE(Sheet() != nullptr && Sheet()->IsWindowVisible()); });
    SetText(IDC_CSV_PATH, L"new.csv", curves);
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit());
    ASSERT_EQ(2u, boxes.size());
    for (const ui::BoxText &box : boxes)
        EXPECT_EQ(L"Enter no more than 1024 characters.", box.text);
    EXPECT_EQ(L"new.csv", Wide(object->m_curves[0].m_csvFile.m_strFilePath));
    // The Y column set before the refusal survives to OK along with the new path.
    EXPECT_EQ(L"4", Wide(object->m_curves[0].m_csvFile.m_strYColumn));
}

TEST_F(PageCurve, TextsTheCheckRewritesAreWhatOkStores)
{
    CsvFileCurve(object->m_curves[0]);
    // " 2.9 " is stored as "2" once the check has rewritten it.
    CsvFileCurve(object->m_curves[2], L" 2.9 ");
    WaitForSheet();
    SelectTab(2);
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_TRUE(log.faults.empty());
    EXPECT_EQ(L"2", Wide(object->m_curves[2].m_csvFile.m_strXColumn));
    // The configuration check agrees with the sheet.
    EXPECT_NE(0, object->Generate());
}

TEST_F(PageCurve, OutputVariablesMustBeNumericVariables)
{
    EnvironmentConfig config;
    config.variables = {{L"Level", 3, 2}, {L"Label", 4, 3}};
    Make(config);
    CsvFileCurve(object->m_curves[0]);
    object->m_curves[0].m_strOutputX = L"Level";
    object->m_curves[0].m_strOutputY = L"Label"; // a text
    std::vector<ui::BoxText> boxes;
    WaitForSheet();
    Check(boxes);
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(TRUE, Edit());
    std::vector<std::wstring> checked;
    // Kind 2 with the extra value 1: one numeric variable.
    for (const auto &call : environment->recorder().named("IQoviSet::CheckExpression"))
        if (call.args.at(1) == 2 && call.args.at(2) == 1)
            checked.push_back(Wide(qovi::FromUtf8(call.args.at(0).get<std::string>().c_str())));
    // Both outputs are checked in X then Y order, but only the text variable yields a fault.
    EXPECT_EQ((std::vector<std::wstring>{L"Level", L"Label"}), checked);
    ASSERT_EQ(1u, log.faults.size());
    EXPECT_EQ("CheckExpression", log.faults[0].source);
}

} // namespace
} // namespace editortest
