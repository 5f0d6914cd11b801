#pragma once
// Painter of one curve: its segments, its points or both, clipped to the
// curve rectangle.
#include <QLine>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <climits>
#include <vector>

#include "store/pic_types.h"

class QPainter;

namespace XYPictureDomain {

class NeighbourLines;

// With `lines`, the links of a one-pixel pen between neighbouring columns
// whose ends both lie in `within` (where the painter paints them uncut)
// become the pieces of their columns' spans that they paint.
struct LinkPieces {
    NeighbourLines *lines = nullptr;
    GRID_RECT within{};
};

class CPicDrawFactory {
public:
    CPicDrawFactory() = default;
    virtual ~CPicDrawFactory() = default;

    // Draws the n points as the shape asks. Where the painter allows it the
    // segments go through ReduceSegmentsInto, which paints exactly the pixels of
    // DrawCurvePlain in far fewer line calls; else, where it allows that, all
    // segments go into one drawLines call. With a clip known to be made of
    // rectangles the spans may be stored straight into the painter's image
    // (OpaqueFill).
    void PicDraw(QPainter *painter, CurveShape shape, QPen &pen, GRID_RECT rect, QPoint *points, int n,
                 PainterClip clip = PainterClip::Unknown);

    // The reference rendering, which the reduction is checked and measured
    // against: the same picture as PicDraw with one drawLines call per
    // segment and no reduction.
    static void DrawCurvePlain(QPainter *painter, CurveShape shape, QPen &pen, GRID_RECT rect, QPoint *points, int n);

    // True when segments drawn with the painter's current pen can be reduced:
    // the raster engine on an image whose fills paint as its lines
    // (fillsPaintAsLines), no antialiasing, plain source-over blending, a
    // whole-pixel translation and a solid, opaque pen, either of width 0 or 1
    // with a cap or of an even width from 2 to kMostReducedWidth with a
    // square cap. A vertical line from row a to row b >= a in column x then
    // paints exactly the block of columns x - w/2 to x - w/2 + w - 1 and rows
    // a - w/2 to b - w/2 + w - 1 (w the width, 1 for 0, w/2 rounded down),
    // and no pixel a line paints depends on the other lines. The edges of an
    // odd wide pen fall on pixel centres: which side those pixels go to
    // depends on the line's length and on where the device cuts it, so no
    // block can stand for its lines.
    static bool CanReduceSegments(const QPainter *painter);
    static constexpr int kMostReducedWidth = 8;

    // True when the segments may all go into one drawLines call: a solid,
    // opaque pen wider than 1, no antialiasing, plain source-over blending and
    // a whole-pixel translation on the raster engine. A pixel painted by
    // several segments then looks as if painted once.
    static bool CanGatherSegments(const QPainter *painter);

    // What is drawn in place of the n - 1 segments of the points with a pen
    // `width` pixels wide (0 counts as 1). Inside a pixel column, a run of
    // consecutive points covers with its segments exactly what one vertical
    // line between its lowest and highest point covers: the run becomes that
    // line's block of pixels (cut to the rectangle, where the clip ends it
    // anyway). The segment from one run to the next is kept; with a
    // one-pixel pen it is left out when the runs lie in neighbouring columns
    // and both spans hold its rows, so that its pixels are painted already,
    // or, given `linkPieces`, when the two pieces it paints of those columns
    // are known: they join the columns' spans, which then stand for single
    // points too.
    struct ReducedSegments {
        std::vector<QRect> spans;
        std::vector<QLine> links;
    };
    // Links and spans wholly beyond one edge of `shown`, where nothing they
    // paint would show, are left out.
    static constexpr GRID_RECT kEverywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    // Into `reduced`, whose buffers are reused from curve to curve.
    static void ReduceSegmentsInto(ReducedSegments &reduced, const QPoint *points, int n, GRID_RECT rect, int width,
                                   GRID_RECT shown, LinkPieces linkPieces);

    // Into `fills`, whose buffer is reused: rectangles covering exactly the
    // pixels of the spans. Neighbouring columns share a band of the rows they
    // both hold, so most pixels are filled a row at a time.
    static void MergeSpansInto(const std::vector<QRect> &spans, std::vector<QRect> &fills);
};

} // namespace XYPictureDomain
