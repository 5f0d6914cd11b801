#pragma once
// The streams of the two file-browser examples, until the design-time editor
// writes them: examples/torbel-list/torbel.stream and
// examples/torbel-icons/torbel.stream. The program torbel_example_streams
// writes them; a test checks the committed files against these fields.
#include "torbel_stream_layout.h"

namespace torbel_test {

inline torbel_stream::TorbelFields exampleFields(int32_t viewMode)
{
    torbel_stream::TorbelFields f;
    const qovi::common::FontFace face{1033, "WenQuanYi Micro Hei", 14, 400};
    f.titleFont = {qovi::common::FontFace{1033, "WenQuanYi Micro Hei", 15, 700}};
    f.fileFont = {face};
    f.iconFont = {qovi::common::FontFace{1033, "WenQuanYi Micro Hei", 12, 400}};
    f.back = 0xFFFFFF;
    f.titleBar = 0x804020;
    f.select = 0xF0C080;
    f.borderWidth = 2;
    f.border = 0x404040;
    f.viewMode = viewMode;
    f.vScroll = 1;
    f.hScroll = viewMode == 0 ? 1 : 0;
    f.folder = {1, "dir"};
    f.fileName = {2, "name"};
    f.fullPath = {3, "path"};
    return f;
}

} // namespace torbel_test
