// The pieces of neighbour-column lines against the lines themselves, painted
// elsewhere in a larger image through a translated painter.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <string>
#include <vector>

#include "store/neighbour_lines.h"

namespace {

using XYPictureDomain::NeighbourLinePieces;
using XYPictureDomain::NeighbourLines;

// Largest row distance between the two ends that `pieces` accepts; one row more is refused.
constexpr int kMost = NeighbourLines::kMostRows;

struct PenCase {
    const char *name;
    QPen pen;
};

// Four pens of one colour: width 0, width 1, width 1 with round caps, and cosmetic width 1.
std::vector<PenCase> pens()
{
    QPen zero(QColor(10, 20, 30), 0);
    QPen one(QColor(10, 20, 30), 1);
    QPen round = one;
    round.setCapStyle(Qt::RoundCap);
    QPen cosmetic = one;
    cosmetic.setCosmetic(true);
    return {{"width 0", zero}, {"width 1", one}, {"round cap", round}, {"cosmetic", cosmetic}};
}

// Rows of column x painted in image, as [first, last] runs.
std::vector<std::pair<int, int>> paintedRuns(const QImage &image, int x)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        // Images are filled white first, so any other pixel counts as painted, whatever shade the
        // pen leaves.
        if (image.pixel(x, y) == qRgb(255, 255, 255))
            continue;
        // A row right after the last run extends it; any gap starts a new run, so rows 3, 4 and 6
        // give [3,4] and [6,6].
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

// The runs the pieces stand for: `count` rows from `from` towards `to`.
std::vector<std::pair<int, int>> pieceRuns(int from, int to, int count)
{
    if (count == 0)
        return {};
    // From 10 towards 4 with count 3 gives [8,10]; towards 20 gives [10,12]. When to equals from,
    // the run goes downward.
    return {to >= from ? std::make_pair(from, from + count - 1) : std::make_pair(from - count + 1, from)};
}

TEST(NeighbourLines, PiecesAreWhatTheLinePaints)
{
    // With `a` at row kMost + 20, this height leaves 20 spare rows beyond either end even when dy
    // is ±kMost.
    QImage image(12, 2 * kMost + 40, QImage::Format_RGB32);
    for (const PenCase &p : pens()) {
        NeighbourLines lines(p.pen);
        for (int dx : {1, -1}) {
            // Every dy within ±299 is tried; further out, steps of 17 keep the run time low.
            for (int dy = -kMost; dy <= kMost; dy += (dy > -300 && dy < 300) ? 1 : 17) {
                SCOPED_TRACE(std::string(p.name) + ", dx " + std::to_string(dx) + ", dy " + std::to_string(dy));
                // Through a painter moved by whole pixels, from a start that
                // is not where the measurement put it.
                const QPoint a(5, kMost + 20);
                const QPoint b = a + QPoint(dx, dy);
                NeighbourLinePieces pieces{};
                ASSERT_TRUE(lines.pieces(a, b, pieces));
                image.fill(Qt::white);
                QPainter painter(&image);
                // The line is drawn at a − (1,3) through a translation of (1,3), so it lands on
                // a..b in device pixels.
                painter.translate(1, 3);
                painter.setPen(p.pen);
                const QLine line(a - QPoint(1, 3), b - QPoint(1, 3));
                painter.drawLines(&line, 1);
                painter.end();
                // Column a holds exactly atStart rows from a toward b, and column b holds atEnd
                // rows from b toward a.
                EXPECT_EQ(paintedRuns(image, a.x()), pieceRuns(a.y(), b.y(), pieces.atStart));
                EXPECT_EQ(paintedRuns(image, b.x()), pieceRuns(b.y(), a.y(), pieces.atEnd));
                // Columns two before a, one before a and one after b must stay white.
                for (int x : {a.x() - 2 * dx, a.x() - dx, b.x() + dx})
                    EXPECT_TRUE(paintedRuns(image, x).empty()) << "column " << x;
                if (HasFailure())
                    return;
            }
        }
    }
}

TEST(NeighbourLines, OnlyNeighbourColumnsWithinTheRows)
{
    NeighbourLines lines(QPen(Qt::black, 0));
    NeighbourLinePieces pieces{};
    // A same-column pair is refused, as are columns two apart, rows kMost + 1 apart, and an x
    // distance that overflows int.
    EXPECT_FALSE(lines.pieces(QPoint(5, 5), QPoint(5, 9), pieces));
    EXPECT_FALSE(lines.pieces(QPoint(5, 5), QPoint(7, 9), pieces));
    EXPECT_FALSE(lines.pieces(QPoint(5, 5), QPoint(6, 6 + kMost), pieces));
    EXPECT_FALSE(lines.pieces(QPoint(INT_MAX, 0), QPoint(INT_MIN, 0), pieces));
    // Exactly kMost rows apart is accepted, in either direction and at negative x.
    EXPECT_TRUE(lines.pieces(QPoint(5, 5), QPoint(6, 5 + kMost), pieces));
    EXPECT_TRUE(lines.pieces(QPoint(-5, 5), QPoint(-6, 5 - kMost), pieces));
}

} // namespace
