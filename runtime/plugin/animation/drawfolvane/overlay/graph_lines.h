#pragma once
// Line commands of the overlay: a line between two points, a wide line drawn
// as a band, a line by length and angle, a polyline and a polygon.
#include <QRectF>
#include <vector>

#include "overlay/graph.h"

class DrawlineByPoint : public Graph {
public:
    DrawlineByPoint(double x1, double y1, double x2, double y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    void caclRect(GRect &rect) override;

protected:
    double m_x1, m_y1, m_x2, m_y2;
};

// A line too wide for the pen's own stroke: a filled band with thin end
// lines. It remembers the pixel box of its last paint.
class DrawlineByPointWidthLargeWidth : public DrawlineByPoint {
public:
    using DrawlineByPoint::DrawlineByPoint;
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    void caclRect(GRect &rect) override;
    const QRectF &pixelBox() const { return m_box; }

private:
    QRectF m_box;
    bool m_painted = false; // before the first paint the box says nothing
};

// From (x, y), length along +X turned clockwise on the screen by the angle.
class DrawLineByLength : public Graph {
public:
    DrawLineByLength(double x, double y, double length, double angle) : m_x(x), m_y(y), m_length(length), m_angle(angle)
    {
    }
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    void caclRect(GRect &rect) override;
    QPointF endPoint() const;

private:
    double m_x, m_y, m_length, m_angle;
};

// The open polyline through the points of the two arrays, pairwise.
class DrawLineByArr : public Graph {
public:
    DrawLineByArr(std::vector<double> xs, std::vector<double> ys) : m_xs(std::move(xs)), m_ys(std::move(ys)) {}
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    void caclRect(GRect &rect) override;

protected:
    std::vector<QPointF> mappedPoints(XYPictureDomain::Folvane *object) const;

    std::vector<double> m_xs, m_ys;
};

// The closed polygon of the points, filled by the winding rule.
class DrawPolygon : public DrawLineByArr {
public:
    using DrawLineByArr::DrawLineByArr;
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
};
