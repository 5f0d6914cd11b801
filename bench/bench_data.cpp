// Signal and CSV generation for the benchmarks.
#include "bench_data.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <cstdint>

namespace bench {
namespace {

// xorshift32 mapped to [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 1u) {}
    float next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return float(m_state) / float(UINT32_MAX) * 2.0f - 1.0f;
    }

private:
    uint32_t m_state;
};

Series makeSignal(int k, int points)
{
    constexpr double kTwoPi = 6.283185307179586;
    const double level = -1.4 + 0.4 * k;
    const double period = 2048.0 + 512.0 * k;
    Noise noise(0x9E3779B9u * uint32_t(k + 1));
    Series s;
    s.x.reserve(points);
    s.y.reserve(points);
    for (int i = 0; i < points; ++i) {
        s.x.push_back(float(i));
        s.y.push_back(float(level + 0.5 * std::sin(kTwoPi * i / period + 0.7 * k) + 0.1 * noise.next()));
    }
    return s;
}

} // namespace

std::vector<Series> makeSignals(int curves, int points)
{
    std::vector<Series> all;
    all.reserve(curves);
    for (int k = 0; k < curves; ++k)
        all.push_back(makeSignal(k, points));
    return all;
}

bool writeCsv(const QString &path, const std::vector<Series> &series)
{
    QFile file(path);
    if (series.size() < 2 || !file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    const Series &a = series[0];
    const Series &b = series[1];
    for (size_t i = 0; i < a.x.size(); ++i)
        out << QString::number(a.x[i], 'f', 0) << ',' << QString::number(a.y[i], 'f', 6) << ','
            << QString::number(b.y[i], 'f', 6) << '\n';
    return out.status() == QTextStream::Ok;
}

} // namespace bench
