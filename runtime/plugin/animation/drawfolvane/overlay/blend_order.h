#pragma once
// The overlay's blends put in the order that replays fastest while each
// pixel still meets its blends, and the parts painted directly, in turn.
//
// Blends of different pixels commute. So a pixel's k-th blend can join the
// k-th blends of all other pixels ("layer" k), and a layer can be blended row
// by row: the replay walks the rows once, each row's layers in order, and
// neighbouring pieces of one layer join into one span. A part painted
// directly cuts the order only for the pixels it reaches: a blend painted
// after it goes into the pass after it where it reaches the blend's pixel,
// and into the earliest pass its pixel allows elsewhere.
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "overlay/premultiplied_over.h"

namespace XYPictureDomain {

class BlendOrder {
public:
    // `box`: the device pixels the blends may reach; `pixelLimit`: the most source
    // pixels and spans held.
    BlendOrder(const QRect &box, size_t pixelLimit);

    // Pixels [from, to) of row `y` of the next blend, `row` the row's pixels;
    // every pixel at most once per blend. False past the box or the limit.
    bool add(const uint32_t *row, int y, int from, int to);
    // A part painted directly after the blends so far, reaching `reach`.
    void addDirect(const QRect &reach);

    // The passes, pass i blended after the i-th part painted directly:
    // passes()[i] counts spans of `spans`, in order; false past the limit.
    bool finish(std::vector<OverSpan> &spans, std::vector<uint32_t> &pixels, std::vector<size_t> &passes);

private:
    // Pixels of one row that share a pass and a layer.
    struct Piece {
        uint32_t pass = 0;
        int32_t y = 0;
        uint32_t layer = 0;
        int32_t x = 0;
        uint32_t length = 0;
        uint32_t offset = 0; // of its pixels in m_source
    };
    size_t at(int x, int y) const;
    bool addPiece(const Piece &piece);
    static bool before(const Piece &a, const Piece &b);
    bool addSpan(size_t first, size_t last, std::vector<OverSpan> &spans, std::vector<uint32_t> &pixels) const;

    QRect m_box;
    size_t m_pixelLimit = 0;
    uint32_t m_directs = 0;
    std::vector<uint32_t> m_reachedBy; // per pixel: the last direct part reaching it
    std::vector<uint32_t> m_layers; // per pixel: its blends since that part
    std::vector<Piece> m_pieces;
    std::vector<uint32_t> m_source;
};

} // namespace XYPictureDomain
