// The committed streams of examples/animations are those the example writer
// makes (regenerate with build/linux/tests/runtime/drawobj/write_animation_example
// examples/animations), and each restores a plain object with its connections.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "animation_example.h"
#include "drawobj_test_support.h"

namespace drawobj_test {
namespace {

using AnimationExample = HostTest;

TEST_F(AnimationExample, AnimationExampleStreamsAreCurrentAndRead)
{
    const auto streams = animationExampleStreams();
    ASSERT_EQ(streams.size(), 12u);
    for (const ExampleStream &s : streams) {
        const std::string path = std::string(QOVI_SOURCE_DIR) + "/examples/animations/" + s.file;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "missing " << path;
        const std::vector<uint8_t> committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(committed, s.bytes) << s.file << " differs from the writer";
        for (const char *expression : {"level", "alarm", "setpoint"})
            ASSERT_FALSE(exampleCode(expression).empty()) << expression;
        TextDrawObj o;
        EXPECT_EQ(load(o, s.bytes), 1) << s.file;
        EXPECT_GE(o.m_arrayAnimate.GetSize(), 1) << s.file;
    }
}

} // namespace
} // namespace drawobj_test
