// The blink connection over ticks, in both modes, and beside the colour
// connections that change what it returns to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aniobj_test_support.h"

namespace drawobj_test {
namespace {

struct Tick {
    double x;
    int action;
    int result;
    int32_t word; // m_nVisibleBlink after the tick
};

using AniBlink = AniTest;

TEST_F(AniBlink, BlinkStateModeFlipsTheBlinkDigitWhileTheValueHolds)
{
    auto o = owner({Connection{ANI_BLINK, xcode("x"), blinkItems(0, 0, 0, 0)}});
    EXPECT_EQ(o->m_bAnimated, 1);
    const Tick ticks[] = {
        {0, 1, 0, 11}, // idle, nothing to do
        {1, 1, 1, 1},    {2.5, 2, 1, 11}, {-1, 3, 1, 1}, {1, 0, 0, 1}, // not a blink tick
        {0, 1, 1, 11}, // stops with the state off: back on, once
        {0, 2, 0, 11},   {1, 1, 1, 1},    {1, 1, 1, 11}, {0, 3, 0, 11}, // stops with the state on: nothing changes
        {0.9, 3, 0, 11}, // truncated toward zero
    };
    for (size_t i = 0; i < std::size(ticks); ++i) {
        EXPECT_EQ(runWith(*o, ticks[i].x, ticks[i].action), ticks[i].result) << "tick " << i;
        EXPECT_EQ(o->m_nVisibleBlink, ticks[i].word) << "tick " << i;
    }
    o->SvrSetObjVisible(0); // the visibility digit is not the blink's
    EXPECT_EQ(runWith(*o, 1, 1), 1);
    EXPECT_EQ(o->m_nVisibleBlink, 0);
}

struct Look {
    int result;
    int32_t border;
    uint32_t pen;
    int32_t fill;
    uint32_t brush;
    uint32_t text;
};

// Border off with pen P, fill on with brush W; blink colours B (pen),
// K (brush), L (text), all stored in Windows order.
constexpr uint32_t kP = 0x000080, kW = 0xFFFFFF, kB = 0x00FFFF, kK = 0x0000FF, kL = 0xFF00FF;
constexpr uint32_t kQtP = 0x800000, kQtW = 0xFFFFFF, kQtB = 0xFFFF00, kQtK = 0xFF0000, kQtL = 0xFF00FF;

BaseFields colourOwner()
{
    BaseFields f;
    f.border = 0;
    f.pen.colour = kP;
    f.fill = 1;
    f.brush.colour = kW;
    return f;
}

void expectLook(const TextDrawObj &o, int result, const Look &want, const std::string &where)
{
    EXPECT_EQ(result, want.result) << where;
    EXPECT_EQ(o.m_bBorder, want.border) << where;
    EXPECT_EQ(o.m_logPen.lopnColor, want.pen) << where;
    EXPECT_EQ(o.m_bFill, want.fill) << where;
    EXPECT_EQ(o.m_logBrush.lbColor, want.brush) << where;
    EXPECT_EQ(o.m_crText, want.text) << where;
}

TEST_F(AniBlink, BlinkColourModeAlternatesAndRestoresOnce)
{
    auto blinkOwner = owner({Connection{ANI_BLINK, xcode("x"), blinkItems(2, kL, kB, kK)}}, colourOwner());
    const Look blinkPhase{1, 1, kQtB, 1, kQtK, kQtL};
    const Look configured{1, 0, kQtP, 1, kQtW, 0};
    // The text colour saved at attach is 0 (the stream has none), so the text alternates 0 / L.
    expectLook(*blinkOwner, runWith(*blinkOwner, 1, 1), blinkPhase, "tick 1");
    expectLook(*blinkOwner, runWith(*blinkOwner, 1, 2), configured, "tick 2");
    expectLook(*blinkOwner, runWith(*blinkOwner, 1, 3), blinkPhase, "tick 3");
    expectLook(*blinkOwner, runWith(*blinkOwner, 0, 1), configured, "stop");
    expectLook(*blinkOwner, runWith(*blinkOwner, 0, 2), Look{0, 0, kQtP, 1, kQtW, 0}, "idle");
    EXPECT_EQ(blinkOwner->m_nVisibleBlink, 11);

    // A plain owner keeps its text colour: only text-bearing owners blink it.
    auto plain = owner({Connection{ANI_BLINK, xcode("x"), blinkItems(2, kL, kB, kK)}}, colourOwner(), 0);
    plain->m_crText = 0x123456;
    expectLook(*plain, runWith(*plain, 1, 1), Look{1, 1, kQtB, 1, kQtK, 0x123456}, "plain owner");
}

TEST_F(AniBlink, BlinkFailedRunReportsAndKeepsTheOwner)
{
    auto o = owner({Connection{ANI_BLINK, failingCode(), blinkItems(0, 0, 0, 0)}});
    EXPECT_EQ(o->RunAndDrawObj(1, 0, 0), 0);
    EXPECT_EQ(o->m_nVisibleBlink, 11);
    EXPECT_EQ(monitorCodes(), std::vector<int>{12});
    ASSERT_EQ(qovi::standin::log_lines().size(), 1u);
    EXPECT_EQ(qovi::standin::log_lines()[0].text, "CAniBlink ExpressFloat errorCode!");
    qovi::standin::clear_records();
    EXPECT_EQ(runWith(*o, std::nan(""), 2), 0);
    EXPECT_EQ(monitorCodes(), std::vector<int>{12});
}

class BlinkBeside : public AniTest {
protected:
    void SetUp() override
    {
        AniTest::SetUp();
        qovi::standin::add_variable("y", qovi::standin::VariableType::real, 0.0); // the blink's value
    }

    static int tick(CDrawObj &o, double y)
    {
        qovi::standin::set_variable(2, y);
        return o.RunAndDrawObj(1, 0, 0);
    }
};

// A brush change in the blink phase moves only the fill the blink returns to:
// the border keeps blinking and comes back as configured.
TEST_F(BlinkBeside, ABrushChangeDuringTheBlinkPhaseKeepsTheBorder)
{
    constexpr uint32_t kGreen = 0x00FF00, kWinRed = 0x0000FF, kRed = 0xFF0000;
    auto o = owner({Connection{ANI_BLINK, xcode("y"), blinkItems(2, kL, kB, kK)},
                    Connection{ANI_BRUSH, xcode("x"), rangeItems({10, 20}, {kGreen, kWinRed})}},
                   colourOwner());
    expectLook(*o, tick(*o, 1), Look{1, 1, kQtB, 1, kQtK, kQtL}, "blink phase");
    expectLook(*o, runWith(*o, 15, 0), Look{1, 1, kQtB, 1, kRed, kQtL}, "brush change");
    expectLook(*o, tick(*o, 1), Look{1, 0, kQtP, 1, kQtK, 0}, "next tick");
    expectLook(*o, tick(*o, 0), Look{1, 0, kQtP, 1, kRed, 0}, "stop");
}

TEST_F(BlinkBeside, APenChangeMovesOnlyTheBorderTheBlinkReturnsTo)
{
    constexpr uint32_t kWinGreen = 0x00FF00, kGreen = 0x00FF00;
    auto o = owner({Connection{ANI_PEN, xcode("x"), rangeItems({10}, {kWinGreen})},
                    Connection{ANI_BLINK, xcode("y"), blinkItems(2, kL, kB, kK)}},
                   colourOwner());
    expectLook(*o, tick(*o, 1), Look{1, 1, kQtB, 1, kQtK, kQtL}, "blink phase");
    expectLook(*o, runWith(*o, 5, 0), Look{1, 1, kGreen, 1, kQtK, kQtL}, "pen change");
    expectLook(*o, tick(*o, 0), Look{1, 1, kGreen, 1, kQtW, 0}, "stop");
}

// The text colour connection's colour is what the blink returns to.
TEST_F(BlinkBeside, ATextColourChangeSurvivesTheBlink)
{
    constexpr uint32_t kWinBlue = 0xFF0000, kBlue = 0x0000FF;
    auto o = owner({Connection{ANI_BLINK, xcode("y"), blinkItems(2, kL, kB, kK)},
                    Connection{ANI_TEXTCOLOR, xcode("x"), rangeItems({10}, {kWinBlue})}},
                   colourOwner());
    EXPECT_EQ(runWith(*o, 5, 0), 1);
    EXPECT_EQ(o->m_crText, kBlue);
    EXPECT_EQ(tick(*o, 1), 1);
    EXPECT_EQ(o->m_crText, kQtL);
    EXPECT_EQ(tick(*o, 1), 1);
    EXPECT_EQ(o->m_crText, kBlue);
    EXPECT_EQ(tick(*o, 1), 1);
    EXPECT_EQ(tick(*o, 0), 1);
    EXPECT_EQ(o->m_crText, kBlue);
    EXPECT_EQ(runWith(*o, 5, 0), 0); // already that colour
}

TEST_F(BlinkBeside, ABlinkMakesTheRegionGrowByThePen)
{
    BaseFields f = colourOwner();
    f.pen.widthX = 5;
    auto o = owner({Connection{ANI_BLINK, xcode("y"), blinkItems(2, kL, kB, kK)}}, f);
    int l, t, r, b;
    o->get_region(l, t, r, b);
    EXPECT_EQ(CRect(l, t, r, b), CRect(10 - 3, 20 - 3, 109 + 3, 69 + 3));
}

} // namespace
} // namespace drawobj_test
