#pragma once
// The drawing-command interface of the overlay, the bounds record the
// commands widen and the helpers they share. The free-curve object owns its
// commands and deletes them through Graph.
//
// Commands take plot values (Y grows upward) and degrees; a positive
// rotation turns a shape clockwise on the screen. Shapes are built as paths
// in plot values, turned with a QTransform and mapped element by element to
// pixels through the object's mapping of its last overlay paint.
#include <QPointF>
#include <cstdint>
#include <limits>

class QPainter;
class QPainterPath;
class QRectF;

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

// A point in plot values; no command keeps one.
struct MPointF {
    double x = 0;
    double y = 0;
    QPointF toPoint() const { return QPointF(x, y); }
};

class Graph {
public:
    // Type codes: 0 drawing commands, 1 brush colour, 2 line colour, 4 line width.
    static constexpr int kTypeDrawing = 0;
    static constexpr int kTypeBrushColor = 1;
    static constexpr int kTypeLineColor = 2;
    static constexpr int kTypeLineWidth = 4;

    virtual ~Graph() = default;

    // Tells commands apart for the overlay's replay: commands are not changed
    // after they are made, and no two made in a run share a number.
    std::uint64_t serial() const { return m_serial; }

    // Paints with the painter the overlay prepared, mapping plot values
    // through the object.
    virtual void draw(QPainter *painter, XYPictureDomain::Folvane *object) = 0;
    virtual int type() { return kTypeDrawing; }
    // Merges the command's extent, in plot values, into rect.
    virtual void caclRect(GRect &) {}

    // Merge [min(a, b), max(a, b)] into the X or the Y range.
    static GRect &calcx(GRect &rect, double a, double b);
    static GRect &calcy(GRect &rect, double a, double b);
    // The point turned about the centre by the angle in degrees.
    static QPointF rotatePoint(const QPointF &point, const QPointF &centre, double angle);
    // Merges the extent of the rectangle with top-left (x, y), spanning
    // y - h to y, turned about its centre.
    static void rotateRect(GRect &rect, double x, double y, double w, double h, double angle);
    // Merges the extent of a pixel-style rectangle turned about a point.
    static void rotateRectByPoint(GRect &rect, const QRectF &box, const QPointF &centre, double angle);
    // Every element of the path, control points included, to pixels.
    static void mapPath(QPainterPath &path, XYPictureDomain::Folvane *object);

private:
    static std::uint64_t nextSerial();
    std::uint64_t m_serial = nextSerial();
};
