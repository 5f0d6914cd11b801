// The file browser's property stream, then the object as the host runs it
// over a small storage tree: the first visibility, a paint, the touches the
// bytes after the stream describe, a paint of the other view, the touches
// once more and a last paint. The bytes after the stream first set edges
// near the int limits, from scripts and the host (fuzz_edges.h); touches
// land around the object wherever it lies, and every paint is made twice:
// on the panel and with the painter moved to the object's corner. Nothing beside the roots may change, and no
// folder outside them may be listed. A negative string count is refused with
// a block error, as the host expects; anything else must come back.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_edges.h"
#include "fuzz_runtime.h"
#include "fuzz_torbel.h"
#include "kv_utils.h"
#include "qovihost_standin.h"
#include "script_host.h"
#include "object/torbel.h"

namespace {

enum RunCode : int {
    kFirstVisibility = -1,
    kVisibility = 0,
    kClickRecord = 11111,
    kPress = 22222,
    kRelease = 33333,
    kMove = 66666,
    kNoAction = 88888,
};

constexpr int kWidth = qovi_fuzz::kTorbelWidth;
constexpr int kHeight = qovi_fuzz::kTorbelHeight;
// Touches land a little beyond the object too.
constexpr int kMargin = 8;
constexpr size_t kMaxTouches = 64;

// A point `offset` pixels from an edge, kept within int.
int around(int32_t edge, int offset)
{
    const int64_t v = int64_t(edge) + offset;
    return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

void paintBoth(Torbel &o)
{
    qovi_fuzz::paint(o);
    qovi_fuzz::paint(o, o.m_rect.left, o.m_rect.top);
}

// Four bytes a touch: the code, x and y across the object, the milliseconds
// since the one before (up to about a second, so that double presses occur).
void touch(Torbel &o, const uint8_t *bytes, size_t size)
{
    static constexpr int codes[] = {kPress, kClickRecord, kMove, kRelease, kVisibility, kNoAction};
    for (size_t i = 0; i + 4 <= size && i / 4 < kMaxTouches; i += 4) {
        const int code = codes[bytes[i] % (sizeof codes / sizeof codes[0])];
        const int x = around(o.m_rect.left, bytes[i + 1] * (kWidth + 2 * kMargin) / 256 - kMargin);
        const int y = around(o.m_rect.top, bytes[i + 2] * (kHeight + 2 * kMargin) / 256 - kMargin);
        qovi::standin::advance_tick(bytes[i + 3] * 4);
        o.RunAndDrawObj(code, x, y);
        if (code == kPress)
            paintBoth(o);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qovi_fuzz::startFileBrowserRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qovi_fuzz::freshHost();
    qovi_fuzz::freshStorage();
    qovi::standin::set_tick_count(10000);
    const std::vector<uint8_t> bytes(data, data + size);
    Kv::utils::MemoryBuffer source(bytes);
    {
        Torbel o;
        try {
            const int read = o.deserialize(&source);
            FUZZ_CHECK(read == 0 || read == 1);
        } catch (const Kv::utils::deserialize_block_error &) {
            return 0;
        }
        FUZZ_CHECK(source.position() >= 0 && source.position() <= static_cast<int64_t>(size));
        const size_t end = static_cast<size_t>(source.position());
        struct Host : Script::IHost {
        } host;
        o.set_draw_object_host(&host);
        o.set_region(0, 0, kWidth - 1, kHeight - 1);
        qovi_fuzz::Region region{{0, 0, kWidth - 1, kHeight - 1}};
        const size_t edges = qovi_fuzz::applyEdges(o, region, data + end, size - end);
        const uint8_t *touches = data + end + edges;
        const size_t touchBytes = size - end - edges;
        o.RunAndDrawObj(kFirstVisibility, 0, 0);
        paintBoth(o);
        touch(o, touches, touchBytes);
        o.m_nViewMode = o.m_nViewMode == 1 ? 0 : 1;
        paintBoth(o);
        touch(o, touches, touchBytes);
        paintBoth(o);
        qovi_fuzz::readEdges(o);
        qovi_fuzz::checkListedInside(o.m_listShow);
    }
    qovi_fuzz::checkOutsideUntouched();
    return 0;
}
