/*
 * Builds named checks that compare a read Folvane with the values the test-side writer puts in a
 * stream, and supplies editedFields, a stream in which every probed item differs from a fresh
 * object. Each probe pairs a getter with an expected value. holdsStream compares the getter's
 * result with that value; holdsFresh compares it with the same getter applied to a fresh object.
 * Expected values first go through the reader's conversions: colours through qtOrder, pens through
 * qtPenKey or qpenKey, fonts through fontKey. streamProbes keeps stream order: header, items 1-29,
 * one block per curve, then items 30-34.
 */
#pragma once
// Probes of the stream reader: for each stream item, whether an object holds
// the value the stream carries for it (after the reader's conversions) or
// still the value of a fresh object. Items 20-22 write the members of items
// 7, 1 and 4 again and 35-36 are dropped, so they have no probe here.
#include <QColor>
#include <QPen>
#include <QString>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/expression.h"
#include "object/folvane.h"
#include "folvane_new_fields.h"

namespace folvane_test {

using XYPictureDomain::Folvane;

// For body items, item uses the same names as the writer's marks, such as "item 8 pen" or "curve 2
// C17", so a failing probe leads to its bytes. holdsStream is true when the object holds the
// streamed value; holdsFresh is true when it equals the given fresh object on that member.
struct ItemProbe {
    std::string item;
    std::function<bool(const Folvane &)> holdsStream;
    std::function<bool(const Folvane &, const Folvane &)> holdsFresh;
};

// Windows 0x00BBGGRR to Qt 0x00RRGGBB, independently of the reader.
inline uint32_t qtOrder(uint32_t windows)
{
    // Swaps the low and high colour bytes, keeps the middle byte and drops the top byte; for
    // example, 0x00336699 becomes 0x00996633.
    return ((windows & 0xFFu) << 16) | (windows & 0xFF00u) | ((windows >> 16) & 0xFFu);
}

// Reads the object's pen in the same field order as qtPenKey, so the two tuples compare directly
// with ==.
inline std::tuple<uint32_t, int32_t, int32_t, uint32_t> penKey(const tagLOGPEN &p)
{
    return {p.lopnStyle, p.lopnWidth.x, p.lopnWidth.y, p.lopnColor};
}

// Gives a stored pen's fields as written, with only the colour moved to Qt order: {0, 1, 1,
// 0x336699} gives (0, 1, 1, 0x996633), while a grey such as 0x808080 stays the same.
inline std::tuple<uint32_t, int32_t, int32_t, uint32_t> qtPenKey(const StoredPen &p)
{
    return {p.style, p.widthX, p.widthY, qtOrder(p.colour)};
}

// Compares the style as an int, the fractional width and the ARGB colour, so two QPens with the
// same key draw alike in these three respects.
inline std::tuple<int, qreal, QRgb> qpenKey(const QPen &p)
{
    return {static_cast<int>(p.style()), p.widthF(), p.color().rgba()};
}

// The QPen a stored curve pen becomes: style by the Windows pen style, width x, opaque colour.
inline std::tuple<int, qreal, QRgb> qpenKey(const StoredPen &p)
{
    // The table is indexed by the stored style, so p.style must lie in 0-5; for example, style 3
    // gives Qt::DashDotLine.
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    // Takes red from the low byte, so Windows 0x0000FF becomes pure red; alpha defaults to 255,
    // and rgba() then gives 0xFFFF0000.
    const QColor colour(p.colour & 0xFF, (p.colour >> 8) & 0xFF, (p.colour >> 16) & 0xFF);
    // Only widthX becomes the pen width; widthY takes no part in this key.
    return {static_cast<int>(styles[p.style]), qreal(p.widthX), colour.rgba()};
}

// Lists language and family per face in face order; size, weight and style are left out of this
// key.
inline std::vector<std::pair<int, QString>> fontKey(const Kv::linguist::qovi_font_c &font)
{
    std::vector<std::pair<int, QString>> key;
    for (const auto &face : font.faces())
        key.emplace_back(face.language, face.font.family());
    return key;
}

// Converts each family from UTF-8 with fromStdString, so a non-ASCII stored family compares equal
// to the QString the reader holds.
inline std::vector<std::pair<int, QString>> fontKey(const std::vector<qovi::common::FontFace> &faces)
{
    std::vector<std::pair<int, QString>> key;
    for (const auto &face : faces)
        key.emplace_back(face.language, QString::fromStdString(face.family));
    return key;
}

// Copies length() bytes from data() so that the compiled program compares with == against the byte
// vector written for item 32.
inline std::vector<uint8_t> programBytes(const Kv::utils::MemoryBuffer &b)
{
    return std::vector<uint8_t>(b.data(), b.data() + b.length());
}

// get and expected are captured by value because the probes are kept and called after streamProbes
// returns. get's result must compare with T through ==, and holdsFresh never uses expected.
template <class Get, class T>
ItemProbe probe(std::string item, Get get, T expected)
{
    return {std::move(item), [get, expected](const Folvane &o) { return get(o) == expected; },
            [get](const Folvane &o, const Folvane &fresh) { return get(o) == get(fresh); }};
}

// index is zero-based into m_curves, while the names count from 1. C4, the row limit, gets no
// probe.
inline std::vector<ItemProbe> curveProbes(const CurveFields &c, int index)
{
    using XYPictureDomain::_CURVE_PROP;
    const std::string at = "curve " + std::to_string(index + 1) + " C";
    // Turns a pointer to a string member into a getter that returns str(), so it compares with the
    // std::string fields of CurveFields.
    auto text = [index](Kv::utils::String _CURVE_PROP::*field) {
        return [index, field](const Folvane &o) { return (o.m_curves[index].*field).str(); };
    };
    // Does the same for int32_t members, returning the value itself.
    auto number = [index](int32_t _CURVE_PROP::*field) {
        return [index, field](const Folvane &o) { return o.m_curves[index].*field; };
    };
    // Returns a reference into the object's curve record; each getter below copies index through
    // [=].
    auto curve = [index](const Folvane &o) -> const _CURVE_PROP & { return o.m_curves[index]; };
    return {
        probe(at + "1", text(&_CURVE_PROP::m_strName), c.name),
        probe(at + "2", number(&_CURVE_PROP::m_bUse), c.use),
        probe(at + "3", number(&_CURVE_PROP::m_nSourceType), c.sourceType),
        probe(
            at + "5", [=](const Folvane &o) { return curve(o).m_group.m_strStartTime.str(); }, c.startTime),
        probe(
            at + "6", [=](const Folvane &o) { return curve(o).m_group.m_strEndTime.str(); }, c.endTime),
        probe(
            at + "7", [=](const Folvane &o) { return curve(o).m_group.m_strGroup.str(); }, c.group),
        probe(
            at + "8", [=](const Folvane &o) { return curve(o).m_group.m_strXValue.str(); }, c.groupX),
        probe(
            at + "9", [=](const Folvane &o) { return curve(o).m_group.m_strStep.str(); }, c.groupStep),
        probe(
            at + "10", [=](const Folvane &o) { return curve(o).m_group.m_strYValue.str(); }, c.groupY),
        probe(
            at + "11", [=](const Folvane &o) { return curve(o).m_csvFile.m_strFilePath.str(); }, c.filePath),
        probe(
            at + "12", [=](const Folvane &o) { return curve(o).m_csvFile.m_strStartLine.str(); }, c.fileStartLine),
        probe(
            at + "13", [=](const Folvane &o) { return curve(o).m_csvFile.m_strXColumn.str(); }, c.fileXColumn),
        probe(
            at + "14", [=](const Folvane &o) { return curve(o).m_csvFile.m_strStep.str(); }, c.fileStep),
        probe(
            at + "15", [=](const Folvane &o) { return curve(o).m_csvFile.m_strYColumn.str(); }, c.fileYColumn),
        probe(
            at + "16", [=](const Folvane &o) { return curve(o).m_csvTable.m_nCsvSource; }, c.csvSource),
        probe(
            at + "17", [=](const Folvane &o) { return curve(o).m_csvTable.m_strVariable.str(); }, c.tableVariable),
        probe(
            at + "18", [=](const Folvane &o) { return curve(o).m_csvTable.m_strStartLine.str(); }, c.tableStartLine),
        probe(
            at + "19", [=](const Folvane &o) { return curve(o).m_csvTable.m_strXColumn.str(); }, c.tableXColumn),
        probe(
            at + "20", [=](const Folvane &o) { return curve(o).m_csvTable.m_strStep.str(); }, c.tableStep),
        probe(
            at + "21", [=](const Folvane &o) { return curve(o).m_csvTable.m_strYColumn.str(); }, c.tableYColumn),
        probe(
            at + "22", [=](const Folvane &o) { return curve(o).m_csvString.m_bXYSeparate; }, c.xySeparate),
        probe(
            at + "23", [=](const Folvane &o) { return curve(o).m_csvString.m_strXValue.str(); }, c.stringX),
        probe(
            at + "24", [=](const Folvane &o) { return curve(o).m_csvString.m_strXYValue.str(); }, c.stringXY),
        probe(
            at + "25", [=](const Folvane &o) { return curve(o).m_csvString.m_strYValue.str(); }, c.stringY),
        probe(
            at + "26", [=](const Folvane &o) { return curve(o).m_csvString.m_strStep.str(); }, c.stringStep),
        probe(
            at + "27", [=](const Folvane &o) { return qpenKey(curve(o).m_pen); }, qpenKey(c.pen)),
        probe(at + "28", text(&_CURVE_PROP::m_strOutputX), c.outputX),
        probe(at + "29", text(&_CURVE_PROP::m_strOutputY), c.outputY),
        probe(at + "30", number(&_CURVE_PROP::m_nOutputXId), c.outputXId),
        probe(at + "31", number(&_CURVE_PROP::m_nOutputYId), c.outputYId),
    };
}

inline std::vector<ItemProbe> streamProbes(const FolvaneFields &f)
{
    // Item 6 expects both per-curve range arrays to be filled: every m_fCurveYMax entry equals
    // yMax and every m_fCurveYMin entry equals yMin.
    std::array<float, 8> yMaxes, yMins;
    yMaxes.fill(f.yMax);
    yMins.fill(f.yMin);
    // Items 8-11 are split into a count probe and a pen probe, matching the writer's two marks per
    // item.
    std::vector<ItemProbe> probes = {
        probe(
            "header framework version", [](const Folvane &o) { return o.m_dStreamFrameworkVersion; },
            f.frameworkVersion),
        probe(
            "header host version", [](const Folvane &o) { return o.m_dStreamHostVersion; }, f.hostVersion),
        probe(
            "header object version", [](const Folvane &o) { return o.m_nStreamObjectVersion; }, f.objectVersion),
        probe(
            "item 1", [](const Folvane &o) { return o.m_nXAxisOption; }, f.xAxisOption),
        probe(
            "item 2", [](const Folvane &o) { return o.m_bFillPlot; }, f.fill),
        probe(
            "item 3", [](const Folvane &o) { return o.m_strVisibleExpr.str(); }, f.visibleExpr),
        probe(
            "item 4", [](const Folvane &o) { return o.m_nXDecimal; }, f.xDecimals),
        probe(
            "item 5", [](const Folvane &o) { return o.m_fYMax; }, f.yMax),
        probe(
            "item 6", [](const Folvane &o) { return std::make_tuple(o.m_fYMin, o.m_fCurveYMax, o.m_fCurveYMin); },
            std::make_tuple(f.yMin, yMaxes, yMins)),
        probe(
            "item 7", [](const Folvane &o) { return o.m_fXMax; }, f.xMax),
        probe(
            "item 8 count", [](const Folvane &o) { return o.m_nYMainGrid; }, f.yMainGrid),
        probe(
            "item 8 pen", [](const Folvane &o) { return penKey(o.m_logYMainGrid); }, qtPenKey(f.yMainPen)),
        probe(
            "item 9 count", [](const Folvane &o) { return o.m_nYMinorGrid; }, f.yMinorGrid),
        probe(
            "item 9 pen", [](const Folvane &o) { return penKey(o.m_logYMinorGrid); }, qtPenKey(f.yMinorPen)),
        probe(
            "item 10 count", [](const Folvane &o) { return o.m_nXMainGrid; }, f.xMainGrid),
        probe(
            "item 10 pen", [](const Folvane &o) { return penKey(o.m_logXMainGrid); }, qtPenKey(f.xMainPen)),
        probe(
            "item 11 count", [](const Folvane &o) { return o.m_nXMinorGrid; }, f.xMinorGrid),
        probe(
            "item 11 pen", [](const Folvane &o) { return penKey(o.m_logXMinorGrid); }, qtPenKey(f.xMinorPen)),
        probe(
            "item 12", [](const Folvane &o) { return o.m_bNoGrid; }, f.hideGrid),
        probe(
            "item 13", [](const Folvane &o) { return o.m_nYDecimal; }, f.yDecimals),
        probe(
            "item 14", [](const Folvane &o) { return o.m_crYMark; }, qtOrder(f.yMarkColour)),
        probe(
            "item 15", [](const Folvane &o) { return o.m_nYMarkStep; }, f.yMarkInterval),
        probe(
            "item 16", [](const Folvane &o) { return fontKey(o.m_fontYMark); }, fontKey(f.yMarkFont)),
        probe(
            "item 17", [](const Folvane &o) { return o.m_nYMarkWidth; }, f.yMarkWidth),
        probe(
            "item 18", [](const Folvane &o) { return o.m_bNoYMark; }, f.hideYMark),
        probe(
            "item 19", [](const Folvane &o) { return o.m_fXMin; }, f.xMin),
        probe(
            "item 23", [](const Folvane &o) { return o.m_crXMark; }, qtOrder(f.xMarkColour)),
        probe(
            "item 24", [](const Folvane &o) { return o.m_nXMarkStep; }, f.xMarkInterval),
        probe(
            "item 25", [](const Folvane &o) { return fontKey(o.m_fontXMark); }, fontKey(f.xMarkFont)),
        probe(
            "item 26", [](const Folvane &o) { return o.m_nXMarkHeight; }, f.xMarkHeight),
        probe(
            "item 27", [](const Folvane &o) { return o.m_bNoXMark; }, f.hideXMark),
        probe(
            "item 28", [](const Folvane &o) { return o.m_nCurveType; }, f.curveType),
        probe(
            "item 29", [](const Folvane &o) { return o.m_bOutput; }, f.outputOn),
    };
    // Curve probes sit between item 29 and item 30, as the curve records do in the stream; each
    // probe is moved out of the temporary vector.
    for (size_t i = 0; i < f.curves.size(); ++i)
        for (ItemProbe &p : curveProbes(f.curves[i], static_cast<int>(i)))
            probes.push_back(std::move(p));
    // Only items up to 34 are probed here; items 35 and 36 are written but have no probe.
    const std::vector<ItemProbe> tail = {
        probe(
            "item 30", [](const Folvane &o) { return o.m_nVisibleMode; }, f.visibleMode),
        probe(
            "item 31", [](const Folvane &o) { return o.m_bFramePlot; }, f.frame),
        probe(
            "item 32", [](const Folvane &o) { return programBytes(o.m_bufVisibleProg); }, f.visibleProgram),
        probe(
            "item 33", [](const Folvane &o) { return o.m_crFill; }, qtOrder(f.fillColour)),
        probe(
            "item 34", [](const Folvane &o) { return penKey(o.m_logLinePen); }, qtPenKey(f.linePen)),
    };
    // Copies the tail probes; each copy carries its own captured getter.
    probes.insert(probes.end(), tail.begin(), tail.end());
    return probes;
}

// A stream in which every probed item differs from a fresh object.
inline FolvaneFields editedFields()
{
    // Starts from newFields() and overrides each probed field, so every probe's holdsFresh is
    // false on a read of this stream.
    FolvaneFields f = newFields();
    f.xAxisOption = 2;
    f.fill = 0;
    f.visibleExpr = "温度 > 50";
    f.xDecimals = 2;
    f.yMax = 150.5f;
    f.yMin = -25.25f;
    f.xMax = 600.0f;
    f.yMainGrid = 5;
    f.yMainPen = {0, 1, 1, 0x336699};
    f.yMinorGrid = 3;
    f.yMinorPen = {2, 1, 1, 0xCCDDEE};
    f.xMainGrid = 6;
    f.xMainPen = {1, 2, 2, 0x445566};
    f.xMinorGrid = 4;
    f.xMinorPen = {3, 1, 1, 0xA0B0C0};
    f.hideGrid = 1;
    f.yDecimals = 4;
    f.yMarkColour = 0x0000FF; // pure red in Windows order
    f.yMarkInterval = 2;
    // A single face, so fontKey yields one (language, family) pair that differs from a new font's.
    f.yMarkFont = {qovi::common::FontFace{2052, "宋体", 16, 700, true, false, false}};
    f.yMarkWidth = 42;
    f.hideYMark = 1;
    f.xMin = -10.5f;
    f.xMarkColour = 0xFF0000; // pure blue
    f.xMarkInterval = 3;
    f.xMarkFont = {qovi::common::FontFace{1033, "Arial", 12, 400, false, true, false}};
    f.xMarkHeight = 20;
    f.hideXMark = 1;
    f.curveType = 1;
    f.outputOn = 1;
    for (size_t i = 0; i < f.curves.size(); ++i) {
        CurveFields &c = f.curves[i];
        const int n = static_cast<int>(i) + 1;
        const std::string p = "c" + std::to_string(n) + ".";
        c.name = "流量" + std::to_string(n);
        c.use = 1;
        // Alternates between 2 and 1: n=1 gives 2 and n=2 gives 1.
        c.sourceType = 1 + n % 2;
        // Differs per curve, but C4 has no probe.
        c.maxRows = 100 * n;
        c.startTime = "2024-01-0" + std::to_string(n) + " 08:00:00";
        c.endTime = "2024-02-0" + std::to_string(n) + " 18:30:00";
        c.group = "组" + std::to_string(n);
        c.groupX = p + "groupX";
        c.groupStep = p + "groupStep";
        c.groupY = p + "groupY";
        c.filePath = "/storage/user_dir/曲线" + std::to_string(n) + ".csv";
        c.fileStartLine = p + "fileStart";
        c.fileXColumn = p + "fileX";
        c.fileStep = p + "fileStep";
        c.fileYColumn = p + "fileY";
        c.csvSource = 1;
        c.tableVariable = p + "table";
        c.tableStartLine = p + "tableStart";
        c.tableXColumn = p + "tableX";
        c.tableStep = p + "tableStep";
        c.tableYColumn = p + "tableY";
        c.xySeparate = 1;
        c.stringX = p + "stringX";
        c.stringXY = p + "stringXY";
        c.stringY = p + "stringY";
        c.stringStep = p + "stringStep";
        // Gives each curve its own colour. For n=2 it is (0xD0<<16) | (0x10<<8) | 0x20 = 0xD01020;
        // for n=8 it is 0x704080. All bytes stay within 0x00-0xFF for n up to 8.
        const uint32_t colour =
            n == 1 ? 0x0000FF : (uint32_t(0xF0 - 0x10 * n) << 16) | (uint32_t(0x08 * n) << 8) | uint32_t(0x10 * n);
        // n % 5 keeps the style within 0-4, inside qpenKey's table; both widths equal n.
        c.pen = {uint32_t(n % 5), n, n, colour};
        c.outputX = p + "outX";
        c.outputY = p + "outY";
        // Ids 11-18 and 21-28 differ from the fresh value of -1.
        c.outputXId = 10 + n;
        c.outputYId = 20 + n;
    }
    f.visibleMode = 1;
    f.frame = 0;
    // Item 32 carries the code compiled from item 3's expression; the resolver answers 3 for every
    // name.
    f.visibleProgram = qovi::common::compile_expression(f.visibleExpr, [](const std::string &) { return 3; }).code;
    f.fillColour = 0x00FFFF; // yellow in Windows order
    f.linePen = {1, 3, 3, 0x123456};
    // Items 35 and 36 change only the written bytes; no probe reads them.
    f.xMarkFontHeight = 22;
    f.yMarkFontHeight = 24;
    return f;
}

} // namespace folvane_test
