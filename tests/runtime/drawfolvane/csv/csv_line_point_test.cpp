// The quick reading of plain CSV lines against the careful one: on a mix of
// plain and odd lines it takes the plain ones and gives, to the bit, the
// points the careful reading gives; a whole read gives what reading the lines
// one by one carefully gives.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "csv_decimal.h"
#include "csv_file.h"
#include "csv_line_point.h"
#include "csv_short_fields.h"
#include "folvane_test_support.h"
#include "platform_calls.h"

namespace {

using folvane_test::HostTest;
using XYPictureDomain::CsvColumns;
using XYPictureDomain::CsvFieldKernel;

uint32_t bits(float f)
{
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof f);
    return b;
}

// Numbers the quick decimal path reads, and ones just past it, against
// strtod in the "C" locale: alone, and followed by a field, where the digits
// are read eight bytes at a time.
TEST(CsvDecimals, BitIdenticalToStrtod)
{
    const char *const numbers[] = {
        "0", "-0", "-0.0", "0.", ".0", "5.", "-.5", "7", "123456789012345", "1234567890123456",
        "999999999999999", "9999999999999999", "0.123456789012345", "0.1234567890123456", "-0.000000000000001",
        "0.0000000000000001", "99999999999999.9", "0.30000000000000004", "0.1", "0.2", "0.3", "1.000000000000001",
        "2.675", "1.5.5", "12e", "12e3", "12E-3", "00000000000000001", "000000000000001.5", "-123.456000",
        "4503599627370497.5", "1.", "-", ".", "-.", "", "12,5", "3\r", "8x", "1234567.1234567", "12345678.1234567",
        "1234567.12345678", "9999999.9999999", "-0.0000001", "1.23456789", "12345678", "1234567", "0.", "00.00",
        "1:5", "1/5", "1.:", "5.0/", "-12345.678901e2",
    };
    std::vector<std::string> lines;
    for (const char *tail : {"", ",98765432109876543210"}) {
        for (const char *field : numbers)
            lines.push_back(field + std::string(tail));
    }
    for (const std::string &line : lines) {
        const char *number = line.c_str();
        SCOPED_TRACE("\"" + line + "\"");
        const char *end = number + line.size();
        char *strtodEnd = nullptr;
        const double expected = XYPictureDomain::CLocaleStrtod(number, &strtodEnd);
        double got = 0;
        const auto parsed = XYPictureDomain::CsvFromChars(number, end, got);
        if (strtodEnd == number) {
            EXPECT_NE(parsed.ec, std::errc());
            continue;
        }
        ASSERT_EQ(parsed.ec, std::errc());
        EXPECT_EQ(parsed.ptr, strtodEnd);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " against " << expected;
    }
}

// Every kernel this processor has, over fields of every short form and the
// forms just past them, at every place of a step: each converts what the
// one-by-one reading converts with a float quotient, to the bit, and
// declines the rest. A kernel that is not there converts nothing.
TEST(CsvShortFields, EveryKernelConvertsAsTheDecimalReading)
{
    std::vector<std::string> fields = {
        "0", "-0", "7", "-7", "5.", "-5.", ".5", "-.5", ".", "-.", "-", "", "12345678", "-12345678", "16777215",
        "16777216", "99999999", "1677721.5", "1.2345678", "0.000001", "-0.0000001", ".1234567", "1234567.", "00.00",
        "1.2.3", "1..2", "..", "1:5", "1/5", "5.0/", "8x", "x8", "--1", "-+1", "+1", " 1", "1 ", "1e3", "1E3",
        "123456789", "-123456789", "1234567.8", "0.12345678", "9999999.", "9.999999", "-9.9999999", "4\0" "5"};
    std::mt19937 random(20261217);
    const char alphabet[] = "0123456789.-/:e,";
    for (int n = 0; n < 4000; ++n) {
        std::string field;
        const size_t length = random() % 11;
        for (size_t k = 0; k < length; ++k)
            field += random() % 10 < 8 ? static_cast<char>('0' + random() % 10) : alphabet[random() % 16];
        fields.push_back(field);
    }
    // Each field's bytes as a line reader leaves them: a comma after it, more bytes after that.
    std::vector<std::string> texts;
    std::vector<uint64_t> words;
    std::vector<uint8_t> forms;
    std::vector<uint8_t> negatives;
    for (const std::string &field : fields) {
        texts.push_back(field + ",98765432109876543210.5");
        const bool negative = !field.empty() && field[0] == '-';
        const std::string &text = texts.back();
        uint64_t word = 0;
        std::memcpy(&word, text.data() + negative, sizeof word);
        words.push_back(word);
        const size_t length = field.size() - negative;
        forms.push_back(static_cast<uint8_t>((length <= 8 ? length : 0) | (negative ? XYPictureDomain::kCsvNegative : 0)));
        negatives.push_back(negative);
    }
    const size_t count = fields.size();
    const size_t padded = (count + 7) / 8 * 8;
    words.resize(padded);
    forms.resize(padded);
    for (const CsvFieldKernel kernel : {CsvFieldKernel::Avx512, CsvFieldKernel::Scalar}) {
        SCOPED_TRACE(kernel == CsvFieldKernel::Avx512 ? "AVX-512" : "scalar");
        // Every count of a last step, and every start within a step.
        for (const size_t offset : {size_t{0}, size_t{1}, size_t{3}, size_t{7}}) {
            const size_t n = count - offset - (offset * 5) % 8;
            std::vector<float> values(padded, -1.0f);
            std::vector<uint64_t> declined(padded / 64 + 1, ~0ULL);
            const XYPictureDomain::CsvShortFields block{words.data() + offset, forms.data() + offset, n,
                                                        values.data(), declined.data()};
            const bool available = XYPictureDomain::csvFieldKernelAvailable(kernel);
            ASSERT_EQ(XYPictureDomain::convertShortFieldsBy(kernel, block), available);
            if (!available) {
                EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](float v) { return v == -1.0f; }));
                continue;
            }
            size_t converted = 0;
            for (size_t i = 0; i < n; ++i) {
                const std::string &text = texts[offset + i];
                const std::string &field = fields[offset + i];
                SCOPED_TRACE("\"" + field + "\"");
                XYPictureDomain::CsvDecimal decimal{};
                const bool whole = field.size() - negatives[offset + i] <= 8 &&
                                   XYPictureDomain::CsvWholeFieldDecimal(text.data(), text.data() + field.size(), decimal);
                const bool expected = whole && decimal.digits < (uint64_t{1} << 24);
                const bool taken = (declined[i / 64] >> (i % 64) & 1) == 0;
                ASSERT_EQ(taken, expected);
                if (!taken) {
                    EXPECT_EQ(values[i], -1.0f);
                    continue;
                }
                ++converted;
                EXPECT_EQ(bits(values[i]), bits(decimal.floatValue()));
            }
            EXPECT_GT(converted, n / 4);
            for (size_t i = n; i < padded; ++i)
                EXPECT_EQ(values[i], -1.0f);
        }
    }
}

// The kernels' quotient, a product with a reciprocal, against the float
// division, for each fraction the kernels take: every digits at both ends of
// their range and every 61st between. (All 2^24 of each agree too; that
// check takes a minute under the emulators.)
TEST(CsvShortFields, QuotientWithoutADivisionRoundsAsTheDivision)
{
    using XYPictureDomain::csv_decimal::shortQuotient;
    constexpr uint32_t kEnd = uint32_t{1} << 24;
    constexpr uint32_t kEdge = uint32_t{1} << 18;
    for (int fraction = 0; fraction <= XYPictureDomain::csv_decimal::kShortFraction; ++fraction) {
        SCOPED_TRACE(fraction);
        uint32_t differ = 0;
        uint32_t first = 0;
        for (uint32_t digits = 0; digits < kEnd; digits += digits < kEdge || digits >= kEnd - kEdge ? 1 : 61) {
            const float quotient = XYPictureDomain::CsvDecimal{digits, fraction, false}.floatValue();
            if (bits(shortQuotient(digits, fraction, false)) != bits(quotient) && differ++ == 0)
                first = digits;
        }
        EXPECT_EQ(differ, 0u) << "first at " << first;
        for (const uint32_t digits : {0u, 1u, 9999999u, 16777215u})
            EXPECT_EQ(bits(shortQuotient(digits, fraction, true)),
                      bits(XYPictureDomain::CsvDecimal{digits, fraction, true}.floatValue()));
    }
}

// A deterministic mix: plain lines in many number forms, and lines the quick
// reading must leave alone or read alike (blanks, signs, quotes, hex,
// infinities, exponents, long numbers, empty and missing fields, stray CR,
// NUL, junk after a number).
std::vector<std::string> mixedLines(bool plainOnly)
{
    const char *const plain[] = {"1",
                                 "-2.5",
                                 "0.000001",
                                 "123456.789012",
                                 "-0",
                                 ".5",
                                 "5.",
                                 "1e3",
                                 "-1.5E-7",
                                 "12345678901234567890",
                                 "0.1000000000000000055511151231257827",
                                 "3.4028235677973366e38",
                                 "7"};
    const char *const odd[] = {
        " 1",    "+2",  "\"3\"", "0x1p3", "inf", "-nan",  "1e999", "",    "\t4",       "5abc",
        "6\r7",  "1\"", "-",     ".",     "e5",  "-0X10", "8 ",    "9\r", "1,\"2,3\"", "2.2250738585072011e-308",
        "1e-400"};
    const std::string withNul("4\0"
                              "5",
                              3);
    std::mt19937 random(20240611);
    std::vector<std::string> lines;
    for (int n = 0; n < 600; ++n) {
        std::string line;
        const int fields = 1 + static_cast<int>(random() % 5);
        for (int f = 0; f < fields; ++f) {
            if (f > 0)
                line += ',';
            const bool takeOdd = !plainOnly && random() % 4 == 0;
            if (takeOdd) {
                const size_t k = random() % (sizeof odd / sizeof odd[0] + 1);
                line += k == sizeof odd / sizeof odd[0] ? withNul : std::string(odd[k]);
            } else {
                line += plain[random() % (sizeof plain / sizeof plain[0])];
            }
        }
        if (!plainOnly && random() % 8 == 0)
            line += "\r";
        lines.push_back(line);
    }
    return lines;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + '\n';
    return text;
}

// The careful reading of one line, its end removed as the line reader does.
bool carefulPoint(std::string line, CsvColumns columns, float &x, float &y)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const bool quoted = line.find('"') != std::string::npos;
    return XYPictureDomain::CsvLinePoint(line.data(), line.size(), quoted, columns, x, y);
}

const CsvColumns kColumns[] = {{1, 2}, {2, 1}, {3, 3}, {0, 2}, {2, 4}, {0, 1}, {5, 1}};

TEST_F(HostTest, QuickReadingOfALineMatchesTheCarefulOne)
{
    for (const bool plainOnly : {false, true}) {
        const std::vector<std::string> lines = mixedLines(plainOnly);
        const std::string text = joined(lines);
        for (const CsvColumns columns : kColumns) {
            SCOPED_TRACE(testing::Message()
                         << "columns " << columns.x << "," << columns.y << (plainOnly ? " plain" : ""));
            size_t at = 0;
            int taken = 0;
            int readable = 0;
            for (const std::string &line : lines) {
                SCOPED_TRACE(line);
                const char *start = text.data() + at;
                const size_t quote = text.find('"', at);
                const char *end = text.data() + (quote == std::string::npos ? text.size() : quote);
                std::vector<float> xs;
                std::vector<float> ys;
                const char *next =
                    XYPictureDomain::CsvPlainLinePoints(start, end, columns, 1, columns.x != 0 ? &xs : nullptr, ys);
                float x = 0;
                float y = 0;
                const bool careful = carefulPoint(line, columns, x, y);
                readable += careful;
                if (next != start) {
                    ++taken;
                    EXPECT_EQ(next, start + line.size() + 1);
                    ASSERT_TRUE(careful);
                    ASSERT_EQ(ys.size(), 1u);
                    EXPECT_EQ(bits(ys[0]), bits(y));
                    if (columns.x != 0)
                        EXPECT_EQ(bits(xs[0]), bits(x));
                } else {
                    EXPECT_TRUE(ys.empty() && xs.empty());
                }
                at += line.size() + 1;
            }
            // The quick reading is used: on plain lines for every line the
            // careful one reads, on the mix for a good part of them.
            EXPECT_GT(taken, 0);
            if (plainOnly)
                EXPECT_EQ(taken, readable);
        }
    }
}

// A whole read (quick runs between careful lines, a count that ends inside
// a run) gives what the careful reading of each line gives.
TEST_F(HostTest, WholeReadMatchesCarefulLineByLine)
{
    for (const bool plainOnly : {false, true}) {
        const std::vector<std::string> all = mixedLines(plainOnly);
        for (const CsvColumns columns : kColumns) {
            // The first lines the careful reading can read, so that the read succeeds.
            std::vector<std::string> lines;
            std::vector<float> xs;
            std::vector<float> ys;
            for (const std::string &line : all) {
                float x = 0;
                float y = 0;
                if (!carefulPoint(line, columns, x, y))
                    continue;
                lines.push_back(line);
                xs.push_back(x);
                ys.push_back(y);
            }
            ASSERT_GT(lines.size(), 100u);
            const int rowCount = static_cast<int>(lines.size()) - 7;
            SCOPED_TRACE(testing::Message()
                         << "columns " << columns.x << "," << columns.y << (plainOnly ? " plain" : ""));
            XYPictureDomain::CCsvFile reader(columns.x == 0 ? 1 : columns.x, columns.y, 1, rowCount,
                                             columns.x == 0 ? 1 : 0);
            ASSERT_EQ(reader.ReadFromFileText(QByteArray::fromStdString(joined(lines))), 0);
            ASSERT_EQ(reader.GetYValue().size(), static_cast<size_t>(rowCount));
            for (int i = 0; i < rowCount; ++i) {
                EXPECT_EQ(bits(reader.GetYValue()[i]), bits(ys[i])) << lines[i];
                if (columns.x != 0)
                    EXPECT_EQ(bits(reader.GetXValue()[i]), bits(xs[i])) << lines[i];
            }
            // One line of too few fields in a quick run ends the read with bad data.
            const int needed = std::max(columns.x, columns.y);
            if (needed < 2)
                continue;
            std::vector<std::string> broken = lines;
            broken[broken.size() / 2] = std::string(static_cast<size_t>(needed - 2), ',');
            XYPictureDomain::CCsvFile strict(columns.x == 0 ? 1 : columns.x, columns.y, 1, 0, columns.x == 0 ? 1 : 0);
            EXPECT_EQ(strict.ReadFromFileText(QByteArray::fromStdString(joined(broken))), XYPictureDomain::kCsvBadData);
        }
    }
}

} // namespace

// Wide lines whose fields cross the 64-byte blocks the separators are found
// in and the distance past which a line is left to the careful reading,
// with fields of every width a whole decimal can have and the forms just past
// it, read by many readers in one pass (runs longer than a block of lines,
// counts ending inside one): each reader gets, to the bit, what the careful
// reading of its lines gives, and stops where it stops.
struct WideReader {
    int xColumn, yColumn, startRow, rowCount;
};

std::vector<std::string> wideLines()
{
    const char *const fields[] = {
        "7", "-0", "5.", ".5", "-.5", "12345678", "-12345678", "123456789", "1234567.8", "0.12345678",
        "-1.234567", "123456789012345", "-123456789012345", "1234567890123456", "12345678.1234567",
        "0.12345678901234", "-0.12345678901234", "0.123456789012345", "00000000000000.1", "1.2.3", "0x1F", "inf",
        "-nan", "-7e2", "1E-3", " 12", "+3", "", "1e400", "-", ".", "3 ", "98765432109876543210", "\"4\"", "\"5,6\""};
    std::mt19937 random(20261216);
    std::vector<std::string> lines;
    for (int n = 0; n < 700; ++n) {
        // Mostly 40 plain fields; now and then a short line or odd fields.
        const int count = random() % 50 == 0 ? 1 + static_cast<int>(random() % 12) : 40;
        std::string line;
        for (int f = 0; f < count; ++f) {
            if (f > 0)
                line += ',';
            const size_t pick = random() % 8 == 0 ? random() % std::size(fields) : random() % 19;
            line += fields[pick];
        }
        if (random() % 16 == 0)
            line += '\r';
        lines.push_back(line);
    }
    return lines;
}

TEST_F(HostTest, WideLinesReadInOnePassMatchTheCarefulReading)
{
    const WideReader cases[] = {
        {1, 2, 1, 0},  {1, 3, 1, 0},  {1, 9, 1, 0},   {1, 17, 2, 0},  {1, 25, 1, 0},  {1, 33, 1, 0}, {2, 40, 1, 0},
        {7, 7, 1, 0},  {40, 1, 1, 0}, {1, 41, 1, 0},  {1, 2, 1, 300}, {1, 2, 5, 513}, {3, 4, 260, 0}, {5, 6, 1, 257},
        {1, 12, 1, 0}, {12, 1, 3, 0}, {1, 2, 1, 800},
    };
    const std::vector<std::string> lines = wideLines();
    const QByteArray text = QByteArray::fromStdString(joined(lines));
    std::vector<XYPictureDomain::CCsvFile> together;
    for (const WideReader &c : cases)
        together.emplace_back(c.xColumn, c.yColumn, c.startRow, c.rowCount, 0);
    std::vector<XYPictureDomain::CCsvFile *> readers;
    for (XYPictureDomain::CCsvFile &r : together)
        readers.push_back(&r);
    std::vector<int> codes;
    XYPictureDomain::CCsvFile::ReadFromFileText(text, readers, codes);
    ASSERT_EQ(codes.size(), std::size(cases));

    size_t longRuns = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const WideReader &c = cases[i];
        SCOPED_TRACE(testing::Message() << "columns " << c.xColumn << "," << c.yColumn << ", start " << c.startRow
                                        << ", count " << c.rowCount);
        std::vector<float> xs;
        std::vector<float> ys;
        int code = XYPictureDomain::kCsvRead;
        for (size_t n = static_cast<size_t>(c.startRow) - 1; n < lines.size(); ++n) {
            if (c.rowCount != 0 && ys.size() == static_cast<size_t>(c.rowCount))
                break;
            float x = 0;
            float y = 0;
            if (!carefulPoint(lines[n], CsvColumns{c.xColumn, c.yColumn}, x, y)) {
                code = XYPictureDomain::kCsvBadData;
                break;
            }
            xs.push_back(x);
            ys.push_back(y);
        }
        if (c.rowCount != 0 && ys.size() < static_cast<size_t>(c.rowCount))
            code = XYPictureDomain::kCsvBadData;
        longRuns += ys.size() > 256;
        EXPECT_EQ(codes[i], code);
        const std::vector<float> &gotX = together[i].GetXValue();
        const std::vector<float> &gotY = together[i].GetYValue();
        ASSERT_EQ(gotY.size(), ys.size());
        ASSERT_EQ(gotX.size(), xs.size());
        for (size_t n = 0; n < ys.size(); ++n) {
            EXPECT_EQ(bits(gotX[n]), bits(xs[n])) << "row " << n;
            EXPECT_EQ(bits(gotY[n]), bits(ys[n])) << "row " << n;
        }
    }
    // The fixture reaches past a block of lines for several readers.
    EXPECT_GE(longRuns, 3u);
}

namespace {

// Plain lines of `fewest` to fewest + 4 fields, every one a number the
// careful reading reads: short ones the kernels take, and long ones,
// exponents and digits past a float's that they leave to the one-by-one
// readings.
std::vector<std::string> plainLines(int fewest)
{
    const char *const fields[] = {"7", "-0", "5.", ".5", "-.5", "-1.234567", "0.123456", "12345678", "-12345678",
                                  "16777216", "-1677.7216", "123456789", "1234567.8", "0.12345678",
                                  "123456789012345", "-0.12345678901234", "1e3", "-1.5E-7", "12345678901234567890"};
    std::mt19937 random(20261218);
    std::vector<std::string> lines;
    for (int n = 0; n < 700; ++n) {
        std::string line;
        const int count = fewest + static_cast<int>(random() % 5);
        for (int f = 0; f < count; ++f) {
            line += f > 0 ? "," : "";
            line += fields[random() % 4 == 0 ? random() % std::size(fields) : 5 + random() % 3];
        }
        lines.push_back(line);
    }
    return lines;
}

// Lines and the readers of one run over them: wide lines whose read fields
// lie far from the line's start, and narrow ones whose read fields mostly lie
// within its first 128 bytes, for up to eight columns and for more.
struct RunShape {
    const char *name;
    int fewestFields;
    std::vector<CsvColumns> readers;
};

const RunShape kRunShapes[] = {
    {"wide", 40, {{1, 2}, {1, 9}, {3, 4}, {40, 1}, {0, 5}, {7, 7}, {1, 33}, {0, 40}}},
    {"narrow, 7 columns", 8, {{1, 2}, {1, 8}, {3, 4}, {0, 5}, {7, 7}, {8, 1}}},
    {"narrow, 10 columns", 11, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {0, 9}, {10, 11}}},
};

} // namespace

// One run for many readers over plain lines, with every kernel, and with a
// line that ends it in the middle of a block: each mode takes the lines up
// to that one, and every line taken gives each reader, to the bit, what the
// careful reading gives.
TEST_F(HostTest, EveryKernelOfARunTakesWhatTheCarefulReadingGives)
{
    struct Breaker {
        const char *field; // put into column 4 of line 600
        bool ends;
    };
    const Breaker breakers[] = {{"1.5", false}, {"1.2.3", true}, {" 12", true}, {"1e3", false}, {"", true}};
    for (const RunShape &shape : kRunShapes)
    for (const Breaker &breaker : breakers) {
        SCOPED_TRACE(testing::Message() << shape.name << ", line 600 column 4 \"" << breaker.field << "\"");
        const std::vector<CsvColumns> &readers = shape.readers;
        std::vector<std::string> lines = plainLines(shape.fewestFields);
        std::string &broken = lines[600];
        const size_t third = [&] {
            size_t at = 0;
            for (int k = 0; k < 3; ++k)
                at = broken.find(',', at) + 1;
            return at;
        }();
        broken.replace(third, broken.find(',', third) - third, breaker.field);
        const std::string text = joined(lines);
        const size_t expected = breaker.ends ? 600 : lines.size();
        const char *const expectedEnd = text.data() + [&] {
            size_t at = 0;
            for (size_t n = 0; n < expected; ++n)
                at += lines[n].size() + 1;
            return at;
        }();
        for (const CsvFieldKernel kernel : {CsvFieldKernel::Scalar, CsvFieldKernel::Avx512}) {
            if (!XYPictureDomain::csvFieldKernelAvailable(kernel))
                continue;
            SCOPED_TRACE(kernel == CsvFieldKernel::Avx512 ? "AVX-512" : "scalar");
            std::vector<std::vector<float>> xs(std::size(readers));
            std::vector<std::vector<float>> ys(std::size(readers));
            std::vector<XYPictureDomain::CsvPointSink> sinks;
            for (size_t r = 0; r < std::size(readers); ++r)
                sinks.push_back({readers[r], readers[r].x != 0 ? &xs[r] : nullptr, &ys[r]});
            XYPictureDomain::CsvPlainRun run(std::move(sinks), kernel);
            const char *next = run.take(text.data(), text.data() + text.size(), lines.size());
            EXPECT_EQ(next, expectedEnd);
            for (size_t r = 0; r < std::size(readers); ++r) {
                ASSERT_EQ(ys[r].size(), expected);
                for (size_t n = 0; n < expected; ++n) {
                    float x = 0;
                    float y = 0;
                    ASSERT_TRUE(carefulPoint(lines[n], readers[r], x, y)) << n;
                    EXPECT_EQ(bits(ys[r][n]), bits(y)) << "reader " << r << " line " << n;
                    if (readers[r].x != 0)
                        EXPECT_EQ(bits(xs[r][n]), bits(x)) << "reader " << r << " line " << n;
                }
            }
        }
    }
}
