#pragma once
// The overlay kept for later frames until what it shows changes.
//
// On the second frame in a row with the same key the overlay is painted
// directly and its pixels are kept from before and after (OverlaySnapshot):
// a later frame with the same pixels under it takes those from after, on any
// image format. Onto other pixels (new curve data under it) the overlay is
// replayed from the pixels each of its blends adds, built the first time it
// is needed, in place of the snapshot.
//
// The raster engine blends a solid colour's antialiased span as
// d = c + d * (255 - alpha(c)) / 255, with c the colour times the coverage
// (times opacity and clip coverage). One call painted alone onto transparent
// pixels leaves exactly its c, so replaying the calls' c one after another
// gives the pixels of painting them, where one composited layer would round
// otherwise where shapes overlap. A fill and its outline are two blends, and
// so is each line of drawLines. Thin outlines of more than a straight line
// blend a pixel more than once and are painted directly at their turn.
// Only each pixel's own blends must keep their turn: BlendOrder replays
// them row by row.
//
// On 16-bit RGB16 pixels the engine rounds each blend into the pixel, by
// one of two roundings (rgb16_over.h): there each pixel's blend is learnt
// from painting the call alone onto black and onto a background that tells
// the roundings apart, and the replay repeats each pixel's blends in turn.
//
// The replay only onto a raster image of RGB32, premultiplied ARGB32 or
// RGB16 pixels, all only with source-over blending. The replay is built on a
// frame it also paints directly, and is used only when replaying it onto a
// copy of that frame's pixels gave the painted pixels. Elsewhere the caller
// paints directly.
#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <vector>

#include "overlay/overlay_recorder.h"
#include "overlay/overlay_snapshot.h"
#include "overlay/premultiplied_over.h"
#include "object/second_frame_rule.h"

namespace XYPictureDomain {

class BlendOrder;

class OverlayReplay {
public:
    // `state`: every value besides the painter that the overlay's pixels
    // depend on (the commands, the ranges, the curve rectangle...). True
    // when the overlay was painted, false when the caller must paint it.
    // The painter's pen, brush and hints are left as the commands leave them.
    bool paint(QPainter &target, std::vector<double> state, const std::function<void(QPainter &)> &paintCommands);

private:
    // What else the pixels depend on: the painter's state and what it shows.
    struct Key {
        std::vector<double> state;
        QTransform transform; // to device pixels
        bool clipped = false;
        QPainterPath clip; // in the painter's coordinates
        QRect clipRect; // the same in device pixels, when it is one rectangle
        QRect box; // the device pixels the overlay can reach
        QRegion systemClip; // the host's, in device pixels: the replay writes past it
        qreal opacity = 1;
        QPainter::RenderHints hints;
        QPen pen;
        QBrush brush;
        QImage::Format format = QImage::Format_Invalid;
        QSize deviceSize; // the engine cuts lines at the device's edges
        bool operator==(const Key &other) const;
    };
    // A call's fill or outline that is painted directly at its turn.
    struct DirectPart {
        size_t call = 0;
        bool fill = false; // the fill alone, else the outline alone
    };
    // One blend: spans in device pixels, or a part painted directly.
    struct Step {
        size_t firstSpan = 0;
        size_t spanCount = 0;
        bool direct = false;
        DirectPart part;
    };

    // Where the parts are painted alone and what they add goes.
    struct Capture {
        QPainter &painter; // on the scratch
        QPainter &probePainter; // on the probe, for a 16-bit target
        QTransform base;
        QImage &scratch; // premultiplied, transparent between parts
        QImage &probe; // 16-bit, black between parts; null for other targets
        BlendOrder &order;
        std::vector<DirectPart> &directs;
    };

    static bool keyOf(QPainter &target, const QImage &image, Key &key);
    bool build(QPainter &target, const QImage &image, const std::function<void(QPainter &)> &paintCommands);
    bool capture(QImage &scratch, QImage &probe);
    bool capturePart(Capture &at, const DirectPart &part, bool direct, const QRectF &bounds);
    bool learn16(Capture &at, const DirectPart &part, const QRect &reach) const;
    static bool clearWithin(QImage &scratch, const QRect &reach, BlendOrder *order);
    bool addSteps(BlendOrder &order, const std::vector<DirectPart> &directs);
    void prepare(QPainter &painter) const;
    void paintDirect(QPainter &painter, const QTransform &world, const DirectPart &part) const;
    bool replayOnto(QPainter &target, const QImage &image, const std::function<void(QPainter &)> &paintCommands);
    void replay(QPainter &painter, const QImage &image) const;
    void clear();
    void clearReplay();

    const Key &key() const { return m_rule.key(); }

    SecondFrameRule<Key> m_rule;
    OverlaySnapshot m_snapshot; // taken on the frame the key was built on
    bool m_replayTried = false; // built, or found not to be exact, for the key
    bool m_exact = false; // the steps below replay the key's overlay exactly
    std::vector<OverlayCall> m_calls;
    std::vector<Step> m_steps;
    std::vector<OverSpan> m_spans;
    std::vector<uint32_t> m_pixels;
    size_t m_pixelLimit = 0;
};

} // namespace XYPictureDomain
