// A field's number: the quick reading against strtod then float, to the bit,
// on adversarial fields (long digit strings, 9 and 17 significant digits,
// exponents, float halfway points, denormals, overflow, signs, blanks).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "csv/csv_number.h"
#include "csv/platform_calls.h"

namespace {

using XYPictureDomain::CsvFieldNumber;
using XYPictureDomain::CsvQuickNumber;

uint32_t bits(float f)
{
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof f);
    return b;
}

// strtod in the "C" locale, then float: what every field must give.
float reference(const std::string &field)
{
    return static_cast<float>(XYPictureDomain::CLocaleStrtod(field.c_str()));
}

std::string printed(const char *format, double value)
{
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

float floatOfBits(uint32_t b)
{
    float f = 0;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

// Fields in every form the quick reading takes and the forms just past it.
std::vector<std::string> adversarialFields()
{
    std::vector<std::string> fields = {
        "0",
        "-0",
        "+0",
        "-0.0",
        "0.",
        ".0",
        "5.",
        "-.5",
        "+.25",
        "7",
        "12abc",
        "1e",
        "1e+",
        "1e-",
        "1e5",
        "1E-5",
        "-2.5e+10",
        "e5",
        ".",
        "-",
        "+",
        "+-5",
        "-+5",
        "",
        " ",
        "  \t 7",
        "\v\f\r\n8",
        "0x10",
        "-0x1p3",
        "0X1.8P1",
        "0x",
        "00x5",
        "inf",
        "-inf",
        "nan",
        "NAN(7)",
        "Infinity",
        "007",
        "1_000",
        "1 000",
        "3,4",
        "1.5.5",
        "12e3x",
        "123456789012345",
        "1234567890123456",
        "9007199254740992",
        "9007199254740993",
        "9007199254740994",
        "9999999999999999999",
        "10000000000000000000",
        "18446744073709551615",
        "18446744073709551616",
        "123456789012345678901234567890",
        "0.1000000000000000055511151231257827",
        "16777215",
        "16777216",
        "16777217",
        "16777218",
        "16777219",
        "33554431",
        "-33554433",
        "0.30000000000000004",
        "2.675",
        "4503599627370497.5",
        "1e10",
        "1e11",
        "1e-10",
        "1e-11",
        "1e22",
        "1e23",
        "1e-22",
        "1e-23",
        "9007199254740993e-22",
        "3.4028234663852886e38",
        "3.4028235e38",
        "3.4028235677973366e38",
        "3.4028236e38",
        "1e39",
        "-1e39",
        "1.17549435e-38",
        "1.1754942e-38",
        "1.4e-45",
        "7e-46",
        "7.1e-46",
        "1e-46",
        "2.2250738585072011e-308",
        "4.9e-324",
        "1e-400",
        "-1e-400",
        "1e400",
        "1.7976931348623159e308",
        "1e99999",
        "1e100000",
        "0e99999",
        "0e100000",
        "-0e-7",
        "0.000000000000000000000000000001",
        "1.00000005960464477539062500",
        "1.000000059604644775390625001",
        "1.0000000596046447",
        "1.0000000596046448",
        "1.0000001192092896",
        "0.0000001",
        "-0.0000001",
        "123456.789012",
        "-1234.56789",
        "12345678.9",
        "1234567890e-9",
    };
    // Float halfway points and their neighbours, with as many digits as it
    // takes to tell them apart and fewer.
    std::mt19937 random(20261217);
    for (int n = 0; n < 3000; ++n) {
        const uint32_t b = random() % 0x7F7FFFFF;
        const double low = floatOfBits(b);
        const double high = floatOfBits(b + 1);
        const double middle = (low + high) / 2; // exact: a float has 24 bits, a double 53
        for (const double value : {middle, std::nextafter(middle, 0.0), std::nextafter(middle, 1e300)}) {
            for (const char *format : {"%.9g", "%.15g", "%.16g", "%.17g", "%.19g", "%.25g", "%.8e", "%.16e"})
                fields.push_back(printed(format, value));
        }
    }
    // Denormals, the float range's ends and random floats and doubles as
    // files hold them.
    for (int n = 0; n < 4000; ++n) {
        const float denormal = floatOfBits(1 + random() % 0x7FFFFF);
        const float any = floatOfBits(random() % 0x7F800000);
        const double unit = std::uniform_real_distribution<double>(-1000, 1000)(random);
        for (const double value : {double(denormal), double(any), unit, unit * 1e-6, unit * 1e12}) {
            for (const char *format : {"%.9g", "%.17g", "%.6e", "%.6f", "%f", "%.3f", "%.12f", "%g"})
                fields.push_back(printed(format, value));
        }
    }
    // Digit strings of any length, a point anywhere, an exponent, a sign and blanks.
    for (int n = 0; n < 20000; ++n) {
        std::string field;
        const char *const prefixes[] = {"", "", "", "-", "+", " ", "\t-", "  +"};
        field += prefixes[random() % 8];
        const int count = 1 + static_cast<int>(random() % 24);
        const int point = static_cast<int>(random() % (count + 2)) - 1;
        for (int i = 0; i < count; ++i) {
            if (i == point)
                field += '.';
            const bool zero = random() % 4 == 0;
            field += static_cast<char>('0' + (zero ? 0 : random() % 10));
        }
        if (random() % 3 == 0)
            field += (random() % 2 ? "e" : "E") + std::to_string(static_cast<int>(random() % 101) - 50);
        const char *const tails[] = {"", "", "", ",7", " ", "x", "e", "e+", ".5"};
        field += tails[random() % 9];
        fields.push_back(field);
    }
    return fields;
}

TEST(CsvQuickNumber, GivesWhatStrtodThenFloatGives)
{
    size_t taken = 0;
    const std::vector<std::string> fields = adversarialFields();
    for (const std::string &field : fields) {
        float quick = 0;
        if (!CsvQuickNumber(field.c_str(), quick))
            continue;
        ++taken;
        ASSERT_EQ(bits(quick), bits(reference(field))) << "\"" << field << "\": " << quick;
    }
    // Most of these are fields the quick reading takes.
    EXPECT_GT(taken, fields.size() / 2);
}

// The forms of everyday files are read quickly, not left to strtod.
TEST(CsvQuickNumber, TakesTheCommonForms)
{
    for (const char *field : {"0", "-7", "12345", "-0.123456", "99.999999", "12345.678901", "1.234560e+02",
                              "-9.876543E-05", "0.123456789", "1234.56789", "  42", "+3.5", "1e22", "123456789012345",
                              "0.12345678901234567", "-98765.432109876543", "3.4028234663852886e+38", "2.5e-38"}) {
        float quick = 0;
        EXPECT_TRUE(CsvQuickNumber(field, quick)) << field;
        EXPECT_EQ(bits(quick), bits(reference(field))) << field;
    }
}

// Whatever the field, its number is strtod's in the "C" locale, then float,
// to the bit: infinities, NaNs with their payload and hexadecimal numbers included.
TEST(CsvFieldNumber, BitIdenticalToStrtodThenFloat)
{
    std::vector<std::string> fields = adversarialFields();
    for (const char *odd : {"1",
                            "-1",
                            "+1",
                            "1.5e3",
                            "1.5E-3",
                            ".5",
                            "-.5e1",
                            "++5",
                            "--5",
                            "0.1",
                            "2.2250738585072012e-308",
                            "2.4703282292062327e-324",
                            "2.4703282292062328e-324",
                            "1e-310",
                            "1.7976931348623157e308",
                            "1.7976931348623158e308",
                            "1e309",
                            "-1e309",
                            "1e99999999999",
                            "+inf",
                            "INF",
                            "-INFINITY",
                            "infinit",
                            "-nan",
                            "NaN",
                            "nan(123)",
                            "nan(",
                            "NAN(abc)x",
                            "0xg",
                            "+0x1p-1074",
                            " 0x1p1024",
                            "0x1.fffffep127",
                            "0x1.ffffffp127",
                            "-0x1p-149"})
        fields.emplace_back(odd);
    for (const std::string &field : fields)
        ASSERT_EQ(bits(CsvFieldNumber(field.c_str())), bits(reference(field))) << "\"" << field << "\"";
}

} // namespace
