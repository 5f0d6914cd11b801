#pragma once
// Value types of the free curve's data stores and painters, passed by value.
namespace XYPictureDomain {

// Value range of the plot for one curve: the object's X range and that curve's Y range.
struct PIC_INFO {
    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;
};

// Pixel rectangle the values are mapped into: x min to left, x max to right,
// y min to bottom, y max to top.
struct GRID_RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// One curve point in value units.
struct POINT_VALUE {
    float x = 0;
    float y = 0;
};

// How a curve is drawn. Any int is a valid value; unknown ones draw nothing.
enum CurveShape : int {
    SHAPE_LINES = 0,
    SHAPE_POINTS = 1,
    SHAPE_LINES_POINTS = 2,
};

// What a painter's caller knows of its clip. Rectangles: every clip set on
// it since it began was a whole-pixel rectangle or region (no path, no
// fractional rectangle), so that its clip region is exactly where the
// engine cuts what it paints.
enum class PainterClip {
    Unknown,
    Rectangles,
};

} // namespace XYPictureDomain
