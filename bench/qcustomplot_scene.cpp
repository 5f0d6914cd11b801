// QCustomPlot set up like the free-curve plot and rendered with toPainter.
#include "qcustomplot_scene.h"

#include <qcustomplot.h>

#include "plot_style.h"

namespace bench {
namespace {

// Copies each float into a double vector of the same length, because QCustomPlot graphs take
// double data.
QVector<double> widen(const std::vector<float> &values)
{
    return QVector<double>(values.begin(), values.end());
}

// Fixed major step and a fixed number of minor divisions, like the free curve's grid.
class DivisionTicker : public QCPAxisTickerFixed {
public:
    // With ssNone the ticker keeps the given step whatever the range, so the major grid does not
    // shift to other steps.
    DivisionTicker(double step, int minorDivisions) : m_minorDivisions(minorDivisions)
    {
        setTickStep(step);
        setScaleStrategy(ssNone);
    }

protected:
    // Sub-ticks lie between major ticks, so n divisions need n - 1 of them; for example, 4
    // divisions give 3 sub-ticks.
    int getSubTickCount(double) override { return m_minorDivisions - 1; }

private:
    int m_minorDivisions;
};

void styleAxis(QCPAxis *axis, double lower, double upper, int mainDivisions, int minorDivisions, int decimals)
{
    axis->setRange(lower, upper);
    // The major step is the range over the division count; for example, 0 to 100 with 10 divisions
    // gives a step of 10.
    axis->setTicker(QSharedPointer<QCPAxisTicker>(new DivisionTicker((upper - lower) / mainDivisions, minorDivisions)));
    // One division means no sub-ticks, so the minor grid is turned on only above one.
    axis->setSubTicks(minorDivisions > 1);
    axis->setNumberFormat("f");
    axis->setNumberPrecision(decimals);
    axis->setTickLabelFont(markFont());
    axis->setTickLabelColor(QColor(kMarkRgb));
    axis->setBasePen(QPen(QColor(kFrameRgb), 1));
    axis->grid()->setVisible(true);
    axis->grid()->setSubGridVisible(minorDivisions > 1);
    axis->grid()->setPen(QPen(QColor(kMainGridRgb), 1));
    axis->grid()->setSubGridPen(QPen(QColor(kMinorGridRgb), 1));
    axis->grid()->setZeroLinePen(QPen(QColor(kMainGridRgb), 1));
}

} // namespace

CustomPlotScene::CustomPlotScene(const std::vector<Series> &series, int penWidth)
    : m_plot(std::make_unique<QCustomPlot>())
{
    m_plot->resize(kImageWidth, kImageHeight);
    m_plot->setNotAntialiasedElements(QCP::aeAll); // the free curve draws aliased lines
    m_plot->axisRect()->setBackground(QBrush(QColor(kFillRgb)));
    styleAxis(m_plot->xAxis, kXMin, kXMax, kXMainGrid, kXMinorGrid, kXDecimals);
    styleAxis(m_plot->yAxis, kYMin, kYMax, kYMainGrid, kYMinorGrid, kYDecimals);
    for (size_t k = 0; k < series.size(); ++k) {
        QCPGraph *graph = m_plot->addGraph();
        // The true flag tells QCustomPlot the x values are already ascending, so it skips sorting
        // them.
        graph->setData(widen(series[k].x), widen(series[k].y), true);
        graph->setPen(QPen(curveColor(int(k)), penWidth));
        graph->setLineStyle(QCPGraph::lsLine);
    }
}

CustomPlotScene::~CustomPlotScene() = default;

void CustomPlotScene::setData(const std::vector<QVector<double>> &x, const std::vector<QVector<double>> &y)
{
    // Extra vectors beyond the graph count are ignored; y must hold at least as many vectors as x.
    for (size_t k = 0; k < x.size() && int(k) < m_plot->graphCount(); ++k)
        m_plot->graph(int(k))->setData(x[k], y[k], true);
}

void CustomPlotScene::setXRange(std::pair<double, double> range)
{
    // The ticker step stays the one computed from the first range, so the grid spacing does not
    // change while scrolling.
    m_plot->xAxis->setRange(range.first, range.second);
}

void CustomPlotScene::paint(QImage &target)
{
    // The plot is drawn at the image's own size, and the painter ends when it leaves scope.
    QCPPainter painter(&target);
    m_plot->toPainter(&painter, target.width(), target.height());
}

} // namespace bench
