// The file browser's script methods. An input is a list of calls
// (script_calls.h) run through SvrRunFunc against a fresh object, read from
// the stream of a newly created one and showing the user root (as a double
// tap leaves it), over a small storage tree; then a paint of both views.
// Nothing beside the roots may change, and no folder outside them may be
// listed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_runtime.h"
#include "fuzz_torbel.h"
#include "kv_utils.h"
#include "script_calls.h"
#include "script_host.h"
#include "object/torbel.h"
#include "torbel_stream_layout.h"

namespace {

// A new object's stream, with its outputs on text variables of freshHost.
const std::vector<uint8_t> &newObjectStream()
{
    static const std::vector<uint8_t> bytes = [] {
        torbel_stream::TorbelFields f;
        f.vScroll = f.hScroll = 1;
        f.folder = {4, "s"};
        f.fileName = {7, "path"};
        f.fullPath = {6, "csv"};
        return torbel_stream::TorbelStreamWriter().stream(f);
    }();
    return bytes;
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
    {
        Torbel o;
        Kv::utils::MemoryBuffer source(newObjectStream());
        FUZZ_CHECK(o.deserialize(&source) == 1);
        struct Host : Script::IHost {
        } host;
        o.set_draw_object_host(&host);
        o.set_region(0, 0, qovi_fuzz::kTorbelWidth - 1, qovi_fuzz::kTorbelHeight - 1);
        o.OpenRoot(torbel_storage::kUser);
        qovi_fuzz::paint(o);
        for (const qovi_fuzz::ScriptCall &call : qovi_fuzz::decodeCalls(data, size))
            qovi_fuzz::runCall(o, call);
        qovi_fuzz::paint(o);
        qovi_fuzz::checkListedInside(o.m_listShow);
        o.m_nViewMode = o.m_nViewMode == 1 ? 0 : 1;
        qovi_fuzz::paint(o);
    }
    qovi_fuzz::checkOutsideUntouched();
    return 0;
}
