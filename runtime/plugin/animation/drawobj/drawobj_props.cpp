// CDrawObj common properties: name, position, size and visibility.
#include <cmath>
#include <limits>
#include <optional>

#include "common/checked_geometry.h"
#include "common_props.h"
#include "drawobj.h"
#include "logger.h"
#include "script_host.h"

namespace {

constexpr int kLogError = 2;
constexpr int kLogWarning = 4;

void reportNullRecord(int code, const char *monitorText, const char *function, int line, const char *tag)
{
    monitor_report(10, code, monitorText, 1);
    logger_printf(10, function, "drawobj_props.cpp", line, 0, kLogError, tag, "The para is null!");
}

void logNotCommon(const char *function, int line, uint32_t id)
{
    logger_printf(10, function, "drawobj_props.cpp", line, 0, kLogWarning, "DrawObj", "%u,此属性不是构件的公共属性",
                  id);
}

void setNumber(ScriptPropRecord &record, int value)
{
    record.value_type = SCRIPT_VALUE_NUMBER;
    record.int_value = value;
    record.real_value = value;
}

// The value a set carries: the integer for value type 1, the real truncated
// toward zero for value type 2. A real that no int can hold is refused, like
// an unknown value type.
std::optional<int32_t> valueToSet(const ScriptPropRecord &record)
{
    if (record.value_type == SCRIPT_VALUE_NUMBER)
        return record.int_value;
    if (record.value_type != SCRIPT_VALUE_REAL)
        return std::nullopt;
    const double truncated = std::trunc(record.real_value);
    if (!(truncated >= std::numeric_limits<int32_t>::min() && truncated <= std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(truncated);
}

using checked_geometry::clampToInt;
using checked_geometry::diff;
using checked_geometry::sum;

} // namespace

int CDrawObj::SvrGetProp(void *para)
{
    if (!para) {
        reportNullRecord(5, "SvrGetProp para is null!", "SvrGetProp", __LINE__, "CDrawObj::SvrGetProp");
        return 0;
    }
    auto &record = *static_cast<ScriptPropRecord *>(para);
    record.handled = 1;
    const auto id = static_cast<uint32_t>(record.prop_id);
    switch (id) {
    case kPropName:
        record.value_type = SCRIPT_VALUE_TEXT;
        record.text_value = m_strName.str();
        return 1;
    case kPropLeft: setNumber(record, m_rect.left); return 1;
    case kPropTop: setNumber(record, m_rect.top); return 1;
    case kPropWidth: setNumber(record, clampToInt(diff(m_rect.right, m_rect.left))); return 1;
    case kPropHeight: setNumber(record, clampToInt(diff(m_rect.bottom, m_rect.top))); return 1;
    case kPropZero: setNumber(record, 0); return 1;
    case kPropVisible: setNumber(record, SvrGetObjVisible()); return 1;
    default: logNotCommon("SvrGetProp", __LINE__, id); return 0;
    }
}

int CDrawObj::SvrSetProp(void *para)
{
    if (!para) {
        reportNullRecord(4, "SvrSetProp para is null!", "SvrSetProp", __LINE__, "CDrawObj::SvrSetProp");
        return 0;
    }
    auto &record = *static_cast<ScriptPropRecord *>(para);
    record.handled = 1;
    const auto id = static_cast<uint32_t>(record.prop_id);
    if (id > kPropVisible) {
        logNotCommon("SvrSetProp", __LINE__, id);
        return 0;
    }
    if (id == kPropName || id == kPropZero)
        return 1;
    const std::optional<int32_t> value = valueToSet(record);
    if (!value)
        return 0;
    const int32_t v = *value;
    // A far edge that would leave the int range stops at its end: the
    // rectangle keeps its orientation and loses what does not fit.
    switch (id) {
    case kPropLeft:
        m_rect.right = clampToInt(sum(diff(m_rect.right, m_rect.left), v));
        m_rect.left = v;
        break;
    case kPropTop:
        m_rect.bottom = clampToInt(sum(diff(m_rect.bottom, m_rect.top), v));
        m_rect.top = v;
        break;
    case kPropWidth:
        if (v >= 0)
            m_rect.right = clampToInt(sum(m_rect.left, v));
        break;
    case kPropHeight:
        if (v >= 0)
            m_rect.bottom = clampToInt(sum(m_rect.top, v));
        break;
    case kPropVisible: SvrSetObjVisible(v != 0 ? 1 : 0); break;
    }
    return 1;
}
