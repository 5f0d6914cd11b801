// Taking the overlay's pixels and writing them back where nothing changed
// under it.
#include "overlay/overlay_snapshot.h"

#include <cstring>

namespace XYPictureDomain {
namespace {

size_t bytesPerPixel(const QImage &image)
{
    return static_cast<size_t>(image.depth() / 8);
}

// Row `y` of the box, from its left pixel, in `image`'s own buffer.
uchar *boxRow(const QImage &image, const QRect &box, int y)
{
    // The painter writes these pixels itself: the image's own buffer.
    auto *bits = const_cast<uchar *>(image.constScanLine(box.top() + y));
    return bits + static_cast<size_t>(box.left()) * bytesPerPixel(image);
}

} // namespace

bool OverlaySnapshot::take(const QImage &image, const QRect &box, const std::function<void()> &paint)
{
    clear();
    m_before = image.copy(box);
    paint();
    m_after = m_before.isNull() ? QImage() : image.copy(box);
    m_box = box;
    if (m_after.isNull() || m_after.size() != box.size())
        clear();
    return !m_after.isNull();
}

bool OverlaySnapshot::apply(const QImage &image) const
{
    if (m_after.isNull() || image.format() != m_after.format() || !image.rect().contains(m_box))
        return false;
    const size_t bytes = static_cast<size_t>(m_box.width()) * bytesPerPixel(image);
    for (int y = 0; y < m_box.height(); ++y)
        if (std::memcmp(boxRow(image, m_box, y), m_before.constScanLine(y), bytes) != 0)
            return false;
    for (int y = 0; y < m_box.height(); ++y)
        std::memcpy(boxRow(image, m_box, y), m_after.constScanLine(y), bytes);
    return true;
}

void OverlaySnapshot::clear()
{
    m_box = QRect();
    m_before = QImage();
    m_after = QImage();
}

} // namespace XYPictureDomain
