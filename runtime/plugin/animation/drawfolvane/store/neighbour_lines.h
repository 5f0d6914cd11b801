#pragma once
// Which pixels a one-pixel pen paints for a line between neighbouring pixel
// columns, learnt from the painter itself. Such a line paints a piece of
// each of its two columns; with the pieces known, a curve's lines become
// column spans, which cost far less to fill than lines to stroke.
#include <QPen>
#include <QPoint>
#include <vector>

namespace XYPictureDomain {

// Rows a line paints in the column of each of its ends: `atStart` rows
// from the start towards the other end, `atEnd` rows from the end back
// towards the start (either may be 0).
struct NeighbourLinePieces {
    int atStart;
    int atEnd;
};

class NeighbourLines {
public:
    // Lines whose rows differ by more than this are left to the painter.
    static constexpr int kMostRows = 1024;

    // The pen must be a solid one-pixel pen (width 0 or 1) with a cap; the
    // lines are painted without antialiasing or transform but a whole-pixel
    // translation, which moves them without changing their pixels.
    explicit NeighbourLines(const QPen &pen);
    // The measurements for lines of this pen, kept for the thread.
    static NeighbourLines &forPen(const QPen &pen);

    // The pieces of the line from a to b, where b lies in the column beside
    // a's. False when the painter paints it otherwise than as two pieces
    // (then or for rows too far apart): that line is drawn as a line.
    bool pieces(QPoint a, QPoint b, NeighbourLinePieces &out)
    {
        // Inline: a curve asks once per segment.
        const long long dx = static_cast<long long>(b.x()) - a.x();
        const long long dy = static_cast<long long>(b.y()) - a.y();
        if ((dx != 1 && dx != -1) || dy > kMostRows || dy < -kMostRows)
            return false;
        const int direction = (dx > 0 ? 0 : 1) + (dy >= 0 ? 0 : 2);
        const int rows = static_cast<int>(dy >= 0 ? dy : -dy);
        if (m_pieces[direction][rows].atStart == kUnknown)
            measureBlock(direction, rows / kBlock);
        out = m_pieces[direction][rows];
        return out.atStart != kOther;
    }

private:
    // Rows measured in blocks: one image and one painter for kBlock lines.
    static constexpr int kBlock = 64;
    static constexpr int kUnknown = -2;
    static constexpr int kOther = -1;
    void measureBlock(int direction, int block);

    QPen m_pen;
    // Per direction (right/left, down/up) and row difference 0..kMostRows:
    // the pieces, kUnknown before measuring, kOther where they do not describe the line.
    std::vector<NeighbourLinePieces> m_pieces[4];
};

} // namespace XYPictureDomain
