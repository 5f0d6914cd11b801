// The rule the overlay cache builds on: nothing held for a key seen once, built
// on its second frame in a row, used while it stays, and a key that comes
// back after another starts over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/second_frame_rule.h"

namespace {

using XYPictureDomain::CacheStep;
using XYPictureDomain::SecondFrameRule;

TEST(SecondFrameRule, BuildsOnTheSecondFrameInARowWithTheSameKey)
{
    constexpr CacheStep P = CacheStep::Paint, B = CacheStep::Build, U = CacheStep::Use;
    struct Case {
        const char *name;
        std::vector<int> keys; // frame by frame
        std::vector<CacheStep> steps;
    };
    const Case cases[] = {
        {"one key", {1, 1, 1, 1}, {P, B, U, U}},
        {"a new key every frame", {1, 2, 3, 4}, {P, P, P, P}},
        {"every other frame", {1, 2, 1, 2, 1}, {P, P, P, P, P}},
        {"a change after building", {1, 1, 1, 2, 2, 2}, {P, B, U, P, B, U}},
        {"the built key back after one other", {1, 1, 2, 1, 1}, {P, B, P, P, B}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SecondFrameRule<int> rule;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(rule.next(c.keys[i]), c.steps[i]) << "frame " << i + 1;
            EXPECT_EQ(rule.key(), c.keys[i]);
        }
    }
}

} // namespace
