// The free curve's CSV reader and curve data sources. An input is one line of
// settings, then the data:
//   SOURCE COUNT XCOLUMN YCOLUMN STARTROW XSTEP [XMIN XMAX YMIN YMAX]
// SOURCE is file (the data as a CSV file, byte for byte), file-utf8,
// file-utf16le or file-utf16be (the data as a file in that encoding, with its
// byte-order mark), table (a CSV text in a string variable), strings (the
// data's first line the X list, the rest the Y list, each in a string
// variable) or pairs (a list of X, Y pairs). The four setting texts are taken
// as they stand ("_" for an empty one); the plot range defaults to 0..100.
// The loaded curve is then drawn on a small image.
//
// Whatever the input, a loader answers one of its result codes, and a curve
// it loaded holds as many X as Y values, no more than a curve can hold, and
// exactly the count asked for when one was. A file read through the files of
// a load, first and again, gives what reading it alone gave. Each field of
// the data that the quick number reading takes gives what strtod then float
// gives. Readers of several columns and settings parsed in one pass each get
// what they read alone.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "csv/csv_file.h"
#include "csv/csv_file_cache.h"
#include "csv/csv_number.h"
#include "object/curve_limits.h"
#include "object/folvane.h"
#include "sources/folvane_sources.h"
#include "fuzz_check.h"
#include "fuzz_runtime.h"
#include "store/curve_store.h"

namespace {

using Kv::utils::String;
using XYPictureDomain::Folvane;
namespace standin = qovi::standin;

struct Settings {
    std::string source;
    int count = 0;
    String xColumn, yColumn, startRow, xStep;
    float range[4] = {0, 100, 0, 100};
};

String text(const std::string &token)
{
    return token == "_" ? String() : String(token);
}

// Splits the input at its first line end.
Settings parse(const std::string &input, std::string &data)
{
    const size_t end = input.find('\n');
    data = end == std::string::npos ? std::string() : input.substr(end + 1);
    std::istringstream line(input.substr(0, end));
    std::vector<std::string> tokens;
    for (std::string token; line >> token && tokens.size() < 10;)
        tokens.push_back(token);
    tokens.resize(10);
    Settings s;
    s.source = tokens[0];
    s.count = static_cast<int>(std::strtol(tokens[1].c_str(), nullptr, 10));
    s.xColumn = text(tokens[2]);
    s.yColumn = text(tokens[3]);
    s.startRow = text(tokens[4]);
    s.xStep = text(tokens[5]);
    for (int i = 0; i < 4; ++i)
        if (!tokens[6 + i].empty())
            s.range[i] = std::strtof(tokens[6 + i].c_str(), nullptr);
    return s;
}

std::string encoded(const std::string &source, const std::string &data)
{
    const QString text = QString::fromUtf8(data.data(), static_cast<int>(data.size()));
    if (source == "file-utf8")
        return "\xEF\xBB\xBF" + data;
    std::string out = source == "file-utf16le" ? "\xFF\xFE" : "\xFE\xFF";
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8), low = static_cast<char>(c.unicode() & 0xFF);
        out += source == "file-utf16le" ? std::string{low, high} : std::string{high, low};
    }
    return out;
}

void writeFile(const std::string &bytes)
{
    QFile file(qovi_fuzz::dataFolder().filePath(QStringLiteral("in.csv")));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()));
}

void addText(const char *name, const std::string &value)
{
    standin::add_variable(name, standin::VariableType::text, value);
}

bool isFile(const Settings &s)
{
    return s.source == "file" || s.source.rfind("file-", 0) == 0;
}

int load(Folvane &o, const Settings &s, const std::string &data)
{
    if (isFile(s)) {
        writeFile(s.source == "file" ? data : encoded(s.source, data));
        return o.SvrAddXYDataFromCSV(1, s.count, s.xColumn, s.yColumn, "in.csv", false, s.startRow, s.xStep);
    }
    if (s.source == "table") {
        addText("table", data);
        return o.SvrAddXYDataFromCSV(1, s.count, s.xColumn, s.yColumn, "table", true, s.startRow, s.xStep);
    }
    if (s.source == "strings") {
        const size_t end = data.find('\n');
        addText("xs", data.substr(0, end));
        addText("ys", end == std::string::npos ? std::string() : data.substr(end + 1));
        return o.SvrAddXYDataFromString(1, s.count, "xs", "ys", "", s.xStep, true);
    }
    addText("pairs", data);
    return o.SvrAddXYDataFromString(1, s.count, "", "", "pairs", s.xStep, false);
}

void checkCurve(Folvane &o, int result, int count)
{
    FUZZ_CHECK(result >= XYPictureDomain::kLoaded && result <= XYPictureDomain::kNoSeparator);
    const auto found = o.m_mapCurveData.find(1);
    if (result != XYPictureDomain::kLoaded) {
        FUZZ_CHECK(found == o.m_mapCurveData.end());
        return;
    }
    if (found == o.m_mapCurveData.end()) {
        FUZZ_CHECK(count == 0); // only "all points" of an empty source stores nothing
        return;
    }
    const size_t xs = found->second->GetXData().size();
    const size_t ys = found->second->GetYData().size();
    FUZZ_CHECK(xs == ys && xs >= 1 && xs <= size_t{XYPictureDomain::kMaxCurvePoints});
    FUZZ_CHECK(count == 0 || xs == static_cast<size_t>(count));
}

const std::vector<float> *series(Folvane &o, bool x)
{
    const auto found = o.m_mapCurveData.find(1);
    if (found == o.m_mapCurveData.end())
        return nullptr;
    return x ? &found->second->GetXData() : &found->second->GetYData();
}

bool sameSeries(const std::vector<float> *a, const std::vector<float> *b)
{
    if (!a || !b)
        return a == b;
    return a->size() == b->size() && (a->empty() || std::memcmp(a->data(), b->data(), a->size() * sizeof(float)) == 0);
}

// The file just read, through the files of one load: twice, so that the
// second read takes the kept result.
// The input's reader and its neighbours: other columns, X and Y swapped, a
// generated X, another start row.
std::vector<XYPictureDomain::CCsvFile::Settings> neighbours(const Settings &s)
{
    // Bounded, so that the neighbours' columns and rows stay ints.
    const auto number = [](const String &t) {
        return static_cast<int>(std::clamp(std::strtol(t.c_str(), nullptr, 10), -4L, 1L << 24));
    };
    const int x = number(s.xColumn), y = number(s.yColumn), start = number(s.startRow), step = number(s.xStep);
    return {{x, y, start, s.count, step},     {x, y + 1, start, s.count, step}, {x, y - 1, start, s.count, step},
            {y, x, start, s.count, step},     {x, y, start, s.count, 2},        {1, 2, start, s.count, 0},
            {x, y, start + 1, s.count, step}, {x + 3, y, start, 0, 0}};
}

bool sameSeries(const std::vector<float> &a, const std::vector<float> &b)
{
    return sameSeries(&a, &b);
}

void checkSharedPass(const std::string &data, const Settings &s)
{
    const QByteArray text(data.data(), static_cast<int>(data.size()));
    std::vector<XYPictureDomain::CCsvFile> together;
    for (const auto &n : neighbours(s))
        together.emplace_back(n.xColumn, n.yColumn, n.startRow, n.rowCount, n.xStep);
    std::vector<XYPictureDomain::CCsvFile *> readers;
    for (auto &r : together)
        readers.push_back(&r);
    std::vector<int> codes;
    XYPictureDomain::CCsvFile::ReadFromFileText(text, readers, codes);
    for (size_t i = 0; i < together.size(); ++i) {
        const auto n = together[i].GetSettings();
        XYPictureDomain::CCsvFile alone(n.xColumn, n.yColumn, n.startRow, n.rowCount, n.xStep);
        FUZZ_CHECK(codes[i] == alone.ReadFromFileText(text));
        FUZZ_CHECK(sameSeries(together[i].GetXValue(), alone.GetXValue()));
        FUZZ_CHECK(sameSeries(together[i].GetYValue(), alone.GetYValue()));
    }
}

void checkCachedRead(Folvane &o, int result, const Settings &s)
{
    XYPictureDomain::CsvFileCache files;
    files.Expect(neighbours(s)); // parsed along with the first read, then kept
    for (int round = 0; round < 2; ++round) {
        Folvane twin;
        twin.m_curves[0].m_bUse = 1;
        twin.m_fXMin = o.m_fXMin;
        twin.m_fXMax = o.m_fXMax;
        twin.m_fCurveYMin[0] = o.m_fCurveYMin[0];
        twin.m_fCurveYMax[0] = o.m_fCurveYMax[0];
        FUZZ_CHECK(twin.SvrAddXYDataFromCSV(1, s.count, s.xColumn, s.yColumn, "in.csv", false, s.startRow, s.xStep,
                                            &files) == result);
        FUZZ_CHECK(sameSeries(series(o, true), series(twin, true)));
        FUZZ_CHECK(sameSeries(series(o, false), series(twin, false)));
    }
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every field between the data's commas and line ends: the quick number
// reading of each one it takes gives the reference's float to the bit.
void checkFieldNumbers(const std::string &data)
{
    for (size_t at = 0; at <= data.size();) {
        const size_t end = std::min(data.find_first_of(",\n", at), data.size());
        const std::string field = data.substr(at, end - at);
        float quick = 0;
        if (XYPictureDomain::CsvQuickNumber(field.c_str(), quick))
            FUZZ_CHECK(sameBits(quick, XYPictureDomain::CsvReferenceNumber(field.c_str())));
        at = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qovi_fuzz::startRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    std::string data;
    const Settings s = parse(std::string(reinterpret_cast<const char *>(bytes), size), data);
    checkFieldNumbers(data);
    checkSharedPass(data, s);
    qovi_fuzz::freshHost();
    Folvane o;
    o.set_region(0, 0, 63, 47);
    o.m_curves[0].m_bUse = 1;
    o.m_fXMin = s.range[0];
    o.m_fXMax = s.range[1];
    o.m_fCurveYMin[0] = o.m_fYMin = s.range[2];
    o.m_fCurveYMax[0] = o.m_fYMax = s.range[3];
    const int result = load(o, s, data);
    checkCurve(o, result, s.count);
    if (isFile(s))
        checkCachedRead(o, result, s);

    QImage image(64, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    o.Draw(&painter);
    return 0;
}
