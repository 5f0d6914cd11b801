// The free curve's property stream body: items 1-29, eight curve records
// (C1-C31), items 30-36. No count, tag or version of its own.
#include "folvane_private.h"

#include "host_font.h"

// Each pen takes exactly 16 bytes of the stream, read and written as raw memory, so a different
// LOGPEN size would shift every later item.
static_assert(sizeof(LOGPEN) == 16, "a pen is stored as the raw 16-byte LOGPEN");

namespace {

COwnerArchive &operator<<(COwnerArchive &archive, const LOGPEN &pen)
{
    // Raw bytes rather than field by field, so the byte order and padding are those of the
    // structure in memory.
    archive.Write(&pen, sizeof pen);
    return archive;
}

COwnerArchive &operator>>(COwnerArchive &archive, LOGPEN &pen)
{
    archive.Read(&pen, sizeof pen);
    return archive;
}

} // namespace

void DrawFolvane::StoreCurve(COwnerArchive &archive, _CURVE_PROP &curve)
{
    // The row limit is forced to the constant before writing, so every stored record holds the
    // same value.
    curve.m_nMaxRows = kCurveMaxRows;
    // Store and load must list the same fields in the same order, because the archive carries no
    // names or tags to recover from a mismatch.
    archive << curve.m_strName << curve.m_bUse << curve.m_nSourceType << curve.m_nMaxRows;
    const _GROUP_OBJECT &group = curve.m_group;
    archive << group.m_strStartTime << group.m_strEndTime << group.m_strGroup << group.m_strXValue << group.m_strStep
            << group.m_strYValue;
    const _CSV_FILE &file = curve.m_csvFile;
    archive << file.m_strFilePath << file.m_strStartLine << file.m_strXColumn << file.m_strStep << file.m_strYColumn;
    const _CSV_TABLE &table = curve.m_csvTable;
    archive << table.m_nCsvSource << table.m_strVariable << table.m_strStartLine << table.m_strXColumn
            << table.m_strStep << table.m_strYColumn;
    const _CSV_STRING &strings = curve.m_csvString;
    archive << strings.m_bXYSeparate << strings.m_strXValue << strings.m_strXYValue << strings.m_strYValue
            << strings.m_strStep;
    archive << curve.m_logPen << curve.m_strOutputX << curve.m_strOutputY << curve.m_nOutputXId << curve.m_nOutputYId;
}

void DrawFolvane::LoadCurve(COwnerArchive &archive, _CURVE_PROP &curve, BodyLayout layout)
{
    archive >> curve.m_strName >> curve.m_bUse >> curve.m_nSourceType >> curve.m_nMaxRows;
    // The stored row limit is read only to keep the stream position and is then replaced by the
    // constant.
    curve.m_nMaxRows = kCurveMaxRows;
    _GROUP_OBJECT &group = curve.m_group;
    archive >> group.m_strStartTime;
    // Only the current layout carries the group end time; the older layouts leave that member as
    // it was before the load.
    if (layout == BodyLayout::Current)
        archive >> group.m_strEndTime;
    archive >> group.m_strGroup >> group.m_strXValue >> group.m_strStep >> group.m_strYValue;
    _CSV_FILE &file = curve.m_csvFile;
    archive >> file.m_strFilePath >> file.m_strStartLine >> file.m_strXColumn >> file.m_strStep >> file.m_strYColumn;
    _CSV_TABLE &table = curve.m_csvTable;
    // The oldest layout also lacks the six CSV table items, so the table keeps its prior values
    // and the next read is the CSV string block.
    if (layout != BodyLayout::NoEndTimeNoTable)
        archive >> table.m_nCsvSource >> table.m_strVariable >> table.m_strStartLine >> table.m_strXColumn >>
            table.m_strStep >> table.m_strYColumn;
    _CSV_STRING &strings = curve.m_csvString;
    archive >> strings.m_bXYSeparate >> strings.m_strXValue >> strings.m_strXYValue >> strings.m_strYValue >>
        strings.m_strStep;
    archive >> curve.m_logPen >> curve.m_strOutputX >> curve.m_strOutputY >> curve.m_nOutputXId >> curve.m_nOutputYId;
}

void DrawFolvane::StoreData(COwnerArchive *archive)
{
    COwnerArchive &ar = *archive;
    // Items run in exactly this order and LoadBody reads them back in the same order; the X axis
    // option, the X decimals and the X maximum are written twice.
    ar << m_nXAxisOption << m_bFill << m_strVisibleExpr << m_nXDecimals << m_fYMax << m_fYMin << m_fXMax;
    ar << m_nYMainGrid << m_logYMainGrid << m_nYMinorGrid << m_logYMinorGrid;
    ar << m_nXMainGrid << m_logXMainGrid << m_nXMinorGrid << m_logXMinorGrid;
    ar << m_bHideGrid << m_nYDecimals << m_crYMark << m_nYMarkInterval;
    // The same helper is called at the same point in LoadBody, so both directions meet the font at
    // one place in the stream.
    SerializeObjectFont(*this, archive, m_pFontYMark);
    ar << m_nYMarkWidth << m_bHideYMark << m_fXMin << m_fXMax << m_nXAxisOption << m_nXDecimals << m_crXMark
       << m_nXMarkInterval;
    SerializeObjectFont(*this, archive, m_pFontXMark);
    ar << m_nXMarkHeight << m_bHideXMark << m_nCurveType << m_bOutputOn;

    // Every curve record is written in the current layout, whether it is in use or not.
    for (_CURVE_PROP &curve : m_curves)
        StoreCurve(ar, curve);

    ar << m_nVisibleMode << m_bLine;
    ar.WriteCountedBlock(m_arrVisibleProg);
    ar << m_crFill << m_logLinePen << m_nXMarkFontHeight << m_nYMarkFontHeight;
}

void DrawFolvane::LoadData(COwnerArchive *archive)
{
    LoadBody(archive, BodyLayout::Current);
}
// LoadData316 reads the layout without the group end time, and LoadData315 the one that also lacks
// the CSV table; items outside the curve records are read the same way in all three.
void DrawFolvane::LoadData316(COwnerArchive *archive)
{
    LoadBody(archive, BodyLayout::NoEndTime);
}
void DrawFolvane::LoadData315(COwnerArchive *archive)
{
    LoadBody(archive, BodyLayout::NoEndTimeNoTable);
}

void DrawFolvane::LoadBody(COwnerArchive *archive, BodyLayout layout)
{
    COwnerArchive &ar = *archive;
    // This must mirror StoreData item for item; one read of the wrong type misplaces every item
    // after it.
    ar >> m_nXAxisOption >> m_bFill >> m_strVisibleExpr >> m_nXDecimals >> m_fYMax >> m_fYMin >> m_fXMax;
    ar >> m_nYMainGrid >> m_logYMainGrid >> m_nYMinorGrid >> m_logYMinorGrid;
    ar >> m_nXMainGrid >> m_logXMainGrid >> m_nXMinorGrid >> m_logXMinorGrid;
    ar >> m_bHideGrid >> m_nYDecimals >> m_crYMark >> m_nYMarkInterval;
    SerializeObjectFont(*this, archive, m_pFontYMark);
    // Items 20-22 repeat members of items 7, 1 and 4: the second copy wins.
    ar >> m_nYMarkWidth >> m_bHideYMark >> m_fXMin >> m_fXMax >> m_nXAxisOption >> m_nXDecimals >> m_crXMark >>
        m_nXMarkInterval;
    SerializeObjectFont(*this, archive, m_pFontXMark);
    ar >> m_nXMarkHeight >> m_bHideXMark >> m_nCurveType >> m_bOutputOn;

    for (_CURVE_PROP &curve : m_curves)
        LoadCurve(ar, curve, layout);

    ar >> m_nVisibleMode >> m_bLine;
    // A count below 1 is an empty program; one beyond the stream fails the load.
    ar.ReadCountedBlock(m_arrVisibleProg, COwnerArchive::NegativeCount::EmptyBlock);
    ar >> m_crFill >> m_logLinePen >> m_nXMarkFontHeight >> m_nYMarkFontHeight;
}
