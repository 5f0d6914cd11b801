// The string helper of the stream readers: what a failed read and a block
// error answer.
#include <gtest/gtest.h>

#include "drawobj_test_support.h"
#include "fault_injection.h"
#include "serialize_helper.h"

namespace {

using drawobj_test::HostTest;

using StringHelper = Kv::utils::__SerializeHelper<Kv::utils::String, false>;
using qovi::standin::FaultyBuffer;

// "泵站" in the host string form.
std::vector<uint8_t> storedPumpName()
{
    // Four count bytes giving 6, then the six text bytes: ten bytes in all.
    return {6, 0, 0, 0, 0xE6, 0xB3, 0xB5, 0xE7, 0xAB, 0x99};
}

using SerializeHelper = HostTest;

// A full read fills the target and leaves the buffer just past the count and the text, at position
// 4 + 6 = 10.
TEST_F(SerializeHelper, ReadsTheHostString)
{
    Kv::utils::MemoryBuffer source(storedPumpName());
    Kv::utils::String target;
    EXPECT_TRUE(StringHelper::Deserialize(&source, target));
    EXPECT_EQ(target.str(), "泵站");
    EXPECT_EQ(source.position(), 10);
}

// When the buffer fails a read, Deserialize answers false instead of throwing, and the buffer
// records at least one fault.
TEST_F(SerializeHelper, FailedReadAnswersFalse)
{
    FaultyBuffer source(storedPumpName(), 5, FaultyBuffer::Mode::fail_read);
    Kv::utils::String target("kept");
    EXPECT_FALSE(StringHelper::Deserialize(&source, target));
    EXPECT_GE(source.faults(), 1);
}

TEST_F(SerializeHelper, BlockErrorPassesThrough)
{
    // Deserialize does not catch deserialize_block_error; it reaches the caller.
    FaultyBuffer source(storedPumpName(), 0, FaultyBuffer::Mode::throw_block_error);
    Kv::utils::String target;
    EXPECT_THROW(StringHelper::Deserialize(&source, target), Kv::utils::deserialize_block_error);
}

// Any other exception is caught inside Deserialize, which answers false, and exactly one fault is
// recorded.
TEST_F(SerializeHelper, OtherExceptionAnswersFalse)
{
    FaultyBuffer source(storedPumpName(), 4, FaultyBuffer::Mode::throw_runtime_error);
    Kv::utils::String target;
    bool result = true;
    EXPECT_NO_THROW(result = StringHelper::Deserialize(&source, target));
    EXPECT_FALSE(result);
    EXPECT_EQ(source.faults(), 1);
}

} // namespace
