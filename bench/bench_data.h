#pragma once
// Deterministic benchmark data: jagged measured-like signals and a CSV file.
#include <QString>
#include <cstddef>
#include <vector>

namespace bench {

inline constexpr int kCurves = 8;
inline constexpr int kPoints = 20480;
inline constexpr float kYMin = -2.0f;
inline constexpr float kYMax = 2.0f;

struct Series {
    std::vector<float> x;
    std::vector<float> y;
};

// Curve k: a sine around its own level plus deterministic noise, X = 0, 1, 2, ...
std::vector<Series> makeSignals(int curves = kCurves, int points = kPoints);

// The same signals with X spread evenly over X = 0 to kPoints - 1.
std::vector<Series> spreadSignals(int curves, int points);

// Writes rows "x,y1,...,yn" from the X of the first signal and the Y of the
// first n; false when the file cannot be written.
bool writeCsv(const QString &path, const std::vector<Series> &series, size_t yColumns = 2);

// Rows "x,y" of the first signal, both written with the printf format
// (%.9g, %.17g, %.6e...) of one double.
bool writeCsvFormatted(const QString &path, const Series &series, const char *format);

} // namespace bench
