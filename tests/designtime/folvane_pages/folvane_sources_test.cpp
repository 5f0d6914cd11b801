// The data-source dialogs' own checks on real controls: what each text check
// passes, rewrites and reports, per dialog and mode, hidden controls
// included; and the group dialog's lists and default times.
#include "editor_ui.h"

namespace editortest {
namespace {

// G2 has a single member, which the list test uses to show the X list filled from the chosen
// group.
EnvironmentConfig SourcesConfig()
{
    EnvironmentConfig config;
    config.variables = {{L"Table", 1, 3}, {L"Level", 2, 2}, {L"Count", 3, 1}, {L"温度", 4, 2}, {L"压力", 5, 2}};
    config.groups = {{L"G1", std::nullopt, {L"温度", L"压力"}}, {L"G2", std::nullopt, {L"压力"}}};
    return config;
}

// A data-source dialog as the curve page makes it: a child window.
class Sources : public testing::Test {
protected:
    // Each test gets its own environment, wired both to the fault log and to the record that every
    // dialog is given. The popup parent hosts the dialogs as child windows.
    void SetUp() override
    {
        environment = std::make_unique<StandInEnvironment>(SourcesConfig());
        environment->set_listener(&log);
        record.m_pQoviSet = environment.get();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"sources", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr));
    }
    // The dialog is created on the parent first and only then given the record that points at the
    // environment. Tests then call SetCurveType and SetData.
    template <class Dialog> void Make(Dialog& dialog, UINT id)
    {
        ASSERT_TRUE(dialog.Create(id, &parent));
        dialog.SetObjRecord(&record);
    }
    // The messages of the faults reported since the last call.
    std::vector<std::wstring> TakeFaults()
    {
        std::vector<std::wstring> messages;
        // Faults from ReportError keep their message, and any other source is shown as its name in
        // angle brackets. This is how kExpression matches CheckExpression faults.
        for (const CheckFault& fault : log.faults)
            messages.push_back(fault.source == "ReportError"
                                   ? fault.message
                                   : L"<" + std::wstring(fault.source.begin(), fault.source.end()) + L">");
        log.faults.clear();
        return messages;
    }
    static std::vector<std::wstring> Faults(std::initializer_list<UINT> ids)
    {
        std::vector<std::wstring> texts;
        for (UINT id : ids)
            texts.push_back(Wide(Text(id)));
        return texts;
    }

    FaultLog log;
    std::unique_ptr<StandInEnvironment> environment;
    DrawObjDllRecord record{};
    CWnd parent;
};

// The form TakeFaults gives a fault reported by CheckExpression.
const std::wstring kExpression = L"<CheckExpression>";

TEST_F(Sources, CsvDialogChecksEachTextOfItsMode)
{
    struct Case {
        int mode, curveType;
        const wchar_t *source, *startLine, *xColumn, *step, *yColumn;
        bool passes;
        std::vector<std::wstring> faults;
        const wchar_t* storedStartLine; // as the record keeps it afterwards
    };
    const std::wstring range = Wide(Text(IDS_NUMBER_OUT_OF_RANGE));
    // The start line is rewritten to an integer: "2.9" is stored as "2", "0010" as "10" and "." as
    // "0". Both "0" and "." fail the range check, so the line must be at least 1.
    const Case cases[] = {
        {0, 0, L" data.csv ", L"2.9", L"1", L"", L"3", true, {}, L"2"},
        {0, 0, L"data.csv", L"0", L"1", L"", L"3", false, {range}, L"0"},
        {0, 0, L"data.csv", L".", L"1", L"", L"3", false, {range}, L"0"},
        {0, 0, L"data.csv", L"0010", L"Count", L"", L"3", true, {}, L"10"},
        {0, 0, L"data.csv", L"1", L"abc", L"", L"3", false, {kExpression}, L"1"},
        {0, 0, L"Table", L"1", L"1", L"", L"3", true, {}, L"1"}, // a text variable
        {0, 0, L"Level", L"1", L"1", L"", L"3", false, {Wide(Text(IDS_PATH_TYPE_MISMATCH))}, L"1"},
        {0, 1, L"data.csv", L"1", L"0", L"2", L"3", false, {range}, L"1"}, // the hidden X column
        {1, 0, L"Table", L"1", L"1", L"", L"3", true, {}, L"1"},
        {1, 0, L"Level", L"1", L"1", L"", L"3", false, {kExpression}, L"1"}, // kind 3 wants text
    };
    for (const Case& c : cases) {
        CDataSourceCSVFile dialog;
        Make(dialog, IDD_SOURCE_CSV_FILE);
        _CSV_FILE file;
        _CSV_TABLE table;
        table.m_nCsvSource = c.mode;
        dialog.SetCurveType(c.curveType);
        dialog.SetData(file, table);
        dialog.SetDlgItemText(IDC_CSV_PATH, c.source);
        dialog.SetDlgItemText(IDC_CSV_START_LINE, c.startLine);
        dialog.SetDlgItemText(IDC_CSV_X, c.xColumn);
        dialog.SetDlgItemText(IDC_CSV_STEP, c.step);
        dialog.SetDlgItemText(IDC_CSV_Y, c.yColumn);
        const std::wstring where = std::wstring(c.source) + L"/" + c.startLine + L"/" + c.xColumn;
        EXPECT_EQ(c.passes, dialog.CheckData() != FALSE) << where;
        EXPECT_EQ(c.faults, TakeFaults()) << where;
        // Mode 1 keeps its texts in m_table and mode 0 in m_file.
        const CString& stored = c.mode == 1 ? dialog.m_table.m_strStartLine : dialog.m_file.m_strStartLine;
        EXPECT_EQ(c.storedStartLine, Wide(stored)) << where;
        CString shown;
        dialog.GetDlgItemText(IDC_CSV_START_LINE, shown);
        // The control shows the rewritten text, not what was typed.
        EXPECT_EQ(Wide(stored), Wide(shown)) << "the rewritten text shows: " << where;
    }
}

TEST_F(Sources, CsvDialogKeepsEachModesTexts)
{
    CDataSourceCSVFile dialog;
    Make(dialog, IDD_SOURCE_CSV_FILE);
    dialog.SetCurveType(0);
    dialog.SetData(_CSV_FILE(), _CSV_TABLE());
    CString label;
    dialog.GetDlgItemText(IDC_CSV_PATH_LABEL, label);
    EXPECT_EQ(Wide(Text(IDS_CHECK_FILE_PATH_NAME)), Wide(label));
    dialog.SetDlgItemText(IDC_CSV_PATH, L"file.csv");
    // Checks the radio button and sends the click notification that the dialog would receive from
    // a real click.
    const auto switchTo = [&dialog](int id) {
        ::CheckRadioButton(dialog.m_hWnd, IDC_CSV_MODE_FILE, IDC_CSV_MODE_STRING, id);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    };
    // Switching mode swaps the path edit's text and label. Each mode remembers its own text, so
    // string mode starts empty and the file path comes back afterwards.
    switchTo(IDC_CSV_MODE_STRING);
    CString path;
    dialog.GetDlgItemText(IDC_CSV_PATH, path);
    EXPECT_EQ(L"", Wide(path));
    dialog.GetDlgItemText(IDC_CSV_PATH_LABEL, label);
    EXPECT_EQ(Wide(Text(IDS_CSV_VARIABLE)), Wide(label));
    dialog.SetDlgItemText(IDC_CSV_PATH, L"Table");
    switchTo(IDC_CSV_MODE_FILE);
    dialog.GetDlgItemText(IDC_CSV_PATH, path);
    EXPECT_EQ(L"file.csv", Wide(path));
    EXPECT_EQ(0, dialog.m_table.m_nCsvSource);
    // The variable typed in string mode is kept in m_table after switching back, and the source
    // returns to 0 for file mode.
    EXPECT_EQ(L"Table", Wide(dialog.m_table.m_strVariable));
}

TEST_F(Sources, GroupDialogChecksGroupMembersStepAndTimes)
{
    struct Case {
        const wchar_t *group, *x, *y, *step, *start, *end;
        int curveType;
        bool passes;
        std::vector<std::wstring> faults;
        const wchar_t* storedStart;
    };
    const std::wstring time = Wide(Text(IDS_TIME_INVALID));
    // In the first case a start time without zero padding passes and is stored padded. In the
    // last, variable names in the step and time fields fail with one CheckExpression fault, and
    // the start text is kept as typed.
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
    for (const Case& c : cases) {
        CDataSourceGroupData dialog;
        Make(dialog, IDD_SOURCE_GROUP);
        dialog.SetCurveType(c.curveType);
        // The brace order is group, X, step, Y, start, end.
        dialog.SetData(_GROUP_OBJECT{c.group, c.x, c.step, c.y, c.start, c.end});
        EXPECT_EQ(c.passes, dialog.CheckData() != FALSE) << c.start << L" " << c.end;
        EXPECT_EQ(c.faults, TakeFaults()) << c.start << L" " << c.end;
        // The group and Y texts are kept as typed whether or not the check passes.
        EXPECT_EQ(c.group, Wide(dialog.m_record.m_strGroup));
        EXPECT_EQ(c.y, Wide(dialog.m_record.m_strYValue));
        EXPECT_EQ(c.storedStart, Wide(dialog.m_record.m_strStartTime));
    }
}

TEST_F(Sources, GroupDialogFillsItsListsAndDefaultTimes)
{
    CDataSourceGroupData dialog;
    Make(dialog, IDD_SOURCE_GROUP);
    dialog.SetCurveType(0);
    SYSTEMTIME before{};
    ::GetLocalTime(&before);
    // The start time is empty and the end time blank, so both get defaults: the end gets a fixed
    // text, and the start gets a 19-character text beginning with the current year.
    dialog.SetData(_GROUP_OBJECT{L"G2", L"温度", L"", L"压力", L"", L" "});
    auto* groups = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_GROUP_NAME));
    auto* xList = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_GROUP_X));
    // The group list holds only the group objects, not the plain variables.
    EXPECT_EQ(2, groups->GetCount()) << "only the group objects";
    EXPECT_EQ(1, xList->GetCount()) << "the members of G2";
    EXPECT_EQ(-1, xList->GetCurSel()) << "G2 has no member 温度";
    CString start, end;
    dialog.GetDlgItemText(IDC_GROUP_START, start);
    dialog.GetDlgItemText(IDC_GROUP_END, end);
    EXPECT_EQ(L"2028-01-01 00:00:00", Wide(end));
    CString year;
    year.Format(L"%04d-", before.wYear);
    EXPECT_EQ(0, start.Find(year)) << Wide(start);
    EXPECT_EQ(19, start.GetLength());
    EXPECT_FALSE(Shown(dialog.GetDlgItem(IDC_GROUP_STEP))) << "an XY curve has no step";
    EXPECT_TRUE(Shown(dialog.GetDlgItem(IDC_GROUP_X)));
}

TEST_F(Sources, StringDialogChecksByCurveTypeAndLayout)
{
    // The same cases as the standalone string test, here run on this file's own fixture.
    struct Case {
        int curveType, separate;
        const wchar_t *x, *xy, *y, *step;
        bool passes;
        std::vector<std::wstring> faults;
        UINT hint;
    };
    const Case cases[] = {
        {0, 1, L"Table", L"", L"Table", L"", true, {}, IDS_HINT_X_AND_Y},
        {0, 1, L"Table", L"", L"Level", L"", false, {kExpression}, IDS_HINT_X_AND_Y},
        {0, 0, L"Level", L"Table", L"", L"", true, {}, IDS_HINT_XY}, // the hidden X string is not checked
        {1, 0, L"", L"", L"Table", L"0", false, {Wide(Text(IDS_NUMBER_OUT_OF_RANGE))}, IDS_HINT_Y},
        {1, 1, L"", L"", L"Table", L"5", true, {}, IDS_HINT_Y},
        {2, 0, L"", L"", L"", L"", false, {}, IDS_HINT_XY}, // no such curve type
    };
    for (const Case& c : cases) {
        CDataSourceCSVString dialog;
        Make(dialog, IDD_SOURCE_CSV_STRING);
        dialog.SetCurveType(c.curveType);
        // The brace order is separate, XY, X, step, Y, which is not the Case field order.
        dialog.SetData(_CSV_STRING{c.separate, c.xy, c.x, c.step, c.y});
        CString hint;
        dialog.GetDlgItemText(IDC_STR_HINT, hint);
        EXPECT_EQ(Wide(Text(c.hint)), Wide(hint));
        EXPECT_EQ(c.curveType == 1, Shown(dialog.GetDlgItem(IDC_STR_STEP)));
        // The X string shows only for curve type 0 with separate strings. This is why the
        // XY-layout case passes with the number variable Level in X.
        EXPECT_EQ(c.curveType == 0 && c.separate != 0, Shown(dialog.GetDlgItem(IDC_STR_X)));
        EXPECT_EQ(c.passes, dialog.CheckData() != FALSE) << c.curveType << " " << c.separate;
        // TakeFaults empties the log, so each case compares only its own faults.
        EXPECT_EQ(c.faults, TakeFaults()) << c.curveType << " " << c.separate;
    }
}

} // namespace
} // namespace editortest
