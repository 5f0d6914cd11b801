// Opaque rectangles stored into the painter's image: the pixels of the
// engine's own fill of them, and only on painters where that holds.
#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "store/opaque_fill.h"

namespace {

using XYPictureDomain::OpaqueFill;
using XYPictureDomain::PainterClip;
using PainterSetup = std::function<void(QPainter &)>;

// A background of many colours, so that a pixel stored where it should not
// be, or left where it should be stored, shows.
QImage patterned(QImage::Format format)
{
    QImage image(160, 120, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 11) & 255, (x * y) & 255));
    return image;
}

// Small and large rectangles, some past the image's edges, some far off it.
std::vector<QRect> someRects(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> at(-40, 200);
    std::uniform_int_distribution<int> size(1, 30);
    std::vector<QRect> rects;
    for (int i = 0; i < 300; ++i)
        rects.emplace_back(at(random), at(random), size(random) / (i % 3 == 0 ? 10 : 1) + 1, size(random));
    rects.emplace_back(QPoint(-100000, 50), QPoint(100000, 52));
    rects.emplace_back(QPoint(70, -100000), QPoint(70, 100000));
    rects.emplace_back(QPoint(5000, 5000), QPoint(5003, 5010));
    return rects;
}

// The image with the pixels within `region` painted black, so that images
// compare outside it.
QImage coveredWithin(QImage image, const QRegion &region)
{
    QPainter painter(&image);
    painter.setClipRegion(region);
    painter.fillRect(image.rect(), Qt::black);
    return image;
}

// Painted through a painter set up as the host has it; `systemClip` (device
// pixels, none when empty) is what a host sets on the engine for a partial
// repaint.
QImage paintedBy(QImage::Format format, const PainterSetup &setup, const std::function<void(QPainter &)> &fill,
                 const QRegion &systemClip = QRegion())
{
    QImage image = patterned(format);
    image.paintEngine()->setSystemClip(systemClip);
    {
        QPainter painter(&image);
        setup(painter);
        fill(painter);
    }
    image.paintEngine()->setSystemClip(QRegion());
    return image;
}

struct PainterCase {
    const char *name;
    PainterSetup setup;
};

// Painters whose clip is made of rectangles, placed by whole pixels.
std::vector<PainterCase> rectangleClipped()
{
    return {
        {"plain", [](QPainter &) {}},
        {"moved", [](QPainter &p) { p.translate(13, -7); }},
        {"moved far left", [](QPainter &p) { p.translate(-150, 20); }},
        {"clipped to a rectangle", [](QPainter &p) { p.setClipRect(QRect(20, 15, 90, 70)); }},
        {"clipped, then moved",
         [](QPainter &p) {
             p.setClipRect(QRect(20, 15, 90, 70));
             p.translate(-9, 4);
         }},
        {"moved, then clipped twice",
         [](QPainter &p) {
             p.translate(6, 5);
             p.setClipRect(QRect(-20, 10, 140, 200));
             p.setClipRegion(QRegion(30, 0, 80, 90), Qt::IntersectClip);
         }},
        {"clipped off the image", [](QPainter &p) { p.setClipRect(QRect(300, 300, 20, 20)); }},
    };
}

// The formats the colour is stored into: 32-bit premultiplied and the 16-bit
// pixels of many panels' framebuffers.
const QImage::Format kStoredFormats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                         QImage::Format_RGB16};

// Colours of eight bits a channel and of sixteen, among them channels just
// under a 16-bit pixel's step that round up to it at eight bits.
std::vector<QColor> manyColours()
{
    std::vector<QColor> colours = {QColor(200, 30, 60),
                                   QColor(Qt::black),
                                   QColor(Qt::white),
                                   QColor::fromRgbF(0.3011, 0.6123, 0.9777),
                                   QColor::fromRgba64(0x1FC0, 0x0FE0, 0x3FE0),
                                   QColor::fromRgba64(0x07FF, 0x03FF, 0x7FFF)};
    std::mt19937 random(42);
    std::uniform_int_distribution<int> channel(0, 0xFFFF);
    for (int i = 0; i < 24; ++i)
        colours.push_back(i % 3 == 0 ? QColor(channel(random) >> 8, channel(random) >> 8, channel(random) >> 8)
                                     : QColor::fromRgba64(channel(random), channel(random), channel(random)));
    return colours;
}

TEST(OpaqueFill, StoresWhatTheEngineFills)
{
    const std::vector<QColor> colours = manyColours();
    for (QImage::Format format : kStoredFormats) {
        for (const PainterCase &c : rectangleClipped()) {
            for (const QColor &colour : colours) {
                SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(format) + ", " +
                             colour.name().toStdString());
                const std::vector<QRect> rects = someRects(format + 1);
                const QImage engine = paintedBy(format, c.setup, [&](QPainter &p) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(colour);
                    p.drawRects(rects.data(), int(rects.size()));
                });
                bool ready = false;
                const QImage stored = paintedBy(format, c.setup, [&](QPainter &p) {
                    const OpaqueFill fill(p, colour, PainterClip::Rectangles);
                    ready = fill.ready();
                    if (ready)
                        fill.fill(rects.data(), rects.size());
                });
                ASSERT_TRUE(ready);
                EXPECT_EQ(stored, engine);
            }
        }
    }
}

// A host repainting part of its window gives the painter a system clip,
// which the painter's own clip does not show: the colour is stored within
// it alone, as the engine fills, unclipped, clipped or moved.
TEST(OpaqueFill, StoresOnlyWithinTheHostsSystemClip)
{
    struct Case {
        const char *name;
        QRegion systemClip;
        PainterSetup setup;
    };
    const QRegion part(30, 20, 100, 50);
    const Case cases[] = {
        {"alone", part, [](QPainter &) {}},
        {"under a clip rectangle", part, [](QPainter &p) { p.setClipRect(QRect(60, 0, 200, 60)); }},
        {"moved", part, [](QPainter &p) { p.translate(13, -7); }},
        {"moved, then clipped", part,
         [](QPainter &p) {
             p.translate(-9, 4);
             p.setClipRect(QRect(20, 15, 90, 70));
         }},
        {"reaching past the image", QRegion(-20, 90, 400, 100), [](QPainter &) {}},
        {"of two rectangles, one of them clipped away", part + QRegion(100, 80, 40, 30),
         [](QPainter &p) { p.setClipRect(QRect(0, 0, 160, 75)); }},
        {"apart from the clip", part, [](QPainter &p) { p.setClipRect(QRect(140, 80, 20, 20)); }},
    };
    const std::vector<QRect> rects = someRects(7);
    for (QImage::Format format : kStoredFormats) {
        for (const Case &c : cases) {
            for (const QColor &ink : {QColor(200, 30, 60), QColor::fromRgba64(0x1FC0, 0x0FE0, 0x3FE0)}) {
                SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(format) + ", " +
                             ink.name().toStdString());
                const QImage engine = paintedBy(
                    format, c.setup,
                    [&](QPainter &p) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(ink);
                        p.drawRects(rects.data(), int(rects.size()));
                    },
                    c.systemClip);
                bool ready = false;
                const QImage stored = paintedBy(
                    format, c.setup,
                    [&](QPainter &p) {
                        const OpaqueFill fill(p, ink, PainterClip::Rectangles);
                        ready = fill.ready();
                        if (ready)
                            fill.fill(rects.data(), rects.size());
                    },
                    c.systemClip);
                ASSERT_TRUE(ready);
                EXPECT_EQ(stored, engine);
                // Outside the system clip the pattern stays.
                EXPECT_EQ(coveredWithin(stored, c.systemClip), coveredWithin(patterned(format), c.systemClip));
            }
        }
    }
}

// Where the engine blends, rounds or cuts otherwise than by storing the
// colour in whole pixels of one rectangle, or the clip is not known, the
// caller fills.
TEST(OpaqueFill, StandsInOnlyWhereStoringIsExact)
{
    struct Case {
        const char *name;
        QImage::Format format;
        QColor colour;
        PainterClip clip;
        PainterSetup setup;
        QRegion systemClip = QRegion();
    };
    const QColor ink(200, 30, 60);
    const Case cases[] = {
        {"clip not known", QImage::Format_RGB32, ink, PainterClip::Unknown, {}},
        {"straight alpha", QImage::Format_ARGB32, ink, PainterClip::Rectangles, {}},
        {"24-bit pixels", QImage::Format_RGB888, ink, PainterClip::Rectangles, {}},
        {"15-bit pixels", QImage::Format_RGB555, ink, PainterClip::Rectangles, {}},
        {"half transparent colour", QImage::Format_RGB32, QColor(200, 30, 60, 128), PainterClip::Rectangles, {}},
        {"half opaque painter", QImage::Format_RGB32, ink, PainterClip::Rectangles,
         [](QPainter &p) { p.setOpacity(0.5); }},
        {"other blending", QImage::Format_RGB32, ink, PainterClip::Rectangles,
         [](QPainter &p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
        {"scaled", QImage::Format_RGB32, ink, PainterClip::Rectangles, [](QPainter &p) { p.scale(2, 2); }},
        {"half-pixel move", QImage::Format_RGB32, ink, PainterClip::Rectangles,
         [](QPainter &p) { p.translate(0.5, 0); }},
        {"turned", QImage::Format_RGB32, ink, PainterClip::Rectangles, [](QPainter &p) { p.rotate(90); }},
        {"antialiased", QImage::Format_RGB32, ink, PainterClip::Rectangles,
         [](QPainter &p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"painting as Qt 4 did", QImage::Format_RGB32, ink, PainterClip::Rectangles,
         [](QPainter &p) { p.setRenderHint(QPainter::Qt4CompatiblePainting); }},
        {"clipped to two rectangles", QImage::Format_RGB32, ink, PainterClip::Rectangles,
         [](QPainter &p) { p.setClipRegion(QRegion(0, 0, 20, 20) + QRegion(40, 40, 20, 20)); }},
        {"system clip of two rectangles",
         QImage::Format_RGB32,
         ink,
         PainterClip::Rectangles,
         {},
         QRegion(0, 0, 10, 10) + QRegion(20, 15, 10, 10)},
        {"16-bit pixels, system clip of two rectangles",
         QImage::Format_RGB16,
         ink,
         PainterClip::Rectangles,
         {},
         QRegion(0, 0, 10, 10) + QRegion(20, 15, 10, 10)},
        {"16-bit pixels, half-pixel move", QImage::Format_RGB16, ink, PainterClip::Rectangles,
         [](QPainter &p) { p.translate(0, 0.5); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(40, 30, c.format);
        image.paintEngine()->setSystemClip(c.systemClip);
        QPainter painter(&image);
        if (c.setup)
            c.setup(painter);
        EXPECT_FALSE(OpaqueFill(painter, c.colour, c.clip).ready());
    }
    for (QImage::Format format : kStoredFormats) {
        QImage image(40, 30, format);
        QPainter painter(&image);
        EXPECT_TRUE(OpaqueFill(painter, ink, PainterClip::Rectangles).ready());
    }
}

} // namespace
