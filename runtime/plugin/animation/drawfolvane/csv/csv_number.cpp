// The quick reading parses the field's digits itself, as integers: on a
// panel without a floating-point unit every float operation is a library
// call and every double one a dearer call. The common decimal then takes
// one float or double operation; any other decimal form goes to
// std::from_chars, which rounds as strtod does.
#include "csv/csv_number.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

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
constexpr int kFloatPower = 10; // 5^10 < 2^24: the powers up to it are floats exactly
constexpr int kDoublePower = 22; // 5^22 < 2^53: the powers up to it are doubles exactly
constexpr float kFloatPowers[kFloatPower + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr double kDoublePowers[kDoublePower + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// digits * 10^power rounded as strtod rounds it to double and that double
// to float, where one operation on exact operands gives it; false elsewhere.
// Digits below 2^24 and powers up to 10^10 are floats exactly: one float
// product or quotient rounds the exact value once, and since a double holds
// more than twice a float's bits and two more, rounding it to double first
// and then to float gives that float. Digits up to 2^53 and powers up to
// 10^22 are doubles exactly: one double product or quotient is the double
// strtod gives.
bool scaled(uint64_t digits, ptrdiff_t power, float &out)
{
    if (digits < (uint64_t{1} << 24) && power >= -kFloatPower && power <= kFloatPower) {
        const auto f = static_cast<float>(static_cast<uint32_t>(digits));
        out = power < 0 ? f / kFloatPowers[-power] : f * kFloatPowers[power];
        return true;
    }
    if (digits <= (uint64_t{1} << 53) && power >= -kDoublePower && power <= kDoublePower) {
        const auto d = static_cast<double>(digits);
        out = static_cast<float>(power < 0 ? d / kDoublePowers[-power] : d * kDoublePowers[power]);
        return true;
    }
    return false;
}

// The end of the exponent after an "e" at p, when digits follow its sign
// (strtod stops before the "e" otherwise), and its value when it is small.
const char *exponentEnd(const char *p, int &exponent, bool &small)
{
    exponent = 0;
    small = true;
    if (*p != 'e' && *p != 'E')
        return p;
    const char *q = p + 1;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+')
        ++q;
    if (!isDigit(*q))
        return p;
    const char *const first = q;
    for (; isDigit(*q); ++q) {
        if (q - first < 4)
            exponent = exponent * 10 + (*q - '0');
    }
    small = q - first < 4;
    if (negative)
        exponent = -exponent;
    return q;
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
        return false; // strtod reads no number there, std::from_chars a negative one
    const char *const number = p; // what std::from_chars reads: a "-" and a decimal
    const bool negative = *p == '-';
    if (negative)
        ++p;
    const char *const first = p;
    while (*p == '0')
        ++p;
    const char *significant = p;
    uint64_t digits = 0;
    appendDigits(p, digits);
    // "0x" starts a hexadecimal number, which std::from_chars does not read.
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
    const char *const end = exponentEnd(p, exponent, smallExponent);
    if (count <= kMaxDigits && smallExponent && scaled(digits, exponent - fraction, out)) {
        out = negative ? -out : out;
        return true;
    }
    double value = 0;
    const std::from_chars_result read = std::from_chars(number, end, value);
    if (read.ec != std::errc() || read.ptr != end)
        return false; // beyond the double range: strtod's own answer
    out = static_cast<float>(value);
    return true;
}

float CsvFieldNumber(const char *field)
{
    float value = 0;
    return CsvQuickNumber(field, value) ? value : CsvReferenceNumber(field);
}

} // namespace XYPictureDomain
