// DrawFolvane: construction with its defaults, the mark fonts, Serialize.
#include "folvane_private.h"

#include "dialog_helpers.h"
#include "host_font.h"
#include "resource.h"

DrawFolvane::DrawFolvane(IQoviSet* qoviSet) : CDrawObjDll(qoviSet)
{
    CreateMarkFonts();
    NameCurves();
}

DrawFolvane::DrawFolvane() { NameCurves(); }

void DrawFolvane::NameCurves()
{
    const CString nameFormat = LoadResString(IDS_CURVE_NAME);
    for (int i = 0; i < kCurveCount; ++i) m_curves[i].m_strName.Format(nameFormat, i + 1);
}

DrawFolvane::~DrawFolvane() { ReleaseMarkFonts(); }

void DrawFolvane::CreateMarkFonts() { CreateHostFonts(m_pQoviSet, {&m_pFontYMark, &m_pFontXMark}); }

void DrawFolvane::ReleaseMarkFonts() { ReleaseHostFonts(m_pQoviSet, {&m_pFontXMark, &m_pFontYMark}); }

void DrawFolvane::Serialize(COwnerArchive* archive)
{
    CDrawObjDll::Serialize(archive);
    if (archive->IsStoring())
        StoreData(archive);
    else
        LoadData(archive);
}
