// The drawing objects' base property stream with its animation connections.
// The bytes go to a plain object and to one that carries a text (the kinds
// that set a text or its colour act only on such owners); each object then
// runs every connection for a few ticks, with the variables changing between
// them: refresh, the blink phases, a touch, a keyboard sync and a redraw, and
// the action codes the bytes after the stream give (hot keys among them).
// Those bytes first set edges near the int limits, from scripts and the host
// (fuzz_edges.h); the object's region, validation region and properties are
// read back and it is drawn, as itself and into cells, before and after. A
// negative string count is refused with a block error, as the host expects;
// anything else must come back.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "aniobj.h"
#include "drawobj.h"
#include "fuzz_check.h"
#include "fuzz_edges.h"
#include "fuzz_runtime.h"
#include "kv_utils.h"
#include "qovihost_standin.h"
#include "script_host.h"

namespace {

constexpr int kRunCodes[] = {0, 1, 2, 3, 11111, 5, 88888};
constexpr int kTicks = 4;
constexpr size_t kMaxExtraCodes = 16;

class TextOwner : public CDrawObj {
public:
    int GetObjType() override { return 2; }
    void GetObjText(Kv::utils::String &out) override { out = m_text; }
    void SetObjText(Kv::utils::String in) override { m_text = in; }

private:
    Kv::utils::String m_text;
};

// The variables of freshHost, given values that cross the usual ranges.
void setVariables(int tick)
{
    namespace standin = qovi::standin;
    standin::set_variable(1, tick * 37 - 20);
    standin::set_variable(2, tick * 1.5e3 - 0.25);
    standin::set_variable(3, tick % 2);
    standin::set_variable(8, tick == 3 ? -1e300 : tick * 0.5);
}

// The geometry the host and scripts read, and drawing into cells at the limits.
void inspect(CDrawObj &o)
{
    qovi_fuzz::readEdges(o);
    QRegion region;
    o.GetValidateRgn(region);
    QImage image(32, 24, QImage::Format_RGB32);
    QPainter painter(&image);
    o.Draw(&painter);
    const CRect before = o.m_rect;
    for (const CRect &cell : {CRect(0, 0, 32, 24), CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)}) {
        o.DrawCellOne(&painter, cell);
        FUZZ_CHECK(o.m_rect == before);
    }
    o.ChangeObjToCell(INT_MIN, 0, INT_MAX, 24);
    o.ChangeCellToObj(INT_MIN, 0, INT_MAX, 24);
    o.m_rect = before;
}

void run(CDrawObj &o, const uint8_t *extra, size_t extraSize)
{
    const auto last = [](int32_t edge) { return edge == INT_MIN ? edge : edge - 1; }; // one past the last pixel
    qovi_fuzz::Region region{{o.m_rect.left, o.m_rect.top, last(o.m_rect.right), last(o.m_rect.bottom)}};
    const size_t used = qovi_fuzz::applyEdges(o, region, extra, extraSize);
    extra += used;
    extraSize -= used;
    inspect(o);
    struct Host : Script::IHost {
    } host;
    o.set_draw_object_host(&host);
    for (int tick = 0; tick < kTicks; ++tick) {
        setVariables(tick);
        qovi::standin::push_keyboard_reply(tick % 2 == 0 ? 1 : 0, std::to_string(tick * 11));
        for (int i = 0; i < o.m_arrayAnimate.GetSize(); ++i)
            qovi::standin::push_sync_text(o.m_arrayAnimate.GetAt(i), std::to_string(tick - 1));
        for (const int code : kRunCodes)
            o.RunAndDrawObj(code, 0, 0);
        for (size_t i = 0; i < extraSize && i < kMaxExtraCodes; ++i)
            o.RunAndDrawObj(extra[i], 0, 0);
    }
    inspect(o);
}

template <class Owner>
void readAndRun(const uint8_t *data, size_t size)
{
    qovi_fuzz::freshHost();
    const std::vector<uint8_t> bytes(data, data + size);
    Kv::utils::MemoryBuffer source(bytes);
    Owner o;
    try {
        const int read = o.deserialize(&source);
        FUZZ_CHECK(read == 0 || read == 1);
    } catch (const Kv::utils::deserialize_block_error &) {
        return;
    }
    FUZZ_CHECK(source.position() >= 0 && source.position() <= static_cast<int64_t>(size));
    const size_t end = static_cast<size_t>(source.position());
    run(o, data + end, size - end);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qovi_fuzz::startRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readAndRun<CDrawObj>(data, size);
    readAndRun<TextOwner>(data, size);
    return 0;
}
