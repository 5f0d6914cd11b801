// Resources of Torbel.ui that no code of the test's other programs reads:
// the font dialog's template 472, which is the free curve's 115 control for
// control, and the preview's two pictures at their own sizes.
#include "torbel_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace torbel_ui_test {
namespace {

// One control of a DIALOGEX template, as the template holds it.
struct TemplateControl {
    DWORD style, exStyle;
    short x, y, cx, cy;
    DWORD id;
    std::wstring windowClass, text;

    bool operator==(const TemplateControl &o) const
    {
        return style == o.style && exStyle == o.exStyle && x == o.x && y == o.y && cx == o.cx && cy == o.cy &&
               id == o.id && windowClass == o.windowClass && text == o.text;
    }
};

struct DialogTemplate {
    DWORD style = 0;
    short cx = 0, cy = 0;
    std::wstring caption, face;
    WORD pointSize = 0;
    std::vector<TemplateControl> controls;
};

// A name or ordinal field: 0, 0xFFFF and a number, or a text.
std::wstring NameField(const WORD *&at)
{
    if (*at == 0)
        return ++at, std::wstring();
    if (*at == 0xFFFF) {
        const std::wstring ordinal = L"#" + std::to_wstring(at[1]);
        at += 2;
        return ordinal;
    }
    std::wstring text;
    while (*at != 0)
        text += static_cast<wchar_t>(*at++);
    ++at;
    return text;
}

const WORD *AlignToDword(const WORD *at, const BYTE *base)
{
    const size_t offset = reinterpret_cast<const BYTE *>(at) - base;
    return reinterpret_cast<const WORD *>(base + ((offset + 3) & ~size_t(3)));
}

// The DIALOGEX layout: header, menu, class, caption, font, then the items.
bool ReadTemplate(HMODULE module, UINT id, DialogTemplate &out)
{
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5)); // RT_DIALOG
    if (found == nullptr)
        return false;
    const auto *base = static_cast<const BYTE *>(::LockResource(::LoadResource(module, found)));
    const auto *words = reinterpret_cast<const WORD *>(base);
    if (base == nullptr || words[0] != 1 || words[1] != 0xFFFF)
        return false; // not DIALOGEX
    const DWORD *dwords = reinterpret_cast<const DWORD *>(base + 4);
    out.style = dwords[2];
    const WORD items = *reinterpret_cast<const WORD *>(base + 16);
    out.cx = *reinterpret_cast<const short *>(base + 22);
    out.cy = *reinterpret_cast<const short *>(base + 24);
    const WORD *at = reinterpret_cast<const WORD *>(base + 26);
    NameField(at); // menu
    NameField(at); // class
    out.caption = NameField(at);
    if (out.style & DS_SETFONT) {
        out.pointSize = *at;
        at += 3; // point size, weight, italic and character set
        out.face = NameField(at);
    }
    for (WORD i = 0; i < items; ++i) {
        at = AlignToDword(at, base);
        const auto *item = reinterpret_cast<const BYTE *>(at);
        TemplateControl c{};
        c.exStyle = *reinterpret_cast<const DWORD *>(item + 4);
        c.style = *reinterpret_cast<const DWORD *>(item + 8);
        const auto *box = reinterpret_cast<const short *>(item + 12);
        c.x = box[0], c.y = box[1], c.cx = box[2], c.cy = box[3];
        c.id = *reinterpret_cast<const DWORD *>(item + 20);
        at = reinterpret_cast<const WORD *>(item + 24);
        c.windowClass = NameField(at);
        c.text = NameField(at);
        at += 1 + (*at + 1) / 2; // the creation data's size and bytes
        out.controls.push_back(c);
    }
    return true;
}

TEST(TorbelResources, FontDialog472IsTheFreeCurvesDialog115)
{
    PluginModule folvane(FOLVANE_UI_PATH);
    ASSERT_NE(folvane.Handle(), nullptr);
    ASSERT_NE(Torbel().Handle(), nullptr);
    DialogTemplate ours, theirs;
    ASSERT_TRUE(ReadTemplate(Torbel().Handle(), 472, ours)) << "Torbel.ui has no dialog 472";
    ASSERT_TRUE(ReadTemplate(folvane.Handle(), 115, theirs)) << "Folvane.ui has no dialog 115";
    EXPECT_EQ(ours.style, theirs.style);
    EXPECT_EQ(ours.cx, theirs.cx);
    EXPECT_EQ(ours.cy, theirs.cy);
    EXPECT_EQ(ours.caption, theirs.caption);
    EXPECT_EQ(ours.face, theirs.face);
    EXPECT_EQ(ours.pointSize, theirs.pointSize);
    ASSERT_EQ(ours.controls.size(), theirs.controls.size());
    ASSERT_FALSE(ours.controls.empty());
    for (size_t i = 0; i < ours.controls.size(); ++i)
        EXPECT_TRUE(ours.controls[i] == theirs.controls[i]) << "control " << i;
    // Both carry the same initialisation data for their lists, or none.
    const bool oursInit = ::FindResourceW(Torbel().Handle(), MAKEINTRESOURCEW(472), MAKEINTRESOURCEW(240)) != nullptr;
    const bool theirsInit = ::FindResourceW(folvane.Handle(), MAKEINTRESOURCEW(115), MAKEINTRESOURCEW(240)) != nullptr;
    EXPECT_EQ(oursInit, theirsInit);
}

// The pictures' own sizes, read from their PNG headers: the preview scales
// each into a square, so the document picture must be square itself.
TEST(TorbelResources, PreviewPicturesHaveTheirSizes)
{
    ASSERT_NE(Torbel().Handle(), nullptr);
    const struct {
        UINT id;
        const char *what;
        unsigned width, height;
    } pictures[] = {{141, "folder", 331, 277}, {142, "document", 200, 200}};
    for (const auto &p : pictures) {
        const HRSRC found = ::FindResourceW(Torbel().Handle(), MAKEINTRESOURCEW(p.id), L"PNG");
        ASSERT_NE(found, nullptr) << p.what;
        const auto *bytes = static_cast<const BYTE *>(::LockResource(::LoadResource(Torbel().Handle(), found)));
        ASSERT_GE(::SizeofResource(Torbel().Handle(), found), 26u) << p.what;
        const auto be32 = [bytes](int at) {
            return unsigned(bytes[at]) << 24 | unsigned(bytes[at + 1]) << 16 | unsigned(bytes[at + 2]) << 8 |
                   unsigned(bytes[at + 3]);
        };
        EXPECT_EQ(0, std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8)) << p.what;
        EXPECT_EQ(p.width, be32(16)) << p.what;
        EXPECT_EQ(p.height, be32(20)) << p.what;
        EXPECT_EQ(8, bytes[24]) << p.what << ": 8 bits a channel";
        EXPECT_EQ(6, bytes[25]) << p.what << ": colour with alpha";
    }
}

} // namespace
} // namespace torbel_ui_test
