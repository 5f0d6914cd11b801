// Folvane data sources: which loader a curve uses, the rules its settings are
// read by, and what becomes of the loaded series in the curve store.
#include "sources/folvane_sources.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "csv/csv_file_cache.h"
#include "object/curve_limits.h"
#include "object/folvane.h"
#include "store/curve_store.h"
#include "rtdb.h"

namespace XYPictureDomain {
namespace {

constexpr const char *kSourceFile = "folvane_sources.cpp";

bool validCurve(int curve)
{
    // Curves are numbered from 1 to kCurveCount, and 0 stands for all curves only in the callers.
    return curve >= 1 && curve <= kCurveCount;
}

// Source type 0 is group history, type 1 is CSV (a file when the table's m_nCsvSource is 0,
// otherwise a table variable) and type 2 is number strings. Only the file source gets the shared
// cache, and any other type gives kBadSetting.
int loadCurve(Folvane &object, int curve, CsvFileCache &files)
{
    const _CURVE_PROP &prop = object.m_curves[curve - 1];
    const int count = prop.m_nMaxRows;
    switch (prop.m_nSourceType) {
    case 0: {
        const _GROUP_OBJECT &g = prop.m_group;
        return object.SvrAddXYDataFromGroupObject(curve, count, g.m_strGroup, g.m_strXValue, g.m_strYValue,
                                                  g.m_strStartTime, g.m_strEndTime, g.m_strStep);
    }
    case 1: {
        if (prop.m_csvTable.m_nCsvSource == 0) {
            const _CSV_FILE &f = prop.m_csvFile;
            return object.SvrAddXYDataFromCSV(curve, count, f.m_strXColumn, f.m_strYColumn, f.m_strFilePath, false,
                                              f.m_strStartLine, f.m_strStep, &files);
        }
        const _CSV_TABLE &t = prop.m_csvTable;
        return object.SvrAddXYDataFromCSV(curve, count, t.m_strXColumn, t.m_strYColumn, t.m_strVariable, true,
                                          t.m_strStartLine, t.m_strStep);
    }
    case 2: {
        const _CSV_STRING &s = prop.m_csvString;
        return object.SvrAddXYDataFromString(curve, count, s.m_strXValue, s.m_strYValue, s.m_strXYValue, s.m_strStep,
                                             s.m_bXYSeparate != 0);
    }
    default: return kBadSetting;
    }
}

// A curve of the load that reads a CSV file: its file setting and, when its
// settings can be read, its reader's.
struct CsvFileCurve {
    int curve;
    Kv::utils::String file;
    bool known;
    CCsvFile::Settings settings;
};

bool readsCsvFile(const _CURVE_PROP &prop)
{
    // This matches the file branch of loadCurve for used curves, so the look-ahead sees exactly
    // the curves that will use the cache.
    return prop.m_bUse == 1 && prop.m_nSourceType == 1 && prop.m_csvTable.m_nCsvSource == 0;
}

// Looked at quietly before the load: each curve reports its own faults when
// it loads.
std::vector<CsvFileCurve> csvFileCurves(Folvane &object, int curve)
{
    // For curve 0 every used file curve is listed, otherwise only the named one. Entries come in
    // increasing curve order, which expectedReaders relies on.
    std::vector<CsvFileCurve> curves;
    for (int c = 1; c <= kCurveCount; ++c) {
        const _CURVE_PROP &prop = object.m_curves[c - 1];
        if ((curve != 0 && curve != c) || !readsCsvFile(prop))
            continue;
        const _CSV_FILE &f = prop.m_csvFile;
        // The path is trimmed, so paths that differ only by surrounding spaces count as one file.
        CsvFileCurve entry{c, trimmed(f.m_strFilePath), false, {}};
        entry.known = csvReaderSettings(object, prop.m_nMaxRows, f.m_strXColumn, f.m_strYColumn, f.m_strStartLine,
                                        f.m_strStep, true, entry.settings);
        curves.push_back(entry);
    }
    return curves;
}

// The readers that curve `curve` and the later ones naming its file will ask for.
std::vector<CCsvFile::Settings> expectedReaders(const std::vector<CsvFileCurve> &curves, int curve)
{
    // Say curves 2, 3 and 5 read file A and curve 4 reads B. For curve 3 this yields the settings
    // of 3 and 5. A curve whose settings could not be read is left out, and a curve that reads no
    // file gets an empty list.
    const auto own =
        std::find_if(curves.begin(), curves.end(), [&](const CsvFileCurve &c) { return c.curve == curve; });
    std::vector<CCsvFile::Settings> expected;
    if (own == curves.end())
        return expected;
    for (auto c = own; c != curves.end(); ++c) {
        if (c->known && c->file == own->file)
            expected.push_back(c->settings);
    }
    return expected;
}

// strtol as on the panels, whose long is 32 bits: out-of-range texts clamp.
int decimalNumber(const char *text)
{
    // strtol skips leading spaces and stops at the first non-digit, so "12abc" gives 12 and "abc"
    // gives 0.
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

bool validPointCount(int count)
{
    // The unsigned cast turns a negative count into a huge value, so one comparison refuses both
    // negatives and counts above the cap.
    return static_cast<unsigned>(count) <= static_cast<unsigned>(kMaxCurvePoints);
}

bool stringSetting(const Kv::utils::String &name, std::string &value)
{
    // The call returns 0 on success. Otherwise the name itself becomes the value, so callers can
    // continue with the literal text.
    if (Rtdb_SvrGetStringValueFromName(name.c_str(), &value) == 0)
        return true;
    value = name.str();
    return false;
}

bool readXStep(Folvane &object, const Kv::utils::String &text, int &step, bool quiet)
{
    step = 0;
    if (text.empty())
        return true;
    // A negative step such as "-3" is refused, and 0 means X is read from the data.
    return object.StringVariableToInt(text, step, quiet) == 0 && step >= 0;
}

int Folvane::StringVariableToInt(const Kv::utils::String &text, int &value, bool quiet)
{
    // A name of an integer variable yields its value, and any other text is parsed as a decimal
    // number. The `quiet` flag only suppresses the report, not the kBadSetting result.
    const int id = Rtdb_SvrGetDataIDFromName(text.c_str());
    if (id == RTDB_NO_SUCH_VARIABLE) {
        value = decimalNumber(text.c_str());
        return 0;
    }
    int read = 0;
    if (Rtdb_SvrGetInt(id, &read) != 0) {
        if (!quiet)
            reportFault(571, "StringVariableToInt函数，字符串转int失败", "StringVariableToInt", kSourceFile, __LINE__);
        return kBadSetting;
    }
    value = read;
    return 0;
}

int Folvane::LoadCurveData(int curve)
{
    // Only the last loaded curve's result is returned, so earlier results are overwritten. With no
    // curve loaded the result stays kLoaded.
    int result = kLoaded;
    CsvFileCache files; // curves naming one file read it once
    const std::vector<CsvFileCurve> csvCurves = csvFileCurves(*this, curve);
    for (int c = 1; c <= kCurveCount; ++c) {
        if ((curve == 0 || curve == c) && m_curves[c - 1].m_bUse == 1) {
            // Before each load the cache is told which readers remain for that curve's file,
            // counting from this curve on.
            files.Expect(expectedReaders(csvCurves, c));
            result = loadCurve(*this, c, files);
        }
    }
    return result;
}

void Folvane::StoreCurveData(int curve, std::vector<float> x, std::vector<float> y, bool generatedX, int xStep)
{
    // The store is keyed by the curve number, which also picks its Y range.
    if (x.empty() || y.empty() || x.size() != y.size() || !validCurve(curve))
        return;
    auto found = m_mapCurveData.find(curve);
    if (found == m_mapCurveData.end()) {
        auto created = std::make_unique<CPicDataManger>();
        // The unique_ptr frees the store if emplace throws. After that the map holds a raw
        // pointer, which ClearData deletes.
        found = m_mapCurveData.emplace(curve, created.get()).first;
        created.release(); // owned by the map now
    }
    CPicDataManger &store = *found->second;
    store.SetCurveType(generatedX);
    store.SetCurveIndex(curve);
    store.SetCurveStep(xStep);
    store.GetXData() = std::move(x);
    store.GetYData() = std::move(y);
    // Every used store is filtered again, not only this curve's.
    FilterOutPoints(0);
}

int Folvane::ClearData(int curve)
{
    // The unsigned cast refuses negative numbers along with numbers above kCurveCount.
    if (static_cast<unsigned>(curve) > static_cast<unsigned>(kCurveCount)) {
        reportFault(585, "ClearData函数，曲线索引非法", "ClearData", kSourceFile, __LINE__);
        return kBadCurve;
    }
    if (curve == 0) {
        DeleteCurveData();
        return kLoaded;
    }
    const auto found = m_mapCurveData.find(curve);
    if (found != m_mapCurveData.end()) {
        // A curve with no store is not a fault, and the result is still kLoaded.
        delete found->second;
        m_mapCurveData.erase(found);
    }
    return kLoaded;
}

void Folvane::FilterOutPoints(int curve)
{
    if (static_cast<unsigned>(curve) > static_cast<unsigned>(kCurveCount))
        return;
    for (const auto &[number, store] : m_mapCurveData) {
        // Each store is filtered with its own curve's Y range, for "all curves" too.
        if (!store || !validCurve(number) || (curve != 0 && number != curve) || m_curves[number - 1].m_bUse == 0)
            continue;
        // All curves share the object's X range, while the Y range is looked up by the store's
        // curve number.
        store->FilterXYPoints(PIC_INFO{m_fXMin, m_fXMax, m_fCurveYMin[number - 1], m_fCurveYMax[number - 1]});
    }
}

int Folvane::calcOutputFlag() const
{
    for (const _CURVE_PROP &prop : m_curves) {
        // The first used curve with an output X or Y id of 0 or more gives 1.
        if (prop.m_bUse != 0 && (prop.m_nOutputXId >= 0 || prop.m_nOutputYId >= 0))
            return 1;
    }
    return 0;
}

int Folvane::getCurveTypeByFuncXStep(int step)
{
    // The result is the sign of the step: -1, 0 or 1.
    return step < 0 ? -1 : step > 0 ? 1 : 0;
}

} // namespace XYPictureDomain
