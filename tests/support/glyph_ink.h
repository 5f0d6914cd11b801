#pragma once
// Whether texts are readable in a font: each character drawn alone leaves
// ink of its own, and not the box a face draws for a glyph it lacks. The box
// is what a private-use character draws, for which no face has a glyph.
#include <windows.h>

#include <string>
#include <vector>

namespace glyphink {

constexpr int kSide = 48;

// The pixels of one text drawn black on white in the font.
inline std::vector<DWORD> InkOf(HFONT font, const std::wstring &text)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSide;
    info.bmiHeader.biHeight = -kSide;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = ::SelectObject(dc, font);
    const RECT all{0, 0, kSide, kSide};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::TextOutW(dc, 4, 4, text.c_str(), static_cast<int>(text.size()));
    ::GdiFlush();
    const auto *pixels = static_cast<const DWORD *>(bits);
    std::vector<DWORD> ink(pixels, pixels + kSide * kSide);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return ink;
}

inline bool HasInk(const std::vector<DWORD> &pixels)
{
    for (DWORD p : pixels)
        if ((p & 0xFFFFFF) != 0xFFFFFF)
            return true;
    return false;
}

// The places of the characters of text that draw nothing or the box, each
// after a blank; empty when every one is readable. Blanks are not looked at.
inline std::string UnreadableCharacters(HFONT font, const std::wstring &text)
{
    const std::vector<DWORD> box = InkOf(font, L"\xE000");
    std::string faults;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L' ' || text[i] == L'\n' || text[i] == L'\r' || text[i] == L'&')
            continue;
        const std::vector<DWORD> ink = InkOf(font, text.substr(i, 1));
        if (!HasInk(ink) || ink == box)
            faults += " " + std::to_string(i);
    }
    return faults;
}

inline std::string UnreadableCharacters(const LOGFONTW &face, const std::wstring &text)
{
    const HFONT font = ::CreateFontIndirectW(&face);
    const std::string faults = UnreadableCharacters(font, text);
    ::DeleteObject(font);
    return faults;
}

} // namespace glyphink
