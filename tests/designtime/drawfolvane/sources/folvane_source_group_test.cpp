// The group data dialog: its checks of the group, its members, the step and
// the times, and its lists and default times.
#include "source_dialogs.h"

namespace editortest {
namespace {

using SourceGroup = Sources;

TEST_F(SourceGroup, GroupDialogChecksGroupMembersStepAndTimes)
{
    // One row per group record: the six texts, the curve type, whether CheckData passes, the
    // expected faults and the start time as stored afterwards.
    struct Case {
        const wchar_t *group, *x, *y, *step, *start, *end;
        int curveType;
        bool passes;
        std::vector<std::wstring> faults;
        const wchar_t *storedStart;
    };
    // The time fault message shared by the rows below.
    const std::wstring time = Wide(Text(IDS_TIME_INVALID));
    const Case cases[] = {
        {L"G1", L"温度", L"压力", L"", L"2024-1-2 3:4:5", L"2028-01-01 00:00:00", 0, true, {}, L"2024-01-02 03:04:05"},
        {L"G1",
         L"温度",
         L"压力",
         L"",
         L"2024-01-02 03:04:05",
         L"2024-13-40 00:00:00",
         0,
         false,
         {time},
         L"2024-01-02 03:04:05"},
        {L"G1",
         L"",
         L"压力",
         L"0",
         L"2024-01-02 03:04:05",
         L"2025-01-01 00:00:00",
         1,
         false,
         {Wide(Text(IDS_NUMBER_OUT_OF_RANGE))},
         L"2024-01-02 03:04:05"},
        {L"G1", L"", L"压力", L"Count", L"Table", L"Level", 1, false, {kExpression}, L"Table"}, // kind 3 for times
    };
    for (const Case &c : cases) {
        // A fresh dialog for each case.
        CDataSourceGroupData dialog;
        Make(dialog, IDD_SOURCE_GROUP);
        dialog.SetCurveType(c.curveType);
        // The record's fields are given in the order group, X, step, Y, start, end.
        dialog.SetData(_GROUP_OBJECT{c.group, c.x, c.step, c.y, c.start, c.end});
        EXPECT_EQ(c.passes, dialog.CheckData() != FALSE) << c.start << L" " << c.end;
        EXPECT_EQ(c.faults, TakeFaults()) << c.start << L" " << c.end;
        EXPECT_EQ(c.group, Wide(dialog.m_record.m_strGroup));
        EXPECT_EQ(c.y, Wide(dialog.m_record.m_strYValue));
        // For example, the first row's start "2024-1-2 3:4:5" is stored as "2024-01-02 03:04:05".
        EXPECT_EQ(c.storedStart, Wide(dialog.m_record.m_strStartTime));
    }
}

TEST_F(SourceGroup, GroupDialogFillsItsListsAndDefaultTimes)
{
    CDataSourceGroupData dialog;
    Make(dialog, IDD_SOURCE_GROUP);
    dialog.SetCurveType(0);
    // The local time is read before SetData so that the default start time can be matched against
    // its year.
    SYSTEMTIME before{};
    ::GetLocalTime(&before);
    // An empty start and a blank end make the dialog fill in its default times.
    dialog.SetData(_GROUP_OBJECT{L"G2", L"温度", L"", L"压力", L"", L" "});
    auto *groups = static_cast<CComboBox *>(dialog.GetDlgItem(IDC_GROUP_NAME));
    auto *xList = static_cast<CComboBox *>(dialog.GetDlgItem(IDC_GROUP_X));
    // The group list holds only the two group objects.
    EXPECT_EQ(2, groups->GetCount()) << "only the group objects";
    // The X list holds the single member of G2, and nothing is selected because 温度 is not among
    // the members.
    EXPECT_EQ(1, xList->GetCount()) << "the members of G2";
    EXPECT_EQ(-1, xList->GetCurSel()) << "G2 has no member 温度";
    CString start, end;
    dialog.GetDlgItemText(IDC_GROUP_START, start);
    dialog.GetDlgItemText(IDC_GROUP_END, end);
    // The default end time is fixed.
    EXPECT_EQ(L"2028-01-01 00:00:00", Wide(end));
    CString year;
    year.Format(L"%04d-", before.wYear);
    // The default start is 19 characters long and begins with the current year, as in "YYYY-MM-DD
    // hh:mm:ss".
    EXPECT_EQ(0, start.Find(year)) << Wide(start);
    EXPECT_EQ(19, start.GetLength());
    // Curve type 0 hides the step control but shows the X member list.
    EXPECT_FALSE(Shown(dialog.GetDlgItem(IDC_GROUP_STEP))) << "an XY curve has no step";
    EXPECT_TRUE(Shown(dialog.GetDlgItem(IDC_GROUP_X)));
}

} // namespace
} // namespace editortest
