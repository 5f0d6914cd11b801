// The free curve's property stream. The same bytes go through the current
// reader (header and body) and through the readers of the older body layouts;
// each object is then run as the host runs it: initialisation, the visibility
// program, a Draw on a small image (plain, then turned and clipped), touches, the property calls and a second
// Draw. The bytes after the stream first set edges near the int limits, from
// scripts and the host (fuzz_edges.h), before the touches. A negative string count is refused with a block error, as the host
// expects; anything else must come back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/checked_geometry.h"
#include "object/folvane.h"
#include "fuzz_check.h"
#include "fuzz_edges.h"
#include "fuzz_runtime.h"
#include "fuzz_views.h"
#include "kv_utils.h"
#include "script_host.h"

namespace {

using XYPictureDomain::Folvane;

using Reader = int (Folvane::*)(Kv::utils::IBuffer *);
constexpr Reader kReaders[] = {&Folvane::deserialize, &Folvane::deserialize322, &Folvane::deserialize316,
                               &Folvane::deserialize315};

enum RunCode : int { kInitialise = -2, kVisibility = 0, kPress = 22222, kMove = 66666 };

constexpr int kWidth = 96;
constexpr int kHeight = 72;

void draw(Folvane &o)
{
    qovi_fuzz::paintViews(o, kWidth, kHeight);
}

void properties(Folvane &o)
{
    const int32_t values[] = {3, 2, kWidth - 4, kHeight - 3, 0, 1, 0};
    for (int32_t id = 0; id <= 7; ++id) {
        ScriptPropRecord record;
        record.prop_id = id;
        o.SvrGetProp(&record);
        record.value_type = SCRIPT_VALUE_NUMBER;
        record.int_value = id < 7 ? values[id] : -1;
        record.real_value = record.int_value;
        o.SvrSetProp(&record);
    }
}

void run(Folvane &o, const uint8_t *extra, size_t extraSize)
{
    struct Host : Script::IHost {
    } host;
    o.set_draw_object_host(&host);
    o.set_region(0, 0, kWidth - 1, kHeight - 1);
    o.RunAndDrawObj(kInitialise, 0, 0);
    o.RunAndDrawObj(kVisibility, 0, 0);
    draw(o);
    qovi_fuzz::Region region{{0, 0, kWidth - 1, kHeight - 1}};
    qovi_fuzz::applyEdges(o, region, extra, extraSize);
    draw(o);
    // The plot may lie at the int limits now: its centre is taken saturating.
    const QPointF centre = o.m_rcPlot.center();
    using checked_geometry::truncToInt;
    o.RunAndDrawObj(kPress, truncToInt(centre.x()), truncToInt(centre.y()));
    o.RunAndDrawObj(kMove, truncToInt(centre.x() + 1), truncToInt(centre.y() - 1));
    properties(o);
    draw(o);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qovi_fuzz::startRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    for (const Reader reader : kReaders) {
        qovi_fuzz::freshHost();
        Folvane o;
        Kv::utils::MemoryBuffer source(bytes);
        try {
            const int read = (o.*reader)(&source);
            FUZZ_CHECK(read == 0 || read == 1);
        } catch (const Kv::utils::deserialize_block_error &) {
            continue;
        }
        FUZZ_CHECK(source.position() >= 0 && source.position() <= static_cast<int64_t>(size));
        const size_t end = static_cast<size_t>(source.position());
        run(o, data + end, size - end);
    }
    return 0;
}
