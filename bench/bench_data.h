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

// Writes rows "x,y1,...,yn" from the X of the first signal and the Y of the
// first n; false when the file cannot be written.
bool writeCsv(const QString &path, const std::vector<Series> &series, size_t yColumns = 2);

} // namespace bench
