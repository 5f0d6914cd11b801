// CBitmap.
#include "mfc_private.h"

BOOL CBitmap::LoadBitmap(UINT id)
{
    return LoadBitmap(MAKEINTRESOURCEW(id));
}

BOOL CBitmap::LoadBitmap(LPCWSTR name)
{
    // Loading onto an object that already holds a handle is refused, so an attached bitmap is
    // never replaced.
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::LoadBitmapW(AfxGetResourceHandle(), name));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void *bits)
{
    // The same rule holds for each create call here.
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC *dc, int width, int height)
{
    if (m_hObject != nullptr || dc == nullptr)
        return FALSE;
    return Attach(::CreateCompatibleBitmap(dc->GetSafeHdc(), width, height));
}

int CBitmap::GetBitmap(BITMAP *bitmap) const
{
    return GetObject(sizeof(BITMAP), bitmap);
}

// Answers null when the object found for the handle is not a CBitmap.
CBitmap *CBitmap::FromHandle(HBITMAP bitmap)
{
    return dynamic_cast<CBitmap *>(CGdiObject::FromHandle(bitmap));
}
