// CPen.
#include "mfc_private.h"

CPen::CPen(int style, int width, COLORREF color)
{
    CreatePen(style, width, color);
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    // A CPen holds at most one pen, so creating over an attached handle fails and leaves the old
    // pen in place.
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreatePen(style, width, color));
}

BOOL CPen::CreatePenIndirect(const LOGPEN *logPen)
{
    if (m_hObject != nullptr || logPen == nullptr)
        return FALSE;
    return Attach(::CreatePenIndirect(logPen));
}

int CPen::GetLogPen(LOGPEN *logPen) const
{
    return GetObject(sizeof(LOGPEN), logPen);
}

CPen *CPen::FromHandle(HPEN pen)
{
    // Null when the mapped wrapper is not a CPen, or when no wrapper comes back.
    return dynamic_cast<CPen *>(CGdiObject::FromHandle(pen));
}
