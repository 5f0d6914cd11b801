// Scaling of toolbox and button bitmaps to the screen's scale factor.
#include "dialog_helpers.h"

void ScaleBitmap(CBitmap *bitmap, double sx, double sy)
{
    if (bitmap == nullptr || bitmap->GetSafeHandle() == nullptr)
        return;
    // A negative factor borrows the other one, and two negatives take the screen's scale. With sx
    // -1 and sy 1.5, both become 1.5 and a 100x40 bitmap becomes 150x60, with fractions cut off by
    // the cast.
    if (sx < 0 && sy < 0) {
        sx = sy = GetDpiScale();
    } else if (sx < 0) {
        sx = sy;
    } else if (sy < 0) {
        sy = sx;
    }
    BITMAP info{};
    bitmap->GetBitmap(&info);
    StretchBitmap(bitmap, static_cast<int>(info.bmWidth * sx), static_cast<int>(info.bmHeight * sy));
}

void StretchBitmap(CBitmap *bitmap, int width, int height)
{
    if (bitmap == nullptr || bitmap->GetSafeHandle() == nullptr)
        return;
    BITMAP info{};
    bitmap->GetBitmap(&info);

    CClientDC screen(nullptr);
    CDC source;
    CDC target;
    source.CreateCompatibleDC(&screen);
    target.CreateCompatibleDC(&screen);

    // A plain copy of the picture first: the bitmap object is then re-created.
    CBitmap copy;
    copy.CreateCompatibleBitmap(&screen, info.bmWidth, info.bmHeight);
    CBitmap *sourceOld = source.SelectObject(bitmap);
    CBitmap *targetOld = target.SelectObject(&copy);
    target.BitBlt(0, 0, info.bmWidth, info.bmHeight, &source, 0, 0, SRCCOPY);
    // The bitmap is deselected before DeleteObject below, since a bitmap still selected into a DC
    // cannot be deleted.
    source.SelectObject(sourceOld);
    target.SelectObject(targetOld);

    bitmap->DeleteObject();
    // The same CBitmap object gets a new handle of the target size; the old picture now lives only
    // in copy.
    bitmap->CreateCompatibleBitmap(&screen, width, height);
    sourceOld = source.SelectObject(&copy);
    targetOld = target.SelectObject(bitmap);
    // HALFTONE averages pixels when shrinking, and GDI expects the brush origin to be reset after
    // choosing that mode.
    target.SetStretchBltMode(HALFTONE);
    ::SetBrushOrgEx(target.GetSafeHdc(), 0, 0, nullptr);
    target.StretchBlt(0, 0, width, height, &source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // Both DCs get their original bitmaps back before they are destroyed, which leaves bitmap free
    // to be selected elsewhere.
    source.SelectObject(sourceOld);
    target.SelectObject(targetOld);
}
