#pragma once
// The comparison plot: QCustomPlot with the same curves, pens, axes and grid.
#include <QImage>
#include <QVector>
#include <memory>
#include <utility>
#include <vector>

#include "bench_data.h"

class QCustomPlot;

namespace bench {

class CustomPlotScene {
public:
    explicit CustomPlotScene(const std::vector<Series> &series, int penWidth = 1);
    ~CustomPlotScene();
    CustomPlotScene(const CustomPlotScene &) = delete;
    CustomPlotScene &operator=(const CustomPlotScene &) = delete;

    // One full rendering into the image.
    void paint(QImage &target);

    // Gives graph k the values x[k], y[k] (sorted by x), as new data reaches it.
    void setData(const std::vector<QVector<double>> &x, const std::vector<QVector<double>> &y);

    // Shows X from range.first to range.second, as a scrolling trend moves it.
    void setXRange(std::pair<double, double> range);

private:
    std::unique_ptr<QCustomPlot> m_plot;
};

} // namespace bench
