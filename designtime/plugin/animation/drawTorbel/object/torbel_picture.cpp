// PNG resources into a CImage and onto the preview.
#include "object/torbel_picture.h"

#include <cstring>

namespace {

// Puts the caller's MFC resource module back when the load ends.
class ResourceModuleSwap {
public:
    explicit ResourceModuleSwap(HINSTANCE module) : m_saved(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
    ~ResourceModuleSwap() { AfxSetResourceHandle(m_saved); }
    ResourceModuleSwap(const ResourceModuleSwap &) = delete;
    ResourceModuleSwap &operator=(const ResourceModuleSwap &) = delete;

private:
    HINSTANCE m_saved;
};

// A movable global block that is freed when the load ends.
class GlobalBlock {
public:
    explicit GlobalBlock(SIZE_T size) : m_block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size)) {}
    ~GlobalBlock()
    {
        if (m_block != nullptr)
            ::GlobalFree(m_block);
    }
    GlobalBlock(const GlobalBlock &) = delete;
    GlobalBlock &operator=(const GlobalBlock &) = delete;
    HGLOBAL get() const { return m_block; }

private:
    HGLOBAL m_block;
};

} // namespace

BOOL LoadPngResource(CImage &image, UINT id, LPCWSTR type)
{
    image.Destroy();
    ResourceModuleSwap swap(AfxGetInstanceHandle());
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (found == nullptr)
        return FALSE;
    HGLOBAL loaded = ::LoadResource(module, found);
    const void *bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    const DWORD size = ::SizeofResource(module, found);
    if (bytes == nullptr || size == 0)
        return FALSE;

    GlobalBlock block(size);
    void *copy = block.get() != nullptr ? ::GlobalLock(block.get()) : nullptr;
    if (copy == nullptr)
        return FALSE;
    std::memcpy(copy, bytes, size);
    ::GlobalUnlock(block.get());
    // The stream does not own the block: it is released right after the
    // load, which copies the picture out, and the block is freed once, here.
    IStream *stream = nullptr;
    if (::CreateStreamOnHGlobal(block.get(), FALSE, &stream) != S_OK || stream == nullptr)
        return FALSE;
    const HRESULT result = image.Load(stream);
    stream->Release();
    return result == S_OK && !image.IsNull() ? TRUE : FALSE;
}

void PremultiplyAlpha(CImage &image)
{
    if (image.IsNull() || image.GetBPP() != 32)
        return;
    for (int y = 0; y < image.GetHeight(); ++y) {
        BYTE *pixel = static_cast<BYTE *>(image.GetPixelAddress(0, y));
        for (int x = 0; x < image.GetWidth(); ++x, pixel += 4) {
            const unsigned alpha = pixel[3];
            for (int i = 0; i < 3; ++i)
                pixel[i] = static_cast<BYTE>(pixel[i] * alpha / 255);
        }
    }
}

void DrawPngPicture(CDC *dc, CImage &image, UINT id, const CRect &destination)
{
    if (destination.Width() <= 0 || destination.Height() <= 0)
        return;
    if (!LoadPngResource(image, id, L"PNG") || image.IsNull())
        return;
    PremultiplyAlpha(image);
    image.Draw(dc->GetSafeHdc(), destination, CRect(0, 0, image.GetWidth(), image.GetHeight()));
}
