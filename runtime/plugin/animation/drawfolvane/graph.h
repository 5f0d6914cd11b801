#pragma once
// The drawing-command interface of the overlay and the bounds record the
// commands widen. The free-curve object owns its commands and deletes them
// through Graph.
#include <limits>

class QPainter;

namespace XYPictureDomain {
class Folvane;
}

// Bounds in plot values; a record nothing was merged into keeps minX at the
// largest double.
struct GRect {
    double minX = std::numeric_limits<double>::max();
    double maxX = -std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double maxY = -std::numeric_limits<double>::max();
    // The object whose mapping turns pixel boxes back into plot values.
    XYPictureDomain::Folvane *object = nullptr;
};

class Graph {
public:
    // Type codes: 0 drawing commands, 1 brush colour, 2 line colour, 4 line width.
    static constexpr int kTypeDrawing = 0;
    static constexpr int kTypeBrushColor = 1;
    static constexpr int kTypeLineColor = 2;
    static constexpr int kTypeLineWidth = 4;

    virtual ~Graph() = default;

    // Paints with the painter the overlay prepared, mapping plot values
    // through the object.
    virtual void draw(QPainter *painter, XYPictureDomain::Folvane *object) = 0;
    virtual int type() { return kTypeDrawing; }
    // Merges the command's extent, in plot values, into rect.
    virtual void caclRect(GRect &) {}
};
