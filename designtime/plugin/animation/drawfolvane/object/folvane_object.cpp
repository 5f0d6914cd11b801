// DrawFolvane: construction with its defaults, the mark fonts, Serialize.
#include "folvane_private.h"

#include "dialog_helpers.h"
#include "host_font.h"
#include "resource.h"

DrawFolvane::DrawFolvane(IQoviSet *qoviSet) : CDrawObjDll(qoviSet)
{
    // The default constructor below makes no mark fonts; MakeFont and the property methods check
    // each font for null.
    CreateMarkFonts();
    NameCurves();
}

DrawFolvane::DrawFolvane()
{
    NameCurves();
}

CString DefaultCurveName(int index)
{
    CString name;
    // The resource format takes a one-based number, so index 0 gives the name for curve 1.
    name.Format(LoadResString(IDS_CURVE_NAME), index + 1);
    return name;
}

void DrawFolvane::NameCurves()
{
    for (int i = 0; i < kCurveCount; ++i)
        m_curves[i].m_strName = DefaultCurveName(i);
}

DrawFolvane::~DrawFolvane()
{
    ReleaseMarkFonts();
}

void DrawFolvane::CreateMarkFonts()
{
    CreateHostFonts(m_pQoviSet, {&m_pFontYMark, &m_pFontXMark});
}

void DrawFolvane::ReleaseMarkFonts()
{
    ReleaseHostFonts(m_pQoviSet, {&m_pFontXMark, &m_pFontYMark});
}

void DrawFolvane::Serialize(COwnerArchive *archive)
{
    // The base class part comes first in both directions, so the body starts at the same stream
    // position on load as on store.
    CDrawObjDll::Serialize(archive);
    if (archive->IsStoring())
        StoreData(archive);
    else
        LoadData(archive);
}
