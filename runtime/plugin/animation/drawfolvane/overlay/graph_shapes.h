#pragma once
// Shape commands of the overlay: ellipses, rectangles, rounded rectangles
// (each turned about its centre) and points. Rectangle-like commands take
// their top-left corner: they span x to x + width and y - height to y.
#include "overlay/graph.h"

class QPainterPath;

// A path built around the origin, turned about its centre.
class DrawPathShape : public Graph {
public:
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    void caclRect(GRect &rect) override;

protected:
    DrawPathShape(double x, double y, double width, double height, double rotation)
        : DrawPathShape(x, y, width, height, rotation, QPointF(x + width / 2, y - height / 2))
    {
    }
    DrawPathShape(double x, double y, double width, double height, double rotation, QPointF centre)
        : m_x(x), m_y(y), m_width(width), m_height(height), m_rotation(rotation), m_centre(centre)
    {
    }
    // The shape around the origin, before it is turned and moved to the centre.
    virtual QPainterPath shape() const = 0;

    // The bounding rectangle: top-left (m_x, m_y), m_width by m_height.
    double m_x, m_y, m_width, m_height, m_rotation;
    QPointF m_centre;
};

class DrawEllipseByRect : public DrawPathShape {
public:
    DrawEllipseByRect(double x, double y, double width, double height, double rotation)
        : DrawPathShape(x, y, width, height, rotation)
    {
    }

protected:
    QPainterPath shape() const override;
};

class DrawEllipseByCenter : public DrawPathShape {
public:
    DrawEllipseByCenter(double cx, double cy, double halfX, double halfY, double rotation)
        : DrawPathShape(cx - halfX, cy + halfY, 2 * halfX, 2 * halfY, rotation, QPointF(cx, cy)), m_halfX(halfX),
          m_halfY(halfY)
    {
    }
    void caclRect(GRect &rect) override;

protected:
    QPainterPath shape() const override;

private:
    double m_halfX, m_halfY;
};

class DrawDRect : public DrawPathShape {
public:
    DrawDRect(double x, double y, double width, double height, double rotation)
        : DrawPathShape(x, y, width, height, rotation)
    {
    }

protected:
    QPainterPath shape() const override;
};

class DrawDRoundedRect : public DrawPathShape {
public:
    DrawDRoundedRect(double x, double y, double width, double height, double radiusX, double radiusY, double rotation)
        : DrawPathShape(x, y, width, height, rotation), m_radiusX(radiusX), m_radiusY(radiusY)
    {
    }

protected:
    QPainterPath shape() const override;

private:
    double m_radiusX, m_radiusY;
};

// A point of the given width in pixels.
class DrawPoint : public Graph {
public:
    DrawPoint(double x, double y, double width) : m_x(x), m_y(y), m_width(width) {}
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    void caclRect(GRect &rect) override;

private:
    double m_x, m_y, m_width;
};
