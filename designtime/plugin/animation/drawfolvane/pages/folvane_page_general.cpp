// CDrawPicPage1, the general page: grid counts and pens, back colour and
// sideline; and the pages-valid flag the four page checks share.
#include "pages/folvane_pages.h"

#include "resource.h"

// One process-wide flag shared by all four page checks. Pages 2 to 4 return at once while it is 0.
// Of the checks here, only CDrawPicPage1's sets it without reading it first. A round in which that
// check does not run first keeps an earlier failure.
int &PagesValidFlag()
{
    static int valid = 0;
    return valid;
}

namespace {

// The grid counts, spins and pens, disabled together while "no grid" is checked.
const int kGridControls[] = {IDC_GEN_X_MAIN,       IDC_GEN_X_MINOR,       IDC_GEN_Y_MAIN,       IDC_GEN_Y_MINOR,
                             IDC_GEN_X_MAIN_SPIN,  IDC_GEN_X_MINOR_SPIN,  IDC_GEN_Y_MAIN_SPIN,  IDC_GEN_Y_MINOR_SPIN,
                             IDC_GEN_X_MAIN_COLOR, IDC_GEN_X_MINOR_COLOR, IDC_GEN_Y_MAIN_COLOR, IDC_GEN_Y_MINOR_COLOR,
                             IDC_GEN_X_MAIN_LINE,  IDC_GEN_X_MINOR_LINE,  IDC_GEN_Y_MAIN_LINE,  IDC_GEN_Y_MINOR_LINE};

// Subclasses both buttons and loads the pen into them. hasColor and kind are passed on to
// SetColor.
void AttachPen(CWnd *page, COwnerSelColor &color, UINT colorId, COwnerSelLineBtn &line, UINT lineId, const LOGPEN &pen,
               int hasColor, int kind)
{
    color.SubclassDlgItem(colorId, page);
    color.SetColor(pen.lopnColor, hasColor, kind);
    line.SubclassDlgItem(lineId, page);
    line.SetLine(pen.lopnWidth.x, static_cast<int>(pen.lopnStyle));
}

// The button's width goes into both width.x and width.y.
void TakePen(LOGPEN &pen, const COwnerSelColor &color, const COwnerSelLineBtn &line)
{
    pen.lopnStyle = static_cast<UINT>(line.GetLineStyle());
    pen.lopnWidth.x = pen.lopnWidth.y = line.GetLineWidth();
    pen.lopnColor = color.GetColor();
}

} // namespace

// A missing control is ignored. UDM_SETRANGE32 takes the lower bound in wParam and the upper bound
// in lParam.
void SetSpinRange(CWnd *page, UINT id, int lower, int upper)
{
    if (CWnd *spin = page->GetDlgItem(static_cast<int>(id)))
        spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

BEGIN_MESSAGE_MAP(CDrawPicPage1, CDialog)
ON_MESSAGE(WM_OWNERSHEET_CHECK, &CDrawPicPage1::OnSheetCheck)
ON_BN_CLICKED(IDC_GEN_NO_GRID, &CDrawPicPage1::OnNoGrid)
END_MESSAGE_MAP()

CDrawPicPage1::CDrawPicPage1() : CFolvaneDialog(IDD_PAGE_GENERAL) {}

BOOL CDrawPicPage1::OnInitDialog()
{
    // The spin range 1..20 matches the DDV limits in DoDataExchange.
    for (UINT spin : {IDC_GEN_X_MAIN_SPIN, IDC_GEN_X_MINOR_SPIN, IDC_GEN_Y_MAIN_SPIN, IDC_GEN_Y_MINOR_SPIN})
        SetSpinRange(this, spin, 1, 20);
    AttachPen(this, m_xMainColor, IDC_GEN_X_MAIN_COLOR, m_xMainLine, IDC_GEN_X_MAIN_LINE, m_logXMainGrid, 1,
              OWNERSEL_PLAIN);
    AttachPen(this, m_xMinorColor, IDC_GEN_X_MINOR_COLOR, m_xMinorLine, IDC_GEN_X_MINOR_LINE, m_logXMinorGrid, 1,
              OWNERSEL_PLAIN);
    AttachPen(this, m_yMainColor, IDC_GEN_Y_MAIN_COLOR, m_yMainLine, IDC_GEN_Y_MAIN_LINE, m_logYMainGrid, 1,
              OWNERSEL_PLAIN);
    AttachPen(this, m_yMinorColor, IDC_GEN_Y_MINOR_COLOR, m_yMinorLine, IDC_GEN_Y_MINOR_LINE, m_logYMinorGrid, 1,
              OWNERSEL_PLAIN);
    m_fillColor.SubclassDlgItem(IDC_GEN_FILL_COLOR, this);
    m_fillColor.SetColor(m_crFill, m_bFill, OWNERSEL_FILL);
    AttachPen(this, m_frameColor, IDC_GEN_FRAME_COLOR, m_frameLine, IDC_GEN_FRAME_LINE, m_logLinePen, m_bLine,
              OWNERSEL_BORDER);
    // This comes last so its DoDataExchange enables or disables the grid controls after the
    // buttons are attached.
    CDialog::OnInitDialog();
    return TRUE;
}

void CDrawPicPage1::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_GEN_X_MAIN, m_nXMainGrid);
    // A count outside 1..20, such as 25, fails the exchange. UpdateData then returns FALSE and the
    // pens below are not taken.
    DDV_MinMaxInt(dx, m_nXMainGrid, 1, 20);
    DDX_Text(dx, IDC_GEN_X_MINOR, m_nXMinorGrid);
    DDV_MinMaxInt(dx, m_nXMinorGrid, 1, 20);
    DDX_Text(dx, IDC_GEN_Y_MAIN, m_nYMainGrid);
    DDV_MinMaxInt(dx, m_nYMainGrid, 1, 20);
    DDX_Text(dx, IDC_GEN_Y_MINOR, m_nYMinorGrid);
    DDV_MinMaxInt(dx, m_nYMinorGrid, 1, 20);
    DDX_Check(dx, IDC_GEN_NO_GRID, m_bHideGrid);
    ::EnableControls(*this, kGridControls, m_bHideGrid == 0);
    // Pens are read from the buttons only when saving. On load, the buttons already hold them from
    // AttachPen.
    if (!dx->m_bSaveAndValidate)
        return;
    TakePen(m_logXMainGrid, m_xMainColor, m_xMainLine);
    TakePen(m_logXMinorGrid, m_xMinorColor, m_xMinorLine);
    TakePen(m_logYMainGrid, m_yMainColor, m_yMainLine);
    TakePen(m_logYMinorGrid, m_yMinorColor, m_yMinorLine);
    TakePen(m_logLinePen, m_frameColor, m_frameLine);
    m_crFill = m_fillColor.GetColor();
    m_bFill = m_fillColor.HasColor();
    m_bLine = m_frameColor.HasColor();
}

// Reads, then writes back, so DoDataExchange refreshes the enabled state of the grid controls for
// the new check state.
void CDrawPicPage1::OnNoGrid()
{
    UpdateData(TRUE);
    UpdateData(FALSE);
}

// The result travels in the shared flag, and the message always returns 1.
LRESULT CDrawPicPage1::OnSheetCheck(WPARAM, LPARAM)
{
    PagesValidFlag() = UpdateData(TRUE);
    return 1;
}
