// CColorDialog over ChooseColorW, and CControlBar.
#include "mfc_private.h"

#include "afxdlgs.h"
#include "afxext.h"

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)
IMPLEMENT_DYNAMIC(CControlBar, CWnd)

COLORREF *CColorDialog::GetSavedCustomColors()
{
    // Sixteen custom colours, all starting white, shared by every dialog for the life of the
    // process. ChooseColorW writes changes back here, so a later dialog shows them.
    static COLORREF colors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd *parent)
{
    m_pParentWnd = parent;
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = initial;
    // CC_RGBINIT is always added so the dialog opens on `initial`.
    m_cc.Flags = flags | CC_RGBINIT;
    m_cc.lpCustColors = GetSavedCustomColors();
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = AfxGetSafeOwner(m_pParentWnd);
    // Any false answer, whether cancelled or failed, maps to IDCANCEL.
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}
