#pragma once
// The preview's pictures: PNG resources of the plug-in, loaded into a CImage,
// premultiplied and alpha-blended onto the preview.
#include <afxwin.h>
#include <atlimage.h>

// Loads the PNG resource (id, type) of the plug-in's module into the image,
// whose previous content goes first. FALSE when the resource is missing or
// is not a picture; the MFC resource module is the caller's again either way.
BOOL LoadPngResource(CImage &image, UINT id, LPCWSTR type);

// Colour bytes times alpha / 255 in a 32-bit image, as AlphaBlend wants them.
void PremultiplyAlpha(CImage &image);

// Loads the PNG resource id, prepares it and draws all of it into the
// destination; nothing is drawn when it cannot be loaded or is empty.
void DrawPngPicture(CDC *dc, CImage &image, UINT id, const CRect &destination);
