// Folvane plot layout and painting: marks, grid with fill and frame, curves
// and the touch marker, and the layout change that keeps the grid in place.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "object/folvane.h"
#include "object/folvane_report.h"
#include "store/curve_store.h"
#include "store/pic_draw_factory.h"
#include "common/checked_geometry.h"
#include "qovi_draw_pub_inter.h"
#include "store/segment_clip.h"

namespace XYPictureDomain {
namespace {

constexpr const char *kSourceFile = "folvane_paint.cpp";
void reportNotice(int code, const char *text, const char *function, int line)
{
    report(kNoticeKind, code, text, text, function, kSourceFile, line);
}

QRect cornerRect(long long left, long long top, long long right, long long bottom)
{
    return QRect(QPoint(checked_geometry::truncToInt(double(left)), checked_geometry::truncToInt(double(top))),
                 QPoint(checked_geometry::truncToInt(double(right)), checked_geometry::truncToInt(double(bottom))));
}

QPen solidPen(const QColor &color)
{
    QPen pen(color);
    pen.setWidth(0); // Qt 4's default pen
    return pen;
}

QPen storedPen(tagLOGPEN stored)
{
    QPen pen;
    QoviDrawPubInter::QoviCreatePenIndirect(pen, &stored);
    return pen;
}

bool isNormalStyle(const QFont &font)
{
    return font.style() == QFont::StyleNormal;
}

// Room the Y marks take left of the grid, and the width of their text box.
struct YMarkRoom {
    int room;
    int textWidth;
};

YMarkRoom yMarkRoom(const QFontMetrics &metrics, bool normalStyle, const QString &minText, const QString &maxText)
{
    const int w = std::max(metrics.horizontalAdvance(minText), metrics.horizontalAdvance(maxText));
    const int room = w + std::min(static_cast<int>(0.3 * w), 15);
    if (normalStyle)
        return {room + 4, room};
    const QString blank(QLatin1Char(' '));
    return {room, std::max(metrics.horizontalAdvance(minText + blank), metrics.horizontalAdvance(maxText + blank))};
}

// What QoviCalcFontHight answers for a painter with this font.
int fontHeightOf(const QFont &font)
{
    const int height = QFontMetrics(font).height();
    if (height > 0)
        return height;
    const int pixelSize = QFontInfo(font).pixelSize();
    return pixelSize > 0 ? pixelSize : 16;
}

QString markText(int decimals, double value)
{
    QString text;
    Folvane::FormatFloatToStr(text, decimals, value);
    return text;
}

// The first index after `from`, up to `last`, that lands on another pixel than
// `from` does; last + 1 when none does. `pixel` must not decrease with the
// index. Loops step with it so that whatever counts a stream holds, they run
// at most once per pixel: a line or mark on a pixel already drawn adds nothing.
template <class Pixel>
long long nextOtherPixel(long long from, long long last, Pixel pixel)
{
    const auto here = pixel(from);
    long long lo = from + 1;
    long long hi = last + 1;
    while (lo < hi) {
        const long long mid = lo + (hi - lo) / 2;
        if (pixel(mid) != here)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// The first index from `from` to `last` whose pixel is at least `key`; last + 1
// when none is. `pixel` must not decrease with the index. Starting there, a
// loop stepping with nextOtherPixel visits the same indices a loop from
// `from` visits, less those on pixels below the key.
template <class Pixel, class Key>
long long firstPixelFrom(long long from, long long last, Pixel pixel, Key key)
{
    long long lo = from;
    long long hi = last + 1;
    while (lo < hi) {
        const long long mid = lo + (hi - lo) / 2;
        if (pixel(mid) < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// What the painter shows, in its coordinates: loops over lines and marks run
// over this much only, whatever the region spans.
QRectF shownArea(const QPainter &painter)
{
    return paintableBox(painter, 0);
}

// An offset in whole pixels, kept where 64-bit products of it stay exact.
long long wholePixels(double v)
{
    constexpr double kFar = 4e18;
    return static_cast<long long>(std::clamp(std::floor(v), -kFar, kFar));
}

// Grid lines strictly between the plot's edges, along one axis; every
// minorCount-th line takes the major pen. A count below 1 draws no lines.
void drawGridLines(QPainter *painter, const QRectF &shown, bool vertical, const QRectF &plot, int mainCount,
                   int minorCount, tagLOGPEN mainPen, tagLOGPEN minorPen)
{
    if (mainCount < 1 || minorCount < 1)
        return;
    const long long n = static_cast<long long>(mainCount) * minorCount;
    const double origin = vertical ? plot.x() : plot.y();
    const double extent = vertical ? plot.width() : plot.height();
    const double across = vertical ? plot.y() : plot.x();
    const double acrossExtent = vertical ? plot.height() : plot.width();
    const QPen minor = storedPen(minorPen);
    const QPen major = storedPen(mainPen);
    auto position = [&](long long i) { return origin + static_cast<double>(i) * extent / static_cast<double>(n); };
    auto pixel = [&](long long i) { return std::floor(position(i)); };
    // A line paints at most its pen's width about its position.
    const double reach = std::max(minor.widthF(), major.widthF()) + 2;
    const double shownFrom = std::floor((vertical ? shown.left() : shown.top()) - reach);
    const double shownTo = (vertical ? shown.right() : shown.bottom()) + reach;
    for (long long i = firstPixelFrom(1, n - 1, pixel, shownFrom); i < n && pixel(i) <= shownTo;
         i = nextOtherPixel(i, n - 1, pixel)) {
        const QPen &pen = i % minorCount != 0 ? minor : major;
        const int half = pen.width() / 2;
        const double at = position(i);
        const double from = std::trunc(across + half);
        const double to = std::trunc(across + acrossExtent - half);
        painter->setPen(pen);
        painter->drawLine(vertical ? QLineF(at, from, at, to) : QLineF(from, at, to, at));
    }
}

// Calls draw(k) for the marks k = 0, step, 2 step, ... up to n, skipping the
// middle ones that land on the pixel of the one before and those whose
// `offset`(k), the distance in pixels from the first, lies outside
// [shownFrom, shownTo].
template <class Offset, class Draw>
void forEachMark(long long n, long long step, long long shownFrom, long long shownTo, Offset offset, Draw draw)
{
    draw(0);
    const long long last = (n - 1) / step; // the last middle mark is last * step
    auto pixel = [&](long long j) { return offset(j * step); };
    for (long long j = firstPixelFrom(1, last, pixel, shownFrom); j <= last && pixel(j) <= shownTo;
         j = nextOtherPixel(j, last, pixel))
        draw(j * step);
    if (n % step == 0)
        draw(n);
}

// How far from its place a mark's text can paint: no mark value has more
// characters than the longer end's text and two more (a carry, a sign), and
// the trailing blank.
double markReach(const QFontMetrics &metrics, const QString &minText, const QString &maxText)
{
    return static_cast<double>(std::max(minText.size(), maxText.size()) + 3) * metrics.maxWidth() + 2;
}

} // namespace

void Folvane::FormatFloatToStr(QString &out, int decimals, double value)
{
    constexpr double kZero = 9.999999747378752e-6; // 1e-5 in single precision
    // A double shows no more than 17 decimals; a count from a damaged stream
    // must not make the text (or the conversion) unbounded.
    constexpr int kMostDecimals = 17;
    decimals = std::min(decimals, kMostDecimals);
    out = QString::number(value, 'f', decimals);
    const double back = out.toDouble();
    if (back > -kZero && back < kZero)
        out = QString::number(0.0, 'f', decimals); // no "-0.00"
}

QColor Folvane::GetColor(unsigned color)
{
    return QColor((color >> 16) & 0xFFu, (color >> 8) & 0xFFu, color & 0xFFu);
}

void Folvane::Draw(QPainter *painter)
{
    const CRect &r = m_rcRegion;
    if (static_cast<long long>(r.right) - r.left + 1 == 0 || static_cast<long long>(r.bottom) - r.top + 1 == 0) {
        reportNotice(539, "Draw函数，长或宽为0", "Draw", __LINE__);
        return;
    }
    if (!painter)
        return;
    // Unclipped on entry, the painter is clipped below by rectangles only.
    const PainterClip clip = painter->hasClipping() ? PainterClip::Unknown : PainterClip::Rectangles;
    const long long w = m_logLinePen.lopnWidth.x;
    painter->setClipRect(cornerRect(r.left - w / 2, r.top - w / 2, r.right + (w + 1) / 2, r.bottom + (w + 1) / 2),
                         Qt::IntersectClip);
    mfDrawPICYLabel(painter); // lays out the room the later steps use
    mfDrawPICXLabel(painter);
    mfDrawPICgrid(painter);
    mfPicDraw(painter, clip);
    mfDrawGraphs(painter);
    mfPicDrawOutput(painter);
}

void Folvane::mfDrawPICYLabel(QPainter *painter)
{
    painter->setFont(m_fontXMark.get_current_lan_qfont());
    m_nXMarkHeight = QoviDrawPubInter::QoviCalcFontHight(painter) + 2;

    const QFont font = m_fontYMark.get_current_lan_qfont();
    painter->setFont(font);
    const bool normal = isNormalStyle(font);
    const YMarkRoom room =
        yMarkRoom(painter->fontMetrics(), normal, markText(m_nYDecimal, m_fYMin), markText(m_nYDecimal, m_fYMax));
    m_nYMarkWidth = room.room;
    int textWidth = room.textWidth;
    const int fh = QoviDrawPubInter::QoviCalcFontHight(painter);
    if (m_bNoYMark) {
        m_nYMarkWidth = 0;
        textWidth = 0;
    }
    if (m_bNoXMark)
        m_nXMarkHeight = 0;
    m_nXMarkHeightDone = m_nXMarkHeight;
    m_nYMarkWidthDone = m_nYMarkWidth;
    m_bLayoutDone = 1;

    const CRect &r = m_rcRegion;
    const long long xl = static_cast<long long>(r.left) - 1;
    const long long xr = std::min<long long>(xl + textWidth - m_logLinePen.lopnWidth.x / 2, r.right);
    const long long yb = std::max<long long>(static_cast<long long>(r.bottom) - m_nXMarkHeight, r.top);
    const long long n = m_nYMainGrid;
    const long long step = m_nYMarkStep;
    // Without divisions there is nothing to mark (and nothing to divide by).
    if (m_bNoYMark || step <= 0 || n <= 0)
        return;
    const float d = (m_fYMax - m_fYMin) / static_cast<float>(n);
    const long long span = yb - r.top + 1;
    painter->setPen(solidPen(GetColor(m_crYMark)));
    // In 64 bits: the region may lie at the int limits.
    const long long middleTop = static_cast<long long>(r.top) - fh / 2;
    const QRectF shown = shownArea(*painter);
    forEachMark(
        // A text box is fh high; a glyph may reach past it by as much again.
        n, step, wholePixels(shown.top() - 2.0 * fh - middleTop) - 1, wholePixels(shown.bottom() + fh - middleTop) + 1,
        [&](long long k) { return k * span / n; },
        [&](long long k) {
            QString text = markText(m_nYDecimal, m_fYMax - static_cast<float>(k) * d);
            if (!normal)
                text += QLatin1Char(' ');
            const long long y1 = k == 0 ? r.top - 2LL : k == n ? yb - fh + 2 : middleTop + k * span / n;
            painter->drawText(cornerRect(xl, y1, xr, y1 + fh), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                              text);
        });
}

void Folvane::mfDrawPICXLabel(QPainter *painter)
{
    if (m_bNoXMark)
        return;
    const QFont font = m_fontXMark.get_current_lan_qfont();
    painter->setFont(font);
    painter->setPen(solidPen(GetColor(m_crXMark)));
    const CRect &r = m_rcRegion;
    const long long xs = std::min<long long>(static_cast<long long>(r.left) + m_nYMarkWidth, r.right);
    const long long yt = std::max<long long>(static_cast<long long>(r.bottom) - m_nXMarkHeight, r.top);
    const long long n = m_nXMainGrid;
    const long long step = m_nXMarkStep;
    if (step <= 0 || n <= 0)
        return;
    const float d = (m_fXMax - m_fXMin) / static_cast<float>(n);
    const long long span = r.right - xs + 1;
    constexpr int kLine = Qt::AlignVCenter | Qt::TextSingleLine;
    const QRectF shown = shownArea(*painter);
    const double reach =
        markReach(painter->fontMetrics(), markText(m_nXDecimal, m_fXMin), markText(m_nXDecimal, m_fXMax));
    forEachMark(
        n, step, wholePixels(shown.left() - reach - xs) - 1, wholePixels(shown.right() + reach - xs) + 1,
        [&](long long k) { return k * span / n; },
        [&](long long k) {
            QString text = markText(m_nXDecimal, m_fXMin + static_cast<float>(k) * d);
            if (k == 0) {
                painter->drawText(cornerRect(xs, yt, r.right, r.bottom), Qt::AlignLeft | kLine, text);
            } else if (k == n) {
                if (!isNormalStyle(font))
                    text += QLatin1Char(' ');
                painter->drawText(cornerRect(xs, yt, r.right, r.bottom), Qt::AlignRight | kLine, text);
            } else {
                const long long xk = xs + k * span / n;
                const long long h = std::max(xk - xs, r.right - xk);
                painter->drawText(cornerRect(xk - h, yt, xk + h, r.bottom), Qt::AlignHCenter | kLine, text);
            }
        });
}

void Folvane::mfDrawPICgrid(QPainter *painter)
{
    const CRect &r = m_rcRegion;
    double x = static_cast<double>(r.left) + m_nYMarkWidth;
    const double y = r.top;
    double width = (static_cast<double>(r.right) - 2) - x;
    double height = (static_cast<double>(r.bottom) - m_nXMarkHeight - 2) - y;
    if (width < 0) {
        x += width; // collapse onto the right edge
        width = 0;
    }
    if (height < 0)
        height = 0;
    m_rcPlot = QRectF(x, y, width, height);
    paintPlotBackground(painter);
}

void Folvane::paintPlotBackground(QPainter *painter)
{
    painter->setPen(Qt::NoPen);
    if (m_bFillPlot)
        painter->fillRect(m_rcPlot, GetColor(m_crFill));
    if (!m_bNoGrid) {
        const QRectF shown = shownArea(*painter);
        drawGridLines(painter, shown, true, m_rcPlot, m_nXMainGrid, m_nXMinorGrid, m_logXMainGrid, m_logXMinorGrid);
        drawGridLines(painter, shown, false, m_rcPlot, m_nYMainGrid, m_nYMinorGrid, m_logYMainGrid, m_logYMinorGrid);
    }
    if (m_bFramePlot) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(storedPen(m_logLinePen));
        painter->drawRect(m_rcPlot);
    }
}

GRID_RECT Folvane::GetRect() const
{
    const long long w = m_logLinePen.lopnWidth.x;
    const double v = w < 2 ? 0.0 : static_cast<double>((w + 1) / 2);
    const QRectF &p = m_rcPlot;
    return GRID_RECT{checked_geometry::truncToInt(p.x() + v), checked_geometry::truncToInt(p.y() + v),
                     checked_geometry::truncToInt(p.x() + p.width() - v),
                     checked_geometry::truncToInt(p.y() + p.height() - v)};
}

void Folvane::mfPicDraw(QPainter *painter, PainterClip clip)
{
    for (const auto &[number, store] : m_mapCurveData) {
        if (!store || number < 1 || number > kCurveCount)
            continue;
        _CURVE_PROP &curve = m_curves[number - 1];
        if (!curve.m_bUse)
            continue;
        const GRID_RECT rect = GetRect();
        int n = 0;
        QPoint *points = store->GenerateDrawPoints(rect, n);
        CPicDrawFactory factory;
        factory.PicDraw(painter, static_cast<CurveShape>(m_nDrawMode[number - 1]), curve.m_pen, rect, points, n, clip);
    }
}

void Folvane::mfPicDrawOutput(QPainter *painter)
{
    if (!m_bOutput) {
        reportNotice(544, "mfPicDrawOutput函数，不进行检视输出", "mfPicDrawOutput", __LINE__);
        return;
    }
    const QRectF &p = m_rcPlot;
    const int tx = m_ptTouch.x();
    const int ty = m_ptTouch.y();
    if (tx < p.x() || tx > p.x() + p.width() || ty < p.y() || ty > p.y() + p.height())
        return;
    QPen pen(GetColor(~m_crFill & 0xFFFFFFu));
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(2);
    painter->setPen(pen);
    painter->drawLine(QPoint(tx, checked_geometry::truncToInt(p.y())),
                      QPoint(tx, checked_geometry::truncToInt(p.y() + p.height())));
    if (m_nCurveType == 0)
        painter->drawLine(QPoint(checked_geometry::truncToInt(p.x()), ty),
                          QPoint(checked_geometry::truncToInt(p.x() + p.width()), ty));
}

void Folvane::changePosition()
{
    if (!m_bLayoutDone)
        return;
    const QFont yFont = m_fontYMark.get_current_lan_qfont();
    int yRoom = yMarkRoom(QFontMetrics(yFont), isNormalStyle(yFont), markText(m_nYDecimal, m_fYMin),
                          markText(m_nYDecimal, m_fYMax))
                    .room;
    if (m_bNoYMark)
        yRoom = 0;
    int xRoom = fontHeightOf(m_fontXMark.get_current_lan_qfont()) + 2;
    if (m_bNoXMark)
        xRoom = 0;
    // In 64 bits, saturated: the region may lie at the int limits.
    if (yRoom != m_nYMarkWidthDone)
        m_rcRegion.left = checked_geometry::truncToInt(
            static_cast<double>(static_cast<long long>(m_rcRegion.left) + m_nYMarkWidthDone - yRoom));
    if (xRoom != m_nXMarkHeightDone)
        m_rcRegion.bottom = checked_geometry::truncToInt(
            static_cast<double>(static_cast<long long>(m_rcRegion.bottom) + xRoom - m_nXMarkHeightDone));
    // The region is laid out for this room now; a second call before the next
    // paint must not move it again.
    m_nYMarkWidthDone = yRoom;
    m_nXMarkHeightDone = xRoom;
}

} // namespace XYPictureDomain
