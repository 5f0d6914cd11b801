// The base property stream of a plain drawing object and RunAndDrawObj.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "aniobj_kinds.h"
#include "base_stream_writer.h"
#include "drawobj_test_support.h"
#include "fault_injection.h"

namespace drawobj_test {
namespace {

using qovi::standin::FaultyBuffer;

class BaseStream : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // Registers a real variable x at 0.0 so that code("x") in the connections below can read
        // it. x keeps the handle add_variable returns.
        x = qovi::standin::add_variable("x", qovi::standin::VariableType::real, 0.0);
    }

    // Two connections that read fully: a visibility and a brush.
    std::vector<Connection> twoConnections() const
    {
        // Both connections read x. The brush maps the one threshold 10 to colour 0x0000FF.
        return {Connection{ANI_VISIBLE, code("x"), visibleItems(0)},
                Connection{ANI_BRUSH, code("x"), rangeItems({10}, {0x0000FF})}};
    }

    int x = 0;
};

TEST_F(BaseStream, ItemsReachTheMembers)
{
    BaseFields f;
    f.header = 7;
    // The access right takes its low half from the high half of word A and its high half from the
    // high half of word B. Here 0x12340000 and 0x5678FFFF give 0x56781234.
    f.wordA = 0x12340000;
    f.wordB = 0x5678FFFF;
    f.logItems = true;
    f.logDropped = 99;
    f.logOn = 1;
    f.logText = "开阀";
    f.rect[0] = -5;
    f.rect[1] = 6;
    f.rect[2] = 300;
    f.rect[3] = 200;
    // Both the border word 0x0201 and the fill word 0x0301 read as 1.
    f.border = 0x0201;
    // Pen colour 0x00112233 loads as 0x00332211, and brush colour 0x00445566 as 0x00665544, so the
    // colour bytes are stored in the opposite order.
    f.pen = StoredPen{1, 3, 4, 0x00112233};
    f.fill = 0x0301;
    f.brush = StoredBrush{2, 0x00445566, 9};
    f.aniFlag = 0xBEEF;
    // This word and logDropped are in the stream, but no member checked below receives them.
    f.dropped = 0x1111;
    f.name = "阀门1";
    f.extra1 = -1;
    f.extra2 = 42;
    f.events = {{1, "open"}, {2, "关闭"}};
    CDrawObj o;
    ASSERT_EQ(load(o, baseStream(f).bytes), 1);
    EXPECT_EQ(o.m_byHeader, 7);
    EXPECT_EQ(o.m_nAccessRight, 0x56781234u);
    EXPECT_EQ(o.m_bOperationLog, 1);
    EXPECT_EQ(o.m_strLogInfo.str(), "开阀");
    EXPECT_EQ(o.m_rect, CRect(-5, 6, 300, 200));
    EXPECT_EQ(o.m_bBorder, 1);
    EXPECT_EQ(o.m_logPen.lopnStyle, 1u);
    EXPECT_EQ(o.m_logPen.lopnWidth.x, 3);
    EXPECT_EQ(o.m_logPen.lopnWidth.y, 4);
    EXPECT_EQ(o.m_logPen.lopnColor, 0x00332211u);
    EXPECT_EQ(o.m_bFill, 1);
    EXPECT_EQ(o.m_logBrush.lbStyle, 2u);
    EXPECT_EQ(o.m_logBrush.lbColor, 0x00665544u);
    EXPECT_EQ(o.m_logBrush.lbHatch, 9u);
    EXPECT_EQ(o.m_nAniFlag, 0xBEEF);
    EXPECT_EQ(o.get_ani_flag(), 0xBEEF | 0x200);
    EXPECT_STREQ(o.get_draw_object_name(), "阀门1");
    EXPECT_EQ(o.m_nExtra1, -1);
    EXPECT_EQ(o.m_nExtra2, 42);
    ASSERT_EQ(o.m_arrayEvent.size(), 2u);
    EXPECT_EQ(o.m_arrayEvent[1]->event_code(), 2);
    EXPECT_EQ(o.m_arrayEvent[1]->action(), "关闭");
    // The stream carries no connections, so m_arrayAnimate stays empty.
    EXPECT_EQ(o.m_arrayAnimate.GetSize(), 0);
}

TEST_F(BaseStream, WithoutTheLogFlagTheLogItemsAreAbsent)
{
    BaseFields f;
    f.wordA = 0x00010000;
    CDrawObj o;
    // With the log items left out, the load still succeeds. The flag stays 0, the text stays
    // empty, and word A's high half, 0x0001, still sets the access right.
    ASSERT_EQ(load(o, baseStream(f).bytes), 1);
    EXPECT_EQ(o.m_bOperationLog, 0);
    EXPECT_EQ(o.m_strLogInfo.str(), "");
    EXPECT_EQ(o.m_nAccessRight, 1u);
}

TEST_F(BaseStream, PenStylesOtherThanSolidDashAndNullReadAsSolid)
{
    // Only stored styles 0, 1 and 5 are kept. 2, 3, 4, 6 and a value with the top bit set all load
    // as 0.
    const std::pair<uint32_t, uint32_t> table[] = {{0, 0}, {1, 1}, {2, 0}, {3, 0},
                                                   {4, 0}, {5, 5}, {6, 0}, {0x80000001u, 0}};
    for (const auto &[stored, read] : table) {
        BaseFields f;
        f.pen.style = stored;
        CDrawObj o;
        ASSERT_EQ(load(o, baseStream(f).bytes), 1);
        EXPECT_EQ(o.m_logPen.lopnStyle, read) << stored;
    }
}

TEST_F(BaseStream, ConnectionsAreReadAndAttached)
{
    BaseFields f;
    f.connections = twoConnections();
    TextDrawObj o;
    o.m_nVisibleBlink = 10; // hidden: the visibility connection shows it on attach
    ASSERT_EQ(load(o, baseStream(f).bytes), 1);
    ASSERT_EQ(o.m_arrayAnimate.GetSize(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<CAniObj *>(o.m_arrayAnimate.GetAt(i))->m_pDrawObj, &o);
    // Attaching the visibility connection turned the ones digit on, 10 to 11, and marked the
    // object animated.
    EXPECT_EQ(o.m_nVisibleBlink, 11);
    EXPECT_EQ(o.m_bAnimated, 1);
}

// A stream cut anywhere fails and leaves no connection that could run.
TEST_F(BaseStream, EveryCutFailsAndLeavesNothingToRun)
{
    BaseFields f;
    f.logItems = true;
    f.logText = "log";
    f.events = {{3, "e"}};
    f.connections = twoConnections();
    const std::vector<uint8_t> full = baseStream(f).bytes;
    qovi::standin::set_variable(x, 50.0);
    // Loads every prefix from empty up to one byte short of the full stream, and each one must
    // fail.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        TextDrawObj o;
        o.m_nVisibleBlink = 10;
        const std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_EQ(load(o, part), 0) << cut;
        for (int i = 0; i < o.m_arrayAnimate.GetSize(); ++i)
            ASSERT_NE(o.m_arrayAnimate.GetAt(i), nullptr) << cut;
        // With x at 50, the brush would turn 0x0000FF if it ran. Return 0, an unchanged word and
        // colour 0 show that no partly read connection was attached and run.
        EXPECT_EQ(o.RunAndDrawObj(0, 0, 0), 0) << cut;
        EXPECT_EQ(o.m_nVisibleBlink, 10) << cut;
        EXPECT_EQ(o.m_logBrush.lbColor, 0u) << cut;
    }
}

// Each half of the access right is set as its word is read: a cut inside
// word B keeps the low half that word A gave, and the high half from before.
TEST_F(BaseStream, ACutKeepsTheHalvesOfTheAccessRightAlreadyRead)
{
    BaseFields f;
    f.wordA = 0x1234ABCD;
    f.wordB = 0x5678EF01;
    const std::vector<uint8_t> full = baseStream(f).bytes;
    // Byte 0 is the header, bytes 1 to 4 are word A and 5 to 8 are word B. A cut at 5 therefore
    // has A read whole and B not started, and a cut at 9 has both read.
    const std::pair<size_t, uint32_t> table[] = {
        {1, 0x9999AAAAu}, {4, 0x9999AAAAu}, // inside word A
        {5, 0x99991234u}, {6, 0x99991234u},  {8, 0x99991234u}, // A read, B cut
        {9, 0x56781234u}, {12, 0x56781234u}, // both read, the rectangle cut
    };
    for (const auto &[cut, right] : table) {
        CDrawObj o;
        o.m_nAccessRight = 0x9999AAAAu;
        const std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(load(o, part), 0) << cut;
        EXPECT_EQ(o.m_nAccessRight, right) << cut;
    }
}

struct CountCase {
    const char *name;
    bool events; // the event count, else the connection count
    int64_t count; // relative to the bytes left when `relative`
    bool relative;
};

class BaseStreamCounts : public BaseStream, public ::testing::WithParamInterface<CountCase> {};

// A count larger than the stream can hold fails before anything is made.
TEST_P(BaseStreamCounts, RefusedBeforeAnyAllocation)
{
    const CountCase &c = GetParam();
    BaseFields f;
    f.events = {{1, "a"}};
    f.connections = twoConnections();
    StreamBytes s = baseStream(f);
    const size_t at = c.events ? s.eventCount : s.animationCount;
    // left is the number of bytes after the 4-byte count field.
    const int64_t left = static_cast<int64_t>(s.bytes.size() - at - 4);
    // The relative rows store one more than the stream can hold: left + 1 events, or left / 4 + 1
    // connections. For example, 40 bytes left gives 11 connections.
    const int64_t n = c.relative ? (c.events ? left : left / 4) + c.count : c.count;
    // The count is stored as 32 bits little-endian. 0x40000001 connections of four bytes is
    // 0x100000004 bytes, which in 32 bits is 4, and the load still refuses it.
    qovi::common::store_le32(s.bytes.data() + at, static_cast<uint32_t>(static_cast<int32_t>(n)));
    const auto before = qovi::standin::event_dispatch_counts();
    CDrawObj o;
    EXPECT_EQ(load(o, s.bytes), 0);
    EXPECT_EQ(o.m_arrayAnimate.GetSize(), 0);
    if (c.events) {
        // Not one event record was constructed before the refusal.
        EXPECT_EQ(qovi::standin::event_dispatch_counts().constructed, before.constructed);
        EXPECT_TRUE(o.m_arrayEvent.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BaseStreamCounts,
                         ::testing::Values(CountCase{"EventsNegative", true, -1, false},
                                           CountCase{"EventsHuge", true, std::numeric_limits<int32_t>::max(), false},
                                           CountCase{"EventsOneAboveTheBytesLeft", true, 1, true},
                                           CountCase{"ConnectionsNegative", false, -1, false},
                                           CountCase{"ConnectionsWrapIn32Bits", false, 0x40000001, false},
                                           CountCase{"ConnectionsOneAboveAFourth", false, 1, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BaseStream, AnUnknownTypeCodeStopsTheReadWithCode2)
{
    BaseFields f;
    f.connections = twoConnections();
    // An entry with type code 0x300C is inserted as the second connection. The first connection is
    // read in full and kept but left unattached, and the read stops with monitor code 2.
    f.connections.insert(f.connections.begin() + 1, Connection{0x300C, code("x"), {}});
    CDrawObj o;
    EXPECT_EQ(load(o, baseStream(f).bytes), 0);
    EXPECT_EQ(monitorCodes(), std::vector<int>{2});
    EXPECT_EQ(qovi::standin::monitor_reports()[0].text, "Create Animation obj is fail");
    EXPECT_EQ(o.m_arrayAnimate.GetSize(), 1); // the one read in full, not attached
    EXPECT_EQ(static_cast<CAniObj *>(o.m_arrayAnimate.GetAt(0))->m_pDrawObj, nullptr);
}

TEST_F(BaseStream, AConnectionThatFailsItsReadIsNotKept)
{
    BaseFields f;
    f.connections = twoConnections();
    f.connections[1].items.resize(6); // threshold count 1, then a cut threshold
    CDrawObj o;
    EXPECT_EQ(load(o, baseStream(f).bytes), 0);
    // The short connection is not kept. The failure is reported with code 3, and only the first
    // connection remains.
    EXPECT_EQ(monitorCodes(), std::vector<int>{3});
    EXPECT_EQ(qovi::standin::monitor_reports()[0].text, "m_arrayAnimate Serialize is fail");
    EXPECT_EQ(o.m_arrayAnimate.GetSize(), 1);
}

TEST_F(BaseStream, AFailedEventRecordStopsTheRead)
{
    BaseFields f;
    f.events = {{1, "a"}, {2, "b"}, {3, "c"}};
    f.connections = twoConnections();
    // With the failure injected at 1, one event record stays in m_arrayEvent. The connections stay
    // empty because the read stops at the failed event.
    qovi::standin::set_event_dispatch_fail_at(1);
    CDrawObj o;
    EXPECT_EQ(load(o, baseStream(f).bytes), 0);
    EXPECT_EQ(o.m_arrayEvent.size(), 1u);
    EXPECT_EQ(o.m_arrayAnimate.GetSize(), 0);
}

TEST_F(BaseStream, ASecondReadReplacesConnectionsAndEvents)
{
    BaseFields f;
    f.events = {{1, "a"}};
    f.connections = twoConnections();
    CDrawObj o;
    ASSERT_EQ(load(o, baseStream(f).bytes), 1);
    f.events = {{5, "x"}, {6, "y"}};
    f.connections.pop_back();
    // The second load replaces instead of appending: one connection and two events, the first with
    // code 5.
    ASSERT_EQ(load(o, baseStream(f).bytes), 1);
    EXPECT_EQ(o.m_arrayAnimate.GetSize(), 1);
    ASSERT_EQ(o.m_arrayEvent.size(), 2u);
    EXPECT_EQ(o.m_arrayEvent[0]->event_code(), 5);
}

TEST_F(BaseStream, TextErrorsOtherThanABlockErrorFailTheRead)
{
    BaseFields f;
    const std::vector<uint8_t> bytes = baseStream(f).bytes;
    // The name's offset is the sum of the sizes before it. That is header 1, words A and B 4 each,
    // rectangle 16, border 2, pen 16, fill 2, brush 12, ani flag 2 and dropped 2, which totals 61.
    const int64_t nameAt = 1 + 4 + 4 + 16 + 2 + 16 + 2 + 12 + 2 + 2;
    {
        FaultyBuffer source(bytes, nameAt, FaultyBuffer::Mode::throw_block_error);
        CDrawObj o;
        // A block error thrown at the name escapes deserialize. Any other runtime error is caught
        // and turned into 0, and a null source also gives 0.
        EXPECT_THROW(o.deserialize(&source), Kv::utils::deserialize_block_error);
    }
    FaultyBuffer source(bytes, nameAt, FaultyBuffer::Mode::throw_runtime_error);
    CDrawObj o;
    EXPECT_EQ(o.deserialize(&source), 0);
    EXPECT_EQ(o.deserialize(nullptr), 0);
}

TEST_F(BaseStream, RunAndDrawObjRunsEveryConnectionAndOrsTheAnswers)
{
    CDrawObj none;
    // An object without connections answers 0.
    EXPECT_EQ(none.RunAndDrawObj(0, 5, 5), 0);

    CDrawObj o;
    auto *first = new FakeConnection(0, nullptr, 1);
    auto *second = new FakeConnection(0, nullptr, 0);
    auto *third = new FakeConnection(0, nullptr, 0);
    o.m_arrayAnimate.Add(first);
    o.m_arrayAnimate.Add(nullptr); // an empty entry is skipped
    o.m_arrayAnimate.Add(second);
    o.m_arrayAnimate.Add(third);
    // Only first is built with 1 as its third argument, and the result is 1. The quiet object
    // below, whose one connection has 0, gets 0.
    EXPECT_EQ(o.RunAndDrawObj(11111, 3, 4), 1);
    for (const FakeConnection *c : {first, second, third})
        EXPECT_EQ(c->runs, std::vector<int>{11111});
    CDrawObj quiet;
    quiet.m_arrayAnimate.Add(new FakeConnection(0, nullptr, 0));
    EXPECT_EQ(quiet.RunAndDrawObj(0, 0, 0), 0);
}

} // namespace
} // namespace drawobj_test
