// Free-curve object configured like the QCustomPlot scene.
#include "folvane_scene.h"

#include <QPainter>
#include <QPen>
#include <functional>
#include <vector>

#include "store/curve_store.h"
#include "object/folvane.h"
#include "store/pic_draw_factory.h"
#include "plot_style.h"
#include "qovihost_standin.h"

namespace bench {
namespace {

using XYPictureDomain::Folvane;

// The remaining fields are zero-initialised, so only the style, a width of 1 and the colour are
// set.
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
    // The stored face list is replaced by a single entry with markFont, and the live font is set
    // to match.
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

// All kCurveCount curves are enabled and drawn as lines, each with the plot's own Y range.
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
    // The corners are inclusive, so the region covers exactly kImageWidth by kImageHeight pixels.
    object.set_region(0, 0, kImageWidth - 1, kImageHeight - 1);
    object.m_fXMin = kXMin;
    object.m_fXMax = kXMax;
    object.m_fYMin = kYMin;
    object.m_fYMax = kYMax;
    setUpGrid(object);
    setUpMarks(object);
    setUpCurves(object, penWidth);
}

// Where a command goes: its plot position and the same in 0..1 of the plot.
struct Place {
    // x and y are in plot units; u and v give the same place as fractions of each axis, for kinds
    // whose arguments vary with position rather than sit at it.
    double x, y, u, v;
};

void addOverlay(Folvane &object, int count, OverlayWidths widths)
{
    using qovi::standin::ScriptArgs;
    using Args = std::vector<ScriptArgs::Arg>;
    const auto n = [](double v) { return ScriptArgs::number(v); };
    const double w = kXMax - kXMin, h = kYMax - kYMin;
    // One command of each kind at a place on the plot. Sizes are a fraction
    // of each axis; radii (one length for both axes) and the points of the
    // circle commands are fractions of the Y axis. X and Y units differ by
    // three orders of magnitude here, so the shapes keep their axes (0 or
    // 180 degrees): any other turn mixes the units into slivers far taller
    // than the plot.
    const double d = h / 12;
    // kinds and methods are parallel: kinds[k] builds the arguments for command methods[k], so an
    // entry added to one needs its partner at the same index in the other.
    const std::function<Args(const Place &)> kinds[] = {
        [&](const Place &p) {
            // The second argument grows with u: 45 at u = 0.05 and 130 at u = 0.9.
            return Args{n(200), n(40 + 100 * p.u), n(40), n(100)};
        }, // 15 colour
        [&](const Place &p) {
            return Args{n(p.x), n(p.y), n(p.x + w / 20), n(p.y + h / 10)};
        }, // 20
        [&](const Place &p) {
            return Args{n(p.x), n(p.y), n(h / 10), n(360 * p.u)};
        }, // 21
        [&](const Place &p) {
            return Args{ScriptArgs::number_array({p.x, p.x + w / 40, p.x + w / 20, p.x + w / 13}),
                        ScriptArgs::number_array({p.y, p.y + h / 9, p.y, p.y + h / 9}), n(4)};
        }, // 22
        [&](const Place &p) { return Args{n(p.x), n(p.y), n(w / 16), n(h / 8), n(30), n(200), n(0)}; }, // 23
        [&](const Place &p) { return Args{n(p.x), n(p.y), n(p.x), n(p.y + h / 10), n(h / 14), n(1)}; }, // 24
        [&](const Place &p) { return Args{n(p.x), n(p.y), n(p.x + d), n(p.y + d), n(p.x + 2 * d), n(p.y)}; }, // 25
        [&](const Place &p) {
            return Args{n(p.x), n(p.y), n(w / 18), n(h / 14), n(0)};
        }, // 26
        [&](const Place &p) {
            return Args{n(p.x), n(p.y), n(w / 40), n(h / 20), n(180)};
        }, // 27
        [&](const Place &p) {
            return Args{n(p.x), n(p.y), n(6)};
        }, // 28
        [&](const Place &p) {
            return Args{n(p.x), n(p.y), n(w / 20), n(h / 12), n(0)};
        }, // 29
        [&](const Place &p) { return Args{n(p.x), n(p.y), n(w / 16), n(h / 10), n(w / 100), n(h / 60), n(0)}; }, // 30
        [&](const Place &p) {
            return Args{ScriptArgs::number_array({p.x, p.x + w / 25, p.x + w / 50}),
                        ScriptArgs::number_array({p.y, p.y, p.y + h / 8}), n(3)};
        }, // 34
        [&](const Place &p) { return Args{n(p.x), n(p.y), n(p.x + d), n(p.y + d), n(p.x + 2 * d), n(p.y)}; }, // 35
        [&](const Place &p) { return Args{n(p.x), n(p.y), n(p.x), n(p.y + h / 10), n(h / 14), n(11)}; }, // 44
        [&](const Place &p) {
            return Args{n(p.x), n(p.y), n(p.x + w / 12), n(p.y - h / 9)};
        }, // 45
        [&](const Place &p) { return Args{n(1 + 8 * p.u)}; }, // 16 width
        [&](const Place &p) {
            // The first argument grows with v, from 12.5 at v = 0.05 to 212.5 at v = 0.85.
            return Args{n(250 * p.v), n(200), n(0), n(40)};
        }, // 14 brush
    };
    const int methods[] = {15, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 34, 35, 44, 45, 16, 14};
    // This must stay the index of method 16 in methods if the array is reordered.
    constexpr int kWidthKind = 16; // its index in `methods`
    // Without the width commands the kinds after them take their turns.
    const int kindCount = int(sizeof methods / sizeof methods[0]);
    // With Default widths the cycle has 17 kinds instead of 18.
    const int used = widths == OverlayWidths::Varied ? kindCount : kindCount - 1;
    for (int i = 0; i < count; ++i) {
        int k = i % used;
        // Indices from the width command on shift up by one, so it never runs: with Default, i =
        // 16 gives k = 17, the brush command 14.
        if (widths == OverlayWidths::Default && k >= kWidthKind)
            ++k;
        // u spreads deterministically over 0.05..0.9: i = 1 gives 37 % 101 = 37 and u = 0.05 +
        // 0.85 * 0.37 = 0.3645.
        const double u = 0.05 + 0.85 * ((i * 37) % 101) / 100.0;
        // v spans 0.05..0.85; i = 1 gives 53 and v = 0.05 + 0.8 * 53 / 96 ≈ 0.4917.
        const double v = 0.05 + 0.8 * ((i * 53) % 97) / 96.0;
        // Place turns u and v into plot units, for example x = kXMin + u * w.
        runCommand(object, methods[k], kinds[k](Place{kXMin + u * w, kYMin + v * h, u, v}));
    }
}

void runCommand(Folvane &object, int method, std::vector<qovi::standin::ScriptArgs::Arg> args)
{
    // The arguments live in this frame and the record only points at them, so they are valid just
    // for the SvrRunFunc call.
    qovi::standin::ScriptArgs scriptArgs(std::move(args));
    ScriptCallRecord record;
    record.method = method;
    record.args = &scriptArgs;
    object.SvrRunFunc(&record);
}

void replaceLastCommand(Folvane &object, double u, double v)
{
    using qovi::standin::ScriptArgs;
    // Command 32 runs with no arguments before a method-20 command of the same size as the
    // overlay's kind 20, a twentieth of X by a tenth of Y at (u, v).
    runCommand(object, 32, {}); // undo
    const double w = kXMax - kXMin, h = kYMax - kYMin;
    const double x = kXMin + u * w, y = kYMin + v * h;
    runCommand(
        object, 20,
        {ScriptArgs::number(x), ScriptArgs::number(y), ScriptArgs::number(x + w / 20), ScriptArgs::number(y + h / 10)});
}

QImage plainFrame(Folvane &object, QImage::Format format)
{
    QImage image = makeTarget(format);
    image.fill(Qt::white);
    QPainter painter(&image);
    std::vector<int32_t> used;
    // Every curve is switched off while Draw runs, so it paints the frame, grid and marks but no
    // curve; the flags are restored in the same order afterwards.
    for (auto &curve : object.m_curves) {
        used.push_back(curve.m_bUse);
        curve.m_bUse = 0;
    }
    object.Draw(&painter);
    for (size_t k = 0; k < used.size(); ++k)
        object.m_curves[k].m_bUse = used[k];
    const XYPictureDomain::GRID_RECT rect = object.GetRect();
    for (auto &[number, store] : object.m_mapCurveData) {
        // Curve numbers in m_mapCurveData start at 1, hence number - 1 into the per-curve arrays;
        // stored curves that are not in use are skipped.
        if (!object.m_curves[number - 1].m_bUse)
            continue;
        int n = 0;
        // Points are generated for the plot rectangle, and n receives their count.
        QPoint *points = store->GenerateDrawPoints(rect, n);
        XYPictureDomain::CPicDrawFactory::DrawCurvePlain(
            &painter, static_cast<XYPictureDomain::CurveShape>(object.m_nDrawMode[number - 1]),
            object.m_curves[number - 1].m_pen, rect, points, n);
    }
    return image;
}

void loadCurves(Folvane &object, const std::vector<Series> &series)
{
    // Series k is stored as curve k + 1.
    for (size_t k = 0; k < series.size(); ++k)
        object.StoreCurveData(int(k) + 1, series[k].x, series[k].y, false, 0);
}

} // namespace bench
