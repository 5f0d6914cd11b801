// Signal and CSV generation for the benchmarks.
#include "bench_data.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {
namespace {

// xorshift32 mapped to [-1, 1].
class Noise {
public:
    // A zero seed becomes 1, because xorshift never leaves a zero state and would then return -1
    // forever.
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
    // Levels run from -1.4 for k = 0 to 1.4 for k = 7; with the 0.5 sine and 0.1 noise, curve 0
    // stays within -2.0 to -0.8 and curve 7 within 0.8 to 2.0, inside kYMin..kYMax.
    const double level = -1.4 + 0.4 * k;
    const double period = 2048.0 + 512.0 * k;
    // Multiplying by k + 1 gives each curve its own noise sequence and curve 0 a nonzero seed.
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

std::vector<Series> spreadSignals(int curves, int points)
{
    std::vector<Series> series = makeSignals(curves, points);
    // Example: points = 2 gives X of 0 and 20479, points = 1 gives step 0 and one X of 0, and
    // points = kPoints gives step 1, the X of makeSignals.
    const float step = points > 1 ? float(kPoints - 1) / float(points - 1) : 0.0f;
    for (Series &s : series)
        for (int i = 0; i < points; ++i)
            s.x[i] = step * float(i);
    return series;
}

bool writeCsv(const QString &path, const std::vector<Series> &series, size_t yColumns)
{
    QFile file(path);
    // These checks guarantee series[0] exists; each of the first yColumns series must hold as many
    // Y values as series[0] has X values.
    if (yColumns < 1 || series.size() < yColumns || !file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (size_t i = 0; i < series[0].x.size(); ++i) {
        // X is written with no decimals, so non-integer X from spreadSignals is rounded.
        out << QString::number(series[0].x[i], 'f', 0);
        for (size_t k = 0; k < yColumns; ++k)
            out << ',' << QString::number(series[k].y[i], 'f', 6);
        out << '\n';
    }
    return out.status() == QTextStream::Ok;
}

bool writeCsvFormatted(const QString &path, const Series &series, const char *format)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::string text;
    char field[64];
    const auto append = [&](float value) {
        const int n = std::snprintf(field, sizeof field, format, double(value));
        // A value whose text fails or would not fit in 64 bytes adds nothing, leaving an empty
        // field in its row.
        text.append(field, n > 0 && size_t(n) < sizeof field ? size_t(n) : 0);
    };
    for (size_t i = 0; i < series.x.size(); ++i) {
        append(series.x[i]);
        text += ',';
        append(series.y[i]);
        text += '\n';
    }
    // Without Text mode the '\n' bytes go out unchanged; success means the whole text was written.
    return file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

} // namespace bench
