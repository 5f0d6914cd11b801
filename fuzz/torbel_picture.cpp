// The file browser's custom-icon pictures: an input is the bytes of a picture
// file in the user root, given to the icon method. The method answers 0 or
// -1, and a picture it keeps fits the icon bound on both sides.
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_torbel.h"
#include "script_args.h"
#include "script_host.h"
#include "object/torbel.h"
#include "files/torbel_picture.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qovi_fuzz::startFileBrowserRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qovi_fuzz::freshHost();
    torbel_storage::resetStorage();
    qovi_fuzz::writeFile(torbel_storage::kUser + QStringLiteral("/picture.png"),
                         QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size)));
    Torbel o;
    qovi::standin::ScriptArgs args(
        {qovi::standin::ScriptArgs::text("$QOVI_DIR_USER/picture.png"), qovi::standin::ScriptArgs::text("*png")});
    ScriptCallRecord record;
    record.method = 13; // ChangeFileIcon
    record.args = &args;
    o.SvrRunFunc(&record);
    FUZZ_CHECK(args.has_int_result());
    FUZZ_CHECK(args.int_result() == 0 || args.int_result() == -1);
    FUZZ_CHECK(o.m_vecIcons.size() == (args.int_result() == 0 ? 1 : 0));
    for (const MImg_type &icon : o.m_vecIcons)
        FUZZ_CHECK(icon.image.width() <= torbel_picture::kMaxSide && icon.image.height() <= torbel_picture::kMaxSide);
    return 0;
}
