#pragma once
// DrawDllName, the file browser's design-time object. The stream members are
// numbered by their item in the property-stream body (torbel_stream.cpp).
#include "drawobjdll.h"

#include <atlimage.h>

#include <array>

constexpr int kTorbelObjectVersion = 10;

// A text output of the browser: the name of the string variable that
// receives the text, and the id the configuration check found for it.
struct TorbelOutput {
    int m_nOutVarId;
    CString m_strOutVar;
};

// Column handles: the environment numbers its own resize handles 1 to 8;
// 9, 10 and 11 are the right borders of the name, date and size columns.
constexpr int kFirstColumnHandle = 9;
constexpr int kLastColumnHandle = 11;
// A dragged column keeps a width in 1..500.
constexpr int kMinColumnWidth = 1;
constexpr int kMaxColumnWidth = 500;

class DrawDllName : public CDrawObjDll {
public:
    // Throws the integer 1111 without an interface, or when the environment
    // cannot make one of the three fonts (those made are given back).
    explicit DrawDllName(IQoviSet *qoviSet);
    ~DrawDllName() override;

    void DrawSet(CDC *dc, RECT *rect) override;
    // Edits copies on the three property pages; OK copies all of them back.
    BOOL OnEditProperties() override;
    int Generate() override;
    void Serialize(COwnerArchive *archive) override;
    int GetVersion() override { return kTorbelObjectVersion; }
    int replaceName(int kind, const CString &oldName, const CString &newName) override;
    int replaceText(const CString &find, const CString &replacement, const ObjectMatcher &matcher) override;
    BOOL findText(const CString &find, const ObjectMatcher &matcher) override;
    BOOL GetHandle(DrawObjDllRecord *record, POINT *out, int handle) override;
    BOOL MoveHandleTo(DrawObjDllRecord *record, const RECT *objectRect, int handle, int x, int y, CDC *dc) override;
    BOOL GetHandleCount(DrawObjDllRecord *record, int *count, int *secondCount) override;
    BOOL GetHandleCursor(DrawObjDllRecord *record, HCURSOR *out, int handle) override;

    // The body of the property stream, after the header: written when the
    // archive is storing, read otherwise.
    void SerializeData(COwnerArchive *archive);

    // Stream members.
    IDesignFont *m_pFontTitle = nullptr; // 1, owned
    IDesignFont *m_pFontFile = nullptr; // 2, owned
    IDesignFont *m_pFontIcon = nullptr; // 3, owned
    COLORREF m_crBack = 0xC0C0C0; // 4
    int m_bBack = 1; // 5
    COLORREF m_crTitleBar = 0; // 6
    int m_bTitleBar = 1; // 7
    COLORREF m_crBorder = 0; // 8
    int m_bShowBorder = 1; // 9
    COLORREF m_crSelect = 0xFFFF00; // 10
    int m_bSelect = 1; // 11
    COLORREF m_crTitleText = 0xFFFFFF; // 12
    COLORREF m_crFileText = 0; // 13
    COLORREF m_crIconText = 0; // 14
    // 15 is the width x; the border is drawn in m_crBorder, the colour word
    // is never used, and style and width y are not stored.
    LOGPEN m_logBorderPen{PS_SOLID, {3, 0}, 125};
    CString m_strNameTitle = L"名称"; // 16
    CString m_strDateTitle = L"修改日期"; // 17
    CString m_strSizeTitle = L"大小"; // 18
    int m_nTitleHeight = 40; // 19
    int m_nNameWidth = 180; // 20
    int m_nDateWidth = 185; // 21
    int m_nSizeWidth = 100; // 22
    int m_nRowHeight = 40; // 23
    int m_nIconSize = 70; // 24
    int m_nViewMode = 0; // 25: 0 details, 1 icons
    int m_bVScroll = 0; // 26
    int m_bHScroll = 0; // 27
    int m_nFileType = 0; // 28: 0 all, 1 CSV, 2 images, 3 PDF
    int m_bShowUsb = 1; // 29
    int m_bShowUser = 1; // 30
    // The ids are placeholders until the first configuration check.
    TorbelOutput m_outFolder{11, CString()}; // 31, 32
    TorbelOutput m_outName{22, CString()}; // 33, 34
    TorbelOutput m_outPath{33, CString()}; // 35, 36
    int m_nVisibleMode = 0; // 37: 0 shown, 1 hidden while the expression is non-zero
    CString m_strVisibleExpr; // 38
    CByteArray m_arrVisibleProg; // 39: compiled by the check

    // The environment's multi-language managers of the three captions (not
    // released by the object).
    IMulLangManager *m_pLangName = nullptr;
    IMulLangManager *m_pLangDate = nullptr;
    IMulLangManager *m_pLangSize = nullptr;
    // The captions' display texts at the last preview.
    CString m_strNameShown;
    CString m_strDateShown;
    CString m_strSizeShown;

    // Preview state, not stored: the rectangle of the last preview, its header
    // cells and bar (the column handles read them), its grid steps.
    CRect m_rcObject;
    CRect m_rcNameHead;
    CRect m_rcDateHead;
    CRect m_rcSizeHead;
    CRect m_rcTitleBar;
    CRect m_rcIconBlock;
    float m_fTitleQuarter = 0.0f;
    float m_fRowFifth = 0.0f;
    float m_fIconFifth = 0.0f;
    // The picture being drawn (loaded again for each one).
    CImage m_imgIcon;

    // Scroll-bar thickness of the preview.
    int m_nBarWidth = 28;
    // The number of the environment's own resize handles.
    int m_nHandleBase = 8;

    // The preview, in the order DrawSet paints it.
    void DrawDetailsView(CDC *dc, const CRect &r);
    void DrawIconView(CDC *dc, const CRect &r);
    void DrawScrollBars(CDC *dc, const CRect &r);
    void DrawScrollBar(CDC *dc, const CRect &bar, bool vertical);
    // direction 0 left, 1 right, 2 up, 3 down; state -1 or -2 (others black).
    static void DrawArrowButton(CDC *dc, const CRect &rect, int direction, BOOL pressed, int state);
    static void DrawSizeGrip(CDC *dc, const CRect &square);

private:
    // The three outputs in the order find, replace and the check visit them.
    std::array<TorbelOutput *, 3> Outputs() { return {&m_outFolder, &m_outName, &m_outPath}; }
    bool CheckOutput(TorbelOutput &output);
    // Member-wise transfer of the stream body.
    void StoreBody(COwnerArchive &archive);
    void LoadBody(COwnerArchive &archive);
};
