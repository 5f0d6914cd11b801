// Free-curve object configured like the QCustomPlot scene.
#include "folvane_scene.h"

#include <QPen>

#include "folvane.h"
#include "plot_style.h"

namespace bench {
namespace {

using XYPictureDomain::Folvane;

tagLOGPEN solidPen(uint32_t rgb)
{
    tagLOGPEN pen{};
    pen.lopnStyle = 0; // solid
    pen.lopnWidth.x = 1;
    pen.lopnColor = rgb;
    return pen;
}

void setFont(Kv::linguist::qovi_font_c &stored, QFont &current)
{
    stored.faces().clear();
    stored.faces().push_back({1033, markFont()});
    current = markFont();
}

void setUpGrid(Folvane &o)
{
    o.m_bNoGrid = 0;
    o.m_bFillPlot = 1;
    o.m_crFill = kFillRgb;
    o.m_bFramePlot = 1;
    o.m_logLinePen = solidPen(kFrameRgb);
    o.m_nXMainGrid = kXMainGrid;
    o.m_nXMinorGrid = kXMinorGrid;
    o.m_nYMainGrid = kYMainGrid;
    o.m_nYMinorGrid = kYMinorGrid;
    o.m_logXMainGrid = solidPen(kMainGridRgb);
    o.m_logYMainGrid = solidPen(kMainGridRgb);
    o.m_logXMinorGrid = solidPen(kMinorGridRgb);
    o.m_logYMinorGrid = solidPen(kMinorGridRgb);
}

void setUpMarks(Folvane &o)
{
    o.m_bNoXMark = 0;
    o.m_bNoYMark = 0;
    o.m_nXMarkStep = 1;
    o.m_nYMarkStep = 1;
    o.m_nXDecimal = kXDecimals;
    o.m_nYDecimal = kYDecimals;
    o.m_crXMark = kMarkRgb;
    o.m_crYMark = kMarkRgb;
    setFont(o.m_fontXMark, o.m_qfXMark);
    setFont(o.m_fontYMark, o.m_qfYMark);
}

void setUpCurves(Folvane &o, int penWidth)
{
    for (int k = 0; k < XYPictureDomain::kCurveCount; ++k) {
        o.m_curves[k].m_bUse = 1;
        o.m_curves[k].m_pen = QPen(curveColor(k), penWidth);
        o.m_nDrawMode[k] = 0; // lines
        o.m_fCurveYMin[k] = kYMin;
        o.m_fCurveYMax[k] = kYMax;
    }
}

} // namespace

void setUpPlot(Folvane &object, int penWidth)
{
    object.set_region(0, 0, kImageWidth - 1, kImageHeight - 1);
    object.m_fXMin = kXMin;
    object.m_fXMax = kXMax;
    object.m_fYMin = kYMin;
    object.m_fYMax = kYMax;
    setUpGrid(object);
    setUpMarks(object);
    setUpCurves(object, penWidth);
}

void loadCurves(Folvane &object, const std::vector<Series> &series)
{
    for (size_t k = 0; k < series.size(); ++k)
        object.StoreCurveData(int(k) + 1, series[k].x, series[k].y, false, 0);
}

} // namespace bench
