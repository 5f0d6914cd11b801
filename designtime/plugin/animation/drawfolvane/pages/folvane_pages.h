#pragma once
// The free curve's property pages. The editor fills their fields before the
// sheet opens and reads them back after OK; the pages never touch the object.
// Each page answers WM_OWNERSHEET_CHECK; the four answers share one
// pages-valid flag, so a page after a failed one answers 0 at once.
#include <afxcmn.h>

#include "pages/folvane_curve_list.h"
#include "folvane_private.h"
#include "sources/folvane_sources.h"
#include "owner_sel.h"
#include "owner_sheet.h"

// The general page: grid lines, back colour, sideline.
class CDrawPicPage1 : public CFolvaneDialog<CDialog> {
public:
    CDrawPicPage1();

    LOGPEN m_logXMainGrid{}, m_logXMinorGrid{}, m_logYMainGrid{}, m_logYMinorGrid{}, m_logLinePen{};
    int m_nXMainGrid = 4, m_nXMinorGrid = 2, m_nYMainGrid = 4, m_nYMinorGrid = 2;
    COLORREF m_crFill = 0;
    int m_bFill = 1;
    int m_bLine = 1;
    int m_bHideGrid = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    afx_msg LRESULT OnSheetCheck(WPARAM, LPARAM);
    afx_msg void OnNoGrid();
    DECLARE_MESSAGE_MAP()

private:
    COwnerSelColor m_xMainColor, m_xMinorColor, m_yMainColor, m_yMinorColor, m_fillColor, m_frameColor;
    COwnerSelLineBtn m_xMainLine, m_xMinorLine, m_yMainLine, m_yMinorLine, m_frameLine;
};

// The mark page: colours, fonts, intervals, decimals and ranges of the axes.
class CDrawPicPage3 : public CFolvaneDialog<CDialog> {
public:
    CDrawPicPage3();
    ~CDrawPicPage3() override;

    // Also makes the page's two font objects; either may stay null when the
    // environment cannot make it.
    void SetObjRecord(DrawObjDllRecord *record) override;
    bool HasFonts() const { return m_pFontXMark != nullptr && m_pFontYMark != nullptr; }

    COLORREF m_crXMark = 0, m_crYMark = 0;
    IDesignFont *m_pFontXMark = nullptr;
    IDesignFont *m_pFontYMark = nullptr;
    int m_nXMarkFontHeight = -1, m_nYMarkFontHeight = -1;
    int m_bHideXMark = 0, m_bHideYMark = 0;
    int m_nYDecimals = 0, m_nYMarkInterval = 1, m_nXDecimals = 0, m_nXMarkInterval = 1;
    float m_fXMin = 0, m_fYMin = 0, m_fYMax = 0, m_fXMax = 0;
    int m_nXAxisOption = 1; // no control edits it

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    afx_msg LRESULT OnSheetCheck(WPARAM, LPARAM);
    afx_msg void OnHideClicked();
    afx_msg void OnXFont();
    afx_msg void OnYFont();
    DECLARE_MESSAGE_MAP()

private:
    void EditFont(IDesignFont *font, int &height);
    bool RangeValid(float minimum, float maximum, UINT messageId);

    COwnerSelColor m_xColor, m_yColor;
    CButton m_xFontButton, m_yFontButton;
    CBitmap m_fontBitmap;
};

// The curve page: the curve type, the eight curves, their sources, pens and
// output variables. The controls always show the current curve.
class CDrawPicPage2 : public CFolvaneDialog<CDialog> {
public:
    CDrawPicPage2();

    _CURVE_PROP m_curves[kCurveCount];
    int m_bOutputOn = 0;
    int m_nCurveType = 0;

    int CurrentCurve() const { return m_nCurrent; }

    void FillCurveList();
    // FALSE when the page or a data-source dialog refused its data (it has
    // told the user); the curve then keeps what the refusal left out.
    BOOL SaveCurve(int index);
    void LoadCurve(int index);
    void ResetCurves();
    void EnableCurveControls(BOOL enable);
    void ShowSourceDialog();
    BOOL IsCurveComplete(int index);
    BOOL CheckCurveSources(int index);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    afx_msg LRESULT OnSheetCheck(WPARAM, LPARAM);
    afx_msg void OnCurveType();
    afx_msg void OnSourceType();
    afx_msg void OnCurveSelected();
    afx_msg void OnTabChange(NMHDR *, LRESULT *result);
    afx_msg void OnPickOutputX();
    afx_msg void OnPickOutputY();
    DECLARE_MESSAGE_MAP()

private:
    void MakeCurrent(int index);
    void LoadSources(const _CURVE_PROP &curve);

    CString m_strOutputX, m_strOutputY;
    int m_nCurrent = 0;
    int m_nCurveTypeRadio = 0;
    int m_nSourceRadio = 0;
    COwnerSelColor m_penColor;
    COwnerSelLineBtn m_penLine;
    CDataSourceGroupData m_groupDialog;
    CDataSourceCSVFile m_csvDialog;
    CDataSourceCSVString m_stringDialog;
    CTabCtrl m_tabs;
    CSecOwnerListBox m_list;
};

// The visibility page: the expression and what a non-zero value means.
class CDrawPicPage4 : public CFolvaneDialog<CDialog> {
public:
    CDrawPicPage4();

    CString m_strVisibleExpr;
    int m_nVisibleMode = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    afx_msg LRESULT OnSheetCheck(WPARAM, LPARAM);
    afx_msg void OnPickExpression();
    afx_msg void OnMode();
    DECLARE_MESSAGE_MAP()
};

// The flag the four checks share, for one run of the sheet's check.
int &PagesValidFlag();
// The range of a page's up-down control.
void SetSpinRange(CWnd *page, UINT id, int lower, int upper);
