#pragma once
// The state commands of the overlay: they change the painter's pen or brush
// for every command after them in the list, in every paint.
#include "overlay/graph.h"

class SetLineColor : public Graph {
public:
    SetLineColor(int red, int green, int blue, int alpha) : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    int type() override { return kTypeLineColor; }

private:
    int m_red, m_green, m_blue, m_alpha;
};

class SetBrushColor : public Graph {
public:
    SetBrushColor(int red, int green, int blue, int alpha) : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    int type() override { return kTypeBrushColor; }

private:
    int m_red, m_green, m_blue, m_alpha;
};

// The pen width in pixels; it does not follow the axis scales.
class SetLineWidth : public Graph {
public:
    explicit SetLineWidth(double width) : m_width(width) {}
    void draw(QPainter *painter, XYPictureDomain::Folvane *object) override;
    int type() override { return kTypeLineWidth; }

private:
    double m_width;
};
