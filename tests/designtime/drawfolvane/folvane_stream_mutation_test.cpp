// Mutated and truncated streams through Folvane.ui's archive: the golden
// streams, changed by a fixed-seed generator (bit flips, boundary values in
// counts and numbers, bytes inserted, removed or repeated) or cut at every
// item boundary and at random offsets, go through Serialize load then store,
// each into a new object. A load either is refused, and then nothing is
// stored, or the object stores a stream that follows the layout and reads
// back to itself.
#include "folvane_fixture.h"
#include "stream_mutator.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <random>
#include <string>

namespace folvane_ui_test {
namespace {

using stream_mutation::Mutator;

constexpr unsigned kSeed = 18;
constexpr int kMutatedStreams = 2400;
constexpr int kRandomCuts = 300;
constexpr size_t kItemCount = 3 + 29 + 4 + 8 * 31 + 7; // items 8-11 marked as count and pen

// One object with its own environment, as the environment holds each object.
class Object {
public:
    Object() { m_initialised = Module().Init(&m_record) == 1 && m_record.m_pObject != nullptr; }
    ~Object()
    {
        if (m_record.m_pObject != nullptr)
            Module().Exit(&m_record);
    }
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

    bool Initialised() const { return m_initialised; }

    BOOL Load(const Bytes &stream)
    {
        CByteArray bytes;
        FromBytes(bytes, stream);
        return Module().Serialize(&m_record, &bytes, FALSE);
    }

    // The array holds `before` until a store succeeds.
    BOOL Store(Bytes &out, const Bytes &before)
    {
        CByteArray bytes;
        FromBytes(bytes, before);
        const BOOL stored = Module().Serialize(&m_record, &bytes, TRUE);
        out = ToBytes(bytes);
        return stored;
    }

private:
    qovi::designtime::StandInEnvironment m_env{NewFontConfig()};
    DrawObjDllRecord m_record{nullptr, nullptr, &m_env, nullptr};
    bool m_initialised = false;
};

// Follows the layout to its last byte, with font blobs the reader accepts.
::testing::AssertionResult WellFormed(const Bytes &stream)
{
    const StreamLayout layout(stream);
    const std::vector<ItemMark> &marks = layout.marks();
    if (marks.size() != kItemCount || marks.back().end != stream.size())
        return ::testing::AssertionFailure()
               << marks.size() << " items of " << kItemCount << ", " << stream.size() << " bytes";
    for (const ItemMark &mark : marks) {
        if (mark.item != "item 16" && mark.item != "item 25")
            continue;
        std::vector<qovi::common::FontFace> faces;
        if (!qovi::common::read_font_blob(stream.data() + mark.begin + 4, mark.end - mark.begin - 4, faces))
            return ::testing::AssertionFailure() << mark.item << " holds no font blob";
    }
    return ::testing::AssertionSuccess();
}

// Load, then store; a stored stream must read back to itself.
::testing::AssertionResult RoundTrip(const Bytes &input)
{
    const Bytes before = {1, 2, 3};
    Bytes stored;
    BOOL loaded = FALSE;
    {
        Object object;
        if (!object.Initialised())
            return ::testing::AssertionFailure() << "Init failed";
        loaded = object.Load(input);
        if (!object.Store(stored, before)) {
            if (loaded)
                return ::testing::AssertionFailure() << "a loaded object does not store";
            if (stored != before)
                return ::testing::AssertionFailure() << "a refused store changed the array";
            return ::testing::AssertionSuccess();
        }
    }
    if (!loaded) {
        // A refused body leaves the object as it was: a new one.
        Object fresh;
        Bytes untouched;
        if (!fresh.Initialised() || !fresh.Store(untouched, before) || stored != untouched)
            return ::testing::AssertionFailure() << "a refused load changed the object";
        return ::testing::AssertionSuccess();
    }
    if (::testing::AssertionResult formed = WellFormed(stored); !formed)
        return formed;
    Object again;
    Bytes restored;
    if (!again.Initialised() || !again.Load(stored) || !again.Store(restored, before) || restored != stored)
        return ::testing::AssertionFailure() << "the stored stream does not read back to itself";
    return ::testing::AssertionSuccess();
}

std::string Describe(const char *how, int n, size_t size)
{
    return std::string(how) + " stream " + std::to_string(n) + " (" + std::to_string(size) + " bytes)";
}

class FolvaneStreamMutation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Module().Handle(), nullptr) << "cannot load " << FOLVANE_UI_PATH;
        for (const char *name : {"folvane_default.stream", "folvane_edited.stream"}) {
            m_seeds.push_back(ReadTestData(name));
            ASSERT_TRUE(WellFormed(m_seeds.back())) << name;
        }
    }

    std::vector<Bytes> m_seeds;
};

TEST_F(FolvaneStreamMutation, MutatedStreamsAreRefusedOrStoreWellFormedStreams)
{
    Mutator mutator(kSeed);
    int failures = 0;
    for (int n = 0; n < kMutatedStreams && failures < 5; ++n) {
        const Bytes stream = mutator.Mutate(m_seeds[static_cast<size_t>(n) % m_seeds.size()]);
        const ::testing::AssertionResult result = RoundTrip(stream);
        if (!result)
            ++failures;
        EXPECT_TRUE(result) << Describe("mutated", n, stream.size());
    }
}

TEST_F(FolvaneStreamMutation, TruncatedStreamsAreRefusedOrStoreWellFormedStreams)
{
    Mutator mutator(kSeed + 1);
    int failures = 0;
    for (const Bytes &seed : m_seeds) {
        std::vector<size_t> cuts;
        const StreamLayout layout(seed);
        for (const ItemMark &mark : layout.marks()) {
            cuts.push_back(mark.begin);
            cuts.push_back(mark.begin + 1);
        }
        for (int k = 0; k < kRandomCuts / 2; ++k)
            cuts.push_back(mutator.Offset(seed.size()));
        for (const size_t cut : cuts) {
            if (failures >= 5)
                return;
            const Bytes stream(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(std::min(cut, seed.size())));
            const ::testing::AssertionResult result = RoundTrip(stream);
            if (!result)
                ++failures;
            EXPECT_TRUE(result) << Describe("cut", static_cast<int>(cut), stream.size());
        }
    }
}

} // namespace
} // namespace folvane_ui_test
