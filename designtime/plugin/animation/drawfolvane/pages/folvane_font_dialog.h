#pragma once
// CDlgFont: a modal font dialog (face, style, size in points or Chinese
// size names, character set, preview). The plug-in carries it; the mark
// fonts are chosen through the environment's own font dialog.
#include <afxwin.h>

class CDlgFont : public CDialog {
public:
    // The second value is not used. The size index is the size list's item,
    // -1 for a size given by the font's height; dc gives the resolution.
    CDlgFont(LOGFONT *font, int unused, int sizeIndex, CDC *dc, CWnd *parent = nullptr);

    void GetCurrentFont(LOGFONT *out) const;
    int SizeIndex() const { return m_nSizeIndex; }

    // Tenths of a point of a size list item, 0 for none.
    static int SizeTenths(int index);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFaceChange();
    afx_msg void OnFaceEdit();
    afx_msg void OnStyleChange();
    afx_msg void OnStyleEdit();
    afx_msg void OnSizeChange();
    afx_msg void OnSizeEdit();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox *List(int id) const { return static_cast<CComboBox *>(GetDlgItem(id)); }
    // Fills the dialog's font from the first font of the face; false when
    // there is none.
    bool FindFace(const CString &face);
    bool CheckFace();
    void ApplySize();
    void ApplyStyle();
    bool SelectTyped(int id);
    void Preview();

    int m_nSizeIndex;
    CFont m_previewFont;
    LOGFONTW m_logFont{};
    LOGFONT *m_pCallerFont;
    int m_nResolution = 0;
};

// The font families the dialog offers, for the whole process.
CStringArray &FontFamilyNames();
