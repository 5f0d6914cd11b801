// The screen scale on a screen whose axes differ. A program of its own: the
// framework reads the screen once, when it is loaded, so the unequal screen
// must be in place before any static object is made.
#include "dialog_helpers.h"
#include "screen_dpi.h"

#include <gtest/gtest.h>

namespace {

// 192 vertically scales by 1.25; 96 horizontally would scale by 1.0.
constexpr qovi::designtime::ScreenDpiValues kScreen{96, 192};

struct UnequalScreen {
    bool redirected = qovi::designtime::RedirectScreenDpi(::GetModuleHandleW(nullptr), kScreen);
};
__attribute__((init_priority(101))) const UnequalScreen g_unequalScreen;

TEST(ScreenDpiRedirect, AnswersTheChosenAxesOnTheScreenOnly)
{
    ASSERT_TRUE(g_unequalScreen.redirected);
    HDC screen = ::GetDC(nullptr);
    EXPECT_EQ(::GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(::GetDeviceCaps(screen, LOGPIXELSY), 192);
    // Other questions pass through.
    EXPECT_EQ(::GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    ::ReleaseDC(nullptr, screen);
}

TEST(DpiScaleOfTheScreen, UsesTheVerticalValueForEveryAxis)
{
    ASSERT_TRUE(g_unequalScreen.redirected);
    EXPECT_EQ(GetScreenDpi(true), 96);
    EXPECT_EQ(GetScreenDpi(false), 192);
    for (int axis : {0, 1})
        EXPECT_EQ(GetDpiScale(axis), 1.25) << axis;
    EXPECT_EQ(GetDpiScale(), 1.25);
}

TEST(DialogFont, FollowsTheVerticalScale)
{
    HWND page = ::CreateWindowExW(0, L"STATIC", L"page", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    CFont font;
    SetDialogFont(page, &font);
    ::DestroyWindow(page);
    ASSERT_NE(font.GetSafeHandle(), nullptr);
    LOGFONTW created{};
    font.GetLogFont(&created);
    // -13 x 1.25 = -16.25, truncated.
    EXPECT_EQ(created.lfHeight, -16);
}

} // namespace
