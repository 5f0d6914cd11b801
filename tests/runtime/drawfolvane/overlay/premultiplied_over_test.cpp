// The blend of spans against the raster engine drawing an image: the
// engine's pixels for every span length up to 40, at every end of a row,
// whatever lies under it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>
#include <string>
#include <vector>

#include "overlay/premultiplied_over.h"

namespace {

using XYPictureDomain::blendSpans;
using XYPictureDomain::OverSpan;

// A premultiplied pixel, no channel above its alpha; the alphas where a
// blend takes shortcuts come often.
uint32_t premultiplied(std::mt19937 &random)
{
    static const uint32_t kAlphas[] = {0, 1, 127, 128, 254, 255};
    const uint32_t alpha = random() % 2 ? kAlphas[random() % 6] : random() % 256;
    uint32_t pixel = alpha << 24;
    for (int shift : {0, 8, 16})
        pixel |= (random() % (alpha + 1)) << shift;
    return pixel;
}

QImage randomImage(int width, int height, std::mt19937 &random)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<uint32_t *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = premultiplied(random);
    }
    return image;
}

TEST(PremultipliedOver, BlendsAsTheRasterEngineDrawsAnImage)
{
    constexpr int kWidth = 75;
    constexpr int kLongest = 40;
    std::mt19937 random(7);
    const QImage under = randomImage(kWidth, 2 * (kLongest + 1), random);
    // Row 2n holds a span of n pixels inside the row, row 2n + 1 one of n
    // pixels ending at the row's end; the source image holds the same pixels.
    QImage source(under.size(), QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    std::vector<OverSpan> spans;
    std::vector<uint32_t> pixels;
    for (int y = 0; y < under.height(); ++y) {
        OverSpan span;
        span.y = y;
        span.length = static_cast<uint32_t>(y / 2);
        span.x = y % 2 ? kWidth - y / 2 : (y * 7) % (kWidth - y / 2);
        span.offset = static_cast<uint32_t>(pixels.size());
        auto *row = reinterpret_cast<uint32_t *>(source.scanLine(y));
        for (int x = span.x; x < span.x + y / 2; ++x) {
            row[x] = premultiplied(random);
            pixels.push_back(row[x]);
        }
        spans.push_back(span);
    }
    QImage expected = under;
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, source);
    }
    QImage blended = under;
    blendSpans(blended.bits(), blended.bytesPerLine(), {spans.data(), spans.size(), pixels.data()});
    EXPECT_EQ(blended, expected);
}

} // namespace
