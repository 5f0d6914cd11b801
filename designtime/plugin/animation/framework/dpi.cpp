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

// Made when the plug-in is loaded, after the screen values (this file's
// order), one pixel wide times the pickers' palette scale.
struct SharedPens {
    CPen shadow;
    CPen black;
    CPen white;

    SharedPens()
    {
        const double scale = DpiScaleForPixelsPerInch(g_screenDpi.vertical);
        const int width = static_cast<int>(1.0 * (static_cast<int>(scale * 10.0 + 1e-9) / 10.0));
        shadow.CreatePen(PS_SOLID, width, ::GetSysColor(COLOR_3DDKSHADOW));
        black.CreatePen(PS_SOLID, width, RGB(0, 0, 0));
        white.CreatePen(PS_SOLID, width, RGB(255, 255, 255));
    }
};

SharedPens g_pens;

} // namespace

int GetScreenDpi(bool horizontal)
{
    return horizontal ? g_screenDpi.horizontal : g_screenDpi.vertical;
}

double DpiScaleForPixelsPerInch(int d)
{
    if (d < 144)
        return 1.0;
    if (d < 216)
        return 1.25;
    if (d < 288)
        return 2.0;
    if (d < 336)
        return 2.5;
    return 3.0;
}

double GetDpiScale(int /*axis*/)
{
    return DpiScaleForPixelsPerInch(GetScreenDpi(false));
}

double GetDpiScale()
{
    return GetDpiScale(0);
}

CPen &SharedShadowPen()
{
    return g_pens.shadow;
}
CPen &SharedBlackPen()
{
    return g_pens.black;
}
CPen &SharedWhitePen()
{
    return g_pens.white;
}
