#pragma once
// DrawFolvane, the free curve's design-time object, and its curve records.
#include "check_variable.h"
#include "drawobjdll.h"

#include <array>
#include <vector>

class FindGroupMemberHelper;

constexpr int kFolvaneObjectVersion = 332001;
constexpr int kCurveCount = 8;
// Every stream written at design time carries this row limit in each curve.
constexpr int kCurveMaxRows = 20480;

// The history of a group object (source kind 0).
struct _GROUP_OBJECT {
    CString m_strGroup;
    CString m_strXValue;
    CString m_strStep;
    CString m_strYValue;
    CString m_strStartTime;
    CString m_strEndTime = L"2028-01-01 00:00:00";
};

// A CSV file (source kind 1, file mode).
struct _CSV_FILE {
    CString m_strFilePath;
    CString m_strStartLine;
    CString m_strXColumn;
    CString m_strStep;
    CString m_strYColumn;
};

// A CSV table held by a string variable (source kind 1, string mode).
struct _CSV_TABLE {
    int m_nCsvSource = 0; // 0 the file of _CSV_FILE, 1 this table
    CString m_strVariable;
    CString m_strStartLine;
    CString m_strXColumn;
    CString m_strStep;
    CString m_strYColumn;
};

// The five texts of a CSV record, in this order: the source (file path or
// string variable), start line, X column, step, Y column.
enum CsvTextIndex { kCsvSource, kCsvStartLine, kCsvXColumn, kCsvStep, kCsvYColumn };
template <class Record>
std::array<CString *, 5> CsvTexts(Record &record, CString Record::*source)
{
    return {&(record.*source), &record.m_strStartLine, &record.m_strXColumn, &record.m_strStep, &record.m_strYColumn};
}

// X and Y values held by string variables (source kind 2).
struct _CSV_STRING {
    int m_bXYSeparate = 0;
    CString m_strXYValue;
    CString m_strXValue;
    CString m_strStep;
    CString m_strYValue;
};

struct _CURVE_PROP {
    CString m_strName;
    int m_bUse = 0;
    int m_nSourceType = 0; // 0 group history, 1 CSV, 2 strings
    int m_nMaxRows = kCurveMaxRows;
    _GROUP_OBJECT m_group;
    _CSV_FILE m_csvFile;
    _CSV_TABLE m_csvTable;
    _CSV_STRING m_csvString;
    LOGPEN m_logPen{PS_SOLID, {1, 1}, RGB(0, 0, 0)};
    CString m_strOutputX;
    CString m_strOutputY;
    int m_nOutputXId = -1;
    int m_nOutputYId = -1;
};

// "Curve%d" (string 137) of the curve index 0..7.
CString DefaultCurveName(int index);

class CDrawPicPage1;
class CDrawPicPage2;
class CDrawPicPage3;
class CDrawPicPage4;

class DrawFolvane : public CDrawObjDll {
public:
    // Throws the integer 1111 without an interface or when the environment
    // cannot make one of the two mark fonts.
    explicit DrawFolvane(IQoviSet *qoviSet);
    // The same defaults without an environment and without fonts.
    DrawFolvane();
    ~DrawFolvane() override;

    void DrawSet(CDC *dc, RECT *rect) override;
    int Generate() override;
    // The four pages on a copy of the object; OK copies the whole edit back.
    // FALSE, with the object as it was, when the sheet cannot open or the
    // edit cannot be taken.
    BOOL OnEditProperties() override;
    int replaceName(int kind, const CString &oldName, const CString &newName) override;
    int replaceText(const CString &find, const CString &replacement, const ObjectMatcher &matcher) override;
    BOOL findText(const CString &find, const ObjectMatcher &matcher) override;
    BOOL registerProperty(IPropertyRegister *panel, DrawObjDllRecord *record, void *key) override;
    BOOL setProperty(IPropertyValues *values, DrawObjDllRecord *record, void *key) override;
    BOOL getProperty(IPropertyValues *values, DrawObjDllRecord *record, void *a, void *b) override;

    void Serialize(COwnerArchive *archive) override;
    int GetVersion() override { return kFolvaneObjectVersion; }

    // The body of the property stream, after the header.
    void StoreData(COwnerArchive *archive);
    void LoadData(COwnerArchive *archive);
    // Older body layouts: 316 has no end time (C6); 315 has neither the end
    // time nor the CSV table (C16-C21).
    void LoadData316(COwnerArchive *archive);
    void LoadData315(COwnerArchive *archive);

    // The preview, in this order.
    void DrawYMarks(CDC *dc);
    void DrawXMarks(CDC *dc);
    void DrawPlot(CDC *dc);

    // Checks of the configuration check. The first three work on a copy, the
    // others trim the member in place (and may normalise it).
    bool CheckGroupVariable(CString text);
    bool CheckNumericVariable(CString text);
    bool CheckStringVariable(CString text);
    bool CheckPathVariable(CString &text);
    bool CheckIntegerOrVariable(CString &text);
    bool CheckTimeText(CString &text);
    static bool IsTextInArray(const CStringArray &texts, const CString &text);

    // Stream members (item numbers of the body in the comments).
    int m_nXAxisOption = 1; // 1, 21
    int m_bFill = 1; // 2
    CString m_strVisibleExpr; // 3
    int m_nXDecimals = 3; // 4, 22
    float m_fYMax = 200.0f; // 5
    float m_fYMin = 0.0f; // 6
    float m_fXMax = 300.0f; // 7, 20
    int m_nYMainGrid = 4; // 8
    LOGPEN m_logYMainGrid{PS_SOLID, {1, 1}, RGB(0x80, 0x80, 0x80)};
    int m_nYMinorGrid = 2; // 9
    LOGPEN m_logYMinorGrid{PS_SOLID, {1, 1}, RGB(0xD0, 0xD0, 0xD0)};
    int m_nXMainGrid = 4; // 10
    LOGPEN m_logXMainGrid{PS_SOLID, {1, 1}, RGB(0x80, 0x80, 0x80)};
    int m_nXMinorGrid = 2; // 11
    LOGPEN m_logXMinorGrid{PS_SOLID, {1, 1}, RGB(0xD0, 0xD0, 0xD0)};
    int m_bHideGrid = 0; // 12
    int m_nYDecimals = 0; // 13
    COLORREF m_crYMark = RGB(0, 0, 0); // 14
    int m_nYMarkInterval = 1; // 15
    IDesignFont *m_pFontYMark = nullptr; // 16, owned
    int m_nYMarkWidth = 30; // 17
    int m_bHideYMark = 0; // 18
    float m_fXMin = 0.0f; // 19
    COLORREF m_crXMark = RGB(0, 0, 0); // 23
    int m_nXMarkInterval = 1; // 24
    IDesignFont *m_pFontXMark = nullptr; // 25, owned
    int m_nXMarkHeight = 18; // 26
    int m_bHideXMark = 0; // 27
    int m_nCurveType = 0; // 28: 0 XY, 1 trend
    int m_bOutputOn = 0; // 29
    _CURVE_PROP m_curves[kCurveCount]; // C1-C31 each
    int m_nVisibleMode = 0; // 30
    int m_bLine = 1; // 31
    CByteArray m_arrVisibleProg; // 32
    COLORREF m_crFill = RGB(0xFF, 0xFF, 0xFF); // 33
    LOGPEN m_logLinePen{PS_SOLID, {2, 2}, RGB(0x00, 0x00, 0x80)}; // 34
    int m_nXMarkFontHeight = 25; // 35
    int m_nYMarkFontHeight = 25; // 36

    // Design only.
    CRect m_rcObject;
    CRect m_rcPlot;

private:
    enum class BodyLayout { Current, NoEndTime, NoEndTimeNoTable };

    void NameCurves();
    void LoadBody(COwnerArchive *archive, BodyLayout layout);
    void DrawGridLines(CDC *dc, bool vertical);
    bool Reported(bool passed, UINT nameId, UINT messageId);
    bool CheckMember(FindGroupMemberHelper &members, const CString &group, const CString &member);
    bool CheckCurveSource(_CURVE_PROP &curve, FindGroupMemberHelper &members);
    bool CheckOutputs(_CURVE_PROP &curve);
    // The curve texts find and replace visit, in their order.
    std::vector<CString *> CurveTexts();
    void FillPages(CDrawPicPage1 &general, CDrawPicPage3 &mark, CDrawPicPage2 &curves, CDrawPicPage4 &visibility);
    void TakePages(const CDrawPicPage1 &general, const CDrawPicPage3 &mark, const CDrawPicPage2 &curves,
                   const CDrawPicPage4 &visibility);
    void CreateMarkFonts();
    void ReleaseMarkFonts();
    void StoreCurve(COwnerArchive &archive, _CURVE_PROP &curve);
    void LoadCurve(COwnerArchive &archive, _CURVE_PROP &curve, BodyLayout layout);
};
