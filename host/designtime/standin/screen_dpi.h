#pragma once
// A screen of a chosen resolution for one module: its import of GetDeviceCaps
// answers the given pixels per inch on display device contexts and passes
// every other question on. Wine reports one value for both axes; this lets a
// stand-in show the module a screen whose axes differ.
#include <windows.h>

namespace qovi {
namespace designtime {

struct ScreenDpiValues {
    int horizontal;
    int vertical;
};

// Rewrites the module's import address of gdi32's GetDeviceCaps. False when
// the module does not import it. Affects only calls made after it returns,
// so it must run before the module reads the screen. Calling again changes
// the values the redirected import answers.
bool RedirectScreenDpi(HMODULE module, ScreenDpiValues dpi);

} // namespace designtime
} // namespace qovi
