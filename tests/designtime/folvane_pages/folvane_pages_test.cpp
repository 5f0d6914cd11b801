// The free curve's four pages in the property sheet, through real messages:
// the enable rules, the check chain and its faults, the curve-type reset,
// the per-curve source checks, and what OK and Cancel leave in the object.
#include <cfloat>

#include "editor_ui.h"
#include "page_glyphs.h"
#include "tab_walk.h"

namespace editortest {
namespace {

// Serialises the object's whole stored body for a byte-for-byte comparison, so a snapshot taken
// before the sheet opens can be compared with one taken after.
std::vector<BYTE> Body(DrawFolvane& object)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    object.StoreData(&archive);
    // Switching to load mode lets ReadArray copy out what StoreData wrote, and the array is sized
    // from the archive's buffer first so that the whole body is read.
    archive.SetStoreMode(COwnerArchive::modeLoad);
    CByteArray bytes;
    bytes.SetSize(archive.GetBufferSize());
    archive.ReadArray(bytes);
    return std::vector<BYTE>(bytes.GetData(), bytes.GetData() + bytes.GetSize());
}

// A complete XY curve from a CSV file.
void CsvFileCurve(_CURVE_PROP& curve, const wchar_t* xColumn = L"1")
{
    // Source type 1 goes with the m_csvFile texts set below. Callers vary only the X column, for
    // example "0" to fail the range check or " 2.9 " to see it rewritten.
    curve.m_bUse = 1;
    curve.m_nSourceType = 1;
    curve.m_csvFile.m_strFilePath = L"data.csv";
    curve.m_csvFile.m_strStartLine = L"2";
    curve.m_csvFile.m_strXColumn = xColumn;
    curve.m_csvFile.m_strYColumn = L"3";
}

// The group G1 and its two members, real variables.
EnvironmentConfig GroupConfig()
{
    // Both members are declared as variables as well as listed in G1, so a group source that names
    // them can pass its checks.
    EnvironmentConfig config;
    config.variables = {{L"温度", 1, 2}, {L"压力", 2, 2}};
    config.groups.push_back({L"G1", std::nullopt, {L"温度", L"压力"}});
    return config;
}

// The sixteen grid controls that the no-grid box greys. The fill and frame controls are listed
// separately in the test because they must stay enabled.
const int kGridIds[] = {IDC_GEN_X_MAIN,       IDC_GEN_X_MINOR,       IDC_GEN_Y_MAIN,       IDC_GEN_Y_MINOR,
                        IDC_GEN_X_MAIN_SPIN,  IDC_GEN_X_MINOR_SPIN,  IDC_GEN_Y_MAIN_SPIN,  IDC_GEN_Y_MINOR_SPIN,
                        IDC_GEN_X_MAIN_COLOR, IDC_GEN_X_MINOR_COLOR, IDC_GEN_Y_MAIN_COLOR, IDC_GEN_Y_MINOR_COLOR,
                        IDC_GEN_X_MAIN_LINE,  IDC_GEN_X_MINOR_LINE,  IDC_GEN_Y_MAIN_LINE,  IDC_GEN_Y_MINOR_LINE};

TEST_F(Editor, NoGridGreysTheGridControlsAndOkTakesTheGeneralPage)
{
    // The pen and fill are set before the sheet opens, and they must come through OK unchanged
    // because only the X main count is edited.
    object->m_logXMainGrid = LOGPEN{PS_SOLID, {3, 3}, RGB(1, 2, 3)};
    object->m_crFill = RGB(10, 20, 30);
    std::vector<ui::BoxText> boxes;
    WaitForSheet();
    SelectTab(0);
    // A getter is passed instead of a page pointer, so each scripted step looks up the page at the
    // time it runs.
    auto general = [] { return General(); };
    auto expectGrid = [this](bool enabled) {
        script->Do(enabled ? "grid enabled" : "grid disabled", [enabled] {
            for (int id : kGridIds)
                EXPECT_EQ(enabled, General()->GetDlgItem(id)->IsWindowEnabled() != FALSE) << "control " << id;
            for (int id : {IDC_GEN_FILL_COLOR, IDC_GEN_FRAME_COLOR, IDC_GEN_FRAME_LINE})
                EXPECT_TRUE(General()->GetDlgItem(id)->IsWindowEnabled()) << "control " << id;
        });
    };
    // Two clicks toggle the box: the first greys the grid controls and the second enables them
    // again. The fill and frame controls stay enabled both times, and m_bHideGrid ends at 0.
    Click(IDC_GEN_NO_GRID, general);
    expectGrid(false);
    Click(IDC_GEN_NO_GRID, general);
    expectGrid(true);
    // Out of range: the platform's message, and the sheet stays open.
    SetText(IDC_GEN_X_MAIN, L"21", general);
    ClickSheet(IDC_OWNERSHEET_OK);
    AnswerBox(boxes);
    SetText(IDC_GEN_X_MAIN, L"7", general);
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit());
    // Exactly one box means only the first OK was refused. The stored pen width and colour show
    // that editing the count left the rest of the grid pen alone.
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(L"Enter an integer between 1 and 20.", boxes[0].text);
    EXPECT_EQ(7, object->m_nXMainGrid);
    EXPECT_EQ(0, object->m_bHideGrid);
    EXPECT_EQ(3, object->m_logXMainGrid.lopnWidth.x);
    EXPECT_EQ(3, object->m_logXMainGrid.lopnWidth.y);
    EXPECT_EQ(RGB(1, 2, 3), object->m_logXMainGrid.lopnColor);
    EXPECT_EQ(RGB(10, 20, 30), object->m_crFill);
}

TEST_F(Editor, MarkRangesAreCheckedBothAndInOrder)
{
    // Faults are listed as resource ids in the order they are expected in the log, and the log
    // holds message texts.
    struct Case {
        const wchar_t *xMin, *xMax, *yMin, *yMax;
        std::vector<UINT> faults;
    };
    // Equal minimum and maximum count as invalid. When both ranges are bad, the Y fault is logged
    // before the X fault, as the last case shows.
    const Case cases[] = {
        {L"0", L"300", L"0", L"200", {}},
        {L"5", L"5", L"0", L"200", {IDS_X_RANGE_INVALID}}, // equal values are an error
        {L"0", L"300", L"10", L"-1", {IDS_Y_RANGE_INVALID}},
        {L"9", L"1", L"3", L"3", {IDS_Y_RANGE_INVALID, IDS_X_RANGE_INVALID}},
    };
    for (const Case& c : cases) {
        Make();
        std::vector<ui::BoxText> boxes;
        WaitForSheet();
        SelectTab(1);
        auto mark = [] { return Mark(); };
        SetText(IDC_MARK_X_MIN, c.xMin, mark);
        SetText(IDC_MARK_X_MAX, c.xMax, mark);
        SetText(IDC_MARK_Y_MIN, c.yMin, mark);
        SetText(IDC_MARK_Y_MAX, c.yMax, mark);
        // The check produces exactly one box. Its icon is information when all four ranges pass
        // and error otherwise, as asserted below.
        Check(boxes);
        ClickSheet(IDC_OWNERSHEET_CANCEL);
        EXPECT_EQ(TRUE, Edit());
        std::vector<std::wstring> expected;
        for (UINT id : c.faults)
            expected.push_back(Wide(Text(id)));
        std::vector<std::wstring> names;
        // fault.name carries the message text that is compared with the resource strings.
        for (const CheckFault& fault : log.faults)
            names.push_back(fault.name);
        EXPECT_EQ(expected, names) << "x " << c.xMin << ".." << c.xMax;
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(c.faults.empty() ? "information" : "error", boxes[0].icon);
        // Cleared so that the next case sees only its own faults.
        log.faults.clear();
    }
}

TEST_F(Editor, TheFloatsLargestValueAsWrittenBoundsEveryMarkRange)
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

TEST_F(Editor, TabAndShiftTabReachEveryControlOfEachPage)
{
    // A curve in use: its CSV dialog shows with its controls enabled.
    CsvFileCurve(object->m_curves[0]);
    WaitForSheet();
    // Tabs 0 to 3 cover the four pages. Each tab is selected before its walk is queued, and the
    // walk reaches the sheet and page windows through getters.
    for (int tab = 0; tab < 4; ++tab) {
        SelectTab(tab);
        tabwalk::AddWalk(*script, "page " + std::to_string(tab), [] { return Sheet()->m_hWnd; },
                         [tab] { return Sheet()->PageOfTab(tab)->m_hWnd; });
    }
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    Edit();
}

// Also run in the English user interface (an entry of its own).
TEST_F(Editor, EveryTextOfEachPageIsReadable)
{
    WaitForSheet();
    for (int tab = 0; tab < 4; ++tab) {
        SelectTab(tab);
        script->Do("the texts of page " + std::to_string(tab), [tab] {
            // An empty result means no character on the page was found unreadable. Otherwise the
            // returned text reports where such characters are, so it appears in the failure
            // message.
            EXPECT_EQ("", pageglyphs::UnreadableTexts(Sheet()->m_hWnd)) << "page " << tab << ", characters at";
        });
    }
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    Edit();
}

TEST_F(Editor, NoXMarkLeavesTheYMarkControlsEnabled)
{
    WaitForSheet();
    SelectTab(1);
    // Only the X mark box is clicked. Its five controls grey while the five Y controls stay
    // enabled, and OK stores the hide flags as 1 for X and 0 for Y.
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

TEST_F(Editor, CurveTypeChangeAsksAndResetsEveryCurveOnlyWhenConfirmed)
{
    // Curve 0 in use and curve 4 renamed give the type reset something visible to undo.
    CsvFileCurve(object->m_curves[0]);
    object->m_curves[4].m_strName = L"Mine";
    std::vector<ui::BoxText> boxes;
    WaitForSheet();
    SelectTab(2);
    auto curves = [] { return Curves(); };
    // Choosing trend raises a warning box. Answering Cancel must leave the XY radio checked,
    // m_nCurveType at 0, and both edited curves as they were.
    Click(IDC_CURVE_TYPE_TREND, curves);
    AnswerBox(boxes, IDCANCEL);
    script->Do("cancelled: nothing changed", [] {
        EXPECT_EQ(BST_CHECKED, Curves()->IsDlgButtonChecked(IDC_CURVE_TYPE_XY));
        EXPECT_EQ(BST_UNCHECKED, Curves()->IsDlgButtonChecked(IDC_CURVE_TYPE_TREND));
        EXPECT_EQ(0, Curves()->m_nCurveType);
        EXPECT_EQ(1, Curves()->m_curves[0].m_bUse);
        EXPECT_EQ(L"Mine", Wide(Curves()->m_curves[4].m_strName));
    });
    // Confirming resets every curve up to kCurveCount: none stays in use, the list shows the
    // default names, and the first entry is selected and current.
    Click(IDC_CURVE_TYPE_TREND, curves);
    AnswerBox(boxes, IDOK);
    script->Do("confirmed: eight fresh curves, the first current", [] {
        CDrawPicPage2* page = Curves();
        EXPECT_EQ(1, page->m_nCurveType);
        auto* list = static_cast<CListBox*>(page->GetDlgItem(IDC_CURVE_LIST));
        EXPECT_EQ(8, list->GetCount());
        EXPECT_EQ(0, list->GetCurSel());
        EXPECT_EQ(0, page->CurrentCurve());
        for (int i = 0; i < kCurveCount; ++i) {
            EXPECT_EQ(0, page->m_curves[i].m_bUse);
            CString shown;
            list->GetText(i, shown);
            EXPECT_EQ(Wide(DefaultCurveName(i)), Wide(shown));
        }
    });
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit());
    // Two boxes, one for each click of the trend button. Only the first is checked for its warning
    // caption, text and icon, since both come from the same prompt.
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(Wide(Text(IDS_WARNING)), boxes[0].caption);
    EXPECT_EQ(Wide(Text(IDS_CURVE_TYPE_CHANGE)), boxes[0].text);
    EXPECT_EQ("warning", boxes[0].icon);
    EXPECT_EQ(1, object->m_nCurveType);
    EXPECT_EQ(0, object->m_curves[0].m_bUse);
    // After OK the stored first curve has the reset's default name and is no longer in use.
    EXPECT_EQ(L"曲线1", Wide(object->m_curves[0].m_strName));
}

// Each case: the displayed first curve is sound; another curve in use is
// not, and that curve is blamed and shown.
TEST_F(Editor, EachCurveInUseIsCheckedWithItsOwnRecords)
{
    // Each case breaks one curve other than the first, so the check has to go beyond the displayed
    // curve to find the fault.
    struct Case {
        const char* what;
        int curve;
        void (*setUp)(_CURVE_PROP&);
        UINT fault;
    };
    const Case cases[] = {
        {"CSV X column 0", 1, [](_CURVE_PROP& c) { CsvFileCurve(c, L"0"); }, IDS_NUMBER_OUT_OF_RANGE},
        {"a date out of range", 3,
         [](_CURVE_PROP& c) {
             c.m_bUse = 1;
             c.m_nSourceType = 0;
             c.m_group.m_strGroup = L"G1";
             c.m_group.m_strXValue = L"温度";
             c.m_group.m_strYValue = L"压力";
             // The end time has a month and day out of range, so the group check fails on the
             // times even though the group and members are valid.
             c.m_group.m_strStartTime = L"2024-1-2 3:4:5";
             c.m_group.m_strEndTime = L"2024-13-40 00:00:00";
         },
         IDS_TIME_INVALID},
        {"an empty Y column", 5,
         [](_CURVE_PROP& c) {
             CsvFileCurve(c);
             // An empty Y column makes the curve incomplete rather than out of range.
             c.m_csvFile.m_strYColumn.Empty();
         },
         IDS_CURVE_INCOMPLETE},
    };
    for (const Case& c : cases) {
        // GroupConfig supplies G1 and its members, so only the planted fault can fail the check.
        Make(GroupConfig());
        CsvFileCurve(object->m_curves[0]);
        c.setUp(object->m_curves[c.curve]);
        std::vector<ui::BoxText> boxes;
        WaitForSheet();
        SelectTab(2);
        Check(boxes);
        const int curve = c.curve;
        // The failing curve becomes current and is selected in the list, so the user sees the
        // curve that was blamed.
        script->Do("the failing curve is shown", [curve] {
            EXPECT_EQ(curve, Curves()->CurrentCurve());
            EXPECT_EQ(curve, static_cast<CListBox*>(Curves()->GetDlgItem(IDC_CURVE_LIST))->GetCurSel());
        });
        ClickSheet(IDC_OWNERSHEET_CANCEL);
        EXPECT_EQ(TRUE, Edit());
        // FaultMessages reduces the log to message texts, and each case must produce exactly one.
        EXPECT_EQ(std::vector<std::wstring>{Wide(Text(c.fault))}, FaultMessages()) << c.what;
        log.faults.clear();
    }
}

// A text the data-source dialog refuses fails the curve page: neither Check
// nor OK may report success over it, and the dialog keeps the user's text.
TEST_F(Editor, ARefusedSourceTextFailsTheCheckAndKeepsTheSheetOpen)
{
    // 1025 characters is one more than the 1024 the refusal message allows.
    static const std::wstring tooLong(1025, L'p');
    CsvFileCurve(object->m_curves[0]);
    std::vector<ui::BoxText> boxes;
    auto curves = [] { return Curves(); };
    WaitForSheet();
    SelectTab(2);
    SetText(IDC_CSV_PATH, tooLong.c_str(), curves);
    // The Y column is edited too, so the final OK can show that this edit survived the refusals.
    SetText(IDC_CSV_Y, L"4", curves);
    Check(boxes);
    script->Do("the refused path is still there", [] {
        // The dialog keeps the full refused text instead of cutting it to the limit.
        EXPECT_EQ(1025, ::GetWindowTextLengthW(Control(Curves()->m_hWnd, IDC_CSV_PATH)));
    });
    // OK is refused with the same message, the box is answered, and the sheet stays open until the
    // path is shortened.
    ClickSheet(IDC_OWNERSHEET_OK);
    AnswerBox(boxes);
    script->Do("the sheet stays open", [] { EXPECT_TRUE(Sheet() != nullptr && Sheet()->IsWindowVisible()); });
    SetText(IDC_CSV_PATH, L"new.csv", curves);
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit());
    // Two boxes: one from Check and one from the refused OK, both with the length message.
    ASSERT_EQ(2u, boxes.size());
    for (const ui::BoxText& box : boxes)
        EXPECT_EQ(L"Enter no more than 1024 characters.", box.text);
    EXPECT_EQ(L"new.csv", Wide(object->m_curves[0].m_csvFile.m_strFilePath));
    EXPECT_EQ(L"4", Wide(object->m_curves[0].m_csvFile.m_strYColumn));
}

TEST_F(Editor, TextsTheCheckRewritesAreWhatOkStores)
{
    CsvFileCurve(object->m_curves[0]);
    // The check trims " 2.9 " and cuts it to the integer "2", and OK stores that rewritten text,
    // not the typed one.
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

TEST_F(Editor, OutputVariablesMustBeNumericVariables)
{
    EnvironmentConfig config;
    config.variables = {{L"Level", 3, 2}, {L"Label", 4, 3}};
    Make(config);
    CsvFileCurve(object->m_curves[0]);
    object->m_curves[0].m_strOutputX = L"Level";
    // Label is the text variable. Both names are still checked, but only Label produces a fault.
    object->m_curves[0].m_strOutputY = L"Label"; // a text
    std::vector<ui::BoxText> boxes;
    WaitForSheet();
    Check(boxes);
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(TRUE, Edit());
    std::vector<std::wstring> checked;
    // Kind 2 with the extra value 1: one numeric variable.
    for (const auto& call : environment->recorder().named("IQoviSet::CheckExpression"))
        if (call.args.at(1) == 2 && call.args.at(2) == 1)
            checked.push_back(Wide(qovi::FromUtf8(call.args.at(0).get<std::string>().c_str())));
    // The output names are checked in X-then-Y order, once each.
    EXPECT_EQ((std::vector<std::wstring>{L"Level", L"Label"}), checked);
    ASSERT_EQ(1u, log.faults.size());
    EXPECT_EQ("CheckExpression", log.faults[0].source);
}

TEST_F(Editor, AFailedPageStopsTheLaterPagesChecks)
{
    // Faults are planted on the mark, curve and visibility pages. Only the mark page's X range
    // fault is logged, so the check stops at the first failing page.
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

TEST_F(Editor, AVisibilityExpressionThatDoesNotCompileKeepsTheSheetOpen)
{
    std::vector<ui::BoxText> boxes;
    WaitForSheet();
    SelectTab(3);
    // "1 +" does not compile, so the first OK logs one CompileExpression fault and keeps the sheet
    // open. The corrected text and the invisible mode are stored on the second OK.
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

TEST_F(Editor, EnterAndEscapeInAPageDoNothing)
{
    WaitForSheet();
    SelectTab(3);
    // Clicking the expression edit gives a page control the focus before the keys are sent.
    Click(IDC_VIS_EXPRESSION, [] { return Visibility(); });
    script->Do("Escape and Enter", [] {
        ui::Key(VK_ESCAPE);
        ui::Key(VK_RETURN);
    });
    script->Do("still open", [] { EXPECT_TRUE(Sheet()->IsWindowVisible()); });
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(TRUE, Edit());
}

TEST_F(Editor, OkKeepsOnlyWhatTheCurvesInUseApplyAndCancelKeepsEverything)
{
    Make(GroupConfig());
    // Curve 0 gets a group source together with values that OK must reset or drop: its name, an
    // output X id and a CSV path of another source kind.
    _CURVE_PROP& used = object->m_curves[0];
    used.m_bUse = 1;
    used.m_nSourceType = 0;
    used.m_strName = L"Mine";
    used.m_nOutputXId = 5;
    // The brace order is group, X, step, Y, start, end, so "7" is a step that an XY curve must not
    // keep.
    used.m_group = {L"G1", L"温度", L"7", L"压力", L"2024-01-02 03:04:05", L"2025-01-02 03:04:05"};
    used.m_csvFile.m_strFilePath = L"left.csv";
    used.m_logPen = LOGPEN{PS_SOLID, {4, 4}, RGB(200, 0, 0)};
    // Curve 6 is not in use but holds a string text, which OK is expected to clear.
    object->m_curves[6].m_csvString.m_strXYValue = L"Unused";

    // Cancel: the whole body, fonts included, as it was.
    const std::vector<BYTE> before = Body(*object);
    WaitForSheet();
    SelectTab(2);
    // Edits on two pages followed by Cancel must leave every byte of the body unchanged.
    SetText(IDC_CURVE_OUTPUT_X, L"Changed", [] { return Curves(); });
    SelectTab(0);
    SetText(IDC_GEN_X_MAIN, L"9", [] { return General(); });
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(TRUE, Edit());
    EXPECT_EQ(before, Body(*object));

    // A new script drives the second sheet, which is closed with OK and no edits.
    script = std::make_unique<ui::Script>();
    WaitForSheet();
    ClickSheet(IDC_OWNERSHEET_OK);
    EXPECT_EQ(TRUE, Edit());
    const _CURVE_PROP& kept = object->m_curves[0];
    // Even with no edits, OK rewrites curve 0: the name returns to its default and the output X id
    // becomes -1. The group fields and pen are kept, while the step and the other kind's texts are
    // dropped.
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

TEST_F(Editor, WithoutThePagesFontObjectsNoSheetOpensAndNothingChanges)
{
    // Fonts 1 and 2 are the object's; the mark page asks for 3 (X) and 4 (Y).
    for (int failing : {3, 4}) {
        Make();
        // Each pass makes only the font numbered by failing fail to be created. Opening must then
        // return FALSE, show no window and leave the body intact.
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
