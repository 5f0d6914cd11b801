#pragma once
// The three property pages of the file browser: appearance, file
// operations and visibility. Each holds copies of the object's members of
// the same names; the editor copies them in and, after OK, back.
#include "owner_sel.h"
#include "owner_sheet.h"
#include "torbel_private.h"

#include <afxcmn.h>

// What the three pages share: the object's record and its interface, and a
// default-button press inside the page that takes its values, nothing more.
class TorbelPage : public CDialog {
public:
    // Keeps the record and its interface (null without a record).
    void SetObjRecord(DrawObjDllRecord *record);

    DrawObjDllRecord *m_pRecord = nullptr;
    IQoviSet *m_pQoviSet = nullptr;

protected:
    explicit TorbelPage(UINT templateId) : CDialog(templateId) {}
    void OnOK() override { UpdateData(TRUE); }
    // Return inside the page is the page's own default-button press; it never
    // reaches the sheet, whose Return closes it with OK.
    BOOL PreTranslateMessage(MSG *msg) override;
};

// Appearance: view, scroll bars, colours, border, fonts, captions, sizes.
class CDemoPage1 : public TorbelPage {
public:
    CDemoPage1();
    ~CDemoPage1() override;
    CDemoPage1(const CDemoPage1 &) = delete;
    CDemoPage1 &operator=(const CDemoPage1 &) = delete;

    // Keeps the record and its interface and makes the three font objects
    // and the three caption units. A font or unit the environment cannot
    // make stays null and is left out (its button does nothing, its caption
    // is edited as plain text). FALSE without a record or interface, or
    // when the page has one already.
    BOOL SetObjRecord(DrawObjDllRecord *record);

    IDesignFont *m_pFontTitle = nullptr; // owned
    IDesignFont *m_pFontFile = nullptr; // owned
    IDesignFont *m_pFontIcon = nullptr; // owned
    IMulLangSetUnit *m_pUnitName = nullptr; // owned
    IMulLangSetUnit *m_pUnitDate = nullptr; // owned
    IMulLangSetUnit *m_pUnitSize = nullptr; // owned

    CString m_strNameTitle;
    CString m_strDateTitle;
    CString m_strSizeTitle;
    COLORREF m_crBack = 0;
    int m_bBack = 0;
    COLORREF m_crTitleBar = 0;
    int m_bTitleBar = 0;
    COLORREF m_crBorder = 0;
    int m_bShowBorder = 0;
    COLORREF m_crSelect = 0;
    int m_bSelect = 0;
    COLORREF m_crTitleText = 0;
    COLORREF m_crFileText = 0;
    COLORREF m_crIconText = 0;
    // Style and width x are edited; width y and the colour pass through.
    LOGPEN m_logBorderPen{PS_SOLID, {1, 0}, 0};
    int m_nTitleHeight = 0;
    int m_nNameWidth = 0;
    int m_nDateWidth = 0;
    int m_nSizeWidth = 0;
    int m_nRowHeight = 0;
    int m_nIconSize = 0;
    int m_nViewMode = 0;
    int m_bVScroll = 0;
    int m_bHScroll = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL PreTranslateMessage(MSG *msg) override;

    afx_msg LRESULT OnSheetCheck(WPARAM, LPARAM);
    afx_msg void OnTitleFont();
    afx_msg void OnFileFont();
    afx_msg void OnIconFont();
    afx_msg void OnViewMode();
    DECLARE_MESSAGE_MAP()

private:
    struct Caption {
        IMulLangSetUnit *unit;
        int id;
        CString *text;
        bool hasWindow;
    };
    void AttachUnit(Caption &caption);
    void ExchangeCaption(CDataExchange *dx, const Caption &caption);
    void TakePickerValues();
    void ShowViewMode(bool icons);
    static void EditFont(IDesignFont *font);

    Caption m_captions[3];
    COwnerSelColor m_selBack;
    COwnerSelColor m_selTitleBar;
    COwnerSelColor m_selBorder;
    COwnerSelColor m_selSelect;
    COwnerSelColor m_selTitleText;
    COwnerSelColor m_selFileText;
    COwnerSelColor m_selIconText;
    COwnerSelLineBtn m_selBorderLine;
    CButton m_btnDetails;
    CButton m_btnHScroll;
    CBitmap m_bmpFont;
};

// File operations: the roots shown, the three outputs, the file filter.
class DisplayFormatDlg : public TorbelPage {
public:
    DisplayFormatDlg();

    int m_bShowUsb = 0;
    int m_bShowUser = 0;
    TorbelOutput m_outFolder{11, CString()};
    TorbelOutput m_outName{22, CString()};
    TorbelOutput m_outPath{33, CString()};
    int m_nFileType = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL PreTranslateMessage(MSG *msg) override;

    afx_msg LRESULT OnSheetCheck(WPARAM, LPARAM);
    afx_msg void OnPickFolder();
    afx_msg void OnPickName();
    afx_msg void OnPickPath();
    DECLARE_MESSAGE_MAP()

private:
    void PickOutput(CString &name);

    CButton m_btnUsb;
    CButton m_btnUser;
};

// Visibility: the expression and what a non-zero value of it does.
class Demopage2 : public TorbelPage {
public:
    Demopage2();

    CString m_strVisibleExpr;
    int m_nVisibleMode = 0; // 0 shown, 1 hidden while the expression is non-zero

protected:
    void DoDataExchange(CDataExchange *dx) override;

    afx_msg LRESULT OnSheetCheck(WPARAM, LPARAM);
    afx_msg void OnPickVariable();
    DECLARE_MESSAGE_MAP()
};
