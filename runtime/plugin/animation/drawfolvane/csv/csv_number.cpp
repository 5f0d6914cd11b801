// The quick reading works in integers only: on a panel without a
// floating-point unit every float operation is a library call and every
// double one a dearer call. It parses the field's digits into a 64-bit
// integer, scales them by the top bits of a power of ten and rounds that to
// float; what it cannot decide that way goes to strtod.
#include "csv/csv_number.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "csv/platform_calls.h"

namespace XYPictureDomain {
namespace {

bool isCBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The run of digits at p appended to `digits`, p moved past it: 32-bit
// steps while the sum stays below 10^9, 64-bit ones after (they wrap past
// 19 digits, which the caller counts).
void appendDigits(const char *&p, uint64_t &digits)
{
    if (digits < 100000000u) {
        auto small = static_cast<uint32_t>(digits);
        for (; isDigit(*p) && small < 100000000u; ++p)
            small = small * 10 + static_cast<uint32_t>(*p - '0');
        digits = small;
    }
    for (; isDigit(*p); ++p)
        digits = digits * 10 + static_cast<uint32_t>(*p - '0');
}

constexpr ptrdiff_t kMaxDigits = 19; // their value stays below 2^64

// 10^q for q from kMinPower to kMaxPower, as its top 64 bits (truncated) and
// the power of two of their last bit: 10^q = (mantissa + d) * 2^twos with
// 0 <= d < 1. Digits below 10^19 times these powers span every float from the
// least normal one to the greatest (made by exact fractions in Python).
struct PowerOfTen {
    uint64_t mantissa;
    int twos;
};
constexpr int kMinPower = -56;
constexpr int kMaxPower = 38;
constexpr PowerOfTen kPowers[kMaxPower - kMinPower + 1] = {
    {0xfb158592be068d2e, -250}, {0x9ced737bb6c4183d, -246}, {0xc428d05aa4751e4c, -243}, {0xf53304714d9265df, -240},
    {0x993fe2c6d07b7fab, -236}, {0xbf8fdb78849a5f96, -233}, {0xef73d256a5c0f77c, -230}, {0x95a8637627989aad, -226},
    {0xbb127c53b17ec159, -223}, {0xe9d71b689dde71af, -220}, {0x9226712162ab070d, -216}, {0xb6b00d69bb55c8d1, -213},
    {0xe45c10c42a2b3b05, -210}, {0x8eb98a7a9a5b04e3, -206}, {0xb267ed1940f1c61c, -203}, {0xdf01e85f912e37a3, -200},
    {0x8b61313bbabce2c6, -196}, {0xae397d8aa96c1b77, -193}, {0xd9c7dced53c72255, -190}, {0x881cea14545c7575, -186},
    {0xaa242499697392d2, -183}, {0xd4ad2dbfc3d07787, -180}, {0x84ec3c97da624ab4, -176}, {0xa6274bbdd0fadd61, -173},
    {0xcfb11ead453994ba, -170}, {0x81ceb32c4b43fcf4, -166}, {0xa2425ff75e14fc31, -163}, {0xcad2f7f5359a3b3e, -160},
    {0xfd87b5f28300ca0d, -157}, {0x9e74d1b791e07e48, -153}, {0xc612062576589dda, -150}, {0xf79687aed3eec551, -147},
    {0x9abe14cd44753b52, -143}, {0xc16d9a0095928a27, -140}, {0xf1c90080baf72cb1, -137}, {0x971da05074da7bee, -133},
    {0xbce5086492111aea, -130}, {0xec1e4a7db69561a5, -127}, {0x9392ee8e921d5d07, -123}, {0xb877aa3236a4b449, -120},
    {0xe69594bec44de15b, -117}, {0x901d7cf73ab0acd9, -113}, {0xb424dc35095cd80f, -110}, {0xe12e13424bb40e13, -107},
    {0x8cbccc096f5088cb, -103}, {0xafebff0bcb24aafe, -100}, {0xdbe6fecebdedd5be, -97},  {0x89705f4136b4a597, -93},
    {0xabcc77118461cefc, -90},  {0xd6bf94d5e57a42bc, -87},  {0x8637bd05af6c69b5, -83},  {0xa7c5ac471b478423, -80},
    {0xd1b71758e219652b, -77},  {0x83126e978d4fdf3b, -73},  {0xa3d70a3d70a3d70a, -70},  {0xcccccccccccccccc, -67},
    {0x8000000000000000, -63},  {0xa000000000000000, -60},  {0xc800000000000000, -57},  {0xfa00000000000000, -54},
    {0x9c40000000000000, -50},  {0xc350000000000000, -47},  {0xf424000000000000, -44},  {0x9896800000000000, -40},
    {0xbebc200000000000, -37},  {0xee6b280000000000, -34},  {0x9502f90000000000, -30},  {0xba43b74000000000, -27},
    {0xe8d4a51000000000, -24},  {0x9184e72a00000000, -20},  {0xb5e620f480000000, -17},  {0xe35fa931a0000000, -14},
    {0x8e1bc9bf04000000, -10},  {0xb1a2bc2ec5000000, -7},   {0xde0b6b3a76400000, -4},   {0x8ac7230489e80000, 0},
    {0xad78ebc5ac620000, 3},    {0xd8d726b7177a8000, 6},    {0x878678326eac9000, 10},   {0xa968163f0a57b400, 13},
    {0xd3c21bcecceda100, 16},   {0x84595161401484a0, 20},   {0xa56fa5b99019a5c8, 23},   {0xcecb8f27f4200f3a, 26},
    {0x813f3978f8940984, 30},   {0xa18f07d736b90be5, 33},   {0xc9f2c9cd04674ede, 36},   {0xfc6f7c4045812296, 39},
    {0x9dc5ada82b70b59d, 43},   {0xc5371912364ce305, 46},   {0xf684df56c3e01bc6, 49},   {0x9a130b963a6c115c, 53},
    {0xc097ce7bc90715b3, 56},   {0xf0bdc21abb48db20, 59},   {0x96769950b50d88f4, 63},
};

// The 64 top bits of the 128-bit a * b, short of the exact ones by less
// than 3: three 32-bit products, which every panel multiplies natively.
uint64_t highProduct(uint64_t a, uint64_t b)
{
    const auto aHigh = static_cast<uint32_t>(a >> 32);
    const auto aLow = static_cast<uint32_t>(a);
    const auto bHigh = static_cast<uint32_t>(b >> 32);
    const auto bLow = static_cast<uint32_t>(b);
    return uint64_t{aHigh} * bHigh + ((uint64_t{aHigh} * bLow) >> 32) + ((uint64_t{aLow} * bHigh) >> 32);
}

int leadingZeros(uint64_t value)
{
    return __builtin_clzll(value); // value is not 0
}

float floatOfBits(uint32_t bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// digits * 10^power (digits not 0) rounded as strtod rounds it to double and
// that double to float, in integers only; false when the product lies too
// near the midpoint of two floats to tell, or outside the normal floats.
// Away from a midpoint by more than half a double's last bit, the double
// strtod gives lies on the same side of it as the exact value, so rounding
// that double to float gives the float nearest the exact value.
bool scaled(uint64_t digits, ptrdiff_t power, bool negative, float &out)
{
    if (power < kMinPower || power > kMaxPower)
        return false;
    const PowerOfTen &ten = kPowers[power - kMinPower];
    const int zeros = leadingZeros(digits);
    // The exact product over 2^64 lies in [high, high + 4): under 3 short
    // from highProduct, under 1 from the truncated power. It is at least
    // 2^62; one shift more sets its top bit.
    uint64_t high = highProduct(digits << zeros, ten.mantissa);
    const int shift = static_cast<int>(high >> 63) ^ 1;
    high <<= shift;
    if (high >> 63 == 0)
        return false;
    // The float's 24 bits are the top ones, its midpoints 2^39 past them;
    // half a double's last bit is 2^10, which 2^11 covers with the shortfall.
    constexpr uint64_t kHalf = uint64_t{1} << 39;
    constexpr uint64_t kMargin = uint64_t{1} << 11;
    const uint64_t rest = high & ((kHalf << 1) - 1);
    if (rest - (kHalf - kMargin) <= 2 * kMargin)
        return false;
    // Rounded up to 2^24, the mantissa carries into the exponent below: the
    // next power of two, or the infinity past the greatest float.
    const auto mantissa = static_cast<uint32_t>(((high >> 39) + 1) >> 1);
    const int exponent = 64 + 40 + 23 + 127 + ten.twos - zeros - shift; // of the float, biased
    if (exponent < 1 || exponent > 254)
        return false;
    out = floatOfBits((negative ? uint32_t{1} << 31 : 0) + (static_cast<uint32_t>(exponent - 1) << 23) + mantissa);
    return true;
}

// The exponent after an "e" at p, when digits follow its sign (strtod
// stops before the "e" otherwise); small when it has at most 4 digits.
void readExponent(const char *p, int &exponent, bool &small)
{
    exponent = 0;
    small = true;
    if (*p != 'e' && *p != 'E')
        return;
    const char *q = p + 1;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+')
        ++q;
    if (!isDigit(*q))
        return;
    const char *const first = q;
    for (; isDigit(*q); ++q) {
        if (q - first < 4)
            exponent = exponent * 10 + (*q - '0');
    }
    small = q - first < 4;
    if (negative)
        exponent = -exponent;
}

} // namespace

float CsvReferenceNumber(const char *field)
{
    return static_cast<float>(CLocaleStrtod(field));
}

bool CsvQuickNumber(const char *p, float &out)
{
    while (isCBlank(*p))
        ++p;
    if (*p == '+' && *++p == '-')
        return false; // strtod reads no number there
    const bool negative = *p == '-';
    if (negative)
        ++p;
    const char *const first = p;
    while (*p == '0')
        ++p;
    const char *significant = p;
    uint64_t digits = 0;
    appendDigits(p, digits);
    // "0x" starts a hexadecimal number.
    if (*p == 'x' || *p == 'X')
        return false;
    ptrdiff_t count = p - significant;
    ptrdiff_t fraction = 0;
    bool any = p != first;
    if (*p == '.') {
        const char *const point = ++p;
        if (digits == 0) { // zeros after the point only scale the digits after them
            while (*p == '0')
                ++p;
        }
        significant = p;
        appendDigits(p, digits);
        count += p - significant;
        fraction = p - point;
        any = any || fraction != 0;
    }
    // No digit: an infinity, a NaN, or no number at all.
    if (!any)
        return false;
    int exponent = 0;
    bool smallExponent = true;
    readExponent(p, exponent, smallExponent);
    if (count > kMaxDigits || !smallExponent)
        return false;
    if (digits == 0) {
        out = floatOfBits(negative ? uint32_t{1} << 31 : 0);
        return true;
    }
    return scaled(digits, exponent - fraction, negative, out);
}

float CsvFieldNumber(const char *field)
{
    float value = 0;
    return CsvQuickNumber(field, value) ? value : CsvReferenceNumber(field);
}

} // namespace XYPictureDomain
