// Screen pixels per inch and the scale factor the dialogs and pickers use.
#include "dialog_helpers.h"

namespace {

struct ScreenDpi {
    int horizontal = 96;
    int vertical = 96;

    ScreenDpi()
    {
        if (HDC screen = ::GetDC(nullptr)) {
            horizontal = ::GetDeviceCaps(screen, LOGPIXELSX);
            vertical = ::GetDeviceCaps(screen, LOGPIXELSY);
            ::ReleaseDC(nullptr, screen);
        }
    }
};

// Read when the plug-in is loaded, never refreshed.
const ScreenDpi g_screenDpi;

} // namespace

int GetScreenDpi(bool horizontal) { return horizontal ? g_screenDpi.horizontal : g_screenDpi.vertical; }

double DpiScaleForPixelsPerInch(int d)
{
    if (d < 144) return 1.0;
    if (d < 216) return 1.25;
    if (d < 288) return 2.0;
    if (d < 336) return 2.5;
    return 3.0;
}

double GetDpiScale(int /*axis*/) { return DpiScaleForPixelsPerInch(GetScreenDpi(false)); }

double GetDpiScale() { return GetDpiScale(0); }
