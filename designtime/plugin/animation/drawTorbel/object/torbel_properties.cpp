// The property sheet of the file browser: the three pages edit copies of the
// object's values, and only OK copies them back, all of them.
#include "pages/torbel_pages.h"

#include "torbel_editor_resource.h"

namespace {

// Copies the font settings into the existing object, not the pointer, so each side keeps its own
// font object. If either object is null, nothing is copied.
void CopyFont(IDesignFont *to, IDesignFont *from)
{
    if (to != nullptr && from != nullptr)
        to->CopyFrom(from);
}

// The appearance values between the object and its page, in either direction.
template <class To, class From>
void CopyAppearance(To &to, const From &from)
{
    // The object and the page use the same member names, so one template copies in either
    // direction; both types need every member listed.
    to.m_crBack = from.m_crBack;
    to.m_bBack = from.m_bBack;
    to.m_crTitleBar = from.m_crTitleBar;
    to.m_bTitleBar = from.m_bTitleBar;
    to.m_crBorder = from.m_crBorder;
    to.m_bShowBorder = from.m_bShowBorder;
    to.m_crSelect = from.m_crSelect;
    to.m_bSelect = from.m_bSelect;
    to.m_crTitleText = from.m_crTitleText;
    to.m_crFileText = from.m_crFileText;
    to.m_crIconText = from.m_crIconText;
    to.m_logBorderPen = from.m_logBorderPen;
    to.m_strNameTitle = from.m_strNameTitle;
    to.m_strDateTitle = from.m_strDateTitle;
    to.m_strSizeTitle = from.m_strSizeTitle;
    to.m_nTitleHeight = from.m_nTitleHeight;
    to.m_nNameWidth = from.m_nNameWidth;
    to.m_nDateWidth = from.m_nDateWidth;
    to.m_nSizeWidth = from.m_nSizeWidth;
    to.m_nRowHeight = from.m_nRowHeight;
    to.m_nIconSize = from.m_nIconSize;
    to.m_nViewMode = from.m_nViewMode;
    to.m_bVScroll = from.m_bVScroll;
    to.m_bHScroll = from.m_bHScroll;
    CopyFont(to.m_pFontTitle, from.m_pFontTitle);
    CopyFont(to.m_pFontFile, from.m_pFontFile);
    CopyFont(to.m_pFontIcon, from.m_pFontIcon);
}

// Each output is assigned whole, id and variable name together.
template <class To, class From>
void CopyFileOperations(To &to, const From &from)
{
    to.m_nFileType = from.m_nFileType;
    to.m_bShowUsb = from.m_bShowUsb;
    to.m_bShowUser = from.m_bShowUser;
    to.m_outFolder = from.m_outFolder;
    to.m_outName = from.m_outName;
    to.m_outPath = from.m_outPath;
}

template <class To, class From>
void CopyVisibility(To &to, const From &from)
{
    to.m_strVisibleExpr = from.m_strVisibleExpr;
    to.m_nVisibleMode = from.m_nVisibleMode;
}

} // namespace

// Each page gets its record before the copies. For the appearance page, that step creates the font
// objects that CopyAppearance then fills; without it, CopyFont would find nulls and skip the
// fonts. Returns TRUE whether the sheet ends with OK or not.
BOOL DrawDllName::OnEditProperties()
{
    CDemoPage1 appearance;
    DisplayFormatDlg files;
    Demopage2 visibility;
    DrawObjDllRecord *record = GetObjRecord();
    appearance.SetObjRecord(record);
    files.SetObjRecord(record);
    visibility.SetObjRecord(record);
    CopyAppearance(appearance, *this);
    CopyFileOperations(files, *this);
    CopyVisibility(visibility, *this);

    COwnerSheet sheet(L"文件浏览器属性设置");
    sheet.SetIQoviSet(m_pQoviSet);
    sheet.SetHelpInfo(AfxGetInstanceHandle(), 0, L"Torbel");
    sheet.AddPage(IDD_TORBEL_APPEARANCE, &appearance, L"外观属性");
    sheet.AddPage(IDD_TORBEL_FILES, &files, L"文件操作");
    sheet.AddPage(IDD_TORBEL_VISIBILITY, &visibility, L"可见度");
    // Any other result leaves every member of the object as it was.
    if (sheet.DoModal() == IDOK) {
        CopyAppearance(*this, appearance);
        CopyFileOperations(*this, files);
        CopyVisibility(*this, visibility);
    }
    return TRUE;
}
