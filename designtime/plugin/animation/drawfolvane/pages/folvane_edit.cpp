// DrawFolvane::OnEditProperties: the four pages on a copy of the object in
// the property sheet; OK takes the whole edit back, anything else nothing.
#include "pages/folvane_pages.h"

#include "dialog_helpers.h"
#include "resource.h"

namespace {

// The source, start line, Y column and X column (XY curve) or step (trend).
template <class Record>
void TakeCsv(Record from, Record &to, CString Record::*source, bool xy)
{
    // CsvTexts gives each text slot of a record by its kCsv index, with source naming the record's
    // own source field, the variable for a table and the path for a file.
    const auto in = CsvTexts(from, source);
    const auto out = CsvTexts(to, source);
    for (int text : {kCsvSource, kCsvStartLine, kCsvYColumn, xy ? kCsvXColumn : kCsvStep})
        *out[text] = *in[text];
}

// The edited curve's settings that its kind and the curve type use, into a
// fresh record; false for a curve type or kind that cannot be taken.
bool TakeCurve(const _CURVE_PROP &edited, int curveType, _CURVE_PROP &fresh)
{
    if (curveType != 0 && curveType != 1)
        return false;
    // Curve type 0 is an XY curve and takes the X value or column, while type 1 takes the step
    // instead.
    const bool xy = curveType == 0;
    // The name and the output ids are not taken: the caller has already given the fresh record its
    // default name, and the ids keep the fresh record's values.
    fresh.m_bUse = edited.m_bUse;
    fresh.m_nSourceType = edited.m_nSourceType;
    fresh.m_logPen = edited.m_logPen;
    fresh.m_strOutputX = edited.m_strOutputX;
    fresh.m_strOutputY = edited.m_strOutputY;
    // Source type 0 is a group, 1 a CSV file or table chosen by m_nCsvSource and 2 CSV strings;
    // any other kind makes the edit fail.
    switch (edited.m_nSourceType) {
    case 0: {
        const _GROUP_OBJECT &from = edited.m_group;
        _GROUP_OBJECT &to = fresh.m_group;
        to.m_strGroup = from.m_strGroup;
        to.m_strYValue = from.m_strYValue;
        to.m_strStartTime = from.m_strStartTime;
        to.m_strEndTime = from.m_strEndTime;
        if (xy)
            to.m_strXValue = from.m_strXValue;
        else
            to.m_strStep = from.m_strStep;
        return true;
    }
    case 1:
        fresh.m_csvTable.m_nCsvSource = edited.m_csvTable.m_nCsvSource;
        // A non-zero CSV source takes the table fields with the variable as source text, and zero
        // takes the file fields with the path.
        if (edited.m_csvTable.m_nCsvSource != 0)
            TakeCsv(edited.m_csvTable, fresh.m_csvTable, &_CSV_TABLE::m_strVariable, xy);
        else
            TakeCsv(edited.m_csvFile, fresh.m_csvFile, &_CSV_FILE::m_strFilePath, xy);
        return true;
    case 2: {
        const _CSV_STRING &from = edited.m_csvString;
        _CSV_STRING &to = fresh.m_csvString;
        if (xy) {
            to.m_bXYSeparate = from.m_bXYSeparate;
            // With separate X and Y the two value texts are taken, otherwise the combined XY text;
            // a type 1 curve takes only the step and Y texts.
            if (from.m_bXYSeparate != 0) {
                to.m_strXValue = from.m_strXValue;
                to.m_strYValue = from.m_strYValue;
            } else {
                to.m_strXYValue = from.m_strXYValue;
            }
        } else {
            to.m_strStep = from.m_strStep;
            to.m_strYValue = from.m_strYValue;
        }
        return true;
    }
    default: return false;
    }
}

} // namespace

void DrawFolvane::FillPages(CDrawPicPage1 &general, CDrawPicPage3 &mark, CDrawPicPage2 &curves,
                            CDrawPicPage4 &visibility)
{
    // The pages work on copies, and nothing they change reaches the object unless TakePages runs
    // after OK.
    general.m_logYMainGrid = m_logYMainGrid;
    general.m_logYMinorGrid = m_logYMinorGrid;
    general.m_logXMainGrid = m_logXMainGrid;
    general.m_logXMinorGrid = m_logXMinorGrid;
    general.m_logLinePen = m_logLinePen;
    general.m_crFill = m_crFill;
    general.m_bFill = m_bFill;
    general.m_bLine = m_bLine;
    general.m_nYMainGrid = m_nYMainGrid;
    general.m_nYMinorGrid = m_nYMinorGrid;
    general.m_nXMainGrid = m_nXMainGrid;
    general.m_nXMinorGrid = m_nXMinorGrid;
    general.m_bHideGrid = m_bHideGrid;

    curves.m_nCurveType = m_nCurveType;
    curves.m_bOutputOn = m_bOutputOn;
    // The curve page gets whole records, including fields that TakeCurve will not bring back.
    for (int i = 0; i < kCurveCount; ++i)
        curves.m_curves[i] = m_curves[i];

    mark.m_crXMark = m_crXMark;
    // The fonts are copied into the page's own font objects, so edits leave the object's fonts
    // alone until TakePages copies them back.
    mark.m_pFontXMark->CopyFrom(m_pFontXMark);
    mark.m_crYMark = m_crYMark;
    mark.m_pFontYMark->CopyFrom(m_pFontYMark);
    mark.m_bHideXMark = m_bHideXMark;
    mark.m_bHideYMark = m_bHideYMark;
    mark.m_fYMin = m_fYMin;
    mark.m_fYMax = m_fYMax;
    mark.m_nYDecimals = m_nYDecimals;
    mark.m_nYMarkInterval = m_nYMarkInterval;
    mark.m_fXMin = m_fXMin;
    mark.m_fXMax = m_fXMax;
    mark.m_nXAxisOption = m_nXAxisOption;
    mark.m_nXMarkInterval = m_nXMarkInterval;
    mark.m_nXDecimals = m_nXDecimals;
    mark.m_nXMarkFontHeight = m_nXMarkFontHeight;
    mark.m_nYMarkFontHeight = m_nYMarkFontHeight;

    visibility.m_strVisibleExpr = m_strVisibleExpr;
    visibility.m_nVisibleMode = m_nVisibleMode;
}

void DrawFolvane::TakePages(const CDrawPicPage1 &general, const CDrawPicPage3 &mark, const CDrawPicPage2 &curves,
                            const CDrawPicPage4 &visibility)
{
    // This mirrors FillPages except for the curve records, which OnEditProperties replaces from
    // its fresh copies; the band sizes and the curve output ids are not touched.
    m_logYMainGrid = general.m_logYMainGrid;
    m_logYMinorGrid = general.m_logYMinorGrid;
    m_logXMainGrid = general.m_logXMainGrid;
    m_logXMinorGrid = general.m_logXMinorGrid;
    m_logLinePen = general.m_logLinePen;
    m_crFill = general.m_crFill;
    m_bFill = general.m_bFill;
    m_bLine = general.m_bLine;
    m_nYMainGrid = general.m_nYMainGrid;
    m_nYMinorGrid = general.m_nYMinorGrid;
    m_nXMainGrid = general.m_nXMainGrid;
    m_nXMinorGrid = general.m_nXMinorGrid;
    m_bHideGrid = general.m_bHideGrid;

    m_nCurveType = curves.m_nCurveType;
    m_bOutputOn = curves.m_bOutputOn;

    m_crXMark = mark.m_crXMark;
    m_pFontXMark->CopyFrom(mark.m_pFontXMark);
    m_crYMark = mark.m_crYMark;
    m_pFontYMark->CopyFrom(mark.m_pFontYMark);
    m_bHideXMark = mark.m_bHideXMark;
    m_bHideYMark = mark.m_bHideYMark;
    m_fYMin = mark.m_fYMin;
    m_fYMax = mark.m_fYMax;
    m_nYDecimals = mark.m_nYDecimals;
    m_nYMarkInterval = mark.m_nYMarkInterval;
    m_fXMin = mark.m_fXMin;
    m_fXMax = mark.m_fXMax;
    m_nXAxisOption = mark.m_nXAxisOption;
    m_nXMarkInterval = mark.m_nXMarkInterval;
    m_nXDecimals = mark.m_nXDecimals;
    m_nXMarkFontHeight = mark.m_nXMarkFontHeight;
    m_nYMarkFontHeight = mark.m_nYMarkFontHeight;

    m_strVisibleExpr = visibility.m_strVisibleExpr;
    m_nVisibleMode = visibility.m_nVisibleMode;
}

BOOL DrawFolvane::OnEditProperties()
{
    // Returns TRUE for a cancelled sheet or a taken edit, and FALSE when the fonts are missing or
    // a curve cannot be taken; in both FALSE cases the object is unchanged.
    CDrawPicPage1 general;
    CDrawPicPage3 mark;
    CDrawPicPage2 curves;
    CDrawPicPage4 visibility;
    general.SetObjRecord(m_pObjRecord);
    mark.SetObjRecord(m_pObjRecord);
    curves.SetObjRecord(m_pObjRecord);
    visibility.SetObjRecord(m_pObjRecord);
    // The mark fonts are edited on copies; without them there is no edit.
    if (!mark.HasFonts() || m_pFontXMark == nullptr || m_pFontYMark == nullptr)
        return FALSE;
    FillPages(general, mark, curves, visibility);

    COwnerSheet sheet(LoadResString(IDS_SHEET_TITLE));
    sheet.SetHelpInfo(AfxGetInstanceHandle(), 0, L"Folvane");
    sheet.m_bShowRights = 0;
    sheet.SetIQoviSet(m_pQoviSet);
    sheet.AddPage(IDD_PAGE_GENERAL, &general, LoadResString(IDS_PAGE_GENERAL));
    sheet.AddPage(IDD_PAGE_MARK, &mark, LoadResString(IDS_PAGE_MARK));
    sheet.AddPage(IDD_PAGE_CURVE, &curves, LoadResString(IDS_PAGE_CURVE));
    sheet.AddPage(IDD_PAGE_VISIBILITY, &visibility, LoadResString(IDS_PAGE_VISIBILITY));
    // Cancel or close leaves the object as it was and still reports TRUE.
    if (sheet.DoModal() != IDOK)
        return TRUE;

    // Every curve in use is taken into a fresh record before anything of the
    // object changes, so that an edit that cannot be taken changes nothing.
    _CURVE_PROP fresh[kCurveCount];
    for (int i = 0; i < kCurveCount; ++i) {
        // Each slot starts from a default record with only its default name, so a curve not in use
        // loses its earlier settings; a curve in use with source type 5 returns FALSE here, before
        // TakePages.
        fresh[i].m_strName = DefaultCurveName(i);
        const _CURVE_PROP &edited = curves.m_curves[i];
        if (edited.m_bUse != 0 && !TakeCurve(edited, curves.m_nCurveType, fresh[i]))
            return FALSE;
    }
    // Only after every curve passes do the page values, and then the fresh records, replace the
    // object's.
    TakePages(general, mark, curves, visibility);
    for (int i = 0; i < kCurveCount; ++i)
        m_curves[i] = fresh[i];
    return TRUE;
}
