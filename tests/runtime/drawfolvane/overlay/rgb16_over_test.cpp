// The 16-bit blends learnt from painting a call onto black and onto the
// probe background, replayed onto other pixels: the raster engine's pixels
// of painting the call onto them, for opaque and translucent colours and
// spans that start and end at every alignment.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <random>
#include <string>
#include <vector>

#include "overlay/rgb16_over.h"

namespace {

using XYPictureDomain::blendSpans16;
using XYPictureDomain::OverSpan;
using XYPictureDomain::rgb16Blend;
using XYPictureDomain::rgb16Probe;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

struct Call {
    const char *name;
    QColor colour;
    qreal opacity;
};

// Row y holds one span of y % 40 + 1 pixels from x = y % 5, its ends a
// quarter of a pixel in: whole pixels between partly covered ones; and an
// ellipse beside them (a pixel blended twice is no one blend).
void paint(QImage &image, const Call &call)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(call.opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(call.colour);
    QPainterPath rows;
    for (int y = 0; y < kHeight; ++y)
        rows.addRect(QRectF(y % 5 + 0.25, y, y % 40 + 0.5, 1));
    painter.drawPath(rows);
    painter.drawEllipse(QRectF(45.3, 5.6, 17.9, 30.2));
}

QImage painted(QImage image, const Call &call)
{
    paint(image, call);
    return image;
}

QImage randomImage(std::mt19937 &random)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB16);
    for (int y = 0; y < kHeight; ++y) {
        auto *row = reinterpret_cast<uint16_t *>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            row[x] = static_cast<uint16_t>(random());
    }
    return image;
}

TEST(Rgb16Over, LearntBlendsReplayAsTheRasterEngineBlends)
{
    const Call calls[] = {
        {"translucent", QColor(200, 40, 40, 100), 1},
        {"nearly transparent", QColor(0, 0, 250, 9), 1},
        {"nearly opaque", QColor(90, 250, 10, 254), 1},
        {"opaque", QColor(20, 180, 60), 1},
        {"opaque at the painter's opacity", QColor(20, 180, 60), 0.6},
    };
    std::mt19937 random(11);
    for (const Call &call : calls) {
        SCOPED_TRACE(call.name);
        QImage alone(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::transparent);
        paint(alone, call);
        QImage black(kWidth, kHeight, QImage::Format_RGB16);
        black.fill(0);
        const QImage onBlack = painted(black, call);
        QImage probe = black;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                reinterpret_cast<uint16_t *>(probe.scanLine(y))[x] = rgb16Probe(qAlpha(alone.pixel(x, y)));
        const QImage onProbe = painted(probe, call);
        // One span a row over the whole row: the pixels the call leaves
        // alone blend as 0.
        std::vector<OverSpan> spans;
        std::vector<uint32_t> blends;
        for (int y = 0; y < kHeight; ++y) {
            OverSpan span;
            span.y = y;
            span.length = kWidth;
            span.offset = static_cast<uint32_t>(blends.size());
            spans.push_back(span);
            for (int x = 0; x < kWidth; ++x) {
                const auto at = [&](const QImage &image) {
                    return reinterpret_cast<const uint16_t *>(image.constScanLine(y))[x];
                };
                uint32_t blend = 0;
                if (alone.pixel(x, y) != 0)
                    ASSERT_TRUE(rgb16Blend(qAlpha(alone.pixel(x, y)), at(onBlack), at(onProbe), blend))
                        << "pixel " << x << ", " << y;
                blends.push_back(blend);
            }
        }
        for (int i = 0; i < 4; ++i) {
            QImage replayed = randomImage(random);
            const QImage want = painted(replayed, call);
            blendSpans16(replayed.bits(), replayed.bytesPerLine(), {spans.data(), spans.size(), blends.data()});
            EXPECT_EQ(replayed, want) << "background " << i;
        }
    }
}

// A pixel that neither rounding turns into what was painted is refused.
TEST(Rgb16Over, RefusesPixelsNeitherRoundingGives)
{
    uint32_t blend = 0;
    const uint32_t alpha = 100; // the roundings differ on the probe
    ASSERT_NE(rgb16Probe(alpha), 0);
    EXPECT_FALSE(rgb16Blend(alpha, 0, 0xffff, blend));
    EXPECT_FALSE(rgb16Blend(alpha, 0x1234, 0x1234, blend));
}

} // namespace
