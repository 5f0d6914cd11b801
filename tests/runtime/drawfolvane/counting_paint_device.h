/*
 * CountingPaintDevice owns one CountingPaintEngine and hands it out from paintEngine, so a
 * QPainter begun on the device sends every draw and state change into that engine. Line draws
 * raise a separate line tally as well as the overall count, and text draws also record where they
 * landed. A test reads all three through engine() once painting is done.
 */
#pragma once
// A paint device that paints nothing and counts every call its engine gets,
// so that a test can bound the work of one paint without timing it. Past the
// budget the engine throws: a paint that loops without bound fails at once
// instead of hanging the test run.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <stdexcept>
#include <string>
#include <vector>

namespace folvane_test {

class CountingPaintEngine : public QPaintEngine {
public:
    // Declaring every feature keeps QPainter from emulating any of them, so each draw reaches
    // these overrides as one call.
    explicit CountingPaintEngine(long long budget) : QPaintEngine(QPaintEngine::AllFeatures), m_budget(budget) {}

    long long calls() const { return m_calls; }
    long long lineCalls() const { return m_lineCalls; }
    // Where each text item was drawn, in device coordinates.
    const std::vector<QPointF> &textAt() const { return m_textAt; }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // State changes count against the budget too, so a paint that only switches pens and brushes
    // in a loop still hits the limit.
    void updateState(const QPaintEngineState &) override { count(); }
    Type type() const override { return QPaintEngine::User; }

    void drawRects(const QRect *, int) override { count(); }
    void drawRects(const QRectF *, int) override { count(); }
    void drawLines(const QLine *, int) override { countLines(); }
    void drawLines(const QLineF *, int) override { countLines(); }
    void drawEllipse(const QRectF &) override { count(); }
    void drawEllipse(const QRect &) override { count(); }
    void drawPath(const QPainterPath &) override { count(); }
    void drawPoints(const QPointF *, int) override { count(); }
    void drawPoints(const QPoint *, int) override { count(); }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { count(); }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { count(); }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { count(); }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { count(); }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { count(); }
    void drawTextItem(const QPointF &p, const QTextItem &) override
    {
        count();
        m_textAt.push_back(p);
    }

private:
    void count()
    {
        // The check follows the increment: with a budget of 3, the third call passes and the
        // fourth throws.
        if (++m_calls > m_budget)
            throw std::runtime_error("more than " + std::to_string(m_budget) + " painter calls");
    }

    void countLines()
    {
        // The line tally rises before count can throw, so the line call that breaks the budget is
        // still included in lineCalls.
        ++m_lineCalls;
        count();
    }

    long long m_budget;
    long long m_calls = 0;
    long long m_lineCalls = 0;
    std::vector<QPointF> m_textAt;
};

class CountingPaintDevice : public QPaintDevice {
public:
    CountingPaintDevice(int width, int height, long long budget) : m_width(width), m_height(height), m_engine(budget) {}
    ~CountingPaintDevice() override = default;

    QPaintEngine *paintEngine() const override { return &m_engine; }
    const CountingPaintEngine &engine() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        // Millimetres from pixels at 96 dpi, since 254 / 960 equals 25.4 / 96: a width of 500
        // gives 127000 / 960, reported as 132.
        case PdmWidthMM: return m_width * 254 / 960;
        case PdmHeightMM: return m_height * 254 / 960;
        case PdmNumColors: return 0x7FFFFFFF;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Ratio 1 in the scaled integer form that QPaintDevice expects for this metric.
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int m_width;
    int m_height;
    // Mutable because paintEngine is a const override that must still return a writable engine;
    // the engine lives exactly as long as the device.
    mutable CountingPaintEngine m_engine;
};

} // namespace folvane_test
