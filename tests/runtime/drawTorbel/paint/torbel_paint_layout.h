#pragma once
// The colours and fields of the painting tests, whose pixels are checked.
#include "torbel_test_support.h"

namespace torbel_test {

// Windows colours in the stream, Qt colours on screen.
inline constexpr uint32_t kBackWin = 0x0000C0, kBack = 0xC00000;
inline constexpr uint32_t kBarWin = 0x00C000, kBar = 0x00C000;
inline constexpr uint32_t kTitleTextWin = 0xC00000, kTitleText = 0x0000C0;
inline constexpr uint32_t kSelectWin = 0x00FFFF, kSelect = 0xFFFF00;

inline TorbelFields layoutFields()
{
    TorbelFields f;
    f.back = kBackWin;
    f.titleBar = kBarWin;
    f.titleText = kTitleTextWin;
    f.select = kSelectWin;
    f.borderOn = 0;
    f.vScroll = 1;
    f.hScroll = 1;
    f.nameTitle = f.dateTitle = f.sizeTitle = "";
    return f;
}

} // namespace torbel_test
