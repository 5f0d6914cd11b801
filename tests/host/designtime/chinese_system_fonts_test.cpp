// The Wine prefix of the tests (scripts/wine-fixture) draws the Chinese user
// interface readably whatever the caller's locale: each Chinese character of
// a window caption and of a message box's text, in the fonts the system draws
// them with, leaves ink of its own and not the box of a missing glyph. The
// test runs under C.UTF-8, the locale whose prefix fonts have no Chinese.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kSide = 48;

// The pixels of one text drawn black on white in the font.
std::vector<DWORD> InkOf(const LOGFONTW& face, const std::wstring& text)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSide;
    info.bmiHeader.biHeight = -kSide;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HFONT font = ::CreateFontIndirectW(&face);
    const HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = ::SelectObject(dc, font);
    const RECT all{0, 0, kSide, kSide};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::TextOutW(dc, 4, 4, text.c_str(), static_cast<int>(text.size()));
    ::GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    std::vector<DWORD> ink(pixels, pixels + kSide * kSide);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(font);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return ink;
}

bool HasInk(const std::vector<DWORD>& pixels)
{
    for (DWORD p : pixels)
        if ((p & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
}

TEST(ChineseSystemFonts, CaptionsAndMessageBoxesDrawChineseGlyphs)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const struct {
        const char* what;
        const LOGFONTW& font;
        const wchar_t* text;
    } cases[] = {
        {"caption", metrics.lfCaptionFont, L"文件浏览器属性设置"},
        {"small caption", metrics.lfSmCaptionFont, L"可见度"},
        {"message box text", metrics.lfMessageFont, L"参数设置不完全"},
    };
    for (const auto& c : cases) {
        // A private-use character: no face has a glyph for it, so it draws
        // the missing-glyph box.
        const std::vector<DWORD> box = InkOf(c.font, L"\xE000");
        for (const wchar_t* ch = c.text; *ch != 0; ++ch) {
            const std::vector<DWORD> ink = InkOf(c.font, std::wstring(1, *ch));
            EXPECT_TRUE(HasInk(ink)) << c.what << ": character " << (ch - c.text) << " draws nothing";
            EXPECT_TRUE(ink != box) << c.what << ": character " << (ch - c.text)
                                    << " draws the missing-glyph box";
        }
    }
}

} // namespace
