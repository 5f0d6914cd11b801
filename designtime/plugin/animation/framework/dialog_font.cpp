// The dialog font of the sheet and its pages.
#include "dialog_helpers.h"

namespace {

// Filled on every call, as the pages expect one shared record.
LOGFONTW g_dialogLogFont;

void FillDialogLogFont(LOGFONTW &font)
{
    font = LOGFONTW{};
    font.lfHeight = DialogFontHeight(GetDpiScale());
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    wcscpy_s(font.lfFaceName, L"宋体");
}

BOOL CALLBACK SendFont(HWND window, LPARAM font)
{
    ::SendMessageW(window, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

} // namespace

LONG DialogFontHeight(double scale)
{
    return static_cast<LONG>(scale * -13.0);
}

void SetDialogFont(HWND parent, CFont *font)
{
    FillDialogLogFont(g_dialogLogFont);
    if (font == nullptr)
        return;
    if (font->GetSafeHandle() == nullptr)
        font->CreateFontIndirect(&g_dialogLogFont);
    // EnumChildWindows visits every descendant, not only the direct children.
    ::EnumChildWindows(parent, SendFont, reinterpret_cast<LPARAM>(font->GetSafeHandle()));
}
