// The screen scale from the vertical resolution, and the shared pens drawn at it.
#include "dialog_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

struct ScaleCase {
    int dpi;
    double factor;
};

class DpiScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DpiScale, FollowsTheTableOfVerticalResolutions)
{
    EXPECT_EQ(DpiScaleForPixelsPerInch(GetParam().dpi), GetParam().factor);
}

// The pairs 143/144, 215/216, 287/288 and 335/336 pin each step of the table. Anything below 144
// gives 1.0, and 336 or more gives 3.0.
INSTANTIATE_TEST_SUITE_P(Resolutions, DpiScale,
                         ::testing::Values(ScaleCase{72, 1.0}, ScaleCase{96, 1.0}, ScaleCase{120, 1.0},
                                           ScaleCase{143, 1.0}, ScaleCase{144, 1.25}, ScaleCase{192, 1.25},
                                           ScaleCase{215, 1.25}, ScaleCase{216, 2.0}, ScaleCase{287, 2.0},
                                           ScaleCase{288, 2.5}, ScaleCase{300, 2.5}, ScaleCase{335, 2.5},
                                           ScaleCase{336, 3.0}, ScaleCase{480, 3.0}));

TEST(SharedPens, SolidOnePixelInTheirColours)
{
    struct Case {
        CPen *pen;
        COLORREF color;
    };
    // The shadow pen's colour is read from the system colours when the test runs, so the
    // expectation follows the machine.
    const Case cases[] = {{&SharedBlackPen(), RGB(0, 0, 0)},
                          {&SharedWhitePen(), RGB(255, 255, 255)},
                          {&SharedShadowPen(), ::GetSysColor(COLOR_3DDKSHADOW)}};
    for (const Case &c : cases) {
        LOGPEN pen{};
        ASSERT_TRUE(c.pen->GetLogPen(&pen));
        EXPECT_EQ(static_cast<UINT>(PS_SOLID), pen.lopnStyle);
        // One pixel times the palette scale (the factor cut to one decimal).
        const struct {
            double factor;
            int width;
        } widths[] = {{1.0, 1}, {1.25, 1}, {2.0, 2}, {2.5, 2}, {3.0, 3}};
        // The row is picked by exact equality with GetDpiScale. A scale outside the five listed
        // fails the assert instead of being checked against a wrong width.
        const auto row =
            std::find_if(std::begin(widths), std::end(widths), [](const auto &w) { return w.factor == GetDpiScale(); });
        ASSERT_NE(row, std::end(widths)) << "no expected width for the palette scale " << GetDpiScale();
        EXPECT_EQ(row->width, pen.lopnWidth.x);
        EXPECT_EQ(c.color, pen.lopnColor);
    }
}

} // namespace
