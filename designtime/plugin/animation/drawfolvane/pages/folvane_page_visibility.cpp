// CDrawPicPage4, the visibility page: the expression and its mode.
#include "pages/folvane_pages.h"

#include "resource.h"

BEGIN_MESSAGE_MAP(CDrawPicPage4, CDialog)
ON_MESSAGE(WM_OWNERSHEET_CHECK, &CDrawPicPage4::OnSheetCheck)
ON_BN_CLICKED(IDC_VIS_EXPRESSION_PICK, &CDrawPicPage4::OnPickExpression)
ON_BN_CLICKED(IDC_VIS_VISIBLE, &CDrawPicPage4::OnMode)
ON_BN_CLICKED(IDC_VIS_INVISIBLE, &CDrawPicPage4::OnMode)
END_MESSAGE_MAP()

CDrawPicPage4::CDrawPicPage4() : CFolvaneDialog(IDD_PAGE_VISIBILITY) {}

// The mode is 0 for the visible radio and 1 for the next one in its group.
void CDrawPicPage4::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_VIS_EXPRESSION, m_strVisibleExpr);
    DDX_Radio(dx, IDC_VIS_VISIBLE, m_nVisibleMode);
}

void CDrawPicPage4::OnPickExpression()
{
    PickVariable(m_strVisibleExpr, 1, 2, 0, 3, 0);
}

// Stores the chosen mode at once.
void CDrawPicPage4::OnMode()
{
    UpdateData(TRUE);
}

LRESULT CDrawPicPage4::OnSheetCheck(WPARAM, LPARAM)
{
    if (PagesValidFlag() == 0)
        return 0;
    PagesValidFlag() = UpdateData(TRUE);
    if (PagesValidFlag() == 0)
        return 0;
    // An empty expression passes, and so does any expression when there is no host.
    if (m_strVisibleExpr.IsEmpty() || m_pQoviSet == nullptr)
        return 1;
    // The compiled program is the configuration check's business.
    CByteArray scratch;
    // The compiled bytes go into a local buffer that is discarded. Only success or failure is
    // kept, and a failure clears the shared flag.
    if (m_pQoviSet->CompileExpression(m_strVisibleExpr, &scratch, 2))
        return 1;
    PagesValidFlag() = 0;
    return 0;
}
