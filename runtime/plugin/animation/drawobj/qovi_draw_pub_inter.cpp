/*
 * Turns stored Windows-style pen, brush and font records into Qt pens, brushes and fonts, and
 * gives draw objects a few painting and arithmetic helpers. Stored style numbers are looked up in
 * fixed tables, and a number past a table's end falls back to a solid style. Stored colours arrive
 * already swapped into Qt order by QtRgbToGbr, which the stream readers call. DrawEdge paints
 * fixed sequences of one-pixel lines, and draw_disableIcon and QoviCalcFontHight read only the
 * painter they are given. No state is shared between calls apart from the constant tables.
 */
#include "qovi_draw_pub_inter.h"

#include <QColor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGradient>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QTextCodec>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "common/checked_geometry.h"

#include "logger.h"
#include "qt_text.h"

namespace {

// Indexed by the stored pen style (solid, dash, dot, dash-dot, dash-dot-dot,
// no line, inside frame, user style, alternate).
constexpr std::array<Qt::PenStyle, 9> kPenStyles = {
    Qt::SolidLine, Qt::DashLine,  Qt::DotLine,   Qt::DashDotLine, Qt::DashDotDotLine,
    Qt::NoPen,     Qt::SolidLine, Qt::SolidLine, Qt::SolidLine,
};

// Index 0 is solid, 1 to 9 fill nothing, 10 to 15 are hatches, 16 to 18 are gradients and 19 is a
// texture; e.g. a stored style 12 gives CrossPattern, and a style of 20 or more gives
// SolidPattern.
constexpr std::array<Qt::BrushStyle, 20> kBrushStyles = {
    Qt::SolidPattern,
    Qt::NoBrush,
    Qt::NoBrush,
    Qt::NoBrush,
    Qt::NoBrush,
    Qt::NoBrush,
    Qt::NoBrush,
    Qt::NoBrush,
    Qt::NoBrush,
    Qt::NoBrush,
    Qt::HorPattern,
    Qt::VerPattern,
    Qt::CrossPattern,
    Qt::BDiagPattern,
    Qt::FDiagPattern,
    Qt::DiagCrossPattern,
    Qt::LinearGradientPattern,
    Qt::RadialGradientPattern,
    Qt::ConicalGradientPattern,
    Qt::TexturePattern,
};

// Builds the colour as a QRgb value: the top byte is ignored, the colour is opaque.
QColor storedColor(uint32_t color)
{
    return QColor(static_cast<QRgb>(color));
}

// Outer lines run along the rectangle's own edges, and inner lines run one pixel inside them.
enum class EdgeLine { OuterTop, OuterLeft, OuterBottom, OuterRight, InnerTop, InnerLeft, InnerBottom, InnerRight };

struct EdgeStroke {
    QRgb color;
    EdgeLine line;
};

// Grey shades used by the edge styles, with no alpha byte; QColor(QRgb) makes them opaque.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kLight = 0xE3E3E3;
constexpr QRgb kShadow = 0xA0A0A0;
constexpr QRgb kDark = 0x696969;

// Lines of each edge kind in drawing order; the order decides the corner pixels.
const std::vector<EdgeStroke> &edgeStrokes(unsigned edge)
{
    using L = EdgeLine;
    // Returned for every unknown edge kind, and DrawEdge treats an empty list as a refusal.
    static const std::vector<EdgeStroke> none;
    static const std::vector<EdgeStroke> frame = {
        {kWhite, L::OuterTop}, {kWhite, L::OuterLeft}, {kWhite, L::OuterBottom}, {kWhite, L::OuterRight}};
    // A later line overwrites the corner pixel it shares with an earlier one; e.g. here OuterLeft
    // is drawn before OuterBottom, so the bottom-left corner ends up dark.
    static const std::vector<EdgeStroke> raised = {
        {kLight, L::OuterLeft}, {kLight, L::OuterTop},   {kWhite, L::InnerLeft},   {kWhite, L::InnerTop},
        {kDark, L::OuterRight}, {kDark, L::OuterBottom}, {kShadow, L::InnerRight}, {kShadow, L::InnerBottom}};
    static const std::vector<EdgeStroke> sunken = {
        {kShadow, L::OuterLeft}, {kShadow, L::OuterTop},   {kDark, L::InnerLeft},   {kDark, L::InnerTop},
        {kWhite, L::OuterRight}, {kWhite, L::OuterBottom}, {kLight, L::InnerRight}, {kLight, L::InnerBottom}};
    static const std::vector<EdgeStroke> etched = {
        {kWhite, L::InnerTop},  {kWhite, L::InnerLeft},  {kWhite, L::OuterBottom},  {kWhite, L::OuterRight},
        {kShadow, L::OuterTop}, {kShadow, L::OuterLeft}, {kShadow, L::InnerBottom}, {kShadow, L::InnerRight}};
    switch (edge) {
    case 5: return frame;
    case 6: return raised;
    case 7: return sunken;
    case 8: return etched;
    default: return none;
    }
}

QLine edgeLine(const QRect &r, EdgeLine line)
{
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    // One pixel in from an edge at the int limits stays at the limit.
    const auto in = [](int edge, int step) { return checked_geometry::clampToInt(checked_geometry::sum(edge, step)); };
    switch (line) {
    case EdgeLine::OuterTop: return QLine(l, t, rt, t);
    case EdgeLine::OuterLeft: return QLine(l, t, l, b);
    case EdgeLine::OuterBottom: return QLine(l, b, rt, b);
    case EdgeLine::OuterRight: return QLine(rt, t, rt, b);
    // Inner lines are shortened by one pixel at each end, so they sit inside the outer frame
    // without touching its corners.
    case EdgeLine::InnerTop: return QLine(in(l, 1), in(t, 1), in(rt, -1), in(t, 1));
    case EdgeLine::InnerLeft: return QLine(in(l, 1), in(t, 1), in(l, 1), in(b, -1));
    case EdgeLine::InnerBottom: return QLine(in(l, 1), in(b, -1), in(rt, -1), in(b, -1));
    case EdgeLine::InnerRight: return QLine(in(rt, -1), in(t, 1), in(rt, -1), in(b, -1));
    }
    return QLine();
}

int fontWeight(int32_t storedWeight)
{
    // The cast to unsigned sends a negative weight past 900, so it gives Normal; e.g. 500 gives
    // DemiBold, 700 Bold, 1000 Normal.
    const auto weight = static_cast<uint32_t>(storedWeight);
    if (weight <= 300)
        return QFont::Light;
    if (weight <= 400)
        return QFont::Normal;
    if (weight <= 600)
        return QFont::DemiBold;
    if (weight <= 700)
        return QFont::Bold;
    if (weight <= 900)
        return QFont::Black;
    return QFont::Normal;
}

// The GB2312 face name as the host's C-string text.
QString faceFamily(const char (&faceName)[32])
{
    // strnlen stops at 32 bytes, so a name that fills the array without a terminating zero is
    // still read within bounds.
    const QByteArray stored(faceName, static_cast<int>(strnlen(faceName, sizeof faceName)));
    QTextCodec *gb2312 = QTextCodec::codecForName("gb2312");
    QTextCodec *utf8 = QTextCodec::codecForName("utf-8");
    // If either codec is missing, the raw bytes are passed on unconverted.
    if (!gb2312 || !utf8)
        return fromAsciiText(stored.constData());
    return fromAsciiText(utf8->fromUnicode(gb2312->toUnicode(stored)).constData());
}

int pixelSizeOf(int32_t height, int32_t width)
{
    // The larger magnitude of height and width becomes the pixel size, capped at INT_MAX; llabs on
    // the widened value keeps INT_MIN from overflowing; e.g. height -12 and width 0 give 12.
    const long long size = std::max(std::llabs(height), std::llabs(width));
    return static_cast<int>(std::min<long long>(size, std::numeric_limits<int>::max()));
}

// Gradient and texture brushes cannot be set through QBrush::setStyle; they
// are built from their gradient or texture, spread over the shape they fill
// and all in the stored colour, which is the only colour a stored brush has.
QBrush patternBrush(Qt::BrushStyle style, const QColor &color)
{
    const QGradientStops stops = {{0.0, color}, {1.0, color}};
    auto spread = [&](QGradient gradient) {
        // ObjectMode measures the gradient in fractions of the filled shape's bounding box, so
        // (0,0) to (1,0) spans the shape's full width.
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setStops(stops);
        return QBrush(gradient);
    };
    switch (style) {
    case Qt::LinearGradientPattern: return spread(QLinearGradient(0, 0, 1, 0));
    case Qt::RadialGradientPattern: return spread(QRadialGradient(0.5, 0.5, 0.5));
    case Qt::ConicalGradientPattern: return spread(QConicalGradient(0.5, 0.5, 0));
    default: {
        // The texture is an 8x8 image filled with the single colour, so it tiles as a plain fill.
        QImage texture(8, 8, QImage::Format_RGB32);
        texture.fill(color);
        return QBrush(texture);
    }
    }
}

} // namespace

void QoviDrawPubInter::QoviCreatePenIndirect(QPen &pen, tagLOGPEN *stored)
{
    // The unsigned comparison against the table size sends any style number of 9 or more to
    // SolidLine.
    pen.setStyle(stored->lopnStyle < kPenStyles.size() ? kPenStyles[stored->lopnStyle] : Qt::SolidLine);
    pen.setWidth(stored->lopnWidth.x);
    pen.setColor(storedColor(stored->lopnColor));
}

void QoviDrawPubInter::QoviCreateBrushIndirect(QBrush &brush, tagLOGBRUSH *stored)
{
    const Qt::BrushStyle style =
        stored->lbStyle < kBrushStyles.size() ? kBrushStyles[stored->lbStyle] : Qt::SolidPattern;
    const QColor color = storedColor(stored->lbColor);
    switch (style) {
    case Qt::LinearGradientPattern:
    case Qt::RadialGradientPattern:
    case Qt::ConicalGradientPattern:
    // These four styles need a gradient or image attached, so the brush is replaced whole instead
    // of having its style changed.
    case Qt::TexturePattern: brush = patternBrush(style, color); break;
    default: brush.setStyle(style); break;
    }
    brush.setColor(color);
}

int QoviDrawPubInter::MulDiv(int a, int b, int c)
{
    if (c == 0) {
        // A zero divisor is logged and returns -1, so callers cannot tell it apart from a genuine
        // result of -1.
        logger_printf(10, "MulDiv", "qoviDrawPubInter", 52, 4, 2, "DrawObj", "height = %d", c);
        return -1;
    }
    // The product is formed in 64 bits and the result saturates, so that no
    // argument overflows; results inside the int range are those of 32 bits.
    const double x = static_cast<double>(static_cast<int64_t>(a) * b) / static_cast<double>(c);
    // Rounds half away from zero before truncating; e.g. 3*5/2 = 7.5 gives 8, and -7.5 gives -8.
    const double rounded = x > 0 ? x + 0.5 : x - 0.5;
    if (rounded >= 2147483648.0)
        return std::numeric_limits<int>::max();
    // The cast truncates toward zero, so values down to about -2147483648.99 still fit INT_MIN;
    // only those at or below -2147483649 are clamped.
    if (rounded <= -2147483649.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

bool QoviDrawPubInter::DrawEdge(QPainter *painter, QRect rect, unsigned edge)
{
    const std::vector<EdgeStroke> &strokes = edgeStrokes(edge);
    if (strokes.empty()) {
        logger_printf(10, "DrawEdge", "qoviDrawPubInter", 172, 0, 4, "DrawObj", "nEdge = %u", edge);
        return false;
    }
    // The caller's pen is saved and put back, so the edge colours do not leak into later drawing.
    const QPen saved = painter->pen();
    QPen pen;
    pen.setWidth(0); // Qt 4's default pen: one pixel whatever the transformation
    for (const EdgeStroke &stroke : strokes) {
        pen.setColor(QColor(stroke.color));
        painter->setPen(pen);
        painter->drawLine(edgeLine(rect, stroke.line));
    }
    painter->setPen(saved);
    return true;
}

unsigned QoviDrawPubInter::QtRgbToGbr(unsigned color)
{
    // Swaps the lowest and third bytes (red and blue) and keeps the second and top bytes; e.g.
    // 0x00112233 gives 0x00332211. Applying it twice gives back the input.
    return (color & 0xFF00FF00u) | ((color >> 16) & 0xFFu) | ((color & 0xFFu) << 16);
}

QFont QoviDrawPubInter::CFontToQFont(tagLOGFONTA font)
{
    QFont result;
    // A negative stored height, which Windows uses for character height, gives the same pixel size
    // as a positive one.
    result.setPixelSize(pixelSizeOf(font.lfHeight, font.lfWidth));
    result.setWeight(fontWeight(font.lfWeight));
    result.setStyle(font.lfItalic ? QFont::StyleItalic : QFont::StyleNormal);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    result.setFamily(faceFamily(font.lfFaceName));
    return result;
}

void QoviDrawPubInter::draw_disableIcon(QPainter *painter, QRect rect)
{
    painter->save();
    using checked_geometry::clampToInt;
    // The smaller side sets the size of the icon, so the circle fits a non-square rectangle; a
    // negative span means an inverted rectangle, and nothing is drawn.
    const int64_t side =
        std::min(checked_geometry::span(rect.left(), rect.right()), checked_geometry::span(rect.top(), rect.bottom()));
    if (side < 0) {
        painter->restore();
        return;
    }
    QPen pen{QColor(Qt::red)};
    pen.setWidth(3);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const int cx = checked_geometry::mid(rect.left(), rect.right());
    const int cy = checked_geometry::mid(rect.top(), rect.bottom());
    // The radius stays 3 pixels inside half the side, which leaves room for the 3-pixel pen; e.g.
    // a side of 100 gives a radius of 47.
    const int64_t radius = (side >> 1) - 3;
    painter->drawEllipse(QRect(QPoint(clampToInt(cx - radius), clampToInt(cy - radius)),
                               QPoint(clampToInt(cx + radius - 1), clampToInt(cy + radius - 1))));
    // Dividing by about the square root of 2 puts both ends of the 45-degree slash on the circle;
    // e.g. a radius of 47 gives d of about 33.2, and the line runs from lower left to upper right.
    const double d = radius / 1.414;
    painter->drawLine(QLineF(cx - d, cy + d, cx + d, cy - d));
    painter->restore();
}

int QoviDrawPubInter::QoviCalcFontHight(const QPainter *painter)
{
    if (!painter)
        return 16;
    // Tries the metrics line height first, then the resolved pixel size, then falls back to 16
    // when neither is positive, the same value used for a null painter.
    const int height = painter->fontMetrics().height();
    if (height > 0)
        return height;
    const int pixelSize = painter->fontInfo().pixelSize();
    return pixelSize > 0 ? pixelSize : 16;
}
