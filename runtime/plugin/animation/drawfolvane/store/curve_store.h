#pragma once
// Data store of one curve: its X and Y series, the points of it that can be
// seen in the plot range, and their pixel positions. The free-curve object
// owns its stores and deletes them through this class.
#include <QPoint>
#include <cstdint>
#include <vector>

#include "store/inside_blocks.h"
#include "store/pic_types.h"

namespace XYPictureDomain {

class CPicDataManger {
public:
    // At most this many points of a curve are considered for drawing.
    static constexpr unsigned kMaxDrawPoints = 20480;
    // The filter's step over runs of points inside the range or beyond one bound.
    static constexpr unsigned kFilterBlock = kInsideBlock;
    // Segments reaching further than this many pixels out of the rectangle
    // are cut there along their own lines; wider than any pen they are drawn with.
    static constexpr int kCutMargin = 1 << 16;

    CPicDataManger() = default;
    CPicDataManger(const CPicDataManger &) = delete;
    CPicDataManger &operator=(const CPicDataManger &) = delete;
    virtual ~CPicDataManger() = default;

    // true: the X series was generated from a fixed X step (trend data).
    void SetCurveType(bool generatedX)
    {
        m_bGeneratedX = generatedX;
        m_bFiltered = false;
    }
    void SetCurveStep(int step) { m_nXStep = step; }
    void SetCurveIndex(int index) { m_nCurveIndex = index; }
    int GetCurveIndex() const { return m_nCurveIndex; }

    // The series may change through these: the next filter runs again.
    std::vector<float> &GetXData()
    {
        seriesChanged();
        return m_vecX;
    }
    std::vector<float> &GetYData()
    {
        seriesChanged();
        return m_vecY;
    }

    // 0 empties both series, 1 the X series, 2 the Y series; other values do nothing.
    void ClearData(int which);
    // min(size of X, size of Y); also refreshes the point count.
    int GetPointsSize();
    // Point i when 0 <= i < point count; out stays untouched otherwise.
    bool GetCurvePoint(int i, POINT_VALUE &out);
    // Does the segment from point i to point i + 1 touch the range of the last filter?
    bool JudgePointIntersects(unsigned i);

    // Selects the points that can be seen in the range (and the ends of every
    // segment that enters, crosses or leaves it). The selection of the same
    // range over unchanged series is kept as it is.
    void FilterXYPoints(PIC_INFO range);
    // Maps the selected points into rect. The array stays owned by the store
    // and is valid until the next call; null (n untouched) when nothing is
    // selected. Segments reaching far out of rect are cut along their own
    // lines kCutMargin out of it and joined out there, so n may differ from
    // the selected count (null and 0 when nothing comes near). A call with
    // the rectangle of the last one after no new filter answers the same
    // pixels without mapping again.
    QPoint *GenerateDrawPoints(GRID_RECT rect, int &n);

    // Plot coordinates of a pixel position; not snapped to a curve point.
    static bool XYTypeOutputData(PIC_INFO range, GRID_RECT rect, QPoint pt, POINT_VALUE &out);
    // Value of this trend curve at a touched pixel, using the rectangle of
    // the last GenerateDrawPoints.
    bool TrendTypeOutputData(int tolerance, CurveShape shape, QPoint pt, POINT_VALUE &out);

    // Results of the last filter, for inspection.
    unsigned GetSelectedCount() const { return m_nSelectedCount; }
    const POINT_VALUE *GetSelectedPoints() const { return m_nSelectedCount == 0 ? nullptr : m_selected.data(); }

private:
    unsigned refreshPointCount();
    POINT_VALUE pointAt(unsigned i) const { return POINT_VALUE{m_vecX[i], m_vecY[i]}; }
    bool touchesNext(const RangeKeys &keys, unsigned i);
    void mapSelected(GRID_RECT rect);
    void seriesChanged()
    {
        m_bFiltered = false;
        m_bSeriesFiltered = false;
        if (++m_nSeriesAge == 0) { // no summary may pass for one of these series
            m_summaries.clear();
            m_nSeriesAge = 1;
        }
    }
    bool keepSummaries(unsigned m);
    const BlockSummary &summaryOf(unsigned block);

    int m_nCurveIndex = 0;
    PIC_INFO m_range{};
    unsigned m_nPointCount = 0;
    std::vector<float> m_vecX;
    std::vector<float> m_vecY;
    std::vector<POINT_VALUE> m_selected; // the first m_nSelectedCount are the selection
    std::vector<QPoint> m_drawPoints;
    unsigned m_nSelectedCount = 0;
    bool m_bGeneratedX = false;
    int m_nXStep = 0;
    GRID_RECT m_lastRect{};
    bool m_bFiltered = false; // the selection is that of m_range over the series as they are
    bool m_bMapped = false; // m_drawPoints hold the selection mapped into m_lastRect
    bool m_bSeriesFiltered = false; // a filter ran over the series as they are
    // A block's summary and the age of the series it was made of.
    struct KeptSummary {
        BlockSummary summary;
        uint32_t age;
    };
    uint32_t m_nSeriesAge = 1; // changes with the series; no summary is of age 0
    std::vector<KeptSummary> m_summaries; // of the filter's blocks
};

} // namespace XYPictureDomain
