#pragma once
// The free-curve runtime object: up to eight X-Y curves in a framed plot with
// grid lines, marks and an overlay of drawing commands.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRectF>
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "object/curve_prop.h"
#include "store/pic_types.h"
#include "overlay/overlay_replay.h"
#include "drawobj.h"
#include "kv_linguist.h"
#include "kv_utils.h"

class Graph;
class QStringList;

namespace XYPictureDomain {

class CPicDataManger;
class CCsvFile;
class CsvFileCache;
struct POINT_VALUE;

inline constexpr int kCurveCount = 8;

class Folvane : public CDrawObj {
public:
    class clazz_cFolvane : public rtti::clazz_c {
    public:
        rtti::object_c *new_instance() const override;
        std::string get_name() const override { return "Folvane"; }
        int get_id() const override { return 0x6001; }
    };

    static const rtti::clazz_c &get_static_class();

    Folvane();
    Folvane(const Folvane &) = delete;
    Folvane &operator=(const Folvane &) = delete;
    ~Folvane() override;

    // rtti::object_c
    const rtti::clazz_c &get_class() const override;
    void *cast(const rtti::clazz_c &clazz) const override;

    // draw_object_c
    void Draw(QPainter *painter) override;
    void get_region(int &left, int &top, int &right, int &bottom) override;
    void set_region(int left, int top, int right, int bottom) override;
    int get_ani_flag() override;
    int RunAndDrawObj(int code, int x, int y) override;
    void ChangeObjToCell(int x1, int y1, int x2, int y2) override;
    void ChangeCellToObj(int x1, int y1, int x2, int y2) override;
    std::vector<CEventDispatch *> *get_event_dispatch_array() override;
    const char *get_draw_object_name() override;
    int SvrGetProp(void *record) override;
    int SvrSetProp(void *record) override;
    int SvrRunFunc(void *record) override;
    int get_access_right() override;
    int get_draw_object_visible() override;
    int deserialize(Kv::utils::IBuffer *source) override;
    void set_draw_object_host(Script::IHost *host) override;

    // CDrawObj: also keeps m_rcRegion as it was.
    void DrawCellOne(QPainter *painter, CRect cell) override;

    // Property-stream bodies: the current layout and two older ones.
    int deserialize322(Kv::utils::IBuffer *source);
    int deserialize316(Kv::utils::IBuffer *source);
    int deserialize315(Kv::utils::IBuffer *source);

    // data sources
    int LoadCurveData(int curve);
    // `files`: the files of the load in progress, which reads each once.
    int SvrAddXYDataFromCSV(int curve, int count, const Kv::utils::String &xColumn, const Kv::utils::String &yColumn,
                            const Kv::utils::String &source, bool fromVariable, const Kv::utils::String &startRow,
                            const Kv::utils::String &xStep, CsvFileCache *files = nullptr);
    int ReadCSVData(CCsvFile &reader, const Kv::utils::String &source, bool fromVariable,
                    CsvFileCache *files = nullptr);
    int SvrAddXYDataFromString(int curve, int count, const Kv::utils::String &xString, const Kv::utils::String &yString,
                               const Kv::utils::String &xyString, const Kv::utils::String &xStep, bool separate);
    int ParseOneString(const Kv::utils::String &name, std::vector<float> &out, int count);
    int ParseXYString(const Kv::utils::String &name, std::vector<float> &x, std::vector<float> &y, int count);
    // Keeps at most `most` parts (but two, to see that the list splits).
    int ParseStringBySeparator(const Kv::utils::String &text, QStringList &out, int most);
    int SvrAddXYDataFromGroupObject(int curve, int count, const Kv::utils::String &group,
                                    const Kv::utils::String &xVariable, const Kv::utils::String &yVariable,
                                    const Kv::utils::String &startTime, const Kv::utils::String &endTime,
                                    const Kv::utils::String &xStep);
    void StoreCurveData(int curve, std::vector<float> x, std::vector<float> y, bool generatedX, int xStep);
    int ClearData(int curve);
    void FilterOutPoints(int curve);
    void OutputVarToIDXY(int xId, int yId, POINT_VALUE value);
    int calcOutputFlag() const;
    static int getCurveTypeByFuncXStep(int step);
    // `quiet`: a variable that cannot be read is not reported.
    int StringVariableToInt(const Kv::utils::String &text, int &value, bool quiet = false);

    // plot layout and painting
    void mfDrawPICYLabel(QPainter *painter);
    void mfDrawPICXLabel(QPainter *painter);
    void mfDrawPICgrid(QPainter *painter);
    void mfPicDraw(QPainter *painter, PainterClip clip = PainterClip::Unknown);
    void mfDrawGraphs(QPainter *painter);
    void mfPicDrawOutput(QPainter *painter);
    GRID_RECT GetRect() const;
    void changePosition();
    bool moveGraphCenter();
    void mfDelGrapByType(int type);
    static void FormatFloatToStr(QString &out, int decimals, double value);
    static QColor GetColor(unsigned color);
    QPointF GenerateDrawPoints(double x, double y) const;
    QPointF CalcPoints(const QPointF &pixel) const;
    double GenerateXLength(double length) const;
    double GenerateYlength(double length) const;
    double computeX(double length) const;
    double computeY(double length) const;

    bool bDelayDraw() const { return m_bDelayDraw != 0; }

    // Deletes every drawing command.
    void DeleteGraphs();

    CRect m_rcRegion{0, 0, -1, -1}; // right and bottom inclusive
    int32_t m_nAniFlags = 0;
    double m_dStreamFrameworkVersion = 0;
    double m_dStreamHostVersion = 0;
    int32_t m_nStreamObjectVersion = 0;
    QRectF m_rcPlot;
    tagLOGPEN m_logLinePen{};
    uint32_t m_crFill = 0;
    int32_t m_nYMainGrid = 0;
    tagLOGPEN m_logYMainGrid{};
    int32_t m_nYMinorGrid = 0;
    tagLOGPEN m_logYMinorGrid{};
    int32_t m_nXMainGrid = 0;
    tagLOGPEN m_logXMainGrid{};
    int32_t m_nXMinorGrid = 0;
    tagLOGPEN m_logXMinorGrid{};
    int32_t m_bNoGrid = 0;
    int32_t m_bFillPlot = 1;
    int32_t m_bFramePlot = 1;
    int32_t m_nYDecimal = 0;
    uint32_t m_crYMark = 0;
    int32_t m_nYMarkStep = 0;
    Kv::linguist::qovi_font_c m_fontYMark;
    QFont m_qfYMark; // the current-language face of m_fontYMark
    uint8_t m_bLayoutDone = 0;
    int32_t m_nYMarkWidth = 0;
    int32_t m_nYMarkWidthDone = 0;
    float m_fYMin = 0;
    float m_fYMax = 0;
    int32_t m_bNoYMark = 0;
    int32_t m_nXAxisOption = 0;
    int32_t m_nXDecimal = 0;
    uint32_t m_crXMark = 0;
    Kv::linguist::qovi_font_c m_fontXMark;
    QFont m_qfXMark; // the current-language face of m_fontXMark
    int32_t m_nXMarkStep = 0;
    int32_t m_nXMarkHeight = 0;
    int32_t m_nXMarkHeightDone = 0;
    float m_fXMin = 0;
    float m_fXMax = 0;
    int32_t m_bNoXMark = 0;
    Kv::utils::String m_strVisibleExpr;
    Kv::utils::MemoryBuffer m_bufVisibleProg;
    int32_t m_nVisibleMode = 0; // 1: the visibility result is inverted
    int32_t m_nVisible = 1;
    std::array<float, kCurveCount> m_fCurveYMax{};
    std::array<float, kCurveCount> m_fCurveYMin{};
    std::array<int32_t, kCurveCount> m_nDrawMode{};
    std::array<_CURVE_PROP, kCurveCount> m_curves;
    int32_t m_bOutput = 0;
    int32_t m_nCurveType = 0; // 0 XY curves, 1 trend curves
    std::map<int, CPicDataManger *> m_mapCurveData; // owned
    std::list<Graph *> m_listGraph; // owned
    uint8_t m_bGlobalBrush = 0;
    int32_t m_bDelayDraw = 0;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dGlobalLineWidth = 1.0;
    QColor m_clrGlobalBrush{Qt::black};
    QColor m_clrGlobalLine{Qt::black};
    CRect m_rcGraph;
    QPoint m_ptTouch;
    std::vector<double> m_vecHistory;
    std::vector<Kv::utils::String> m_vecSeparators{",", "\r\n", "\r", "\n"};

    // The plot rectangle SetRect last squared the region from; until the next
    // paint replaces m_rcPlot the region is not grown again.
    QRectF m_rcSquaredPlot;

private:
    void DeleteCurveData();

    // The fill, grid and frame of m_rcPlot.
    void paintPlotBackground(QPainter *painter);

    // What the overlay's pixels depend on besides the painter.
    std::vector<double> overlayState(const GRID_RECT &rect) const;
    OverlayReplay m_overlayReplay;

    // run-and-draw codes
    int mfRunVisibility();
    int mfRunInitialise();
    int mfRunTouch(int x, int y);
    void mfOutputXYTouch();
    void mfOutputTrendTouch();
};

} // namespace XYPictureDomain
