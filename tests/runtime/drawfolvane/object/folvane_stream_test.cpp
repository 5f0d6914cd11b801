// The free-curve stream reader: golden streams, every cut of a full stream,
// exceptions of the host buffer, the conversions on the way and the older
// body layouts.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fault_injection.h"
#include "folvane_stream_files.h"
#include "folvane_stream_probes.h"
#include "folvane_test_support.h"

namespace {

using folvane_test::BodyLayout;
using folvane_test::editedFields;
using folvane_test::FolvaneFields;
using folvane_test::FolvaneStreamWriter;
using folvane_test::GoldenRow;
using folvane_test::HostTest;
using folvane_test::kGoldenRows;
using folvane_test::ItemMark;
using folvane_test::ItemProbe;
using folvane_test::streamProbes;
using qovi::standin::FaultyBuffer;
using XYPictureDomain::Folvane;

// Searches linearly and returns the first mark whose item name matches. An unknown name throws
// `logic_error`, so a misspelled item fails the test instead of patching at a wrong offset.
const ItemMark &markOf(const std::vector<ItemMark> &marks, const std::string &item)
{
    const auto it = std::find_if(marks.begin(), marks.end(), [&](const ItemMark &m) { return m.item == item; });
    if (it == marks.end())
        throw std::logic_error("no item " + item);
    return *it;
}

// Uses the same name match as `markOf` but only answers whether the item is present; `expectItems`
// uses it to sort each probe into "read" or "default".
bool hasMark(const std::vector<ItemMark> &marks, const std::string &item)
{
    return std::any_of(marks.begin(), marks.end(), [&](const ItemMark &m) { return m.item == item; });
}

// Writes `v` low byte first over the four bytes at `at`. For example, 77 becomes 4D 00 00 00, and
// -1 becomes FF FF FF FF through the unsigned cast. There is no bounds check, so `at + 3` must lie
// inside `bytes`.
void patchInt32(std::vector<uint8_t> &bytes, size_t at, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

// `memcpy` takes the float's bit pattern without breaking aliasing rules. `patchInt32` then stores
// it in the same byte order, so 123.0f (bits 0x42F60000) lands as 00 00 F6 42.
void patchFloat(std::vector<uint8_t> &bytes, size_t at, float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    patchInt32(bytes, at, static_cast<int32_t>(bits));
}

// The probes whose item lies inside `marks` hold the stream's value; the others a fresh object's.
void expectItems(const Folvane &object, const FolvaneFields &fields, const std::vector<ItemMark> &marks)
{
    // A default-constructed object supplies the value each unread item must still have.
    const Folvane fresh;
    // Each probe checks one stream item. Items with a mark must match the fields, and the rest
    // must match `fresh`.
    for (const ItemProbe &p : streamProbes(fields)) {
        if (hasMark(marks, p.item))
            EXPECT_TRUE(p.holdsStream(object)) << p.item << " does not hold the stream's value";
        else
            EXPECT_TRUE(p.holdsFresh(object, fresh)) << p.item << " is not at its default";
    }
}

// An unopenable file gives an empty vector. Callers treat empty as "cannot read", so an existing
// but empty file fails the same way.
std::vector<uint8_t> readFile(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return std::vector<uint8_t>(data.begin(), data.end());
}

// --- golden streams ---------------------------------------------------------

class GoldenStream : public HostTest, public ::testing::WithParamInterface<GoldenRow> {
protected:
    // `FOLVANE_TEST_DATA_DIR` is a build-time macro naming the directory that holds the golden
    // files.
    std::string path() const { return std::string(FOLVANE_TEST_DATA_DIR) + "/" + GetParam().file; }
};

// The rows are in folvane_stream_files.h; scripts/update-streams writes the files anew.
TEST_P(GoldenStream, WriterMatchesTheCheckedInBytes)
{
    // Any change to the writer's encoding of a row shows up here as a byte mismatch against the
    // checked-in file.
    const std::vector<uint8_t> written = FolvaneStreamWriter().stream(GetParam().fields());
    const std::vector<uint8_t> committed = readFile(path());
    ASSERT_FALSE(committed.empty()) << "cannot read " << path();
    EXPECT_EQ(committed, written);
}

TEST_P(GoldenStream, ReadsBackFieldByField)
{
    const std::vector<uint8_t> bytes = readFile(path());
    ASSERT_FALSE(bytes.empty()) << path();
    FolvaneStreamWriter writer;
    // The output is discarded. `stream` is called only so that `writer.marks()` lists the items
    // this row's stream contains.
    writer.stream(GetParam().fields());
    Kv::utils::MemoryBuffer source(bytes);
    Folvane object;
    EXPECT_EQ(object.deserialize(&source), 1);
    // Equal position and length mean the reader consumed every byte and left no trailing item
    // unread.
    EXPECT_EQ(source.position(), source.length()) << "the reader takes the whole stream";
    expectItems(object, GetParam().fields(), writer.marks());
    for (const auto &curve : object.m_curves)
        EXPECT_EQ(curve.m_nMaxRows, 0);
    EXPECT_TRUE(qovi::standin::monitor_reports().empty());
}

// The name generator turns each row's label into the test name, so labels must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, GoldenStream, ::testing::ValuesIn(kGoldenRows),
                         [](const auto &info) { return std::string(info.param.label); });

using FolvaneStream = HostTest;

TEST_F(FolvaneStream, DefaultGoldenStreamOpensWithTheFrameworkHeader)
{
    const std::vector<uint8_t> bytes = readFile(std::string(FOLVANE_TEST_DATA_DIR) + "/folvane_default.stream");
    // At least 20 bytes are needed before the slices below, which reach up to byte 19; bytes 8 to
    // 15 are not checked.
    ASSERT_GE(bytes.size(), 20u);
    const std::vector<uint8_t> framework = {0x5a, 0x9d, 0x9c, 0xa1, 0xb8, 0x83, 0x0a, 0x40}; // 3.314317
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), framework);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.begin() + 20),
              (std::vector<uint8_t>{0xE1, 0x10, 0x05, 0x00})); // 332001
}

// --- the conversions on the way --------------------------------------------

TEST_F(FolvaneStream, StoredRedCurvePenIsDrawnRed)
{
    // The test starts from a new object's fields and changes only curve 0's pen, so any colour
    // mismatch comes from the pen conversion.
    FolvaneFields fields = folvane_test::newFields();
    fields.curves[0].pen = {0, 2, 2, 0x0000FF};
    Kv::utils::MemoryBuffer source(FolvaneStreamWriter().stream(fields));
    Folvane object;
    ASSERT_EQ(object.deserialize(&source), 1);
    // The stored value 0x0000FF must come out as red, so the reader takes the lowest byte of the
    // stored colour as the red channel.
    EXPECT_EQ(object.m_curves[0].m_pen.color(), QColor(Qt::red));
    EXPECT_EQ(object.m_curves[0].m_pen.width(), 2);
}

// Items 20, 21 and 22 write the members of 7, 1 and 4 again; the later copy wins.
struct RepeatRow {
    const char *first;
    std::function<void(std::vector<uint8_t> &, size_t)> patch;
    std::function<bool(const Folvane &, const FolvaneFields &)> laterWins;
};

class RepeatedItem : public HostTest, public ::testing::WithParamInterface<RepeatRow> {};

TEST_P(RepeatedItem, LaterCopyWins)
{
    const FolvaneFields fields = editedFields();
    FolvaneStreamWriter writer;
    std::vector<uint8_t> bytes = writer.stream(fields);
    // The patch overwrites the first bytes of the earlier item, starting at its mark's `begin`
    // offset.
    GetParam().patch(bytes, markOf(writer.marks(), GetParam().first).begin);
    Kv::utils::MemoryBuffer source(bytes);
    Folvane object;
    ASSERT_EQ(object.deserialize(&source), 1);
    EXPECT_TRUE(GetParam().laterWins(object, fields));
}

// If a patched value happened to equal the corresponding field's value, the check would pass
// whichever copy won.
const RepeatRow kRepeatRows[] = {
    {"item 7", [](auto &b, size_t at) { patchFloat(b, at, 123.0f); },
     [](const Folvane &o, const FolvaneFields &f) { return o.m_fXMax == f.xMax; }},
    {"item 1", [](auto &b, size_t at) { patchInt32(b, at, 77); },
     [](const Folvane &o, const FolvaneFields &f) { return o.m_nXAxisOption == f.xAxisOption; }},
    {"item 4", [](auto &b, size_t at) { patchInt32(b, at, 6); },
     [](const Folvane &o, const FolvaneFields &f) { return o.m_nXDecimal == f.xDecimals; }},
};

// `substr(5)` strips the five characters "item ", so "item 7" becomes the test name "Item7".
INSTANTIATE_TEST_SUITE_P(Items, RepeatedItem, ::testing::ValuesIn(kRepeatRows),
                         [](const auto &info) { return "Item" + std::string(info.param.first).substr(5); });

class EmptyProgram : public HostTest, public ::testing::WithParamInterface<int32_t> {};

// A count below 1 empties a program read before and consumes only the count.
TEST_P(EmptyProgram, CountBelowOneEmptiesTheProgram)
{
    Folvane object;
    Kv::utils::MemoryBuffer edited(FolvaneStreamWriter().stream(editedFields()));
    ASSERT_EQ(object.deserialize(&edited), 1);
    // Without a non-empty program here, a zero length after the second read would prove nothing.
    ASSERT_GT(object.m_bufVisibleProg.length(), 0);

    const FolvaneFields fields = folvane_test::newFields();
    FolvaneStreamWriter writer;
    std::vector<uint8_t> bytes = writer.stream(fields);
    // The program count sits at the start of item 32.
    patchInt32(bytes, markOf(writer.marks(), "item 32").begin, GetParam());
    Kv::utils::MemoryBuffer source(bytes);
    EXPECT_EQ(object.deserialize(&source), 1);
    EXPECT_EQ(object.m_bufVisibleProg.length(), 0);
    // If the reader took more than the four count bytes, every later item would be misaligned.
    // This colour and the position check below would then fail.
    EXPECT_EQ(object.m_crFill, 0xFFFFFFu) << "the items after the program are read from the right place";
    EXPECT_EQ(source.position(), source.length());
}

// Zero and a negative count both fall below one.
INSTANTIATE_TEST_SUITE_P(Counts, EmptyProgram, ::testing::Values(0, -7));

// Framework, host and object versions far outside any known value still produce a full read of the
// current body. The header is read but does not pick the layout.
TEST_F(FolvaneStream, HeaderValuesSelectNoLayout)
{
    FolvaneFields fields = editedFields();
    fields.frameworkVersion = 9.5;
    fields.hostVersion = -1.0;
    fields.objectVersion = 999999;
    FolvaneStreamWriter writer;
    Kv::utils::MemoryBuffer source(writer.stream(fields));
    Folvane object;
    EXPECT_EQ(object.deserialize(&source), 1);
    expectItems(object, fields, writer.marks());
}

// Each reader, including the older-layout ones, answers 0 for a null buffer.
TEST_F(FolvaneStream, NullSourceIsRefused)
{
    Folvane object;
    EXPECT_EQ(object.deserialize(nullptr), 0);
    EXPECT_EQ(object.deserialize322(nullptr), 0);
    EXPECT_EQ(object.deserialize316(nullptr), 0);
    EXPECT_EQ(object.deserialize315(nullptr), 0);
}

// --- every cut of a full stream --------------------------------------------

TEST_F(FolvaneStream, EveryCutIsRefusedAndKeepsTheItemsBeforeIt)
{
    const FolvaneFields fields = editedFields();
    FolvaneStreamWriter writer;
    const std::vector<uint8_t> full = writer.stream(fields);
    const std::vector<ItemProbe> probes = streamProbes(fields);
    const Folvane fresh;
    std::vector<size_t> ends;
    for (const ItemProbe &p : probes) {
        // A probe that already holds the stream's value on a fresh object could not tell a read
        // from a skip, so every cut below relies on this precondition.
        ASSERT_FALSE(p.holdsStream(fresh)) << p.item << " cannot tell a read value from the default";
        ends.push_back(markOf(writer.marks(), p.item).end);
    }

    int failures = 0;
    // Every prefix length from 0 to the full size inclusive is tried. The loop stops after 20
    // failures to keep the output bounded.
    for (size_t cut = 0; cut <= full.size() && failures < 20; ++cut) {
        Kv::utils::MemoryBuffer source(std::vector<uint8_t>(full.begin(), full.begin() + cut));
        Folvane object;
        const int result = object.deserialize(&source);
        // Only the complete stream answers 1; every shorter prefix must answer 0.
        if (result != (cut == full.size() ? 1 : 0)) {
            ADD_FAILURE() << "cut at " << cut << " of " << full.size() << " answered " << result;
            ++failures;
        }
        for (size_t i = 0; i < probes.size(); ++i) {
            const ItemProbe &p = probes[i];
            // An item counts as read only when its whole span fits in the cut. For an item ending
            // at offset 40, cut 40 must show the stream's value and cut 39 the default, so
            // half-read items are never stored.
            const bool inPrefix = ends[i] <= cut;
            const bool holds = inPrefix ? p.holdsStream(object) : p.holdsFresh(object, fresh);
            if (!holds) {
                ADD_FAILURE() << "cut at " << cut << ": " << p.item << (inPrefix ? " not read" : " not at default");
                ++failures;
            }
        }
    }
    // Truncated input must be refused quietly, producing neither monitor reports nor log lines.
    EXPECT_TRUE(qovi::standin::monitor_reports().empty());
    EXPECT_TRUE(qovi::standin::log_lines().empty());
}

// --- exceptions of the host buffer ------------------------------------------

struct FaultRow {
    const char *label;
    const char *item; // the fault lies two bytes into this item
    FaultyBuffer::Mode mode;
    // True when the fault must escape `deserialize` as `deserialize_block_error`; false when
    // `deserialize` must return 0 instead.
    bool throwsBlockError;
};

// Block errors come from a string, an integer and a font item. Runtime errors come from a string
// and from item 3.
const FaultRow kFaultRows[] = {
    {"BlockErrorInAString", "curve 1 C1", FaultyBuffer::Mode::throw_block_error, true},
    {"BlockErrorInAnInteger", "item 2", FaultyBuffer::Mode::throw_block_error, true},
    {"BlockErrorInAFont", "item 16", FaultyBuffer::Mode::throw_block_error, true},
    {"OtherExceptionInAString", "curve 1 C1", FaultyBuffer::Mode::throw_runtime_error, false},
    {"OtherExceptionInTheExpression", "item 3", FaultyBuffer::Mode::throw_runtime_error, false},
};

class BufferFault : public HostTest, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(BufferFault, BlockErrorsPassOtherStringExceptionsRefuse)
{
    const FaultRow &row = GetParam();
    const FolvaneFields fields = editedFields();
    FolvaneStreamWriter writer;
    const std::vector<uint8_t> bytes = writer.stream(fields);
    const ItemMark &at = markOf(writer.marks(), row.item);
    // The buffer fails at the third byte of the chosen item, in the row's mode.
    FaultyBuffer source(bytes, static_cast<int64_t>(at.begin + 2), row.mode);
    Folvane object;
    if (row.throwsBlockError) {
        EXPECT_THROW(object.deserialize(&source), Kv::utils::deserialize_block_error);
    } else {
        EXPECT_EQ(object.deserialize(&source), 0);
        // Only items that end before the faulting item begins must hold stream values; the
        // faulting item and all after it stay at their defaults.
        std::vector<ItemMark> before;
        std::copy_if(writer.marks().begin(), writer.marks().end(), std::back_inserter(before),
                     [&](const ItemMark &m) { return m.end <= at.begin; });
        expectItems(object, fields, before);
    }
    // A count of one means the reader stopped reading at the fault and did not touch the buffer
    // again.
    EXPECT_EQ(source.faults(), 1) << "no read after the fault";
}

INSTANTIATE_TEST_SUITE_P(Faults, BufferFault, ::testing::ValuesIn(kFaultRows),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(FolvaneStream, NegativeStringCountFromTheHostPassesThrough)
{
    FolvaneStreamWriter writer;
    std::vector<uint8_t> bytes = writer.stream(editedFields());
    // The host buffer's `deserialize_block_error` for this negative string count must reach the
    // caller unchanged.
    patchInt32(bytes, markOf(writer.marks(), "curve 3 C11").begin, -1);
    Kv::utils::MemoryBuffer source(bytes);
    Folvane object;
    EXPECT_THROW(object.deserialize(&source), Kv::utils::deserialize_block_error);
}

// --- older body layouts -----------------------------------------------------

struct LayoutRow {
    const char *label;
    BodyLayout layout;
    // A pointer to the reader for this layout, called directly on a body-only stream.
    int (Folvane::*reader)(Kv::utils::IBuffer *);
};

// Each label names the items its layout lacks compared with the current one.
const LayoutRow kLayoutRows[] = {
    {"Current", BodyLayout::v322, &Folvane::deserialize322},
    {"Without_C6", BodyLayout::v316, &Folvane::deserialize316},
    {"Without_C6_C16_to_C21", BodyLayout::v315, &Folvane::deserialize315},
};

class OlderLayout : public HostTest, public ::testing::WithParamInterface<LayoutRow> {};

TEST_P(OlderLayout, ReadsItsItemsAndLeavesTheMissingOnes)
{
    const FolvaneFields fields = editedFields();
    FolvaneStreamWriter writer;
    // `bodyOnly` writes the layout's body without the header, so the layout's own reader is called
    // rather than `deserialize`.
    Kv::utils::MemoryBuffer source(writer.bodyOnly(fields, GetParam().layout));
    Folvane object;
    EXPECT_EQ((object.*GetParam().reader)(&source), 1);
    EXPECT_EQ(source.position(), source.length());
    // The marks list only the items this layout wrote, so items absent from older layouts must
    // keep their defaults.
    expectItems(object, fields, writer.marks());
}

INSTANTIATE_TEST_SUITE_P(Layouts, OlderLayout, ::testing::ValuesIn(kLayoutRows),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
