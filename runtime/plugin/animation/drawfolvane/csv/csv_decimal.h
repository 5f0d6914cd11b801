#pragma once
// std::from_chars for a double, with a quicker path for the short decimals
// CSV files are mostly made of.
#include <charconv>
#include <cstdint>
#include <cstring>

namespace XYPictureDomain {
namespace csv_decimal {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The 8-byte readings below take the first byte as the lowest.
inline constexpr bool kByteReadings = true;
#else
inline constexpr bool kByteReadings = false;
#endif

inline uint64_t loadBytes(const char *p)
{
    uint64_t chunk;
    std::memcpy(&chunk, p, sizeof chunk);
    return chunk;
}

// Nonzero in each byte of the chunk that is no digit. A carry between bytes
// only flows towards later bytes, from a byte of 0xF9 or more, and only
// marks digits there as none: it never passes a byte that is no digit.
inline uint64_t nonDigitBytes(uint64_t chunk)
{
    constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
    constexpr uint64_t kZeros = 0x3030303030303030ULL;
    return ((chunk & kHigh) ^ kZeros) | (((chunk + 0x0606060606060606ULL) & kHigh) ^ kZeros);
}

// 0x80 in each byte of y that is 0, nothing elsewhere.
inline uint64_t zeroBytes(uint64_t y)
{
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((y & kLow) + kLow) | y | kLow);
}

// The value of the first `count` (1 to 8) bytes of the chunk, all digits.
// Borrows flow only towards the later bytes, which are shifted out.
inline uint64_t digitsValue(uint64_t chunk, int count)
{
    constexpr uint64_t kZeros = 0x3030303030303030ULL;
    // The digits moved up to the most significant end, zeros before them.
    uint64_t v = (chunk - kZeros) << (8 * (8 - count));
    v = v * 10 + (v >> 8); // pairs of digits
    constexpr uint64_t kPairs = 0x000000FF000000FFULL;
    v = (((v & kPairs) * (100 + (1000000ULL << 32))) + (((v >> 16) & kPairs) * (1 + (10000ULL << 32)))) >> 32;
    return v;
}

// How many of the 8 bytes at p are digits before the first other byte, and
// the value of those digits, found for all 8 bytes at once.
inline int leadingDigits(const char *p, uint64_t &value)
{
    const uint64_t chunk = loadBytes(p);
    const uint64_t nonDigit = nonDigitBytes(chunk);
    const int count = nonDigit == 0 ? 8 : __builtin_ctzll(nonDigit) / 8;
    value = count == 0 ? 0 : digitsValue(chunk, count);
    return count;
}

// The value of the `count` (0 to 15) bytes at p; false when one of them is
// no digit. Reads the 8 bytes at p, and for more than 8 digits the 8 that
// end with the last one.
inline bool digitsAt(const char *p, int count, uint64_t &value)
{
    value = 0;
    if (count == 0)
        return true;
    const int head = count > 8 ? count - 8 : count;
    const uint64_t chunk = loadBytes(p);
    if ((nonDigitBytes(chunk) & (~0ULL >> (8 * (8 - head)))) != 0)
        return false;
    value = digitsValue(chunk, head);
    if (count == head)
        return true;
    const uint64_t tail = loadBytes(p + head);
    if (nonDigitBytes(tail) != 0)
        return false;
    value = value * 100000000 + digitsValue(tail, 8);
    return true;
}

// The digits of [p, last) up to 7 before and 7 after a point, read 8 bytes
// at a time: false, with nothing read, when more may follow or the bytes are
// near `last`.
inline bool quickDigits(const char *&p, const char *last, uint64_t &digits, int &count, int &fraction)
{
    static constexpr uint64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    if (!kByteReadings || last - p < 17)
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
}

// The high bit of each byte of x = chunk - "00000000" whose byte held no
// digit: exact up to the first such byte; past it a borrow may mark a digit too.
inline uint64_t nonDigitHighBits(uint64_t x)
{
    return (x | (x + 0x7676767676767676ULL)) & 0x8080808080808080ULL;
}

// The digits of the first `length` (1 to 8) bytes of the chunk, at most one
// of them a point, and how many follow the point; false for any other bytes.
// The point is taken out and the rest converted at once.
inline bool shortChunkDigits(uint64_t chunk, int length, uint64_t &digits, int &fraction)
{
    constexpr uint64_t kZeros = 0x3030303030303030ULL;
    const uint64_t odd = nonDigitHighBits(chunk - kZeros);
    const int first = odd == 0 ? 8 : __builtin_ctzll(odd) / 8;
    if (first >= length) {
        digits = digitsValue(chunk, length);
        fraction = 0;
        return true;
    }
    if (static_cast<char>(chunk >> (8 * first)) != '.' || length == 1)
        return false;
    const uint64_t before = (1ULL << (8 * first)) - 1;
    const uint64_t merged = (chunk & before) | ((chunk >> 8) & ~before);
    const int count = length - 1;
    if ((nonDigitHighBits(merged - kZeros) & (~0ULL >> (8 * (8 - count)))) != 0)
        return false;
    digits = digitsValue(merged, count);
    fraction = count - first;
    return true;
}

// The same for the `length` bytes at p, read as one 8-byte chunk.
inline bool shortFieldDigits(const char *p, int length, uint64_t &digits, int &fraction)
{
    return shortChunkDigits(loadBytes(p), length, digits, fraction);
}

// 10^-k for k up to kShortFraction, each the double nearest it.
inline constexpr int kShortFraction = 7;
inline constexpr double kShortReciprocals[kShortFraction + 1] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};

// digits / 10^fraction rounded to float, for digits below 2^24 and fraction
// up to kShortFraction, without a division. The double product lies within
// 2^-52 of the quotient, relatively; no quotient of such digits comes within
// 2^-40 of a float midpoint unless it is one, and none is one. So the
// product rounds to the float the quotient rounds to.
inline float shortQuotient(uint32_t digits, int fraction, bool negative)
{
    const float magnitude = static_cast<float>(static_cast<double>(digits) * kShortReciprocals[fraction]);
    return negative ? -magnitude : magnitude;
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
        // Below 2^63: the signed conversion is one instruction, the unsigned one several.
        const double magnitude = static_cast<double>(static_cast<int64_t>(digits)) / kPowers[fraction];
        return negative ? -magnitude : magnitude;
    }

    // static_cast<float>(value()). Digits below 2^24 and a power up to 10^10
    // are floats exactly, and a double holds more than twice a float's
    // digits and two more: rounding their quotient to double and then to
    // float rounds it as one float division does.
    float floatValue() const
    {
        static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
        if (digits >= (uint64_t{1} << 24) || fraction > 10)
            return static_cast<float>(value());
        const float magnitude = static_cast<float>(static_cast<int32_t>(digits)) / kPowers[fraction];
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

// The decimal that is the whole field [field, end): an optional "-", then
// digits with at most one point among them, 1 to 15 digits in all; what
// CsvDecimalAt reads there when a comma or line end follows. False for any
// other field. Reads up to kWholeFieldReach bytes from the field's start,
// past its end.
inline constexpr int kWholeFieldReach = 32;

inline bool CsvWholeFieldDecimal(const char *field, const char *end, CsvDecimal &decimal)
{
    using namespace csv_decimal;
    static constexpr uint64_t kScales[] = {1,          10,          100,          1000,          10000,
                                           100000,     1000000,     10000000,     100000000,     1000000000,
                                           10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
                                           1000000000000000};
    constexpr uint64_t kPoints = 0x2E2E2E2E2E2E2E2EULL;
    if (!kByteReadings || field == end)
        return false;
    const bool negative = *field == '-';
    const char *const p = field + (negative ? 1 : 0);
    const auto length = static_cast<int>(end - p);
    if (length < 1 || length > 16)
        return false;
    if (length <= 8) {
        uint64_t digits = 0;
        int fraction = 0;
        if (!shortFieldDigits(p, length, digits, fraction))
            return false;
        decimal = {digits, fraction, negative};
        return true;
    }
    // The first point, if the field has one; any other is no digit below.
    const uint64_t low = zeroBytes(loadBytes(p) ^ kPoints);
    const uint64_t high = zeroBytes(loadBytes(p + 8) ^ kPoints);
    int point = low != 0 ? __builtin_ctzll(low) / 8 : high != 0 ? 8 + __builtin_ctzll(high) / 8 : 16;
    point = point < length ? point : length;
    const int fraction = point < length ? length - point - 1 : 0;
    const int digits = point + fraction;
    uint64_t whole = 0;
    uint64_t part = 0;
    if (digits == 0 || digits > 15 || !digitsAt(p, point, whole) || !digitsAt(p + point + 1, fraction, part))
        return false;
    decimal = {whole * kScales[fraction] + part, fraction, negative};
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
