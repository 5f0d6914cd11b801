// The three column handles of the list header: handles 9, 10 and 11 are the
// right borders of the name, date and size columns of the last preview.
// Dragging one sets the width of its column.
#include "torbel_private.h"

#include <algorithm>

namespace {

bool IsColumnHandle(int handle)
{
    return handle >= kFirstColumnHandle && handle <= kLastColumnHandle;
}

int ClampedWidth(int width)
{
    return std::clamp(width, kMinColumnWidth, kMaxColumnWidth);
}

} // namespace

BOOL DrawDllName::GetHandleCount(DrawObjDllRecord * /*record*/, int *count, int *secondCount)
{
    if (count != nullptr)
        *count = m_nHandleBase + 3;
    if (secondCount != nullptr)
        *secondCount = 0;
    return TRUE;
}

BOOL DrawDllName::GetHandle(DrawObjDllRecord * /*record*/, POINT *out, int handle)
{
    // The header is shown only in the details view, and only when the object
    // is as high as the header row.
    if (out == nullptr || !IsColumnHandle(handle) || m_nViewMode != 0 || m_rcObject.Height() < m_nTitleHeight)
        return FALSE;
    const CRect *cells[] = {&m_rcNameHead, &m_rcDateHead, &m_rcSizeHead};
    out->y = m_nTitleHeight / 4 + m_rcTitleBar.top;
    out->x = cells[handle - kFirstColumnHandle]->right;
    if (out->x > m_rcObject.right)
        out->x = m_rcObject.right - 1;
    return TRUE;
}

BOOL DrawDllName::MoveHandleTo(DrawObjDllRecord * /*record*/, const RECT *objectRect, int handle, int x, int /*y*/,
                               CDC *dc)
{
    if (objectRect == nullptr || !IsColumnHandle(handle))
        return FALSE;
    const int offset = x - objectRect->left;
    int border = 0; // the dragged column's new right border, from the left edge
    switch (handle) {
    case 9:
        m_nNameWidth = ClampedWidth(offset);
        border = m_nNameWidth;
        break;
    case 10:
        m_nDateWidth = ClampedWidth(offset - m_nNameWidth);
        border = m_nNameWidth + m_nDateWidth;
        break;
    default:
        m_nSizeWidth = ClampedWidth(offset - m_nNameWidth - m_nDateWidth);
        border = m_nNameWidth + m_nDateWidth + m_nSizeWidth;
        break;
    }
    if (dc != nullptr) {
        // The guide line, in the context's current pen.
        dc->MoveTo(objectRect->left + border, objectRect->top);
        dc->LineTo(objectRect->left + border, objectRect->bottom);
    }
    return TRUE;
}

BOOL DrawDllName::GetHandleCursor(DrawObjDllRecord * /*record*/, HCURSOR *out, int handle)
{
    if (out == nullptr || !IsColumnHandle(handle) || AfxGetInstanceHandle() == nullptr)
        return FALSE;
    *out = ::LoadCursorW(nullptr, IDC_SIZEWE);
    return *out != nullptr ? TRUE : FALSE;
}
