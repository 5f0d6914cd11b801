// CDataSourceCSVString: X and Y values from string variables, laid out for
// the curve type and the separate box.
#include "sources/folvane_sources.h"

#include "dialog_helpers.h"
#include "resource.h"

namespace {

// The controls that EnableControls switches; the labels are not in the list.
const int kStringControls[] = {IDC_STR_SEPARATE, IDC_STR_STEP,   IDC_STR_STEP_PICK, IDC_STR_XY,    IDC_STR_XY_PICK,
                               IDC_STR_X,        IDC_STR_X_PICK, IDC_STR_Y,         IDC_STR_Y_PICK};
const int kSeparate[] = {IDC_STR_SEPARATE};
const int kStep[] = {IDC_STR_STEP_LABEL, IDC_STR_STEP, IDC_STR_STEP_PICK};
const int kX[] = {IDC_STR_X_LABEL, IDC_STR_X, IDC_STR_X_PICK};
const int kXY[] = {IDC_STR_XY_LABEL, IDC_STR_XY, IDC_STR_XY_PICK};
const int kY[] = {IDC_STR_Y_LABEL, IDC_STR_Y, IDC_STR_Y_PICK};

} // namespace

BEGIN_MESSAGE_MAP(CDataSourceCSVString, CDialogEx)
ON_BN_CLICKED(IDC_STR_SEPARATE, &CDataSourceCSVString::OnSeparate)
ON_BN_CLICKED(IDC_STR_X_PICK, &CDataSourceCSVString::OnPickX)
ON_BN_CLICKED(IDC_STR_XY_PICK, &CDataSourceCSVString::OnPickXY)
ON_BN_CLICKED(IDC_STR_Y_PICK, &CDataSourceCSVString::OnPickY)
ON_BN_CLICKED(IDC_STR_STEP_PICK, &CDataSourceCSVString::OnPickStep)
END_MESSAGE_MAP()

CDataSourceCSVString::CDataSourceCSVString() : CFolvaneDialog(IDD_SOURCE_CSV_STRING) {}

// The texts are kept; only the layout follows the new type.
void CDataSourceCSVString::SetCurveType(int type)
{
    m_nCurveType = type;
    UpdateLayout();
}

// Does nothing before the window exists, which is why SetData lays out again after filling. Type 1
// shows step and Y and hides the separate box. Any other type shows the box, then either X and Y
// rows when it is checked or the single XY row when not. Example: type 0 unchecked shows only XY
// with the IDS_HINT_XY hint.
void CDataSourceCSVString::UpdateLayout()
{
    if (m_hWnd == nullptr)
        return;
    const bool trend = m_nCurveType == 1;
    const bool separate = !trend && m_bSeparate != 0;
    ShowControls(*this, kSeparate, !trend);
    ShowControls(*this, kStep, trend);
    ShowControls(*this, kX, separate);
    ShowControls(*this, kXY, !trend && !separate);
    ShowControls(*this, kY, trend || separate);
    SetDlgItemText(IDC_STR_HINT, LoadResString(trend ? IDS_HINT_Y : separate ? IDS_HINT_X_AND_Y : IDS_HINT_XY));
}

// m_record keeps the whole record, and only the five shown fields are copied into the controls.
void CDataSourceCSVString::SetData(const _CSV_STRING &record)
{
    m_record = record;
    m_bSeparate = record.m_bXYSeparate;
    m_strX = record.m_strXValue;
    m_strXY = record.m_strXYValue;
    m_strY = record.m_strYValue;
    m_strStep = record.m_strStep;
    UpdateData(FALSE);
    UpdateLayout();
}

// All four texts are exchanged even when their rows are hidden, so hidden rows keep their values
// in the record.
void CDataSourceCSVString::DoDataExchange(CDataExchange *dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Check(dx, IDC_STR_SEPARATE, m_bSeparate);
    CString *texts[] = {&m_strX, &m_strXY, &m_strY, &m_strStep};
    const int ids[] = {IDC_STR_X, IDC_STR_XY, IDC_STR_Y, IDC_STR_STEP};
    for (size_t i = 0; i < std::size(ids); ++i) {
        DDX_Text(dx, ids[i], *texts[i]);
        DDV_MaxChars(dx, *texts[i], 1024);
    }
    if (dx->m_bSaveAndValidate)
        StoreRecord();
}

void CDataSourceCSVString::StoreRecord()
{
    m_record.m_bXYSeparate = m_bSeparate;
    m_record.m_strXYValue = m_strXY;
    m_record.m_strXValue = m_strX;
    m_record.m_strStep = m_strStep;
    m_record.m_strYValue = m_strY;
}

void CDataSourceCSVString::EnableControls(BOOL enable)
{
    ::EnableControls(*this, kStringControls, enable);
}

// Only the fields the layout shows are checked: X then Y, or XY alone, or step then Y. A type
// other than 0 or 1 fails without a report. The hidden texts go into the record unchecked.
BOOL CDataSourceCSVString::CheckData()
{
    if (!UpdateData(TRUE))
        return FALSE;
    bool passed = false;
    if (m_nCurveType == 0 && m_bSeparate != 0)
        passed = sourcecheck::StringText(m_pQoviSet, this, m_strX) && sourcecheck::StringText(m_pQoviSet, this, m_strY);
    else if (m_nCurveType == 0)
        passed = sourcecheck::StringText(m_pQoviSet, this, m_strXY);
    else if (m_nCurveType == 1)
        passed =
            sourcecheck::NumberText(m_pQoviSet, this, m_strStep) && sourcecheck::StringText(m_pQoviSet, this, m_strY);
    UpdateData(FALSE);
    StoreRecord();
    return passed ? TRUE : FALSE;
}

// Reads the check box, and with it the texts, before the layout switches rows, so nothing typed is
// lost.
void CDataSourceCSVString::OnSeparate()
{
    UpdateData(TRUE);
    UpdateLayout();
}

void CDataSourceCSVString::OnPickX()
{
    PickVariable(m_strX, 0, 0, 0, 3, 0);
}
void CDataSourceCSVString::OnPickXY()
{
    PickVariable(m_strXY, 0, 0, 0, 3, 0);
}
void CDataSourceCSVString::OnPickY()
{
    PickVariable(m_strY, 0, 0, 0, 3, 0);
}
void CDataSourceCSVString::OnPickStep()
{
    PickVariable(m_strStep, 1, 0, 0, 0, 0);
}
