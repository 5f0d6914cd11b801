// CDataSourceCSVFile: a CSV file or a string variable holding CSV text; each
// mode keeps its own record and texts.
#include "sources/folvane_sources.h"

#include "dialog_helpers.h"
#include "resource.h"

namespace {

// The controls that EnableControls switches; the labels are not in the list and stay enabled.
const int kCsvControls[] = {IDC_CSV_PATH, IDC_CSV_PATH_PICK, IDC_CSV_START_LINE, IDC_CSV_START_LINE_PICK,
                            IDC_CSV_X,    IDC_CSV_X_PICK,    IDC_CSV_STEP,       IDC_CSV_STEP_PICK,
                            IDC_CSV_Y,    IDC_CSV_Y_PICK,    IDC_CSV_MODE_FILE,  IDC_CSV_MODE_STRING};
// kXyOnly is shown only for curve type 0 and kTrendOnly only for type 1.
const int kXyOnly[] = {IDC_CSV_X_LABEL, IDC_CSV_X, IDC_CSV_X_PICK};
const int kTrendOnly[] = {IDC_CSV_STEP_LABEL, IDC_CSV_STEP, IDC_CSV_STEP_PICK};

} // namespace

BEGIN_MESSAGE_MAP(CDataSourceCSVFile, CDialogEx)
ON_BN_CLICKED(IDC_CSV_MODE_FILE, &CDataSourceCSVFile::OnModeChange)
ON_BN_CLICKED(IDC_CSV_MODE_STRING, &CDataSourceCSVFile::OnModeChange)
ON_BN_CLICKED(IDC_CSV_PATH_PICK, &CDataSourceCSVFile::OnPickPath)
ON_BN_CLICKED(IDC_CSV_START_LINE_PICK, &CDataSourceCSVFile::OnPickStartLine)
ON_BN_CLICKED(IDC_CSV_X_PICK, &CDataSourceCSVFile::OnPickX)
ON_BN_CLICKED(IDC_CSV_STEP_PICK, &CDataSourceCSVFile::OnPickStep)
ON_BN_CLICKED(IDC_CSV_Y_PICK, &CDataSourceCSVFile::OnPickY)
END_MESSAGE_MAP()

CDataSourceCSVFile::CDataSourceCSVFile() : CFolvaneDialog(IDD_SOURCE_CSV_FILE) {}

// All five control texts are cleared even for an unknown type, which leaves the layout as it was.
// The records m_file and m_table are untouched, and SetData refills the texts from them.
void CDataSourceCSVFile::SetCurveType(int type)
{
    for (CString *text : ControlTexts())
        text->Empty();
    if (type != 0 && type != 1)
        return;
    ShowControls(*this, kXyOnly, type == 0);
    ShowControls(*this, kTrendOnly, type == 1);
}

std::array<CString *, 5> CDataSourceCSVFile::ControlTexts()
{
    return {&m_strPath, &m_strStartLine, &m_strX, &m_strStep, &m_strY};
}

// Chooses the record by m_table.m_nCsvSource, not by the radio value. A non-zero source gives the
// table record with its variable text; otherwise it gives the file record with its path. The
// returned pointers write straight into m_table or m_file.
std::array<CString *, 5> CDataSourceCSVFile::ModeTexts()
{
    return m_table.m_nCsvSource != 0 ? CsvTexts(m_table, &_CSV_TABLE::m_strVariable)
                                     : CsvTexts(m_file, &_CSV_FILE::m_strFilePath);
}

// Both records are kept, so switching the mode back shows that mode's earlier texts again. The
// path label follows the derived mode before UpdateData(FALSE) shows the texts.
void CDataSourceCSVFile::SetData(const _CSV_FILE &file, const _CSV_TABLE &table)
{
    m_file = file;
    m_table = table;
    m_nMode = m_table.m_nCsvSource != 0 ? 1 : 0;
    const auto controls = ControlTexts();
    const auto record = ModeTexts();
    for (size_t i = 0; i < controls.size(); ++i)
        *controls[i] = *record[i];
    SetDlgItemText(IDC_CSV_PATH_LABEL, LoadResString(m_nMode == 1 ? IDS_CSV_VARIABLE : IDS_CHECK_FILE_PATH_NAME));
    UpdateData(FALSE);
}

// The ids line up by index with ControlTexts. On save the texts go into the record that ModeTexts
// picks, which still follows m_table.m_nCsvSource even if the radio has just changed.
void CDataSourceCSVFile::DoDataExchange(CDataExchange *dx)
{
    CDialogEx::DoDataExchange(dx);
    const auto texts = ControlTexts();
    const int ids[] = {IDC_CSV_PATH, IDC_CSV_START_LINE, IDC_CSV_X, IDC_CSV_STEP, IDC_CSV_Y};
    for (size_t i = 0; i < std::size(ids); ++i) {
        DDX_Text(dx, ids[i], *texts[i]);
        DDV_MaxChars(dx, *texts[i], 1024);
    }
    DDX_Radio(dx, IDC_CSV_MODE_FILE, m_nMode);
    if (dx->m_bSaveAndValidate)
        StoreRecord();
}

void CDataSourceCSVFile::StoreRecord()
{
    const auto controls = ControlTexts();
    const auto record = ModeTexts();
    for (size_t i = 0; i < controls.size(); ++i)
        *record[i] = *controls[i];
}

void CDataSourceCSVFile::EnableControls(BOOL enable)
{
    ::EnableControls(*this, kCsvControls, enable);
}

// Example: the dialog shows file mode and the string radio is clicked. UpdateData(TRUE) stores the
// texts into m_file, because m_nCsvSource is still 0. m_nMode becomes 1 and is copied into the
// source. SetData then reloads the controls from m_table.
void CDataSourceCSVFile::OnModeChange()
{
    // The texts go into the record of the mode that was shown.
    UpdateData(TRUE);
    if (m_nMode == 0 || m_nMode == 1)
        m_table.m_nCsvSource = m_nMode;
    const _CSV_FILE file = m_file;
    const _CSV_TABLE table = m_table;
    SetData(file, table);
    UpdateData(FALSE);
}

// The first text is checked as a string expression in variable mode or as a path in file mode. The
// four number texts follow, and && stops at the first failure. The texts, as far as the checks
// rewrote them, are shown and stored even when the check fails.
BOOL CDataSourceCSVFile::CheckData()
{
    if (!UpdateData(TRUE))
        return FALSE;
    const bool source = m_table.m_nCsvSource != 0 ? sourcecheck::StringText(m_pQoviSet, this, m_strPath)
                                                  : sourcecheck::PathText(m_pQoviSet, this, m_strPath);
    const bool passed = source && sourcecheck::NumberText(m_pQoviSet, this, m_strStartLine) &&
                        sourcecheck::NumberText(m_pQoviSet, this, m_strX) &&
                        sourcecheck::NumberText(m_pQoviSet, this, m_strStep) &&
                        sourcecheck::NumberText(m_pQoviSet, this, m_strY);
    UpdateData(FALSE);
    StoreRecord();
    return passed ? TRUE : FALSE;
}

void CDataSourceCSVFile::OnPickPath()
{
    PickVariable(m_strPath, 0, 0, 0, 3, 0);
}
void CDataSourceCSVFile::OnPickStartLine()
{
    PickVariable(m_strStartLine, 1, 0, 0, 0, 0);
}
void CDataSourceCSVFile::OnPickX()
{
    PickVariable(m_strX, 1, 0, 0, 0, 0);
}
void CDataSourceCSVFile::OnPickStep()
{
    PickVariable(m_strStep, 1, 0, 0, 0, 0);
}
void CDataSourceCSVFile::OnPickY()
{
    PickVariable(m_strY, 1, 0, 0, 0, 0);
}
