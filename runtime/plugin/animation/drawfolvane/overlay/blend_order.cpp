// The overlay's blends by pass, row and layer, joined into spans.
#include "overlay/blend_order.h"

#include <algorithm>
#include <tuple>

namespace XYPictureDomain {
namespace {

// Pieces of one layer at most this far apart blend as one span: the
// transparent pixels between them leave the target as it is.
constexpr int kJoinGap = 16;

} // namespace

BlendOrder::BlendOrder(const QRect &box, size_t pixelLimit) : m_box(box), m_pixelLimit(pixelLimit)
{
    const size_t area = static_cast<size_t>(box.width()) * static_cast<size_t>(box.height());
    m_reachedBy.assign(area, 0);
    m_layers.assign(area, 0);
}

size_t BlendOrder::at(int x, int y) const
{
    return static_cast<size_t>(y - m_box.top()) * static_cast<size_t>(m_box.width()) +
           static_cast<size_t>(x - m_box.left());
}

bool BlendOrder::add(const uint32_t *row, int y, int from, int to)
{
    if (y < m_box.top() || y > m_box.bottom() || from < m_box.left() || to > m_box.right() + 1 || from >= to)
        return false;
    if (m_source.size() + m_pieces.size() + static_cast<size_t>(to - from) > m_pixelLimit)
        return false;
    const uint32_t offset = static_cast<uint32_t>(m_source.size());
    m_source.insert(m_source.end(), row + from, row + to);
    Piece piece;
    for (int x = from; x < to; ++x) {
        const size_t i = at(x, y);
        const uint32_t pass = m_reachedBy[i];
        const uint32_t layer = m_layers[i]++;
        if (x > from && pass == piece.pass && layer == piece.layer) {
            ++piece.length;
            continue;
        }
        if (x > from && !addPiece(piece))
            return false;
        piece = {pass, y, layer, x, 1, offset + static_cast<uint32_t>(x - from)};
    }
    return addPiece(piece);
}

bool BlendOrder::addPiece(const Piece &piece)
{
    if (m_source.size() + m_pieces.size() + 1 > m_pixelLimit)
        return false;
    m_pieces.push_back(piece);
    return true;
}

void BlendOrder::addDirect(const QRect &reach)
{
    ++m_directs;
    const QRect r = reach & m_box;
    // The pixels it reaches start a new pass: their layers count from 0
    // again, so that their pieces join those of their neighbours.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto first = static_cast<std::ptrdiff_t>(at(r.left(), y));
        std::fill_n(m_reachedBy.begin() + first, r.width(), m_directs);
        std::fill_n(m_layers.begin() + first, r.width(), 0u);
    }
}

bool BlendOrder::before(const Piece &a, const Piece &b)
{
    return std::tie(a.pass, a.y, a.layer, a.x) < std::tie(b.pass, b.y, b.layer, b.x);
}

bool BlendOrder::finish(std::vector<OverSpan> &spans, std::vector<uint32_t> &pixels, std::vector<size_t> &passes)
{
    // What each pixel met is no longer needed: its memory goes before the spans take theirs.
    std::vector<uint32_t>().swap(m_reachedBy);
    std::vector<uint32_t>().swap(m_layers);
    std::vector<Piece> &pieces = m_pieces;
    std::sort(pieces.begin(), pieces.end(), before);
    passes.assign(m_directs + 1, 0);
    for (size_t first = 0; first < pieces.size();) {
        const Piece &p = pieces[first];
        size_t last = first;
        while (last + 1 < pieces.size()) {
            const Piece &q = pieces[last + 1];
            if (q.pass != p.pass || q.y != p.y || q.layer != p.layer ||
                q.x - (pieces[last].x + static_cast<int32_t>(pieces[last].length)) > kJoinGap)
                break;
            ++last;
        }
        if (!addSpan(first, last, spans, pixels))
            return false;
        ++passes[p.pass];
        first = last + 1;
    }
    return true;
}

// Pieces [first, last] of one row and layer as one span, with transparent
// pixels in the gaps between them.
bool BlendOrder::addSpan(size_t first, size_t last, std::vector<OverSpan> &spans, std::vector<uint32_t> &pixels) const
{
    const std::vector<Piece> &pieces = m_pieces;
    const int start = pieces[first].x;
    const int length = pieces[last].x + static_cast<int>(pieces[last].length) - start;
    if (pixels.size() + spans.size() + static_cast<size_t>(length) + 1 > m_pixelLimit)
        return false;
    OverSpan span;
    span.y = pieces[first].y;
    span.x = start;
    span.length = static_cast<uint32_t>(length);
    span.offset = static_cast<uint32_t>(pixels.size());
    spans.push_back(span);
    pixels.resize(pixels.size() + static_cast<size_t>(length), 0u);
    for (size_t i = first; i <= last; ++i) {
        const Piece &piece = pieces[i];
        std::copy_n(m_source.begin() + piece.offset, piece.length,
                    pixels.begin() + static_cast<std::ptrdiff_t>(span.offset) + (piece.x - start));
    }
    return true;
}

} // namespace XYPictureDomain
