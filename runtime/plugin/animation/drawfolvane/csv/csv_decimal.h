#pragma once
// std::from_chars for a double, with a quicker path for the short decimals
// CSV files are mostly made of.
#include <charconv>
#include <cstdint>
#include <cstring>

namespace XYPictureDomain {
namespace csv_decimal {

// How many of the 8 bytes at p are digits before the first other byte, and
// the value of those digits, found for all 8 bytes at once. Carries and
// borrows between bytes only flow towards later bytes, past the first
// non-digit, where nothing is read.
inline int leadingDigits(const char *p, uint64_t &value)
{
    uint64_t chunk;
    std::memcpy(&chunk, p, sizeof chunk);
    constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
    constexpr uint64_t kZeros = 0x3030303030303030ULL;
    const uint64_t nonDigit = ((chunk & kHigh) ^ kZeros) | (((chunk + 0x0606060606060606ULL) & kHigh) ^ kZeros);
    const int count = nonDigit == 0 ? 8 : __builtin_ctzll(nonDigit) / 8;
    if (count == 0) {
        value = 0;
        return 0;
    }
    // The digits moved up to the most significant end, zeros before them.
    uint64_t v = (chunk - kZeros) << (8 * (8 - count));
    v = v * 10 + (v >> 8); // pairs of digits
    constexpr uint64_t kPairs = 0x000000FF000000FFULL;
    v = (((v & kPairs) * (100 + (1000000ULL << 32))) + (((v >> 16) & kPairs) * (1 + (10000ULL << 32)))) >> 32;
    value = v;
    return count;
}

// The digits of [p, last) up to 7 before and 7 after a point, read 8 bytes
// at a time: false, with nothing read, when more may follow or the bytes are
// near `last`.
inline bool quickDigits(const char *&p, const char *last, uint64_t &digits, int &count, int &fraction)
{
    static constexpr uint64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (last - p < 17)
        return false;
    uint64_t whole = 0;
    const int wholeDigits = leadingDigits(p, whole);
    if (wholeDigits == 8)
        return false;
    const char *q = p + wholeDigits;
    uint64_t part = 0;
    int partDigits = 0;
    if (*q == '.') {
        partDigits = leadingDigits(q + 1, part);
        if (partDigits == 8)
            return false;
        q += 1 + partDigits;
    }
    digits = whole * kScales[partDigits] + part;
    count = wholeDigits + partDigits;
    fraction = partDigits;
    p = q;
    return true;
#else
    (void)p, (void)last, (void)digits, (void)count, (void)fraction, (void)kScales;
    return false;
#endif
}

} // namespace csv_decimal

// A decimal of at most 15 digits without exponent: its digits as an integer
// and the power of ten of its fraction are both exact doubles, so one
// division rounds the quotient exactly as a full parse does.
struct CsvDecimal {
    uint64_t digits;
    int fraction;
    bool negative;

    double value() const
    {
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double magnitude = static_cast<double>(digits) / kPowers[fraction];
        return negative ? -magnitude : magnitude;
    }
};

// The decimal at the start of [first, last) and its end; false when it is
// none of those, for std::from_chars to read.
inline bool CsvDecimalAt(const char *first, const char *last, CsvDecimal &decimal, const char *&end)
{
    constexpr int kMaxDigits = 15;
    const char *p = first;
    const bool negative = p < last && *p == '-';
    if (negative)
        ++p;
    uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    if (!csv_decimal::quickDigits(p, last, digits, count, fraction)) {
        for (; p < last && *p >= '0' && *p <= '9'; ++p, ++count)
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        if (p < last && *p == '.')
            for (++p; p < last && *p >= '0' && *p <= '9'; ++p, ++count, ++fraction)
                digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    }
    if (count == 0 || count > kMaxDigits || (p < last && (*p == 'e' || *p == 'E')))
        return false;
    decimal = {digits, fraction, negative};
    end = p;
    return true;
}

// What std::from_chars(first, last, value) gives.
inline std::from_chars_result CsvFromChars(const char *first, const char *last, double &value)
{
    CsvDecimal decimal{};
    const char *end = nullptr;
    if (!CsvDecimalAt(first, last, decimal, end))
        return std::from_chars(first, last, value);
    value = decimal.value();
    return {end, std::errc()};
}

} // namespace XYPictureDomain
