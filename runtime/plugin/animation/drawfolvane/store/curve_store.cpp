// Curve data store: range filter, mapping to pixels and the touch look-ups.
#include "store/curve_store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "common/checked_geometry.h"
#include "store/inside_blocks.h"
#include "store/pixel_mapping.h"
#include "store/rs_intersects.h"
#include "store/segment_clip.h"

namespace XYPictureDomain {

void CPicDataManger::ClearData(int which)
{
    seriesChanged();
    if (which == 0 || which == 1)
        m_vecX.clear();
    if (which == 0 || which == 2)
        m_vecY.clear();
}

unsigned CPicDataManger::refreshPointCount()
{
    m_nPointCount = static_cast<unsigned>(std::min(m_vecX.size(), m_vecY.size()));
    return m_nPointCount;
}

int CPicDataManger::GetPointsSize()
{
    return static_cast<int>(refreshPointCount());
}

bool CPicDataManger::GetCurvePoint(int i, POINT_VALUE &out)
{
    if (i < 0 || static_cast<unsigned>(i) >= refreshPointCount())
        return false;
    out = pointAt(static_cast<unsigned>(i));
    return true;
}

bool CPicDataManger::JudgePointIntersects(unsigned i)
{
    // The series may have shrunk since the count was taken; never read past them.
    const size_t count = std::min<size_t>({m_nPointCount, m_vecX.size(), m_vecY.size()});
    if (count == 0 || i >= count - 1)
        return false;
    return RSIntersection(m_range, pointAt(i), pointAt(i + 1));
}

// JudgePointIntersects, without its arithmetic where the keys decide.
bool CPicDataManger::touchesNext(const RangeKeys &keys, unsigned i)
{
    bool touches = false;
    if (i + 1 < m_nPointCount && keys.segmentSure(orderKey(m_vecX[i]), orderKey(m_vecY[i]), orderKey(m_vecX[i + 1]),
                                                  orderKey(m_vecY[i + 1]), touches))
        return touches;
    return JudgePointIntersects(i);
}

void CPicDataManger::FilterXYPoints(PIC_INFO range)
{
    const bool sameRange = range.xMin == m_range.xMin && range.xMax == m_range.xMax && range.yMin == m_range.yMin &&
                           range.yMax == m_range.yMax;
    if (m_bFiltered && sameRange)
        return;
    m_bFiltered = false;
    m_range = range;
    m_nSelectedCount = 0;
    m_bMapped = false;
    const unsigned m = std::min(refreshPointCount(), kMaxDrawPoints);
    if (m == 0)
        return;
    // The buffer is kept between filters: a reload of a curve of the same
    // length neither allocates nor clears it again.
    try {
        if (m_selected.size() < m)
            m_selected.resize(m);
    } catch (const std::bad_alloc &) {
        return; // the curve stays undrawn
    }
    // Keep both ends of every segment that enters, crosses or leaves the range.
    // A point inside is kept whatever came before it, so whole blocks of
    // inside points are copied at once; other blocks go point by point.
    const RangeKeys keys(m_range);
    const bool summarised = keepSummaries(m);
    const float *const xs = m_vecX.data();
    const float *const ys = m_vecY.data();
    POINT_VALUE *const selected = m_selected.data();
    unsigned kept = 0;
    bool linked = false;
    unsigned i = 0;
    while (i < m) {
        // A generated series ends at its first point at or past the right
        // edge, so the blocks leave that point to the point-by-point pass.
        const unsigned blocks = (m - i) / kFilterBlock;
        // With summaries a block at a time: each is made on its first use,
        // so that no filter looks at more points than the points' tests do.
        const BlockSummary *const summary = summarised && blocks > 0 ? &summaryOf(i / kFilterBlock) : nullptr;
        const unsigned inside =
            summary
                ? static_cast<unsigned>(keys.copyInsideBlock(xs + i, ys + i, *summary, m_bGeneratedX, selected + kept))
                : static_cast<unsigned>(keys.copyInsideBlocks(xs + i, ys + i, blocks, m_bGeneratedX, selected + kept));
        if (inside > 0) {
            kept += inside * kFilterBlock;
            i += inside * kFilterBlock;
            linked = true;
            continue;
        }
        // Runs beyond one bound, as a scrolled or zoomed plot leaves them,
        // keep nothing: skipped a block at a time while the link is off.
        if (!linked && blocks > 0 && i + kFilterBlock < m_nPointCount &&
            (summary ? keys.blockOutside(xs + i, ys + i, *summary, m_bGeneratedX)
                     : keys.blockOutside(xs + i, ys + i, m_bGeneratedX))) {
            i += kFilterBlock;
            continue;
        }
        const unsigned blockEnd = std::min(m, i + kFilterBlock);
        for (; i < blockEnd; ++i) {
            const POINT_VALUE p = pointAt(i);
            const int32_t x = orderKey(p.x);
            if (keys.inside(x, orderKey(p.y))) {
                selected[kept++] = p;
                linked = true;
            } else if (linked) {
                selected[kept++] = p;
                linked = touchesNext(keys, i);
            } else {
                linked = touchesNext(keys, i);
                if (linked)
                    selected[kept++] = p;
            }
            if (m_bGeneratedX && keys.atOrPastXMax(x)) {
                i = m;
                break;
            }
        }
    }
    m_nSelectedCount = kept;
    m_bFiltered = true;
}

// From the second filter of the same series on, the blocks' summaries stand
// for their points, each kept until the series change: a plot whose range
// moves over unchanged data tests a block in a few steps. The first filter
// of new series makes none, so that new data every frame costs what it did.
bool CPicDataManger::keepSummaries(unsigned m)
{
    if (!m_bSeriesFiltered) {
        m_bSeriesFiltered = true;
        return false;
    }
    const unsigned blocks = m / kFilterBlock;
    if (m_summaries.size() < blocks) {
        try {
            m_summaries.resize(blocks, KeptSummary{BlockSummary{}, 0});
        } catch (const std::bad_alloc &) {
            return false; // the points are tested
        }
    }
    return true;
}

const BlockSummary &CPicDataManger::summaryOf(unsigned block)
{
    KeptSummary &kept = m_summaries[block];
    if (kept.age != m_nSeriesAge)
        kept = KeptSummary{RangeKeys::summarise(&m_vecX[block * kFilterBlock], &m_vecY[block * kFilterBlock]),
                           m_nSeriesAge};
    return kept.summary;
}

QPoint *CPicDataManger::GenerateDrawPoints(GRID_RECT rect, int &n)
{
    if (m_nSelectedCount == 0 || m_selected.empty()) {
        m_drawPoints.clear();
        m_bMapped = false;
        return nullptr;
    }
    // The pixels depend only on the selection, its range and the rectangle:
    // repaints of an unchanged plot keep them.
    const bool sameRect = rect.left == m_lastRect.left && rect.top == m_lastRect.top &&
                          rect.right == m_lastRect.right && rect.bottom == m_lastRect.bottom;
    if (!m_bMapped || !sameRect)
        mapSelected(rect);
    m_lastRect = rect;
    n = static_cast<int>(m_drawPoints.size());
    return m_drawPoints.empty() ? nullptr : m_drawPoints.data();
}

namespace {

// The rectangle grown by kCutMargin on each side, within int.
struct CutBox {
    int64_t left, top, right, bottom;

    explicit CutBox(GRID_RECT r)
        : left(checked_geometry::clampToInt(int64_t{r.left} - CPicDataManger::kCutMargin)),
          top(checked_geometry::clampToInt(int64_t{r.top} - CPicDataManger::kCutMargin)),
          right(checked_geometry::clampToInt(int64_t{r.right} + CPicDataManger::kCutMargin)),
          bottom(checked_geometry::clampToInt(int64_t{r.bottom} + CPicDataManger::kCutMargin))
    {
    }
    bool holdsWithin(const PixelBounds &b) const
    {
        return left < b.left && b.right < right && top < b.top && b.bottom < bottom;
    }
    QRectF rect() const { return QRectF(QPointF(double(left), double(top)), QPointF(double(right), double(bottom))); }
};

// Infinities as the largest doubles, NaN as 0 (where truncation puts it), so
// that every segment has a line to be cut along.
double finiteOrFar(double v)
{
    if (std::isnan(v))
        return 0;
    return std::clamp(v, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

} // namespace

void CPicDataManger::mapSelected(GRID_RECT rect)
{
    const PixelMapping mapping(m_range, rect);
    m_drawPoints.resize(m_nSelectedCount);
    const PixelBounds bounds = mapping.map(m_selected.data(), m_drawPoints.data(), m_nSelectedCount);
    m_bMapped = true;
    const CutBox box(rect);
    if (box.holdsWithin(bounds))
        return;
    // Some point lies far out: its segments are cut along their own lines.
    std::vector<QPointF> exact(m_nSelectedCount);
    for (unsigned i = 0; i < m_nSelectedCount; ++i)
        exact[i] = QPointF(finiteOrFar(mapping.column(m_selected[i].x)), finiteOrFar(mapping.row(m_selected[i].y)));
    const std::vector<QPointF> cut = segment_clip::clipPolyline(box.rect(), exact);
    m_drawPoints.resize(cut.size());
    std::transform(cut.begin(), cut.end(), m_drawPoints.begin(), [](const QPointF &p) {
        return QPoint(checked_geometry::truncToInt(p.x()), checked_geometry::truncToInt(p.y()));
    });
}

bool CPicDataManger::XYTypeOutputData(PIC_INFO range, GRID_RECT rect, QPoint pt, POINT_VALUE &out)
{
    using checked_geometry::diff;
    out.x = static_cast<float>(diff(pt.x(), rect.left)) * (range.xMax - range.xMin) /
                static_cast<float>(diff(rect.right, rect.left)) +
            range.xMin;
    out.y = static_cast<float>(diff(pt.y(), rect.bottom)) * (range.yMax - range.yMin) /
                static_cast<float>(diff(rect.top, rect.bottom)) +
            range.yMin;
    return true;
}

bool CPicDataManger::TrendTypeOutputData(int tolerance, CurveShape shape, QPoint pt, POINT_VALUE &out)
{
    const int64_t width = checked_geometry::diff(m_lastRect.right, m_lastRect.left);
    if (!m_bGeneratedX || m_nXStep <= 0 || m_vecX.empty() || width <= 0)
        return false;
    constexpr float kLowest = std::numeric_limits<float>::lowest();
    out = POINT_VALUE{kLowest, kLowest};
    const PIC_INFO &r = m_range;
    const float xRange = r.xMax - r.xMin;
    // Pixel column of a sample, as GenerateDrawPoints maps it.
    const PixelMapping mapping(r, m_lastRect);
    const float v =
        static_cast<float>(checked_geometry::diff(pt.x(), m_lastRect.left)) * xRange / static_cast<float>(width) +
        r.xMin;
    if (shape == SHAPE_LINES)
        tolerance /= 2;
    if (v < 0) {
        const long long p0 = checked_geometry::truncToInt(mapping.column(m_vecX[0]));
        if (p0 - pt.x() > tolerance)
            return false;
        return GetCurvePoint(0, out);
    }
    if (!(v >= 0))
        return false; // NaN
    const float index = v / static_cast<float>(m_nXStep);
    if (!(static_cast<double>(index) < static_cast<double>(m_vecX.size())))
        return false;
    const auto i = static_cast<unsigned>(index);
    const auto pi = static_cast<float>(mapping.column(m_vecX[i]));
    if (static_cast<float>(pt.x()) - pi <= static_cast<float>(tolerance))
        return GetCurvePoint(static_cast<int>(i), out);
    return GetCurvePoint(static_cast<int>(i) + 1, out);
}

} // namespace XYPictureDomain
