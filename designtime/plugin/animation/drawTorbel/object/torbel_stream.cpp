// The file browser's property stream body: 39 items after the header, no
// count, length or checksum of its own.
//   1-3    fonts: header, list rows, icon labels
//   4-11   background, header bar, border, highlight: colour and enable flag
//   12-14  text colours: header, rows, icon labels
//   15     border width (the pen's width x only)
//   16-18  captions of the name, date and size columns
//   19-30  header height, name, date and size widths, row height, icon size,
//          view mode, vertical and horizontal bar, file type, USB and user roots
//   31-36  folder, file-name and full-path outputs: id, variable name
//   37-39  visibility mode, expression, compiled program (count + bytes)
// Loading reads the same items in the same order; a read past the end leaves
// its member, texts included. A program count that is negative or beyond the
// stream fails the load.
#include "torbel_private.h"

#include "host_font.h"

void DrawDllName::SerializeData(COwnerArchive *archive)
{
    SerializeObjectFont(*this, archive, m_pFontTitle);
    SerializeObjectFont(*this, archive, m_pFontFile);
    SerializeObjectFont(*this, archive, m_pFontIcon);
    if (archive->IsStoring())
        StoreBody(*archive);
    else
        LoadBody(*archive);
}

void DrawDllName::StoreBody(COwnerArchive &ar)
{
    ar << m_crBack << m_bBack << m_crTitleBar << m_bTitleBar << m_crBorder << m_bShowBorder << m_crSelect << m_bSelect;
    ar << m_crTitleText << m_crFileText << m_crIconText << m_logBorderPen.lopnWidth.x;
    ar << m_strNameTitle << m_strDateTitle << m_strSizeTitle;
    ar << m_nTitleHeight << m_nNameWidth << m_nDateWidth << m_nSizeWidth << m_nRowHeight << m_nIconSize << m_nViewMode
       << m_bVScroll << m_bHScroll;
    ar << m_nFileType << m_bShowUsb << m_bShowUser;
    for (const TorbelOutput *output : Outputs())
        ar << output->m_nOutVarId << output->m_strOutVar;
    ar << m_nVisibleMode << m_strVisibleExpr;
    ar.WriteCountedBlock(m_arrVisibleProg);
}

void DrawDllName::LoadBody(COwnerArchive &ar)
{
    ar.SetUnreadText(COwnerArchive::UnreadText::Kept);
    ar >> m_crBack >> m_bBack >> m_crTitleBar >> m_bTitleBar >> m_crBorder >> m_bShowBorder >> m_crSelect >> m_bSelect;
    ar >> m_crTitleText >> m_crFileText >> m_crIconText >> m_logBorderPen.lopnWidth.x;
    ar >> m_strNameTitle >> m_strDateTitle >> m_strSizeTitle;
    ar >> m_nTitleHeight >> m_nNameWidth >> m_nDateWidth >> m_nSizeWidth >> m_nRowHeight >> m_nIconSize >>
        m_nViewMode >> m_bVScroll >> m_bHScroll;
    ar >> m_nFileType >> m_bShowUsb >> m_bShowUser;
    for (TorbelOutput *output : Outputs())
        ar >> output->m_nOutVarId >> output->m_strOutVar;
    ar >> m_nVisibleMode >> m_strVisibleExpr;
    ar.ReadCountedBlock(m_arrVisibleProg, COwnerArchive::NegativeCount::Refused);
}
