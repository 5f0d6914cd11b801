// Folvane CSV source: a CSV file, or CSV text held by a string variable.
#include <QString>
#include <string>
#include <utility>

#include "csv/csv_file.h"
#include "csv/csv_file_cache.h"
#include "object/folvane.h"
#include "sources/folvane_sources.h"
#include "qovi_tools.h"

namespace XYPictureDomain {
namespace {

constexpr const char *kSourceFile = "folvane_csv_source.cpp";
// Reports from the settings check and the final load failure are filed under SvrAddXYDataFromCSV,
// and reports from reading the table text or file under ReadCSVData, so a monitor entry shows
// which stage failed.
constexpr FaultSite kCsvSite{"SvrAddXYDataFromCSV", kSourceFile};
constexpr FaultSite kReadSite{"ReadCSVData", kSourceFile};

QString utf8Text(const std::string &text)
{
    // The byte count is passed explicitly, so the text needs no terminating zero and embedded zero
    // bytes are kept.
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The check's reports, or none while a load only looks ahead.
class SettingsFaults {
public:
    // csvFileCurves passes true for its look-ahead, and SvrAddXYDataFromCSV passes false, so each
    // fault is reported once, when its curve actually loads.
    explicit SettingsFaults(bool quiet) : m_quiet(quiet) {}
    void report(int code, const char *text, int line) const
    {
        if (!m_quiet)
            kCsvSite.report(code, text, line);
    }
    void report(int code, const char *monitorText, const char *logText, int line) const
    {
        if (!m_quiet)
            kCsvSite.report(code, monitorText, logText, line);
    }

private:
    bool m_quiet;
};

} // namespace

// The checks run in a fixed order (count, Y column, start row, X step, X column) and stop at the
// first failure, and `settings` is written only when all of them pass. Columns and start row may
// be numbers or names of integer variables.
bool csvReaderSettings(Folvane &object, int count, const Kv::utils::String &xColumn, const Kv::utils::String &yColumn,
                       const Kv::utils::String &startRow, const Kv::utils::String &xStep, bool quiet,
                       CCsvFile::Settings &settings)
{
    const SettingsFaults faults(quiet);
    if (!validPointCount(count)) {
        faults.report(573, "SvrAddXYDataFromCSV数，曲线点个数非法", "SvrAddXYDataFromCSV函数，曲线点个数非法",
                      __LINE__);
        return false;
    }
    const Kv::utils::String yText = trimmed(yColumn);
    if (yText.empty()) {
        faults.report(574, "SvrAddXYDataFromCSV函数，Y索引值非法", __LINE__);
        return false;
    }
    int y = 0;
    // StringVariableToInt fails only for an unreadable variable, and plain text goes through
    // strtol, so a word like "abc" becomes 0 and is refused here by the rule that columns count
    // from 1.
    if (object.StringVariableToInt(yText, y, quiet) != 0 || y < 1) {
        faults.report(575, "SvrAddXYDataFromCSV函数，Y索引值转换失败", __LINE__);
        return false;
    }
    const Kv::utils::String startText = trimmed(startRow);
    if (startText.empty()) {
        faults.report(578, "SvrAddXYDataFromCSV函数，起始行号非法", __LINE__);
        return false;
    }
    int start = 0;
    // Rows also count from 1, so a start row of 0 or a negative one is refused.
    if (object.StringVariableToInt(startText, start, quiet) != 0 || start < 1) {
        faults.report(579, "SvrAddXYDataFromCSV函数，起始行号转换失败", __LINE__);
        return false;
    }
    int step = 0;
    if (!readXStep(object, trimmed(xStep), step, quiet)) {
        faults.report(580, "SvrAddXYDataFromCSV函数，X步进值转换失败", __LINE__);
        return false;
    }
    int x = 0; // a positive step generates X: the X column is not read
    // Only step 0 reads X from the file. With step 5, x stays 0 in the settings and no X column
    // text is needed.
    if (step == 0) {
        const Kv::utils::String xText = trimmed(xColumn);
        if (xText.empty()) {
            faults.report(583, "SvrAddXYDataFromCSV函数，X变量非法", __LINE__);
            return false;
        }
        if (object.StringVariableToInt(xText, x, quiet) != 0 || x < 1) {
            faults.report(584, "SvrAddXYDataFromCSV函数，X变量转换失败", __LINE__);
            return false;
        }
    }
    // The field order here matches the CCsvFile constructor's argument order used in
    // SvrAddXYDataFromCSV.
    settings = {x, y, start, count, step};
    return true;
}

int Folvane::SvrAddXYDataFromCSV(int curve, int count, const Kv::utils::String &xColumn,
                                 const Kv::utils::String &yColumn, const Kv::utils::String &source, bool fromVariable,
                                 const Kv::utils::String &startRow, const Kv::utils::String &xStep, CsvFileCache *files)
{
    CCsvFile::Settings s{};
    if (!csvReaderSettings(*this, count, xColumn, yColumn, startRow, xStep, false, s))
        return kBadSetting;
    const int step = s.xStep;
    CCsvFile reader(s.xColumn, s.yColumn, s.startRow, s.rowCount, s.xStep);
    // `files` is null for the table-variable source, because loadCurve passes the cache only for
    // file sources, so ReadCSVData then reads directly.
    const int result = ReadCSVData(reader, source, fromVariable, files);
    if (result != kLoaded) {
        kCsvSite.log("SvrAddXYDataFromCSV函数，读取CSV数据失败!", __LINE__);
        return result;
    }
    // StoreCurveData drops the series if it is empty, if X and Y lengths differ or if the curve
    // number is out of range. A positive step marks X as generated.
    StoreCurveData(curve, std::move(reader.GetXValue()), std::move(reader.GetYValue()), step > 0, step);
    reader.ClearAll();
    return kLoaded;
}

int Folvane::ReadCSVData(CCsvFile &reader, const Kv::utils::String &source, bool fromVariable, CsvFileCache *files)
{
    const Kv::utils::String name = trimmed(source);
    if (fromVariable) {
        if (name.empty()) {
            kReadSite.report(576, "SvrAddXYDataFromCSV函数，CSV表格变量为空", __LINE__);
            return kBadSetting;
        }
        std::string text;
        // With no such variable, stringSetting leaves the name itself as the text, so after the
        // report the name is parsed as CSV.
        if (!stringSetting(name, text))
            kReadSite.report(577, "SvrAddXYDataFromCSV函数，CSV表格变量失败", __LINE__);
        const int result = reader.ReadFromCSVTable(utf8Text(text));
        if (result != kCsvRead)
            kReadSite.report(581, "SvrAddXYDataFromCSV函数，读取CSV表格变量失败", __LINE__);
        return result;
    }
    if (name.empty()) {
        kReadSite.report(576, "SvrAddXYDataFromCSV函数，文件路径非法", __LINE__);
        return kBadSetting;
    }
    std::string path;
    // As with the table, a missing variable leaves the name itself as the path, and loading
    // continues after the report.
    if (!stringSetting(name, path))
        kReadSite.report(577, "SvrAddXYDataFromCSV函数，文件路径转换失败", __LINE__);
    if (Qovi_GetFilePath(path) != 0) {
        kReadSite.report(581, "SvrAddXYDataFromCSV函数，文件路径校验失败!", __LINE__);
        return kBadSetting;
    }
    // Results 0 and 1 are both accepted, and only 2 or more stops the load.
    if (Qovi_ConvertToAbsPath(path) >= 2) {
        kReadSite.report(581, "SvrAddXYDataFromCSV函数，文件路径转换失败!", __LINE__);
        return kBadSetting;
    }
    const QString file = utf8Text(path);
    // Through the cache, curves that name one file share a single read of it. Without it the file
    // is read directly.
    const int result = files ? files->Read(file, reader) : reader.ReadFromFile(file);
    if (result != kCsvRead)
        kReadSite.report(581, "SvrAddXYDataFromCSV函数，文件打开失败", __LINE__);
    return result;
}

} // namespace XYPictureDomain
