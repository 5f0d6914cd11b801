// CDrawPicPage3, the mark page: colours, fonts, intervals, decimals and the
// ranges of both axes.
#include "pages/folvane_pages.h"

#include "dialog_helpers.h"
#include "resource.h"

#include <cmath>

namespace {

// The largest finite float. Used as the DDV bounds, it lets any finite float through.
constexpr float kFloatLimit = 3.4028235e38f;

// Disabled while the matching hide box is checked.
const int kXMarkControls[] = {IDC_MARK_X_COLOR, IDC_MARK_X_FONT, IDC_MARK_X_INTERVAL,     IDC_MARK_X_DECIMALS,
                              IDC_MARK_X_MIN,   IDC_MARK_X_MAX,  IDC_MARK_X_DECIMALS_SPIN};
const int kYMarkControls[] = {IDC_MARK_Y_COLOR,    IDC_MARK_Y_FONT, IDC_MARK_Y_INTERVAL,
                              IDC_MARK_Y_DECIMALS, IDC_MARK_Y_MIN,  IDC_MARK_Y_MAX};

// Releases only when both host and font exist, and always nulls the pointer. Calling it again, as
// the destructor does after SetObjRecord, releases nothing twice.
void ReleaseFont(IQoviSet *host, IDesignFont *&font)
{
    if (host != nullptr && font != nullptr)
        host->ReleaseFontObj(&font);
    font = nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CDrawPicPage3, CDialog)
ON_MESSAGE(WM_OWNERSHEET_CHECK, &CDrawPicPage3::OnSheetCheck)
ON_BN_CLICKED(IDC_MARK_NO_X, &CDrawPicPage3::OnHideClicked)
ON_BN_CLICKED(IDC_MARK_NO_Y, &CDrawPicPage3::OnHideClicked)
ON_BN_CLICKED(IDC_MARK_X_FONT, &CDrawPicPage3::OnXFont)
ON_BN_CLICKED(IDC_MARK_Y_FONT, &CDrawPicPage3::OnYFont)
END_MESSAGE_MAP()

CDrawPicPage3::CDrawPicPage3() : CFolvaneDialog(IDD_PAGE_MARK) {}

CDrawPicPage3::~CDrawPicPage3()
{
    ReleaseFont(m_pQoviSet, m_pFontXMark);
    ReleaseFont(m_pQoviSet, m_pFontYMark);
}

// Fonts from the old host are released before the base call can replace m_pQoviSet. New objects
// are then created from the new host. A failed create leaves null, which disables that font button
// in DoDataExchange.
void CDrawPicPage3::SetObjRecord(DrawObjDllRecord *record)
{
    ReleaseFont(m_pQoviSet, m_pFontXMark);
    ReleaseFont(m_pQoviSet, m_pFontYMark);
    CFolvaneDialog::SetObjRecord(record);
    if (m_pQoviSet == nullptr)
        return;
    if (!m_pQoviSet->CreateFontObj(&m_pFontXMark))
        m_pFontXMark = nullptr;
    if (!m_pQoviSet->CreateFontObj(&m_pFontYMark))
        m_pFontYMark = nullptr;
}

BOOL CDrawPicPage3::OnInitDialog()
{
    SetSpinRange(this, IDC_MARK_X_INTERVAL_SPIN, 1, 20);
    SetSpinRange(this, IDC_MARK_Y_INTERVAL_SPIN, 1, 20);
    SetSpinRange(this, IDC_MARK_X_DECIMALS_SPIN, 0, 6);
    SetSpinRange(this, IDC_MARK_Y_DECIMALS_SPIN, 0, 6);
    m_xColor.SubclassDlgItem(IDC_MARK_X_COLOR, this);
    m_xColor.SetColor(m_crXMark, 1, OWNERSEL_PLAIN);
    m_yColor.SubclassDlgItem(IDC_MARK_Y_COLOR, this);
    m_yColor.SetColor(m_crYMark, 1, OWNERSEL_PLAIN);
    // If the bitmap fails to load, the handle below is 0 and the buttons keep their own face.
    if (m_fontBitmap.LoadBitmap(IDB_MARK_FONT))
        ScaleBitmap(&m_fontBitmap, -1, -1);
    // Its DoDataExchange binds m_xFontButton and m_yFontButton, so the image is sent to them only
    // after this call.
    CDialog::OnInitDialog();
    const LPARAM image = reinterpret_cast<LPARAM>(m_fontBitmap.GetSafeHandle());
    for (CButton *button : {&m_xFontButton, &m_yFontButton})
        if (image != 0)
            button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, image);
    return TRUE;
}

void CDrawPicPage3::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MARK_X_FONT, m_xFontButton);
    DDX_Control(dx, IDC_MARK_Y_FONT, m_yFontButton);
    DDX_Check(dx, IDC_MARK_NO_X, m_bHideXMark);
    DDX_Check(dx, IDC_MARK_NO_Y, m_bHideYMark);
    DDX_Text(dx, IDC_MARK_X_MIN, m_fXMin);
    DDV_MinMaxFloat(dx, m_fXMin, -kFloatLimit, kFloatLimit);
    DDX_Text(dx, IDC_MARK_X_MAX, m_fXMax);
    DDV_MinMaxFloat(dx, m_fXMax, -kFloatLimit, kFloatLimit);
    DDX_Text(dx, IDC_MARK_X_INTERVAL, m_nXMarkInterval);
    DDV_MinMaxInt(dx, m_nXMarkInterval, 1, 20);
    DDX_Text(dx, IDC_MARK_Y_MIN, m_fYMin);
    DDV_MinMaxFloat(dx, m_fYMin, -kFloatLimit, kFloatLimit);
    DDX_Text(dx, IDC_MARK_Y_INTERVAL, m_nYMarkInterval);
    DDV_MinMaxInt(dx, m_nYMarkInterval, 1, 20);
    DDX_Text(dx, IDC_MARK_Y_MAX, m_fYMax);
    DDV_MinMaxFloat(dx, m_fYMax, -kFloatLimit, kFloatLimit);
    DDX_Text(dx, IDC_MARK_X_DECIMALS, m_nXDecimals);
    DDV_MinMaxInt(dx, m_nXDecimals, 0, 6);
    DDX_Text(dx, IDC_MARK_Y_DECIMALS, m_nYDecimals);
    DDV_MinMaxInt(dx, m_nYDecimals, 0, 6);
    ::EnableControls(*this, kXMarkControls, m_bHideXMark == 0);
    ::EnableControls(*this, kYMarkControls, m_bHideYMark == 0);
    // Without its font object a font button has nothing to edit.
    if (m_pFontXMark == nullptr)
        m_xFontButton.EnableWindow(FALSE);
    if (m_pFontYMark == nullptr)
        m_yFontButton.EnableWindow(FALSE);
    // The colours are read only when saving. On load, the buttons already got them in
    // OnInitDialog.
    if (dx->m_bSaveAndValidate) {
        m_crXMark = m_xColor.GetColor();
        m_crYMark = m_yColor.GetColor();
    }
}

void CDrawPicPage3::OnHideClicked()
{
    UpdateData(TRUE);
    UpdateData(FALSE);
}

// A null object or a cancelled edit leaves the height unchanged. Otherwise the height becomes the
// font's lfHeight.
void CDrawPicPage3::EditFont(IDesignFont *font, int &height)
{
    if (font == nullptr || !font->EditFont(0))
        return;
    if (const LOGFONT *logFont = font->GetLogFont())
        height = logFont->lfHeight;
}

void CDrawPicPage3::OnXFont()
{
    EditFont(m_pFontXMark, m_nXMarkFontHeight);
}
void CDrawPicPage3::OnYFont()
{
    EditFont(m_pFontYMark, m_nYMarkFontHeight);
}

// The minimum must be strictly below the maximum, so 5 and 5 fail. A failure is reported and
// clears the shared flag.
bool CDrawPicPage3::RangeValid(float minimum, float maximum, UINT messageId)
{
    // A comparison with a value that is not a number passes.
    if (!(minimum >= maximum))
        return true;
    if (m_pQoviSet != nullptr)
        m_pQoviSet->ReportError(LoadResString(messageId), L" ", this);
    PagesValidFlag() = 0;
    return false;
}

LRESULT CDrawPicPage3::OnSheetCheck(WPARAM, LPARAM)
{
    if (PagesValidFlag() == 0)
        return 0;
    PagesValidFlag() = UpdateData(TRUE);
    if (PagesValidFlag() == 0)
        return 0;
    // Both ranges are evaluated before combining, so each bad range reports its own error.
    const bool yValid = RangeValid(m_fYMin, m_fYMax, IDS_Y_RANGE_INVALID);
    const bool xValid = RangeValid(m_fXMin, m_fXMax, IDS_X_RANGE_INVALID);
    UpdateData(FALSE);
    return yValid && xValid ? 1 : 0;
}
