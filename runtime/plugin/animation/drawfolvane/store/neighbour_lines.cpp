// Pieces of neighbour-column lines, measured by painting them into a
// scratch image.
#include "store/neighbour_lines.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>

namespace XYPictureDomain {
namespace {

constexpr int kColumnsPerLine = 4; // the line's two columns, a blank column on each side

// The painted rows of column x from row `from` stepping by `step`, as long as they are painted.
int paintedFrom(const QImage &image, int x, int from, int step)
{
    int count = 0;
    for (int y = from; y >= 0 && y < image.height() && image.pixel(x, y) != 0; y += step)
        ++count;
    return count;
}

int paintedIn(const QImage &image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += image.pixel(x, y) != 0;
    return count;
}

} // namespace

NeighbourLines &NeighbourLines::forPen(const QPen &pen)
{
    // Measured once per thread and kind of pen: only its width class, cap
    // and cosmetic flag reach the pixels of a solid one-pixel line.
    struct Entry {
        bool widthZero;
        Qt::PenCapStyle cap;
        bool cosmetic;
        std::unique_ptr<NeighbourLines> lines;
    };
    thread_local std::vector<Entry> measured;
    const bool widthZero = pen.widthF() == 0;
    for (Entry &e : measured)
        if (e.widthZero == widthZero && e.cap == pen.capStyle() && e.cosmetic == pen.isCosmetic())
            return *e.lines;
    measured.push_back(Entry{widthZero, pen.capStyle(), pen.isCosmetic(), std::make_unique<NeighbourLines>(pen)});
    return *measured.back().lines;
}

NeighbourLines::NeighbourLines(const QPen &pen) : m_pen(pen)
{
    m_pen.setColor(Qt::white);
    for (auto &pieces : m_pieces)
        pieces.assign(kMostRows + 1, NeighbourLinePieces{kUnknown, kUnknown});
}

// Paints the lines of one block of row differences side by side, each in
// columns of its own, and reads each line's pieces back.
void NeighbourLines::measureBlock(int direction, int block)
{
    const int first = block * kBlock;
    const int last = std::min(first + kBlock - 1, kMostRows);
    const int dx = direction % 2 == 0 ? 1 : -1;
    const int sign = direction < 2 ? 1 : -1;
    const int margin = 2; // room for a cap above and below
    QImage image(kColumnsPerLine * (last - first + 1), last + 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int startRow = sign > 0 ? margin : last + margin;
    {
        QPainter painter(&image);
        painter.setPen(m_pen);
        for (int rows = first; rows <= last; ++rows) {
            const int x = kColumnsPerLine * (rows - first) + (dx > 0 ? 1 : 2);
            const QLine line(x, startRow, x + dx, startRow + sign * rows);
            painter.drawLines(&line, 1); // one call a line, as the curve painter draws it
        }
    }
    for (int rows = first; rows <= last; ++rows) {
        const int left = kColumnsPerLine * (rows - first);
        const int x = left + (dx > 0 ? 1 : 2);
        const int endRow = startRow + sign * rows;
        NeighbourLinePieces p{paintedFrom(image, x, startRow, sign), paintedFrom(image, x + dx, endRow, -sign)};
        // Two pieces hold all the line paints, each no further than the other end's row.
        const bool twoPieces = paintedIn(image, x) == p.atStart && paintedIn(image, x + dx) == p.atEnd &&
                               paintedIn(image, left) == 0 && paintedIn(image, left + 3) == 0 &&
                               p.atStart <= rows + 1 && p.atEnd <= rows + 1;
        if (!twoPieces)
            p = NeighbourLinePieces{kOther, kOther};
        m_pieces[direction][rows] = p;
    }
}

} // namespace XYPictureDomain
