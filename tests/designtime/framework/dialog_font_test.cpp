// The dialog font: its height at each screen scale, and its delivery to a
// window and every descendant.
#include "dialog_helpers.h"

#include <gtest/gtest.h>

namespace {

// The expected heights are -13 times the factor, truncated toward zero: 1.25 gives -16.25, so -16,
// and 2.5 gives -32.5, so -32, not -33.
TEST(DialogFont, HeightIsTheScaledMinusThirteenTruncated)
{
    const double factors[] = {1.0, 1.25, 2.0, 2.5, 3.0};
    const LONG heights[] = {-13, -16, -26, -32, -39};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(DialogFontHeight(factors[i]), heights[i]) << factors[i];
}

// A popup with a child and a grandchild, for the font's delivery.
class WindowTree {
public:
    // Each STATIC window is parented to the one before it. Only the grandchild's creation is
    // asserted, because it needs both of the others to exist.
    WindowTree()
    {
        parent =
            ::CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        child = ::CreateWindowExW(0, L"STATIC", L"child", WS_CHILD, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
        grandchild =
            ::CreateWindowExW(0, L"STATIC", L"grandchild", WS_CHILD, 0, 0, 20, 20, child, nullptr, nullptr, nullptr);
    }
    // Destroying the popup also destroys its descendants, so this single call frees all three
    // windows.
    ~WindowTree() { ::DestroyWindow(parent); }
    WindowTree(const WindowTree &) = delete;
    WindowTree &operator=(const WindowTree &) = delete;

    static HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)); }

    HWND parent, child, grandchild;
};

TEST(DialogFont, CreatesTheFontAndGivesItToEveryDescendant)
{
    WindowTree tree;
    ASSERT_NE(tree.grandchild, nullptr);
    // The parent's font is read first, so the test can show that SetDialogFont sets the font only
    // on descendants and leaves the parent as it was.
    const HFONT parentFont = WindowTree::FontOf(tree.parent);
    CFont font;
    // The CFont has no handle yet, so SetDialogFont has to create it. The values checked below are
    // those of that created font.
    SetDialogFont(tree.parent, &font);
    ASSERT_NE(font.GetSafeHandle(), nullptr);

    LOGFONTW created{};
    font.GetLogFont(&created);
    ASSERT_EQ(GetScreenDpi(false), 96); // Wine's screen
    // At 96 dpi the scale is 1.0, so the height is the unscaled -13.
    EXPECT_EQ(created.lfHeight, -13);
    EXPECT_EQ(created.lfWidth, 0);
    EXPECT_EQ(created.lfWeight, 400);
    EXPECT_EQ(created.lfItalic, 0);
    EXPECT_EQ(created.lfCharSet, 134);
    EXPECT_EQ(created.lfPitchAndFamily, 0x22);
    EXPECT_STREQ(created.lfFaceName, L"宋体");

    EXPECT_EQ(WindowTree::FontOf(tree.child), static_cast<HFONT>(font));
    EXPECT_EQ(WindowTree::FontOf(tree.grandchild), static_cast<HFONT>(font));
    EXPECT_EQ(WindowTree::FontOf(tree.parent), parentFont);
}

// A font that already has a handle keeps that handle and its own height of -20, and is still
// handed down to the grandchild.
TEST(DialogFont, AFontThatExistsIsUsedUnchanged)
{
    WindowTree tree;
    CFont font;
    ASSERT_TRUE(font.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, L"Arial"));
    const HGDIOBJ handle = font.GetSafeHandle();
    SetDialogFont(tree.parent, &font);
    EXPECT_EQ(font.GetSafeHandle(), handle);
    LOGFONTW kept{};
    font.GetLogFont(&kept);
    EXPECT_EQ(kept.lfHeight, -20);
    EXPECT_EQ(WindowTree::FontOf(tree.grandchild), static_cast<HFONT>(font));
}

} // namespace
