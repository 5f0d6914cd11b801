// The CSV file dialog's own checks: what each text check passes, rewrites and
// reports in each mode, hidden controls included, and the texts each mode keeps.
#include "source_dialogs.h"

namespace editortest {
namespace {

using SourceCsv = Sources;

TEST_F(SourceCsv, CsvDialogChecksEachTextOfItsMode)
{
    // One row per text combination: the mode, the curve type, the five texts, whether CheckData
    // passes, the expected faults and the start line the record holds afterwards.
    struct Case {
        int mode, curveType;
        const wchar_t *source, *startLine, *xColumn, *step, *yColumn;
        bool passes;
        std::vector<std::wstring> faults;
        const wchar_t *storedStartLine; // as the record keeps it afterwards
    };
    const std::wstring range = Wide(Text(IDS_NUMBER_OUT_OF_RANGE));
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
    // A fresh dialog and fresh records for each case, so no text carries over between rows.
    for (const Case &c : cases) {
        CDataSourceCSVFile dialog;
        Make(dialog, IDD_SOURCE_CSV_FILE);
        _CSV_FILE file;
        _CSV_TABLE table;
        // Mode 1 keeps its texts in the table record, and any other mode keeps them in the file
        // record, as the stored start line below shows.
        table.m_nCsvSource = c.mode;
        dialog.SetCurveType(c.curveType);
        dialog.SetData(file, table);
        dialog.SetDlgItemText(IDC_CSV_PATH, c.source);
        dialog.SetDlgItemText(IDC_CSV_START_LINE, c.startLine);
        dialog.SetDlgItemText(IDC_CSV_X, c.xColumn);
        dialog.SetDlgItemText(IDC_CSV_STEP, c.step);
        dialog.SetDlgItemText(IDC_CSV_Y, c.yColumn);
        // Text added to each failure message to name the case.
        const std::wstring where = std::wstring(c.source) + L"/" + c.startLine + L"/" + c.xColumn;
        EXPECT_EQ(c.passes, dialog.CheckData() != FALSE) << where;
        EXPECT_EQ(c.faults, TakeFaults()) << where;
        // For example, the first row's "2.9" must come out as "2".
        const CString &stored = c.mode == 1 ? dialog.m_table.m_strStartLine : dialog.m_file.m_strStartLine;
        EXPECT_EQ(c.storedStartLine, Wide(stored)) << where;
        CString shown;
        dialog.GetDlgItemText(IDC_CSV_START_LINE, shown);
        // The check must also write the rewritten start line back into the control.
        EXPECT_EQ(Wide(stored), Wide(shown)) << "the rewritten text shows: " << where;
    }
}

TEST_F(SourceCsv, CsvDialogKeepsEachModesTexts)
{
    CDataSourceCSVFile dialog;
    Make(dialog, IDD_SOURCE_CSV_FILE);
    dialog.SetCurveType(0);
    dialog.SetData(_CSV_FILE(), _CSV_TABLE());
    CString label;
    dialog.GetDlgItemText(IDC_CSV_PATH_LABEL, label);
    EXPECT_EQ(Wide(Text(IDS_CHECK_FILE_PATH_NAME)), Wide(label));
    dialog.SetDlgItemText(IDC_CSV_PATH, L"file.csv");
    // Ticks the radio button and then sends BN_CLICKED, because CheckRadioButton alone sends no
    // notification to the dialog.
    const auto switchTo = [&dialog](int id) {
        ::CheckRadioButton(dialog.m_hWnd, IDC_CSV_MODE_FILE, IDC_CSV_MODE_STRING, id);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    };
    // The string mode empties the path field and switches its label to the variable text.
    switchTo(IDC_CSV_MODE_STRING);
    CString path;
    dialog.GetDlgItemText(IDC_CSV_PATH, path);
    EXPECT_EQ(L"", Wide(path));
    dialog.GetDlgItemText(IDC_CSV_PATH_LABEL, label);
    EXPECT_EQ(Wide(Text(IDS_CSV_VARIABLE)), Wide(label));
    dialog.SetDlgItemText(IDC_CSV_PATH, L"Table");
    // Going back to file mode restores "file.csv", while the table record keeps "Table" and source
    // 0.
    switchTo(IDC_CSV_MODE_FILE);
    dialog.GetDlgItemText(IDC_CSV_PATH, path);
    EXPECT_EQ(L"file.csv", Wide(path));
    EXPECT_EQ(0, dialog.m_table.m_nCsvSource);
    EXPECT_EQ(L"Table", Wide(dialog.m_table.m_strVariable));
}

} // namespace
} // namespace editortest
