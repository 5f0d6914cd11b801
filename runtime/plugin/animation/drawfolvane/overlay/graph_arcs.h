#pragma once
// Arc commands of the overlay: an arc of an ellipse by its rectangle, an arc
// between two points with a radius (also as a filled band for wide pens), an
// arc and a circle through three points. All but the first remember the
// geometry of their last paint and have no extent before it.
#include <QRectF>
#include <limits>

#include "overlay/arc.h"
#include "overlay/graph.h"

// The ellipse in the rectangle with top-left (x, y); angles in degrees,
// clockwise on the screen, 0 at the right end of the horizontal axis.
class DrawArcByRect : public Graph {
public:
    DrawArcByRect(double x, double y, double width, double height, double start, double span, double rotation)
        : m_x(x), m_y(y), m_width(width), m_height(height), m_start(start), m_span(span), m_rotation(rotation)
    {
    }
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    void caclRect(GRect &rect) override;

private:
    double m_x, m_y, m_width, m_height, m_start, m_span, m_rotation;
};

// What an arc command remembers of its last paint; the centre X stays at the
// lowest double until the first one.
struct ArcMemory {
    static constexpr double kNotPainted = -std::numeric_limits<double>::max();
    double centreX = kNotPainted;
    double centreY = kNotPainted;
    double radius = kNotPainted;
    double start = 0;
    double span = 0;

    bool painted() const { return centreX != kNotPainted; }
};

class DrawArcByPoint : public Graph {
public:
    DrawArcByPoint(double x1, double y1, double x2, double y2, double radius, int flag)
        : m_arc{x1, y1, x2, y2, radius, flag}
    {
    }
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    void caclRect(GRect &rect) override;
    const ArcMemory &memory() const { return m_memory; }

protected:
    ArcByPoint m_arc;
    ArcMemory m_memory;
};

// The two-point arc as a filled band, or as a sector from the centre when
// half the pen is wider than the arc's smaller pixel radius.
class DrawArcByPointWidthLargeWidth : public DrawArcByPoint {
public:
    using DrawArcByPoint::DrawArcByPoint;
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    void caclRect(GRect &rect) override;
    const QRectF &pixelBox() const { return m_box; }

private:
    QRectF m_box;
};

// A command through three points that remembers the geometry of its last paint.
class ThreePointGraph : public Graph {
public:
    ThreePointGraph(double x1, double y1, double x2, double y2, double x3, double y3)
        : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_x3(x3), m_y3(y3)
    {
    }
    const ArcMemory &memory() const { return m_memory; }

protected:
    double m_x1, m_y1, m_x2, m_y2, m_x3, m_y3;
    ArcMemory m_memory;
};

class DrawArcBy3Points : public ThreePointGraph {
public:
    using ThreePointGraph::ThreePointGraph;
    // False for three points on one line.
    bool check() const;
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    void caclRect(GRect &rect) override;
};

class DrawCircleBy3Points : public ThreePointGraph {
public:
    using ThreePointGraph::ThreePointGraph;
    // False for three points on one line.
    bool check() const;
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    void caclRect(GRect &rect) override;
};
