// The sheet fixture's pages.
#include "fixture_pages.h"

// Builds the two fixture pages and the sheet that holds them. Each page answers the sheet's
// WM_OWNERSHEET_CHECK through its message map, counts the call in m_checks and returns nonzero to
// pass: the picker page returns m_valid, and the check page asks the environment about its
// variable and fault text. FixtureSheet adds the pages in a fixed order and gives the sheet the
// same environment as the check page.
BEGIN_MESSAGE_MAP(CPickerPage, CDialog)
ON_MESSAGE(WM_OWNERSHEET_CHECK, &CPickerPage::OnCheck)
END_MESSAGE_MAP()

BOOL CPickerPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_color.SubclassDlgItem(IDC_FIXTURE_COLOR, this);
    m_line.SubclassDlgItem(IDC_FIXTURE_LINE, this);
    return TRUE;
}

void CPickerPage::DoDataExchange(CDataExchange *dx)
{
    DDX_Text(dx, IDC_FIXTURE_NUMBER, m_number);
    DDV_MinMaxInt(dx, m_number, 0, 100);
}

BOOL CPickerPage::PreTranslateMessage(MSG *msg)
{
    // Selection-change messages posted to the page itself are recorded here and swallowed, so they
    // never reach the dialog's normal handling.
    if (msg->hwnd == m_hWnd && msg->message == WM_OWNERSEL_CHANGED) {
        m_changes.emplace_back(msg->wParam, msg->lParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

LRESULT CPickerPage::OnCheck(WPARAM, LPARAM)
{
    ++m_checks;
    return m_valid;
}

BEGIN_MESSAGE_MAP(CCheckPage, CDialog)
ON_MESSAGE(WM_OWNERSHEET_CHECK, &CCheckPage::OnCheck)
END_MESSAGE_MAP()

void CCheckPage::DoDataExchange(CDataExchange *dx)
{
    DDX_Text(dx, IDC_FIXTURE_VARIABLE, m_variable);
    DDX_Text(dx, IDC_FIXTURE_FAULT, m_fault);
}

LRESULT CCheckPage::OnCheck(WPARAM, LPARAM)
{
    ++m_checks;
    if (m_pQoviSet == nullptr)
        return TRUE;
    BOOL valid = TRUE;
    // Kind 1 with a non-zero extra: one integer variable.
    if (!m_variable.IsEmpty() && m_pQoviSet->CheckExpression(m_variable, this, 1, 1, 0, 0, 0, 0) != 0)
        valid = FALSE;
    // A page may tell the user something during its check and still pass.
    if (m_fault.Find(L"note: ") == 0) {
        // Mid(6) drops the six-character "note: " prefix.
        AfxMessageBox(m_fault.Mid(6), MB_ICONINFORMATION);
        return valid;
    }
    if (!m_fault.IsEmpty()) {
        m_pQoviSet->ReportError(m_faultName, m_fault, this);
        valid = FALSE;
    }
    return valid;
}

FixtureSheet::FixtureSheet(IQoviSet *qoviSet) : check(qoviSet), sheet(L"Fixture sheet")
{
    sheet.AddPage(IDD_FIXTURE_PICKER_PAGE, &picker, L"Pickers");
    sheet.AddPage(IDD_FIXTURE_CHECK_PAGE, &check, L"Check");
    sheet.SetIQoviSet(qoviSet);
}
