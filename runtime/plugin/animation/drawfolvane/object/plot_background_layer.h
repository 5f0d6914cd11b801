#pragma once
// The plot's fill, grid and frame kept as an image, composited onto later
// frames until what it shows changes. Only where compositing gives exactly
// the pixels of painting: a raster image of 32-bit pixels, plain source-over
// blending at full opacity, a painter placed by whole pixels, and a layer
// whose every pixel is either untouched or opaque and which the clip does
// not cut. Elsewhere the caller paints directly.
#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <functional>
#include <vector>

#include "object/second_frame_rule.h"

namespace XYPictureDomain {

class PlotBackgroundLayer {
public:
    // `state`: every value the background's pixels depend on besides the
    // painter (the plot rectangle, colours, pens, grid counts...).
    // `reach`: the rectangle, in the painter's coordinates, that holds every
    // pixel `paint` can touch. True when the layer was composited; false
    // when the caller must paint itself. A layer is built on the second frame
    // in a row with the same state, so a background that changes every frame
    // costs no more than painting it.
    bool composite(QPainter &target, std::vector<double> state, const QRectF &reach,
                   const std::function<void(QPainter &)> &paint);

private:
    // What else the pixels depend on: the painter's state and what it shows.
    struct Key {
        std::vector<double> state;
        QRect box; // the layer's rectangle in the painter's coordinates
        QRegion visible; // what the target shows of it
        QPainter::RenderHints hints;
        Qt::BGMode backgroundMode = Qt::TransparentMode;
        QBrush background;
        QBrush brush;
        bool operator==(const Key &other) const;
    };

    // Rows of the layer that repeat one of its distinct rows.
    struct RowRun {
        int top; // the first, in the layer
        int height;
        int row; // in m_rowBrushes
    };

    bool build(QPainter &target, const std::function<void(QPainter &)> &paint);
    static bool exactOver(const QImage &layer, const QRegion &visible);
    void keepDistinctRows(const QImage &layer);
    bool held() const;
    void drawRows(QPainter &target) const;
    void release();

    const Key &key() const { return m_rule.key(); }

    SecondFrameRule<Key> m_rule;
    bool m_exact = false; // compositing the rows gives the key's painted pixels
    // A fill and axis-parallel lines repeat a few rows over the whole
    // height: the layer is held as its distinct rows and where each repeats,
    // or whole where its rows seldom repeat.
    QImage m_whole;
    std::vector<QBrush> m_rowBrushes; // each distinct row as a texture
    std::vector<RowRun> m_runs;
    QPen m_penAfter; // the painter's pen and brush after painting
    QBrush m_brushAfter;
};

} // namespace XYPictureDomain
