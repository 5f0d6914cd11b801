// CBrush.
#include "mfc_private.h"

// The result is ignored; if creation fails, the brush simply holds no handle.
CBrush::CBrush(COLORREF color)
{
    CreateSolidBrush(color);
}

CBrush::CBrush(int hatchIndex, COLORREF color)
{
    CreateHatchBrush(hatchIndex, color);
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    // A brush that already holds a handle is never replaced.
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateSolidBrush(color));
}

BOOL CBrush::CreateHatchBrush(int hatchIndex, COLORREF color)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateHatchBrush(hatchIndex, color));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH *logBrush)
{
    // A null LOGBRUSH is refused before any GDI call.
    if (m_hObject != nullptr || logBrush == nullptr)
        return FALSE;
    return Attach(::CreateBrushIndirect(logBrush));
}

int CBrush::GetLogBrush(LOGBRUSH *logBrush) const
{
    return GetObject(sizeof(LOGBRUSH), logBrush);
}

CBrush *CBrush::FromHandle(HBRUSH brush)
{
    // Answers null when the object found for the handle is not a CBrush.
    return dynamic_cast<CBrush *>(CGdiObject::FromHandle(brush));
}
