// Mutated and truncated streams through Torbel.ui's archive, each into a new
// object: a load either is refused, and then nothing is stored, or the object
// stores a stream that follows the layout and reads back to itself.
#include "stream_mutator.h"
#include "torbel_fixture.h"

#include "common/le_bytes.h"

namespace torbel_ui_test {
namespace {

constexpr unsigned kSeed = 15;
constexpr int kMutatedStreams = 1200;

// One object with its own environment, as the environment holds each object.
class Object {
public:
    // Counts as initialised only when Init answers 1 and also sets an object.
    Object() { m_initialised = Torbel().Get<InitFn>("Init")(&m_record) == 1 && m_record.m_pObject != nullptr; }
    ~Object()
    {
        // Exit runs only for an object Init created.
        if (m_record.m_pObject != nullptr)
            Torbel().Get<ExitFn>("Exit")(&m_record);
    }
    // A copy would call Exit a second time on the same object.
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

    bool Initialised() const { return m_initialised; }
    // Copies through a CByteArray both ways, so a store's bytes, and whatever a load leaves in the
    // array, reach the caller.
    BOOL Serialize(Bytes &bytes, BOOL store)
    {
        CByteArray array;
        FromBytes(array, bytes);
        const BOOL answer = Torbel().Get<SerializeFn>("Serialize")(&m_record, &array, store);
        bytes = ToBytes(array);
        return answer;
    }

private:
    StandInEnvironment m_env;
    // Each record points at its own environment, so one object's calls never reach another's.
    DrawObjDllRecord m_record{nullptr, nullptr, &m_env, nullptr};
    bool m_initialised = false;
};

// Walks the layout: the header, 39 items, nothing after them, and font blobs
// that read.
::testing::AssertionResult WellFormed(const Bytes &s)
{
    // Items start past a 20-byte header. count reads a little-endian int32 and refuses a negative
    // value or one larger than the bytes left. block is a count followed by that many bytes, and
    // word is 4 bytes.
    size_t at = 20;
    int items = 0;
    const auto count = [&](size_t &n) {
        if (at + 4 > s.size())
            return false;
        const int32_t value = qovi::common::load_le_i32(s.data() + at);
        at += 4;
        // at + 4 <= size holds here, so s.size() - at cannot wrap.
        if (value < 0 || static_cast<size_t>(value) > s.size() - at)
            return false;
        n = static_cast<size_t>(value);
        return true;
    };
    const auto block = [&] {
        size_t n = 0;
        if (!count(n))
            return false;
        at += n;
        ++items;
        return true;
    };
    const auto word = [&] {
        if (at + 4 > s.size())
            return false;
        at += 4;
        ++items;
        return true;
    };
    for (int font = 0; font < 3; ++font) {
        size_t n = 0;
        std::vector<qovi::common::FontFace> faces;
        // A font item is counted only if its bytes parse as a font blob.
        if (!count(n) || !qovi::common::read_font_blob(s.data() + at, n, faces))
            return ::testing::AssertionFailure() << "font " << font + 1 << " holds no font blob";
        at += n;
        ++items;
    }
    bool ok = true;
    // && stops at the first item that does not fit, so nothing is read past it.
    for (int i = 4; i <= 15; ++i)
        ok = ok && word();
    for (int i = 16; i <= 18; ++i)
        ok = ok && block();
    for (int i = 19; i <= 30; ++i)
        ok = ok && word();
    for (int i = 0; i < 3; ++i)
        ok = ok && word() && block();
    ok = ok && word() && block() && block();
    // 3 fonts, 12 words, 3 blocks, 12 words, 3 pairs and a word with 2 blocks make 39 items. at
    // must reach the end exactly, so no trailing bytes are allowed.
    if (!ok || items != torbel_stream::kItemCount || at != s.size())
        return ::testing::AssertionFailure() << items << " items whole, " << at << " of " << s.size() << " bytes";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RoundTrip(const Bytes &input)
{
    // A sentinel that shows whether a store wrote to the array.
    const Bytes before = {1, 2, 3};
    Bytes stored = before;
    {
        // The scope ends the object, through Exit, before its stored stream is checked.
        Object object;
        if (!object.Initialised())
            return ::testing::AssertionFailure() << "Init failed";
        Bytes loading = input;
        const BOOL loaded = object.Serialize(loading, FALSE);
        // A refused store is allowed only after a refused load, and it must leave the sentinel
        // untouched.
        if (!object.Serialize(stored, TRUE)) {
            if (loaded)
                return ::testing::AssertionFailure() << "a loaded object does not store";
            if (stored != before)
                return ::testing::AssertionFailure() << "a refused store changed the array";
            return ::testing::AssertionSuccess();
        }
        // A load that was refused but left the object storable must store exactly what a new
        // object stores.
        if (!loaded) {
            // A refused body leaves the object as it was: a new one.
            Object fresh;
            Bytes untouched = before;
            if (!fresh.Initialised() || !fresh.Serialize(untouched, TRUE) || stored != untouched)
                return ::testing::AssertionFailure() << "a refused load changed the object";
            return ::testing::AssertionSuccess();
        }
    }
    if (::testing::AssertionResult formed = WellFormed(stored); !formed)
        return formed;
    // Nothing the stream did not hold: the body is at most the input's and
    // the defaults' together.
    if (stored.size() > input.size() + StreamOf(NewObjectFields()).size())
        return ::testing::AssertionFailure() << "stores " << stored.size() << " bytes from " << input.size();
    Object again;
    Bytes restored = stored;
    Bytes out = before;
    // The stored stream, loaded into a new object, must store itself again byte for byte.
    if (!again.Initialised() || !again.Serialize(restored, FALSE) || !again.Serialize(out, TRUE) || out != stored)
        return ::testing::AssertionFailure() << "the stored stream does not read back to itself";
    return ::testing::AssertionSuccess();
}

torbel_stream::TorbelFields Seed()
{
    // Names, an expression and a program are filled in, so mutations land on blocks that hold data
    // and not only on empty ones.
    torbel_stream::TorbelFields f = NewObjectFields();
    f.folder = {41, "sFolder"};
    f.fullPath = {43, "\xE8\xB7\xAF\xE5\xBE\x84"}; // 路径
    f.visibleExpr = "a > 1";
    f.visibleProgram = {1, 2, 3, 4, 5, 6};
    return f;
}

TEST(TorbelStreamMutation, MutatedStreamsAreRefusedOrStoreWellFormedStreams)
{
    ASSERT_NE(Torbel().Handle(), nullptr);
    const Bytes seed = StreamOf(Seed());
    ASSERT_TRUE(WellFormed(seed));
    stream_mutation::Mutator mutator(kSeed);
    int failures = 0;
    // Stops after five failures to keep the output short.
    for (int n = 0; n < kMutatedStreams && failures < 5; ++n) {
        const Bytes stream = mutator.Mutate(seed);
        const ::testing::AssertionResult result = RoundTrip(stream);
        if (!result)
            ++failures;
        EXPECT_TRUE(result) << "mutated stream " << n << " (" << stream.size() << " bytes)";
    }
}

TEST(TorbelStreamMutation, StreamsCutAtEveryOffset)
{
    ASSERT_NE(Torbel().Handle(), nullptr);
    const Bytes seed = StreamOf(Seed());
    int failures = 0;
    // Every prefix, from empty to the whole seed.
    for (size_t cut = 0; cut <= seed.size() && failures < 5; ++cut) {
        const ::testing::AssertionResult result = RoundTrip(Bytes(seed.begin(), seed.begin() + static_cast<long>(cut)));
        if (!result)
            ++failures;
        EXPECT_TRUE(result) << "cut at " << cut;
    }
}

} // namespace
} // namespace torbel_ui_test
