// Folvane property-stream reader. The stream is the 20-byte header (double
// framework version, double host version, int32 object version), then the
// body written by the design-time plug-in:
//   items 1-29    plot, grid, marks and fonts
//   8 records     C1-C31 per curve
//   items 30-36   visibility, frame, compiled program, fill, frame pen
// Integers, floats and doubles are little-endian; a string is an int32 byte
// count and UTF-8; a pen is the raw 16-byte tagLOGPEN; colours are Windows
// 0x00BBGGRR and are swapped into Qt order as they are read. No header value
// selects a layout. Reading stops at the first read that fails; what was read
// before keeps its new value.
#include <cstdint>

#include "field_reader.h"
#include "object/folvane.h"

namespace XYPictureDomain {
namespace {

using qovi_stream::FieldReader;

enum class BodyLayout {
    v315, // no C6, no C16-C21
    v316, // no C6
    v322, // the current layout
};

void readGridLines(FieldReader &r, int32_t &count, tagLOGPEN &pen)
{
    r.int32(count);
    r.pen(pen);
}

// Items 1-29.
void readPlotItems(FieldReader &r, Folvane &o)
{
    r.int32(o.m_nXAxisOption); // item 1, again as item 21
    r.int32(o.m_bFillPlot);
    r.string(o.m_strVisibleExpr);
    r.int32(o.m_nXDecimal); // item 4, again as item 22
    r.float32(o.m_fYMax);
    if (r.float32(o.m_fYMin)) {
        o.m_fCurveYMax.fill(o.m_fYMax);
        o.m_fCurveYMin.fill(o.m_fYMin);
    }
    r.float32(o.m_fXMax); // item 7, again as item 20
    readGridLines(r, o.m_nYMainGrid, o.m_logYMainGrid);
    readGridLines(r, o.m_nYMinorGrid, o.m_logYMinorGrid);
    readGridLines(r, o.m_nXMainGrid, o.m_logXMainGrid);
    readGridLines(r, o.m_nXMinorGrid, o.m_logXMinorGrid);
    r.int32(o.m_bNoGrid);
    r.int32(o.m_nYDecimal);
    r.colour(o.m_crYMark);
    r.int32(o.m_nYMarkStep);
    r.font(o.m_fontYMark);
    r.int32(o.m_nYMarkWidth);
    r.int32(o.m_bNoYMark);
    r.float32(o.m_fXMin);
    r.float32(o.m_fXMax);
    r.int32(o.m_nXAxisOption);
    r.int32(o.m_nXDecimal);
    r.colour(o.m_crXMark);
    r.int32(o.m_nXMarkStep);
    r.font(o.m_fontXMark);
    r.int32(o.m_nXMarkHeight);
    r.int32(o.m_bNoXMark);
    r.int32(o.m_nCurveType);
    r.int32(o.m_bOutput);
}

// C1-C31 of one curve, in stream order (which differs from the member order).
void readCurve(FieldReader &r, _CURVE_PROP &c, BodyLayout layout)
{
    r.string(c.m_strName);
    r.int32(c.m_bUse);
    r.int32(c.m_nSourceType);
    if (r.int32(c.m_nMaxRows))
        c.m_nMaxRows = 0; // the loaders get their limit from the script methods
    r.string(c.m_group.m_strStartTime);
    if (layout == BodyLayout::v322)
        r.string(c.m_group.m_strEndTime);
    r.string(c.m_group.m_strGroup);
    r.string(c.m_group.m_strXValue);
    r.string(c.m_group.m_strStep);
    r.string(c.m_group.m_strYValue);
    r.string(c.m_csvFile.m_strFilePath);
    r.string(c.m_csvFile.m_strStartLine);
    r.string(c.m_csvFile.m_strXColumn);
    r.string(c.m_csvFile.m_strStep);
    r.string(c.m_csvFile.m_strYColumn);
    if (layout != BodyLayout::v315) {
        r.int32(c.m_csvTable.m_nCsvSource);
        r.string(c.m_csvTable.m_strVariable);
        r.string(c.m_csvTable.m_strStartLine);
        r.string(c.m_csvTable.m_strXColumn);
        r.string(c.m_csvTable.m_strStep);
        r.string(c.m_csvTable.m_strYColumn);
    }
    r.int32(c.m_csvString.m_bXYSeparate);
    r.string(c.m_csvString.m_strXValue);
    r.string(c.m_csvString.m_strXYValue);
    r.string(c.m_csvString.m_strYValue);
    r.string(c.m_csvString.m_strStep);
    r.qtPen(c.m_pen);
    r.string(c.m_strOutputX);
    r.string(c.m_strOutputY);
    r.int32(c.m_nOutputXId);
    r.int32(c.m_nOutputYId);
}

// Items 30-36; 35 and 36 (font heights of the design side) are dropped.
void readTailItems(FieldReader &r, Folvane &o)
{
    r.int32(o.m_nVisibleMode);
    r.int32(o.m_bFramePlot);
    r.program(o.m_bufVisibleProg);
    r.colour(o.m_crFill);
    r.pen(o.m_logLinePen);
    r.skipInt32();
    r.skipInt32();
}

int readBody(Kv::utils::IBuffer *source, Folvane &o, BodyLayout layout)
{
    if (!source)
        return 0;
    FieldReader r(*source);
    readPlotItems(r, o);
    for (_CURVE_PROP &curve : o.m_curves)
        readCurve(r, curve, layout);
    readTailItems(r, o);
    return r.ok() ? 1 : 0;
}

} // namespace

int Folvane::deserialize(Kv::utils::IBuffer *source)
{
    if (!source)
        return 0;
    FieldReader r(*source);
    r.float64(m_dStreamFrameworkVersion);
    r.float64(m_dStreamHostVersion);
    r.int32(m_nStreamObjectVersion);
    if (!r.ok())
        return 0;
    return deserialize322(source);
}

int Folvane::deserialize322(Kv::utils::IBuffer *source)
{
    return readBody(source, *this, BodyLayout::v322);
}

int Folvane::deserialize316(Kv::utils::IBuffer *source)
{
    return readBody(source, *this, BodyLayout::v316);
}

int Folvane::deserialize315(Kv::utils::IBuffer *source)
{
    return readBody(source, *this, BodyLayout::v315);
}

} // namespace XYPictureDomain
