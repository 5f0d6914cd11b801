#pragma once
// Edges near the int limits, as scripts (properties 1-4) and the host (the
// region) set them on a drawing object. An input spends a few bytes on them:
// a count, then two bytes an edge, the kind and the value.
#include <climits>
#include <cstddef>
#include <cstdint>

#include "draw_object.h"
#include "script_host.h"

namespace qovi_fuzz {

// The object's region as the host last set it: left, top, right, bottom.
struct Region {
    int32_t edges[4];
};

constexpr size_t kMaxEdges = 4;
constexpr int32_t kEdgeValues[] = {INT_MIN, INT_MIN + 1, -(1 << 30), -1, 0, 1, 95, 1 << 30, INT_MAX - 1, INT_MAX};
constexpr size_t kEdgeValueCount = sizeof kEdgeValues / sizeof kEdgeValues[0];

// A limit from one byte, give or take two pixels inside the int range: the
// bytes 0-9 are the limits themselves, 10-19 one more, 20-29 two more, 30-39
// two less, 40-49 one less, and so on.
inline int32_t edgeValue(uint8_t byte)
{
    const int64_t offset = int64_t(byte / kEdgeValueCount % 5 + 2) % 5 - 2;
    const int64_t value = int64_t(kEdgeValues[byte % kEdgeValueCount]) + offset;
    return static_cast<int32_t>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// Kinds 0-3: property 1-4 from a script, as an integer or (kinds 8-11) as a
// real; kinds 4-7: one edge of the host's region.
inline void setEdge(draw_object_c &o, Region &region, uint8_t kind, uint8_t value)
{
    const int32_t v = edgeValue(value);
    const int k = kind % 12;
    if (k >= 4 && k < 8) {
        region.edges[k - 4] = v;
        o.set_region(region.edges[0], region.edges[1], region.edges[2], region.edges[3]);
        return;
    }
    ScriptPropRecord record;
    record.prop_id = k % 4 + 1;
    record.value_type = k < 4 ? SCRIPT_VALUE_NUMBER : SCRIPT_VALUE_REAL;
    record.int_value = v;
    record.real_value = v + 0.75;
    o.SvrSetProp(&record);
}

// The region and the four properties read back, as the host and scripts do.
inline void readEdges(draw_object_c &o)
{
    int l, t, r, b;
    o.get_region(l, t, r, b);
    for (int id = 1; id <= 4; ++id) {
        ScriptPropRecord record;
        record.prop_id = id;
        o.SvrGetProp(&record);
    }
}

// Applies the edges the input's bytes describe; answers how many it used.
inline size_t applyEdges(draw_object_c &o, Region &region, const uint8_t *bytes, size_t size)
{
    if (size == 0)
        return 0;
    const size_t count = bytes[0] % (kMaxEdges + 1);
    size_t used = 1;
    for (size_t i = 0; i < count && used + 2 <= size; ++i, used += 2)
        setEdge(o, region, bytes[used], bytes[used + 1]);
    readEdges(o);
    return used;
}

} // namespace qovi_fuzz
