#pragma once
// How the host paints its objects: the draw step and the interactive window
// both take the picture from here, so the window shows what draw writes.
#include <QImage>
#include <QSize>

#include "json_fields.h"

namespace qovi_panel {

class PanelObjects;

// The largest side of a picture.
constexpr int max_draw_side = 8192;

// The "size" member of a draw step; InputError when it is missing or out of range.
QSize draw_size(const Json &step);

// Every object painted onto one white ARGB32 (premultiplied) image;
// InputError when no image of that size can be made.
QImage paint_objects(const PanelObjects &objects, const QSize &size);

} // namespace qovi_panel
