// Folvane script methods: the dispatch, and the data and range methods 0 to
// 13. Each of these sets its integer result and the handled flag and answers
// 1, except that a loader refuses a step it cannot use (result 7, answer 0,
// handled flag untouched) before it looks at anything else. Curve numbers
// are 1 to 8 here.
#include "object/folvane_methods.h"

#include <cmath>
#include <iterator>
#include <string>

#include "object/curve_limits.h"
#include "object/folvane.h"
#include "object/folvane_output.h"
#include "object/folvane_report.h"
#include "sources/folvane_sources.h"
#include "rtdb.h"

namespace XYPictureDomain {
namespace {

constexpr const char *kSourceFile = "folvane_methods.cpp";
// The integer result a loader sets when stepAccepted refuses its step; the check runs before the
// curve number is looked at, so a bad curve with a bad step answers 7, not kBadCurve.
constexpr int kRefusedStep = 7;

// A data method's integer result, or a refused step.
struct DataAnswer {
    // The value answered hands to set_int_result: for the loaders, LoadCurveData's answer or
    // kBadCurve.
    int result = 0;
    // Set only by kStepRefused; answered then returns 0 and leaves the record's handled flag
    // alone.
    bool refusedStep = false;
};

constexpr DataAnswer kStepRefused{kRefusedStep, true};

bool badCurve(int curve)
{
    // Curve numbers are 1-based, so curve - 1 indexes m_curves and the per-curve arrays only after
    // this check passes.
    return curve < 1 || curve > kCurveCount;
}

// XY curves take no X step, trend curves need one.
bool stepAccepted(const Folvane &o, int step)
{
    // A negative step is refused for every curve type.
    if (step < 0)
        return false;
    if (o.m_nCurveType == 0)
        return step == 0;
    // Type 1 needs a nonzero step; a type other than 0 or 1 refuses every step, so its loaders
    // always answer 0.
    return o.m_nCurveType == 1 && step != 0;
}

// Both ends inside the float range and still apart once narrowed to float:
// the stores divide by the width. NaN is refused too.
bool usableRange(double low, double high)
{
    // Example: low 1.0 and high 1.00000001 narrow to the same float, so the range is refused even
    // though the doubles differ.
    return withinFloatRange(low) && withinFloatRange(high) && static_cast<float>(high) > static_cast<float>(low);
}

Kv::utils::String decimal(int value)
{
    // Steps, start lines and columns are kept as decimal text, so 5 becomes "5".
    return Kv::utils::String::format("%d", value);
}

void fault(int code, const char *text, const char *method, int line)
{
    reportFault(code, text, method, kSourceFile, line);
}

// The name of a variable by id; "" with the report when there is none.
std::string variableName(int id, int code, const char *text, int line)
{
    std::string name;
    // A nonzero answer counts as failure; the name is cleared so a failed lookup yields "", and
    // the caller goes on loading with it.
    if (Rtdb_SvrGetDataName(id, &name) != 0) {
        name.clear();
        fault(code, text, "AddXYDataFromGroupObject", line);
    }
    return name;
}

DataAnswer clearData(MethodCall &c)
{
    return {c.object.ClearData(c.args.get_int(0))};
}

DataAnswer addFromGroupObject(MethodCall &c)
{
    IScriptArgs &a = c.args;
    const int curve = a.get_int(0);
    const int step = a.get_int(6);
    if (!stepAccepted(c.object, step))
        return kStepRefused;
    // All three lookups run, and report their failures, before the curve number is checked.
    const std::string group =
        variableName(a.get_variable_id(2), 547, "SvrAddXYDataFromGroupObject函数，根据ID获取组对象名字失败", __LINE__);
    const std::string x =
        variableName(a.get_variable_id(3), 548, "SvrAddXYDataFromGroupObject函数，根据ID获取X变量名字失败", __LINE__);
    const std::string y =
        variableName(a.get_variable_id(4), 549, "SvrAddXYDataFromGroupObject函数，根据ID获取Y变量名字失败", __LINE__);
    if (badCurve(curve)) {
        fault(546, "SvrAddXYDataFromGroupObject函数，曲线索引非法", "AddXYDataFromGroupObject", __LINE__);
        return {kBadCurve};
    }
    _CURVE_PROP &prop = c.object.m_curves[curve - 1];
    // Source type 0 selects the group-object fields set below; the file and CSV-string loaders use
    // 1 and the string loader 2.
    prop.m_nSourceType = 0;
    prop.m_bUse = 1;
    prop.m_nMaxRows = a.get_int(1);
    prop.m_group.m_strStartTime = a.get_string(5);
    prop.m_group.m_strGroup = group;
    prop.m_group.m_strXValue = x;
    prop.m_group.m_strYValue = y;
    prop.m_group.m_strStep = decimal(step);
    // LoadCurveData's answer becomes the script result unchanged.
    return {c.object.LoadCurveData(curve)};
}

DataAnswer addFromFile(MethodCall &c)
{
    IScriptArgs &a = c.args;
    const int curve = a.get_int(0);
    const int step = a.get_int(6);
    if (!stepAccepted(c.object, step))
        return kStepRefused;
    if (badCurve(curve)) {
        fault(572, "SvrAddXYDataFromFile函数，曲线索引非法", "AddXYDataFromFile", __LINE__);
        return {kBadCurve};
    }
    _CURVE_PROP &prop = c.object.m_curves[curve - 1];
    prop.m_nMaxRows = a.get_int(1);
    // m_nCsvSource 0 selects the file path; AddXYDataFromCSVString shares source type 1 but sets 1
    // here to read its table from a variable.
    prop.m_csvTable.m_nCsvSource = 0;
    prop.m_bUse = 1;
    prop.m_nSourceType = 1;
    prop.m_csvFile.m_strFilePath = a.get_string(4);
    prop.m_csvFile.m_strStartLine = decimal(a.get_int(5));
    prop.m_csvFile.m_strXColumn = decimal(a.get_int(2));
    prop.m_csvFile.m_strStep = decimal(step);
    prop.m_csvFile.m_strYColumn = decimal(a.get_int(3));
    return {c.object.LoadCurveData(curve)};
}

DataAnswer addFromString(MethodCall &c)
{
    IScriptArgs &a = c.args;
    const int curve = a.get_int(0);
    const int step = a.get_int(5);
    if (!stepAccepted(c.object, step))
        return kStepRefused;
    if (badCurve(curve)) {
        fault(562, "SvrAddXYDataFromString函数，曲线索引非法", "AddXYDataFromString", __LINE__);
        return {kBadCurve};
    }
    _CURVE_PROP &prop = c.object.m_curves[curve - 1];
    prop.m_nMaxRows = a.get_int(1);
    prop.m_bUse = 1;
    prop.m_nSourceType = 2;
    _CSV_STRING &s = prop.m_csvString;
    s.m_strXValue = a.get_string(2);
    s.m_strXYValue = trimmed(a.get_string(4));
    s.m_strYValue = a.get_string(3);
    s.m_strStep = decimal(step);
    // An empty combined XY string after trimming means X and Y come as separate strings.
    s.m_bXYSeparate = s.m_strXYValue.empty() ? 1 : 0;
    return {c.object.LoadCurveData(curve)};
}

DataAnswer refresh(MethodCall &c)
{
    int failed = 0;
    for (int curve = 1; curve <= kCurveCount; ++curve)
        if (c.object.LoadCurveData(curve) != 0)
            failed |= 1 << (curve - 1);
    return {failed};
}

DataAnswer setTrendRange(MethodCall &c)
{
    const int curve = c.args.get_int(0);
    const double low = c.args.get_double(1);
    const double high = c.args.get_double(2);
    // Bad input answers 1 with no fault report and leaves the stored range unchanged.
    if (badCurve(curve) || !usableRange(low, high))
        return {1};
    c.object.m_fCurveYMax[curve - 1] = static_cast<float>(high);
    c.object.m_fCurveYMin[curve - 1] = static_cast<float>(low);
    // The new range refilters this curve's points; changePosition then rechecks the mark room, and
    // does nothing until a first paint has laid the plot out.
    c.object.FilterOutPoints(curve);
    c.object.changePosition();
    return {0};
}

DataAnswer getTrendRange(MethodCall &c)
{
    const int curve = c.args.get_int(0);
    if (badCurve(curve))
        return {1};
    const int lowId = c.args.get_variable_id(1);
    const int highId = c.args.get_variable_id(2);
    // A negative id means no output variable; the maximum is written first, and its failure stops
    // before the minimum.
    if (highId >= 0 && !writeRealOrInteger(highId, c.object.m_fCurveYMax[curve - 1])) {
        fault(588, "GetTrendRange函数，获取曲线最大值失败！", "GetTrendRange", __LINE__);
        return {1};
    }
    if (lowId < 0)
        return {0};
    if (!writeRealOrInteger(lowId, c.object.m_fCurveYMin[curve - 1])) {
        fault(589, "GetTrendRange函数，获取曲线最小值失败！", "GetTrendRange", __LINE__);
        return {1};
    }
    return {0};
}

DataAnswer setTrendVisible(MethodCall &c)
{
    const int curve = c.args.get_int(0);
    if (badCurve(curve))
        return {1};
    // Any nonzero argument is stored as 1.
    c.object.m_curves[curve - 1].m_bUse = c.args.get_int(1) != 0 ? 1 : 0;
    // A hidden curve is not filtered when the ranges change: it catches up
    // when it shows again (a filter of an unchanged range keeps its selection).
    if (c.object.m_curves[curve - 1].m_bUse != 0)
        c.object.FilterOutPoints(curve);
    return {0};
}

DataAnswer getTrendVisible(MethodCall &c)
{
    const int curve = c.args.get_int(0);
    // -1 keeps a bad curve number apart from a hidden curve's 0.
    if (badCurve(curve))
        return {-1};
    return {c.object.m_curves[curve - 1].m_bUse != 0 ? 1 : 0};
}

// A failed write of the maximum fails the method too, though the minimum
// is still written.
DataAnswer getXRange(MethodCall &c)
{
    const int minId = c.args.get_variable_id(0);
    const int maxId = c.args.get_variable_id(1);
    bool written = true;
    if (maxId >= 0 && !writeRealOrInteger(maxId, c.object.m_fXMax)) {
        fault(586, "GetXRange脚本函数，设置最大值", "GetXRange", __LINE__);
        written = false;
    }
    if (minId < 0)
        return {1};
    if (!writeRealOrInteger(minId, c.object.m_fXMin)) {
        fault(587, "GetXRange脚本函数，设置最小值", "GetXRange", __LINE__);
        return {1};
    }
    return {written ? 0 : 1};
}

DataAnswer setXRange(MethodCall &c)
{
    const double low = c.args.get_double(0);
    const double high = c.args.get_double(1);
    if (!usableRange(low, high))
        return {1};
    c.object.m_fXMax = static_cast<float>(high);
    c.object.m_fXMin = static_cast<float>(low);
    // The X range is shared, so the filter gets 0 instead of a curve number; unlike SetTrendRange,
    // no changePosition follows.
    c.object.FilterOutPoints(0);
    return {0};
}

DataAnswer showYaxis(MethodCall &c)
{
    const int curve = c.args.get_int(0);
    if (badCurve(curve))
        return {1};
    // The shown Y axis takes this curve's range; changePosition then measures the new end texts
    // for the mark room.
    c.object.m_fYMax = c.object.m_fCurveYMax[curve - 1];
    c.object.m_fYMin = c.object.m_fCurveYMin[curve - 1];
    c.object.changePosition();
    return {0};
}

DataAnswer setDrawMode(MethodCall &c)
{
    const int curve = c.args.get_int(0);
    const int mode = c.args.get_int(1);
    // Only modes 0 to 2 are stored; painting casts them to CurveShape.
    if (badCurve(curve) || mode < 0 || mode > 2)
        return {1};
    c.object.m_nDrawMode[curve - 1] = mode;
    return {0};
}

DataAnswer addFromCsvString(MethodCall &c)
{
    IScriptArgs &a = c.args;
    const int curve = a.get_int(0);
    const int step = a.get_int(6);
    if (!stepAccepted(c.object, step))
        return kStepRefused;
    if (badCurve(curve)) {
        // This path logs through FaultSite with no fault code, unlike the other loaders.
        FaultSite{"AddXYDataFromCSVString", kSourceFile}.log("LoadXYDataFromCSVString函数，曲线索引非法", __LINE__);
        return {kBadCurve};
    }
    _CURVE_PROP &prop = c.object.m_curves[curve - 1];
    prop.m_nMaxRows = a.get_int(1);
    prop.m_bUse = 1;
    prop.m_nSourceType = 1;
    _CSV_TABLE &t = prop.m_csvTable;
    // Source 1 reads the CSV table from the text held in m_strVariable instead of a file.
    t.m_nCsvSource = 1;
    t.m_strVariable = a.get_string(4);
    t.m_strStartLine = decimal(a.get_int(5));
    t.m_strXColumn = decimal(a.get_int(2));
    t.m_strStep = decimal(step);
    t.m_strYColumn = decimal(a.get_int(3));
    return {c.object.LoadCurveData(curve)};
}

template <DataAnswer (*method)(MethodCall &)>
int answered(MethodCall &c)
{
    const DataAnswer answer = method(c);
    // The result is set even for a refused step, so the script still sees 7.
    c.args.set_int_result(answer.result);
    if (answer.refusedStep)
        return 0;
    c.record.handled = 1;
    return 1;
}

// Row order must match folvane_method_table::kMethods, since a script method's number is its row
// index; the static_asserts below check count and names at build time.
constexpr NamedMethod kDataMethods[] = {
    {"ClearData", answered<clearData>},
    {"AddXYDataFromGroupObject", answered<addFromGroupObject>},
    {"AddXYDataFromFile", answered<addFromFile>},
    {"AddXYDataFromString", answered<addFromString>},
    {"Refresh", answered<refresh>},
    {"SetTrendRange", answered<setTrendRange>},
    {"GetTrendRange", answered<getTrendRange>},
    {"SetTrendVisible", answered<setTrendVisible>},
    {"GetTrendVisible", answered<getTrendVisible>},
    {"GetXRange", answered<getXRange>},
    {"SetXRange", answered<setXRange>},
    {"ShowYaxis", answered<showYaxis>},
    {"SetDrawMode", answered<setDrawMode>},
    {"AddXYDataFromCSVString", answered<addFromCsvString>},
};
static_assert(std::size(kDataMethods) == kDataMethodCount, "one row per data method of the shared table");
static_assert(script_method::firstNameMismatch(folvane_method_table::kMethods, kDataMethods) < 0,
              "the data methods' order differs from the shared table");

} // namespace

ScriptMethod dataMethod(int number)
{
    // No bounds check here: SvrRunFunc passes only numbers below kDataMethodCount.
    return kDataMethods[number].method;
}

int Folvane::SvrRunFunc(void *record)
{
    auto *call = static_cast<ScriptCallRecord *>(record);
    // A call without its arguments cannot be served either.
    if (!call || !call->args) {
        reportFault(542, "SvrRunFunc函数，函数句柄为NULL", "SvrRunFunc", kSourceFile, __LINE__);
        return 0;
    }
    // Casting to unsigned makes a negative number wrap large (-1 becomes 4294967295), so the one
    // comparison rejects both ends.
    const auto number = static_cast<uint32_t>(call->method);
    if (number >= static_cast<uint32_t>(kMethodCount)) {
        reportFault(543, "SvrRunFunc函数，函数ID不存在", "SvrRunFunc", kSourceFile, __LINE__);
        return 0;
    }
    MethodCall c{*this, *call->args, *call};
    const int n = static_cast<int>(number);
    // Numbers below kDataMethodCount go to the data table, the rest to overlayMethod; the chosen
    // method sets the result and handled flag itself.
    return (n < kDataMethodCount ? dataMethod(n) : overlayMethod(n))(c);
}

} // namespace XYPictureDomain
