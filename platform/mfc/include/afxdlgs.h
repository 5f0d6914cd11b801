#pragma once
// The common dialogs the components use.
#include "afxwin.h"

#include <commdlg.h>

// ChooseColorW from the initial colour; the custom colours are kept for the
// whole process, as the system dialog expects.
class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd *parent = nullptr);

    // IDOK or IDCANCEL.
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    static COLORREF *GetSavedCustomColors();

    CHOOSECOLORW m_cc{};
};
