// DrawFolvane: construction with its defaults, the mark fonts, Serialize.
#include "folvane_private.h"

#include "dialog_helpers.h"
#include "resource.h"

// The mark fonts are made before the curves get their names, so when CreateMarkFonts throws 1111
// no name is set and no object comes into being.
DrawFolvane::DrawFolvane(IQoviSet* qoviSet) : CDrawObjDll(qoviSet)
{
    CreateMarkFonts();
    NameCurves();
}

// Both font pointers stay null here, so the destructor's ReleaseMarkFonts only resets them.
DrawFolvane::DrawFolvane() { NameCurves(); }

CString DefaultCurveName(int index)
{
    CString name;
    // The curve number shown is one-based: index 0 gives 1 and index 7 gives 8.
    name.Format(LoadResString(IDS_CURVE_NAME), index + 1);
    return name;
}

void DrawFolvane::NameCurves()
{
    for (int i = 0; i < kCurveCount; ++i) m_curves[i].m_strName = DefaultCurveName(i);
}

DrawFolvane::~DrawFolvane() { ReleaseMarkFonts(); }

void DrawFolvane::CreateMarkFonts()
{
    m_pQoviSet->CreateFontObj(&m_pFontYMark);
    if (m_pFontYMark == nullptr) throw 1111;
    m_pQoviSet->CreateFontObj(&m_pFontXMark);
    if (m_pFontXMark == nullptr) {
        // The destructor does not run for a constructor that throws.
        m_pQoviSet->ReleaseFontObj(&m_pFontYMark);
        m_pFontYMark = nullptr;
        throw 1111;
    }
}

void DrawFolvane::ReleaseMarkFonts()
{
    // Without an environment nothing can be released, but the pointers are still reset. Fonts go
    // back in the reverse of their creation order.
    if (m_pQoviSet != nullptr) {
        if (m_pFontXMark != nullptr) m_pQoviSet->ReleaseFontObj(&m_pFontXMark);
        if (m_pFontYMark != nullptr) m_pQoviSet->ReleaseFontObj(&m_pFontYMark);
    }
    m_pFontXMark = nullptr;
    m_pFontYMark = nullptr;
}

void DrawFolvane::Serialize(COwnerArchive* archive)
{
    // The base header comes before the body both when storing and when loading, so both directions
    // read and write the stream in the same order.
    CDrawObjDll::Serialize(archive);
    if (archive->IsStoring())
        StoreData(archive);
    else
        LoadData(archive);
}
