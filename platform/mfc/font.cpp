// CFont.
#include "mfc_private.h"

BOOL CFont::CreateFontIndirect(const LOGFONTW *logFont)
{
    // Both creators refuse when a font is already attached, so the existing handle is never
    // replaced; Attach also fails on the null handle of a failed GDI call.
    if (m_hObject != nullptr || logFont == nullptr)
        return FALSE;
    return Attach(::CreateFontIndirectW(logFont));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCWSTR faceName)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}

int CFont::GetLogFont(LOGFONTW *logFont) const
{
    return GetObject(sizeof(LOGFONTW), logFont);
}

CFont *CFont::FromHandle(HFONT font)
{
    // The result is null when the handle's wrapper is not a CFont, for example a temporary made
    // for a pen.
    return dynamic_cast<CFont *>(CGdiObject::FromHandle(font));
}
