// The free curve's script methods. An input is a list of calls (script_calls.h)
// run through SvrRunFunc against a fresh object, read from the stream of a
// newly created one and initialised; then Draws on a small image (plain, then
// turned and clipped), whose pixels bound what the overlay commands and the
// data can cost. The pseudo methods -1 .. -5 of script_calls.h set the
// object's edges near the int limits, as scripts and the host do.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "object/folvane.h"
#include "folvane_new_fields.h"
#include "fuzz_check.h"
#include "fuzz_runtime.h"
#include "fuzz_views.h"
#include "kv_utils.h"
#include "script_calls.h"
#include "script_host.h"

namespace {

using XYPictureDomain::Folvane;

constexpr int kInitialise = -2;
constexpr int kWidth = 96;
constexpr int kHeight = 72;

const std::vector<uint8_t> &newObjectStream()
{
    static const std::vector<uint8_t> bytes = folvane_test::FolvaneStreamWriter().stream(folvane_test::newFields());
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qovi_fuzz::startRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qovi_fuzz::freshHost();
    Folvane o;
    Kv::utils::MemoryBuffer source(newObjectStream());
    FUZZ_CHECK(o.deserialize(&source) == 1);
    struct Host : Script::IHost {
    } host;
    o.set_draw_object_host(&host);
    o.set_region(0, 0, kWidth - 1, kHeight - 1);
    o.RunAndDrawObj(kInitialise, 0, 0);
    for (const qovi_fuzz::ScriptCall &call : qovi_fuzz::decodeCalls(data, size))
        qovi_fuzz::runCall(o, call);
    qovi_fuzz::paintViews(o, kWidth, kHeight);
    return 0;
}
