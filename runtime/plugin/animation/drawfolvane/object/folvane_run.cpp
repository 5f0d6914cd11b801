// Folvane run-and-draw codes: the host's initialisation, the visibility
// evaluation and the touches that write curve values into output variables.
#include <QPointF>
#include "common/checked_geometry.h"

#include "object/folvane.h"
#include "object/folvane_report.h"
#include "store/curve_store.h"
#include "store/pic_types.h"
#include "script_host.h"

namespace XYPictureDomain {
namespace {

constexpr const char *kSourceFile = "folvane_run.cpp";
constexpr const char *kFunction = "RunAndDrawObj";

enum RunCode : int {
    kInitialise = -2,
    kVisibility = 0,
    kPress = 22222,
    kMove = 66666,
    kAnswerOne = 88888,
};

enum CurveType : int { kXYCurves = 0, kTrendCurves = 1 };

void report(int code, const char *text, int line)
{
    reportFault(code, text, kFunction, kSourceFile, line);
}

// XY curves never generate their X series from a step.
void clearSteps(_CURVE_PROP &curve)
{
    curve.m_group.m_strStep = Kv::utils::String();
    curve.m_csvFile.m_strStep = Kv::utils::String();
    curve.m_csvTable.m_strStep = Kv::utils::String();
    curve.m_csvString.m_strStep = Kv::utils::String();
}

// Back to the record defaults: empty texts, end time "-1", file and XY-string kinds.
void clearSources(_CURVE_PROP &curve)
{
    curve.m_group = _GROUP_OBJECT();
    curve.m_csvFile = _CSV_FILE();
    curve.m_csvTable = _CSV_TABLE();
    curve.m_csvString = _CSV_STRING();
}

bool degenerate(const GRID_RECT &rect)
{
    return rect.right == rect.left || rect.top == rect.bottom;
}

} // namespace

int Folvane::RunAndDrawObj(int code, int x, int y)
{
    switch (code) {
    case kVisibility: return mfRunVisibility();
    case kInitialise: return mfRunInitialise();
    case kPress:
    case kMove: return mfRunTouch(x, y);
    case kAnswerOne: return 1;
    default: return 0;
    }
}

int Folvane::mfRunVisibility()
{
    Script::ValueType result;
    const int ran =
        script_SvrRunProg(m_bufVisibleProg.data(), static_cast<int>(m_bufVisibleProg.length()), result, m_pHost);
    if (ran == 0) {
        report(541, "RunAndDrawObj函数，可见度表达式解析失败", __LINE__);
        return 0;
    }
    const int v = checked_geometry::truncToInt(result.getFloat());
    m_nVisible = m_nVisibleMode == 1 ? (v == 0 ? 1 : 0) : v;
    return 1;
}

int Folvane::mfRunInitialise()
{
    if (static_cast<unsigned>(m_nCurveType) > static_cast<unsigned>(kTrendCurves))
        report(591, "RunAndDrawObj函数，曲线类型不存在", __LINE__);
    for (_CURVE_PROP &curve : m_curves) {
        if (curve.m_bUse != 1)
            clearSources(curve);
        else if (m_nCurveType == kXYCurves)
            clearSteps(curve);
    }
    const int loaded = LoadCurveData(0);
    m_bOutput = calcOutputFlag();
    return loaded == 0 ? 1 : 0;
}

int Folvane::mfRunTouch(int x, int y)
{
    if (m_bOutput == 0 || !m_rcPlot.contains(QPointF(x, y)))
        return 0;
    m_ptTouch = QPoint(x, y);
    if (m_nCurveType == kXYCurves)
        mfOutputXYTouch();
    else if (m_nCurveType == kTrendCurves)
        mfOutputTrendTouch();
    return 1;
}

// XY curves report the plot coordinates of the touch, the same for every curve.
void Folvane::mfOutputXYTouch()
{
    const GRID_RECT rect = GetRect();
    POINT_VALUE value{0, 0};
    // A rectangle without width or height has no inverse mapping (it would divide by zero).
    if (degenerate(rect) ||
        !CPicDataManger::XYTypeOutputData(PIC_INFO{m_fXMin, m_fXMax, m_fYMin, m_fYMax}, rect, m_ptTouch, value))
        value = POINT_VALUE{0, 0};
    for (const _CURVE_PROP &curve : m_curves) {
        if (curve.m_bUse != 0)
            OutputVarToIDXY(curve.m_nOutputXId, curve.m_nOutputYId, value);
    }
}

// Trend curves report their own sample under the touch.
void Folvane::mfOutputTrendTouch()
{
    for (const auto &entry : m_mapCurveData) {
        CPicDataManger *store = entry.second;
        if (!store) {
            report(545, "趋势图检视输出无此曲线", __LINE__);
            continue;
        }
        const int index = store->GetCurveIndex();
        if (index < 1 || index > kCurveCount) {
            report(545, "趋势图检视输出index错误", __LINE__);
            continue;
        }
        const _CURVE_PROP &curve = m_curves[index - 1];
        if (curve.m_bUse == 0)
            continue; // hidden curves give no touch output
        // A curve without a sample under the touch writes nothing: neither
        // another curve's value nor the look-up's placeholder.
        POINT_VALUE value{0, 0};
        if (store->TrendTypeOutputData(curve.m_pen.width(), static_cast<CurveShape>(m_nDrawMode[index - 1]), m_ptTouch,
                                       value))
            OutputVarToIDXY(curve.m_nOutputXId, curve.m_nOutputYId, value);
    }
}

} // namespace XYPictureDomain
