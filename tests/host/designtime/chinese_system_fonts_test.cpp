// The Wine prefix of the tests (scripts/wine-fixture) draws the user
// interface readably whatever the caller's locale: each character of a window
// caption and of a message box's text, in the fonts the system draws them
// with, and of a property page's body, in the faces the pages ask for, leaves
// ink of its own and not the box of a missing glyph. The test runs under
// C.UTF-8 (English user interface, the locale whose prefix fonts have no
// Chinese) and under zh_CN.UTF-8 (Chinese user interface).
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>

#include "glyph_ink.h"

namespace {

using glyphink::UnreadableCharacters;

TEST(ChineseSystemFonts, CaptionsAndMessageBoxesDrawChineseGlyphs)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const struct {
        const char *what;
        const LOGFONTW &font;
        const wchar_t *text;
    } cases[] = {
        {"caption", metrics.lfCaptionFont, L"文件浏览器属性设置"},
        {"small caption", metrics.lfSmCaptionFont, L"可见度"},
        {"message box text", metrics.lfMessageFont, L"参数设置不完全"},
    };
    for (const auto &c : cases)
        EXPECT_EQ("", UnreadableCharacters(c.font, c.text)) << c.what << ": the characters at these places";
}

LOGFONTW Face(const wchar_t *name, BYTE charSet)
{
    LOGFONTW font{};
    font.lfHeight = -13;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = charSet;
    font.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    wcsncpy(font.lfFaceName, name, LF_FACESIZE - 1);
    return font;
}

// A page's labels, tabs, group boxes and buttons are drawn in 宋体 with the
// GB2312 character set, its colour and line pickers in the face of the user
// interface's language (Arial or 宋体) with that character set, the templates
// in their own faces, and previews in the host font's face of each language.
// Either language's page shows texts of both scripts (curve names, file
// names, the pickers' hexadecimal colours).
TEST(ChineseSystemFonts, PageBodiesDrawLatinAndChineseGlyphs)
{
    const wchar_t *latin = L"General Mark Curve Visibility Check Ok Cancel Help 0123456789 ABCDEF #";
    const wchar_t *chinese = L"基本属性 标注属性 曲线属性 可见度 检查 确认 取消 帮助 U盘 完整（文件夹+文件名）";
    const struct {
        const char *what;
        LOGFONTW font;
    } faces[] = {
        {"dialog font and Chinese host font", Face(L"宋体", GB2312_CHARSET)},
        {"English pickers", Face(L"Arial", GB2312_CHARSET)},
        {"English host font", Face(L"Arial", DEFAULT_CHARSET)},
        {"templates", Face(L"System", DEFAULT_CHARSET)},
    };
    for (const auto &f : faces) {
        EXPECT_EQ("", UnreadableCharacters(f.font, latin)) << f.what << ": Latin characters at these places";
        // The English host font and the templates' face are for English texts.
        if (f.font.lfCharSet == GB2312_CHARSET)
            EXPECT_EQ("", UnreadableCharacters(f.font, chinese)) << f.what << ": Chinese characters at these places";
    }
}

} // namespace
