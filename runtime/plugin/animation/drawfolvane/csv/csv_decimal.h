#pragma once
// std::from_chars for a double, with a quicker path for the short decimals
// CSV files are mostly made of.
#include <charconv>
#include <cstdint>

namespace XYPictureDomain {

// What std::from_chars(first, last, value) gives. A number of at most 15
// digits without exponent is read here: its digits as an integer and the
// power of ten of its fraction are both exact doubles, so one division rounds
// the quotient exactly as a full parse does.
inline std::from_chars_result CsvFromChars(const char *first, const char *last, double &value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int kMaxDigits = 15;
    const char *p = first;
    const bool negative = p < last && *p == '-';
    if (negative)
        ++p;
    uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    for (; p < last && *p >= '0' && *p <= '9'; ++p, ++count)
        digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    if (p < last && *p == '.')
        for (++p; p < last && *p >= '0' && *p <= '9'; ++p, ++count, ++fraction)
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    if (count == 0 || count > kMaxDigits || (p < last && (*p == 'e' || *p == 'E')))
        return std::from_chars(first, last, value);
    const double magnitude = static_cast<double>(digits) / kPowers[fraction];
    value = negative ? -magnitude : magnitude;
    return {p, std::errc()};
}

} // namespace XYPictureDomain
