// Folvane host properties: position, size and visibility. Unlike CDrawObj,
// a set takes the integer value whatever the value type.
#include <cstdint>

#include "common_props.h"
#include "object/folvane.h"
#include "object/folvane_report.h"
#include "script_host.h"

namespace XYPictureDomain {
namespace {

constexpr const char *kSourceFile = "folvane_props.cpp";

// Keeps the low 32 bits of a wider sum, so an overflowing result wraps around instead of failing;
// 2147483647 + 1 comes back as -2147483648.
int32_t edge(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

void setNumber(ScriptPropRecord &record, int32_t value, double real)
{
    record.value_type = SCRIPT_VALUE_NUMBER;
    record.int_value = value;
    record.real_value = real;
    record.handled = 1;
}

// The real value mirrors the integer, so a reader of either field sees the same number.
void setNumber(ScriptPropRecord &record, int32_t value)
{
    setNumber(record, value, value);
}

// Moves the span to start at v and keeps its length.
void moveSpan(int32_t &first, int32_t &last, int32_t v)
{
    // The end moves by v minus the old start, so it is computed before the start is overwritten;
    // span 10..29 moved to 50 gives 50..69, still 20 wide.
    last = edge(int64_t{last} + v - first);
    first = v;
}

} // namespace

int Folvane::SvrGetProp(void *para)
{
    if (!para) {
        reportFault(537, "SvrGetProp函数，pProp为NLLL", "SvrGetProp", kSourceFile, __LINE__);
        return 0;
    }
    auto &record = *static_cast<ScriptPropRecord *>(para);
    // Cleared first so an unknown property leaves the record marked unhandled.
    record.handled = 0;
    const CRect &r = m_rcRegion;
    switch (record.prop_id) {
    case kPropLeft: setNumber(record, r.left); return 1;
    case kPropTop: setNumber(record, r.top); return 1;
    // The span is inclusive: left 10 and right 29 give width 20.
    case kPropWidth: setNumber(record, edge(int64_t{r.right} - r.left + 1)); return 1;
    case kPropHeight: setNumber(record, edge(int64_t{r.bottom} - r.top + 1)); return 1;
    case kPropZero: setNumber(record, 0); return 1;
    case kPropVisible: setNumber(record, m_nVisible, static_cast<uint32_t>(m_nVisible)); return 1;
    default: reportFault(535, "获取的属性值不存在", "SvrGetProp", kSourceFile, __LINE__); return 0;
    }
}

int Folvane::SvrSetProp(void *para)
{
    if (!para) {
        reportFault(538, "SvrSetProp函数pProp为NLLL", "SvrSetProp函数Prop为NLLL", "SvrSetProp", kSourceFile, __LINE__);
        return 0;
    }
    auto &record = *static_cast<ScriptPropRecord *>(para);
    record.handled = 0;
    // Only the integer field is read, whatever type the caller set.
    const int32_t v = record.int_value;
    CRect &r = m_rcRegion;
    switch (record.prop_id) {
    case kPropLeft: moveSpan(r.left, r.right, v); break;
    case kPropTop: moveSpan(r.top, r.bottom, v); break;
    case kPropWidth:
        // A negative width is ignored but still reported as handled; width 0 puts right one left
        // of left, which reads back as width 0.
        if (v >= 0)
            r.right = edge(int64_t{r.left} + v - 1);
        break;
    case kPropHeight:
        if (v >= 0)
            r.bottom = edge(int64_t{r.top} + v - 1);
        break;
    // Accepted and ignored; a get of this property always returns 0.
    case kPropZero: break;
    // Any nonzero value becomes 1.
    case kPropVisible: m_nVisible = v != 0 ? 1 : 0; break;
    default: reportFault(536, "获取的属性值不存在", "SvrSetProp", kSourceFile, __LINE__); return 0;
    }
    // Reached only for known ids, including a negative size that was ignored.
    record.handled = 1;
    return 1;
}

} // namespace XYPictureDomain
