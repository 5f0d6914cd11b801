#pragma once
// Shared pieces of the free curve's data sources: result codes, the fault
// reports of the loaders, the rules every setting is read by, and the
// history callback.
#include <string>

#include "csv/csv_file.h"
#include "datasave.h"
#include "object/folvane_report.h"
#include "kv_utils.h"
#include "logger.h"

namespace XYPictureDomain {

class Folvane;

// Results of the loaders, handed to the script methods as their result.
enum LoadResult : int {
    kLoaded = 0,
    kBadCurve = 1,
    kBadSetting = 2, // a setting missing, unusable or inconsistent, or CSV data short
    kFileNotOpened = 3,
    kTooFewLines = 4, // the CSV text has fewer lines than the start row
    kHistoryFailed = 5,
    kNoSeparator = 6, // a number list that no separator splits
};

inline constexpr int kReportKindNotice = 4;

// Where a loader's reports come from: its name and source file.
struct FaultSite {
    const char *function;
    const char *file;

    void report(int code, const char *text, int line) const { reportFault(code, text, function, file, line); }
    void report(int code, const char *monitorText, const char *logText, int line) const
    {
        reportFault(code, monitorText, logText, function, file, line);
    }
    // The pair as a notice: the text was used as it is.
    void notice(int code, const char *text, int line) const
    {
        monitor_report(kReportLevel, code, text, 1);
        logger_printf(kReportLevel, function, file, line, 0, kReportKindNotice, "Folvane", "%s", text);
    }
    // A log line without a monitor entry.
    void log(const char *text, int line) const
    {
        logger_printf(kReportLevel, function, file, line, 0, kReportKind, "Folvane", "%s", text);
    }
};

inline Kv::utils::String trimmed(Kv::utils::String text)
{
    text.trim_left();
    text.trim_right();
    return text;
}

// A point count a source accepts: 0 (all) to 20480; negative ones are refused too.
bool validPointCount(int count);

// The value of the string variable `name` into `value`; false, with the name
// itself as the value, when there is no such variable.
bool stringSetting(const Kv::utils::String &name, std::string &value);

// An X step setting: 0 when empty; false when it cannot be read or is negative.
bool readXStep(Folvane &object, const Kv::utils::String &text, int &step, bool quiet = false);

// The reader settings of a CSV curve's setting texts; false, with the fault
// reported unless `quiet`, when one of them is unusable.
bool csvReaderSettings(Folvane &object, int count, const Kv::utils::String &xColumn, const Kv::utils::String &yColumn,
                       const Kv::utils::String &startRow, const Kv::utils::String &xStep, bool quiet,
                       CCsvFile::Settings &settings);

// Gets the history values of DataSave_Read for the object `user`: appends
// each value to its history buffer; -1 for a missing argument or a value
// of an unknown type.
int ReadData(__tagQOVI_VARIANT *records, int n, void *user);

} // namespace XYPictureDomain
