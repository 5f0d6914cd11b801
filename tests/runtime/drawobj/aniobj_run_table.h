/*
 * AniRunTable::runCase builds an owner from a RunCase, runs it, then compares the result, a member
 * check and the monitor codes. The helpers here build the connections, checks and starting
 * rectangles the tables list.
 */
#pragma once
// One table for running the colour, visibility, move and size connections:
// from the value to the result, the owner's members and the monitor codes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "aniobj_test_support.h"

namespace drawobj_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Stored (Windows) red, green and blue, and the same in Qt order.
constexpr uint32_t kWinRed = 0x0000FF, kWinGreen = 0x00FF00, kWinBlue = 0xFF0000;
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

using Check = std::function<void(const TextDrawObj &)>;

struct RunCase {
    std::string name;
    std::vector<Connection> connections;
    double value;
    int result;
    Check check;
    // Expected monitor codes in order; empty means the run must report none.
    std::vector<int> monitor = {};
    // Action passed to runWith; the tables set 1 or 11111 where they expect no change.
    int action = 0;
    // Owner type handed to owner(); 2 unless a case sets 0 or 1.
    int ownerType = 2;
    // Optional edit of the owner's starting fields, such as a rectangle from at() or a brush
    // colour.
    std::function<void(BaseFields &)> base = nullptr;
};

// Thresholds and colours go to rangeItems as given, so mismatched counts reach the connection as
// stored.
inline Connection range(uint32_t type, std::vector<float> thresholds, std::vector<uint32_t> colours,
                        std::vector<uint8_t> run = xcode("x"))
{
    return Connection{type, std::move(run), rangeItems(thresholds, colours)};
}

inline Check fill(int32_t on, uint32_t colour)
{
    return [=](const TextDrawObj &o) {
        EXPECT_EQ(o.m_bFill, on);
        EXPECT_EQ(o.m_logBrush.lbColor, colour);
    };
}

inline Check border(int32_t on, uint32_t colour)
{
    return [=](const TextDrawObj &o) {
        EXPECT_EQ(o.m_bBorder, on);
        EXPECT_EQ(o.m_logPen.lopnColor, colour);
    };
}

inline Check textColour(uint32_t colour)
{
    return [=](const TextDrawObj &o) { EXPECT_EQ(o.m_crText, colour); };
}

inline Check visibleBlink(int32_t word)
{
    return [=](const TextDrawObj &o) { EXPECT_EQ(o.m_nVisibleBlink, word); };
}

inline Check rect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return [=](const TextDrawObj &o) { EXPECT_EQ(o.m_rect, CRect(l, t, r, b)); };
}

inline std::function<void(BaseFields &)> at(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return [=](BaseFields &f) {
        // The order is left, top, right, bottom, matching rect() and CRect.
        f.rect[0] = l;
        f.rect[1] = t;
        f.rect[2] = r;
        f.rect[3] = b;
    };
}

class AniRunTable : public AniTest, public ::testing::WithParamInterface<RunCase> {
protected:
    void runCase()
    {
        const RunCase &c = GetParam();
        BaseFields f;
        // The base edit runs before owner(), so the connections attach to the adjusted fields.
        if (c.base)
            c.base(f);
        auto o = owner(c.connections, f, c.ownerType);
        EXPECT_EQ(runWith(*o, c.value, c.action), c.result);
        c.check(*o);
        EXPECT_EQ(monitorCodes(), c.monitor);
    }
};

// gtest uses this as the test name, so every case name must be unique and made only of letters,
// digits or underscores.
inline std::string runCaseName(const ::testing::TestParamInfo<RunCase> &info)
{
    return info.param.name;
}

} // namespace drawobj_test
