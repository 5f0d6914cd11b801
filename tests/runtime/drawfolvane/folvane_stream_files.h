#pragma once
// The committed stream files that the test-side writer makes: the golden
// streams of tests/data and the streams of the free-curve examples
// (examples/folvane-*/folvane.stream). The tests compare each file with the
// writer's bytes; scripts/update-streams writes them anew after a row here
// changed.
//
// Each example stream has its curves select one data source; the variable
// names and ids match the example's scenario.json (ids in list order from 1).
#include <string>
#include <vector>

#include "folvane_stream_probes.h"
#include "folvane_new_fields.h"

namespace folvane_test {

struct GoldenRow {
    const char *label;
    const char *file; // in tests/data
    FolvaneFields (*fields)();
};

inline const GoldenRow kGoldenRows[] = {
    {"Defaults", "folvane_default.stream", [] { return newFields(); }},
    {"Edited", "folvane_edited.stream", &editedFields},
};

namespace examples {

constexpr StoredPen kRed{0, 2, 2, 0x0000FF}; // Windows colours 0x00BBGGRR
constexpr StoredPen kBlue{0, 2, 2, 0xFF0000};

// A plot of X 0..300 and Y 0..200 with whole-number marks.
inline FolvaneFields plot()
{
    FolvaneFields f = newFields();
    f.xDecimals = 0;
    f.yDecimals = 0;
    f.xMarkHeight = 20;
    f.yMarkWidth = 36;
    return f;
}

inline void useCurve(CurveFields &c, int sourceType, const StoredPen &pen)
{
    c.use = 1;
    c.sourceType = sourceType;
    c.maxRows = 0;
    c.pen = pen;
}

inline void output(CurveFields &c, const char *x, int xId, const char *y, int yId)
{
    c.outputX = x;
    c.outputXId = xId;
    c.outputY = y;
    c.outputYId = yId;
}

// Variables: csv_path (1), x_out (2), y_out (3). Both curves read data/curve.csv.
inline FolvaneFields csvFile()
{
    FolvaneFields f = plot();
    for (int i = 0; i < 2; ++i) {
        CurveFields &c = f.curves[i];
        useCurve(c, 1, i == 0 ? kRed : kBlue);
        c.csvSource = 0;
        c.filePath = "csv_path";
        c.fileStartLine = "2"; // below the header
        c.fileXColumn = "1";
        c.fileYColumn = i == 0 ? "2" : "3";
    }
    output(f.curves[0], "x_out", 2, "y_out", 3);
    return f;
}

// Variables: table (1), x_out (2), y_out (3). The CSV text is the value of "table".
inline FolvaneFields csvText()
{
    FolvaneFields f = plot();
    for (int i = 0; i < 2; ++i) {
        CurveFields &c = f.curves[i];
        useCurve(c, 1, i == 0 ? kRed : kBlue);
        c.csvSource = 1;
        c.tableVariable = "table";
        c.tableStartLine = "2";
        c.tableXColumn = "1";
        c.tableYColumn = i == 0 ? "2" : "3";
    }
    output(f.curves[1], "x_out", 2, "y_out", 3);
    return f;
}

// Variables: xs (1), ys (2), xy (3), x_out (4), y_out (5). Curve 1 from
// separate X and Y lists, curve 2 from one list of X, Y pairs.
inline FolvaneFields xyStrings()
{
    FolvaneFields f = plot();
    CurveFields &separate = f.curves[0];
    useCurve(separate, 2, kRed);
    separate.xySeparate = 1;
    separate.stringX = "xs";
    separate.stringY = "ys";
    CurveFields &pairs = f.curves[1];
    useCurve(pairs, 2, kBlue);
    pairs.xySeparate = 0;
    pairs.stringXY = "xy";
    output(separate, "x_out", 4, "y_out", 5);
    return f;
}

// Trend curves of the group "boiler": one sample every 10 X units, the
// newest records between the times held by start_time (4) and end_time (5).
// Outputs: t_out (1), temp_out (2), pressure_out (3, an integer variable).
inline FolvaneFields history()
{
    FolvaneFields f = plot();
    f.curveType = 1;
    const char *members[] = {"temp", "pressure"};
    for (int i = 0; i < 2; ++i) {
        CurveFields &c = f.curves[i];
        useCurve(c, 0, i == 0 ? kRed : kBlue);
        c.group = "boiler";
        c.groupY = members[i];
        c.groupStep = "10";
        c.startTime = "start_time";
        c.endTime = "end_time";
    }
    output(f.curves[0], "t_out", 1, "temp_out", 2);
    output(f.curves[1], "", -1, "pressure_out", 3);
    return f;
}

// Variables: xy (1). One grey curve from the X, Y pairs of "xy", under the
// overlay the scenario draws.
inline FolvaneFields overlay()
{
    FolvaneFields f = plot();
    CurveFields &c = f.curves[0];
    useCurve(c, 2, StoredPen{0, 2, 2, 0x909090});
    c.xySeparate = 0;
    c.stringXY = "xy";
    return f;
}

// No curve in use: the scenario loads curves 1 to 4 through the script
// methods, which take the pens from here.
inline FolvaneFields script()
{
    FolvaneFields f = plot();
    const StoredPen pens[] = {kRed, kBlue, StoredPen{0, 2, 2, 0x008000}, StoredPen{0, 2, 2, 0x0080FF}};
    for (int i = 0; i < 4; ++i)
        f.curves[i].pen = pens[i];
    return f;
}

struct ExampleRow {
    const char *folder;
    FolvaneFields (*fields)();
    int curvesInUse; // the first ones
};

inline const ExampleRow kExamples[] = {
    {"folvane-csv-file", &csvFile, 2}, {"folvane-csv-text", &csvText, 2}, {"folvane-xy-strings", &xyStrings, 2},
    {"folvane-history", &history, 2},  {"folvane-overlay", &overlay, 1},  {"folvane-script", &script, 0},
};

} // namespace examples

using examples::ExampleRow;
using examples::kExamples;

// A file the writer makes, relative to the source tree.
struct StreamFile {
    std::string path;
    FolvaneFields (*fields)();
};

inline std::vector<StreamFile> streamFiles()
{
    std::vector<StreamFile> files;
    for (const GoldenRow &row : kGoldenRows)
        files.push_back({std::string("tests/data/") + row.file, row.fields});
    for (const ExampleRow &row : kExamples)
        files.push_back({std::string("examples/") + row.folder + "/folvane.stream", row.fields});
    return files;
}

} // namespace folvane_test
