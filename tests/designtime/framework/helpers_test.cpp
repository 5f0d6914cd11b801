// Screen scale, dialog font, resource strings, bitmap scaling and the
// variable check.
#include "check_variable.h"
#include "dialog_helpers.h"
#include "environment.h"
#include "framework_test_resource.h"
#include "test_component.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// ---- scale ---------------------------------------------------------------------

struct ScaleCase {
    int dpi;
    double factor;
};

class DpiScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DpiScale, FollowsTheTableOfVerticalResolutions)
{
    // Each case is an exact double comparison, which works because every factor in the table has
    // an exact binary value.
    EXPECT_EQ(DpiScaleForPixelsPerInch(GetParam().dpi), GetParam().factor);
}

// The boundary pairs 143/144, 215/216, 287/288 and 335/336 fix where each step starts; below 144
// gives 1.0, and 336 or above gives 3.0.
INSTANTIATE_TEST_SUITE_P(Resolutions, DpiScale,
                         ::testing::Values(ScaleCase{72, 1.0}, ScaleCase{96, 1.0}, ScaleCase{120, 1.0},
                                           ScaleCase{143, 1.0}, ScaleCase{144, 1.25}, ScaleCase{192, 1.25},
                                           ScaleCase{215, 1.25}, ScaleCase{216, 2.0}, ScaleCase{287, 2.0},
                                           ScaleCase{288, 2.5}, ScaleCase{300, 2.5}, ScaleCase{335, 2.5},
                                           ScaleCase{336, 3.0}, ScaleCase{480, 3.0}));

TEST(DialogFont, HeightIsTheScaledMinusThirteenTruncated)
{
    // Only factor is read; dpi is filled with 0. Heights are -13 times the factor, truncated
    // toward zero: 2.5 gives -32.5, so -32.
    const ScaleCase cases[] = {{0, 1.0}, {0, 1.25}, {0, 2.0}, {0, 2.5}, {0, 3.0}};
    const LONG heights[] = {-13, -16, -26, -32, -39};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(DialogFontHeight(cases[i].factor), heights[i]) << cases[i].factor;
}

// A popup with a child and a grandchild, for the font's delivery.
class WindowTree {
public:
    // The three STATIC windows form a chain of parents. The tests assert only the grandchild,
    // which cannot exist unless the other two do.
    WindowTree()
    {
        parent = ::CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                   nullptr);
        child = ::CreateWindowExW(0, L"STATIC", L"child", WS_CHILD, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
        grandchild =
            ::CreateWindowExW(0, L"STATIC", L"grandchild", WS_CHILD, 0, 0, 20, 20, child, nullptr, nullptr, nullptr);
    }
    // Destroying the popup takes its child and grandchild with it.
    ~WindowTree() { ::DestroyWindow(parent); }
    WindowTree(const WindowTree&) = delete;
    WindowTree& operator=(const WindowTree&) = delete;

    // WM_GETFONT answers the font last set on the window, or null if none was set.
    static HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)); }

    HWND parent, child, grandchild;
};

TEST(DialogFont, CreatesTheFontAndGivesItToEveryDescendant)
{
    WindowTree tree;
    ASSERT_NE(tree.grandchild, nullptr);
    // The parent's font is captured first, so the last check can show that only descendants
    // receive the new font.
    const HFONT parentFont = WindowTree::FontOf(tree.parent);
    CFont font;
    // With no handle yet, SetDialogFont creates the font before handing it out.
    SetDialogFont(tree.parent, &font);
    ASSERT_NE(font.GetSafeHandle(), nullptr);

    LOGFONTW created{};
    font.GetLogFont(&created);
    ASSERT_EQ(GetScreenDpi(false), 96); // Wine's screen
    // At 96 dpi the scale is 1.0, so the height is -13 unscaled.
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

// An existing font is neither replaced nor resized; its handle and its height of -20 stay, and it
// still reaches the grandchild.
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

// ---- resource strings -------------------------------------------------------------

TEST(ResourceString, ComesFromTheOwnModuleWhateverTheResourceHandle)
{
    // Even with the resource handle set to another module, LoadResString finds this program's own
    // string and leaves the handle as it was. An unknown id gives an empty string.
    const HINSTANCE before = AfxGetResourceHandle();
    const HINSTANCE other = ::GetModuleHandleW(L"kernel32.dll");
    AfxSetResourceHandle(other);
    EXPECT_EQ(LoadResString(IDS_FRAMEWORK_TEST_TEXT), CString(L"框架测试文本"));
    EXPECT_EQ(AfxGetResourceHandle(), other);
    EXPECT_TRUE(LoadResString(IDS_FRAMEWORK_TEST_MISSING).IsEmpty());
    // The handle is restored so later tests see the usual one.
    AfxSetResourceHandle(before);
}

// ---- bitmaps --------------------------------------------------------------------------

SIZE SizeOf(CBitmap& bitmap)
{
    // The size is read from the bitmap's own header, not from any dc.
    BITMAP info{};
    bitmap.GetBitmap(&info);
    return {info.bmWidth, info.bmHeight};
}

COLORREF PixelOf(CBitmap& bitmap, int x, int y)
{
    // The bitmap is selected into a memory dc just long enough to read one pixel, then the earlier
    // bitmap is put back so this one is left free to select elsewhere.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    const COLORREF color = dc.GetPixel(x, y);
    dc.SelectObject(old);
    return color;
}

void MakeSolid(CBitmap& bitmap, int width, int height, COLORREF color)
{
    // The bitmap is made compatible with the screen, so its colour depth matches the display, and
    // it is filled through a temporary memory dc.
    CClientDC screen(nullptr);
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, width, height));
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, color);
    dc.SelectObject(old);
}

// A negative expected size means 16 times the screen's factor, truncated, matching screenSide in
// the test.
struct BitmapScaleCase {
    double sx, sy;
    int width, height; // -1: 16 times the screen's factor
};

class BitmapScale : public ::testing::TestWithParam<BitmapScaleCase> {};

TEST_P(BitmapScale, GivesTheScaledSizeAndKeepsThePicture)
{
    // The picture is a 16 by 16 red square; after scaling, the centre pixel must still be pure
    // red.
    const BitmapScaleCase c = GetParam();
    CBitmap bitmap;
    MakeSolid(bitmap, 16, 16, RGB(255, 0, 0));
    ScaleBitmap(&bitmap, c.sx, c.sy);
    // With a factor of 1.25, for example, the screen side is 20.
    const int screenSide = static_cast<int>(16 * GetDpiScale());
    const SIZE size = SizeOf(bitmap);
    EXPECT_EQ(size.cx, c.width < 0 ? screenSide : c.width);
    EXPECT_EQ(size.cy, c.height < 0 ? screenSide : c.height);
    EXPECT_EQ(PixelOf(bitmap, size.cx / 2, size.cy / 2), RGB(255, 0, 0));
}

// One negative factor with 2 on the other axis still gives 32 by 32, so the negative axis follows
// the other one. Both negative give the screen side on each axis. 1.5 and 0.5 give 24 by 8.
INSTANTIATE_TEST_SUITE_P(Factors, BitmapScale,
                         ::testing::Values(BitmapScaleCase{2, -1, 32, 32}, BitmapScaleCase{-1, 2, 32, 32},
                                           BitmapScaleCase{1.5, 0.5, 24, 8}, BitmapScaleCase{1.25, 1.25, 20, 20},
                                           BitmapScaleCase{-1, -1, -1, -1}));

// The left half is blue and the right half green; the stretched image is sampled at x = 1 and x =
// 6, away from the seam at x = 4.
TEST(BitmapStretch, HalvesATwoColourPictureWithoutMixingItsHalves)
{
    CBitmap bitmap;
    MakeSolid(bitmap, 16, 8, RGB(0, 0, 255));
    {
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(8, 0, 8, 8, RGB(0, 255, 0));
        dc.SelectObject(old);
    }
    // StretchBitmap takes the target size in pixels, not factors.
    StretchBitmap(&bitmap, 8, 4);
    const SIZE size = SizeOf(bitmap);
    EXPECT_EQ(size.cx, 8);
    EXPECT_EQ(size.cy, 4);
    EXPECT_EQ(PixelOf(bitmap, 1, 2), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(bitmap, 6, 2), RGB(0, 255, 0));
}

// ---- variable check -------------------------------------------------------------------

qovi::designtime::EnvironmentConfig VariablesConfig()
{
    // The entries are name, id and type, with distinct ids 11 to 16 and types 1 to 4, -1 and 0.
    qovi::designtime::EnvironmentConfig config;
    config.variables = {{L"IntVar", 11, 1},  {L"RealVar", 12, 2}, {L"TextVar", 13, 3},
                        {L"Group", 14, -1},  {L"Untyped", 15, 0}, {L"FourVar", 16, 4}};
    return config;
}

// Each test rebuilds the environment and its owner, so recorded calls and reports start empty.
class VariableCheck : public ::testing::Test {
protected:
    // The kinds MarkVariableUsed was given, in order.
    std::vector<int> MarkKinds() const
    {
        std::vector<int> kinds;
        // The kind is the second argument of each recorded MarkVariableUsed call.
        for (const auto& call : m_env.recorder().named("IQoviSet::MarkVariableUsed"))
            kinds.push_back(call.args.at(1).get<int>());
        return kinds;
    }
    const std::vector<qovi::designtime::CheckFault>& Reports() const { return m_env.check_results().faults(); }

    // The environment is declared first, so it outlives the owner that holds its address.
    qovi::designtime::StandInEnvironment m_env{VariablesConfig()};
    fwtest::TestComponent m_owner{&m_env};
};

// t1 to t5 are passed to CheckVariable as its allowed types; report is checked only for rejected
// cases.
struct VariableCase {
    const wchar_t* name;
    int t1, t2, t3, t4, t5;
    bool accepted;
    const wchar_t* report; // null: none
};

class VariableCheckCase : public VariableCheck, public ::testing::WithParamInterface<VariableCase> {};

TEST_P(VariableCheckCase, AcceptsAllowedTypesAndReportsTheRest)
{
    const VariableCase c = GetParam();
    int id = 0;
    // The RealVar row with 0,0,0,0,2 shows that a match in the last slot counts. The Untyped rows
    // show that type 0 is not a plain search for 0: 3,0,0,0,0 and -1,9,9,9,9 pass, while 0,9,9,9,9
    // fails.
    EXPECT_EQ(CheckVariable(&m_owner, c.name, &id, c.t1, c.t2, c.t3, c.t4, c.t5), c.accepted);
    if (c.accepted) {
        ASSERT_EQ(m_env.used_variables().size(), 1u);
        EXPECT_EQ(m_env.used_variables()[0], c.name);
        // Every accepted case marks the variable used exactly once, with kind 2.
        EXPECT_EQ(MarkKinds(), std::vector<int>{2});
        EXPECT_TRUE(Reports().empty());
    } else {
        EXPECT_TRUE(m_env.used_variables().empty());
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0].name, c.name);
        EXPECT_EQ(Reports()[0].message, c.report);
        EXPECT_EQ(Reports()[0].source, "ReportError");
        // The owner is compared as its CDrawObjDll base, because that base's address can differ
        // from the component's.
        EXPECT_EQ(Reports()[0].owner, static_cast<void*>(static_cast<CDrawObjDll*>(&m_owner)));
    }
}

// The message shared by every mismatch row; an unknown name reports a different message.
const wchar_t kMismatch[] = L"变量类型不匹配！";

INSTANTIATE_TEST_SUITE_P(
    Types, VariableCheckCase,
    ::testing::Values(VariableCase{L"IntVar", 1, 2, 0, 0, 0, true, nullptr},
                      VariableCase{L"RealVar", 1, 2, 0, 0, 0, true, nullptr},
                      VariableCase{L"TextVar", 1, 2, 0, 0, 0, false, kMismatch},
                      VariableCase{L"TextVar", 3, 0, 0, 0, 0, true, nullptr},
                      VariableCase{L"Group", -1, 0, 0, 0, 0, true, nullptr},
                      VariableCase{L"Group", 1, 2, 3, 0, 0, false, kMismatch},
                      VariableCase{L"Untyped", 3, 0, 0, 0, 0, true, nullptr},
                      VariableCase{L"Untyped", -1, 9, 9, 9, 9, true, nullptr},
                      VariableCase{L"Untyped", 0, 9, 9, 9, 9, false, kMismatch},
                      VariableCase{L"FourVar", 4, 0, 0, 0, 0, true, nullptr},
                      VariableCase{L"RealVar", 0, 0, 0, 0, 2, true, nullptr},
                      VariableCase{L"Nobody", 1, 2, 3, -1, 4, false, L"未知对象"}));

TEST_F(VariableCheck, EmptyNamePassesWithoutAnyCall)
{
    int id = 0;
    // An empty name succeeds before any lookup, so nothing is found or marked.
    EXPECT_TRUE(CheckVariable(&m_owner, L"", &id, 1, 2, 0, 0, 0));
    EXPECT_EQ(m_env.calls_named("IQoviSet::FindVariable"), 0u);
    EXPECT_TRUE(m_env.used_variables().empty());
}

TEST_F(VariableCheck, NoOwnerOrNoEnvironmentFailsQuietly)
{
    int id = 0;
    EXPECT_FALSE(CheckVariable(nullptr, L"IntVar", &id, 1, 0, 0, 0, 0));
    // Clearing the owner's environment affects only this test, since the fixture is rebuilt for
    // the next one.
    m_owner.SetIQoviSet(nullptr);
    EXPECT_FALSE(CheckVariable(&m_owner, L"IntVar", &id, 1, 0, 0, 0, 0));
    EXPECT_EQ(m_env.calls_named("IQoviSet::FindVariable"), 0u);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(VariableCheck, GivesTheIdAndTypeOfTheVariable)
{
    int id = 0;
    int type = 0;
    // CheckVariableType also writes out the id and type, here 13 and 3 for TextVar, as set in
    // VariablesConfig.
    EXPECT_TRUE(CheckVariableType(&m_owner, L"TextVar", &id, &type, 3, 0, 0, 0, 0));
    EXPECT_EQ(id, 13);
    EXPECT_EQ(type, 3);
}

} // namespace
