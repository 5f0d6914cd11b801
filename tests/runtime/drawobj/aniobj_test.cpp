// The connections' common part: the factory, the two header layouts, every
// kind's items, every cut and every count guard, and attaching to no owner.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "aniobj_kinds.h"
#include "aniobj_test_support.h"
#include "base_stream_writer.h"
#include "drawobj_test_support.h"

namespace drawobj_test {
namespace {

using qovi::standin::QovisetVersion;

// The PicksTheLayout rows put 3.2.5.1840 on the old side, so this host makes deserialize expect
// the text-first header.
const QovisetVersion kOldHost{3, 2, 5, 1840, "3.2.5.1840", false};

// Fetches connection i from the owner; one of another kind throws, so the test fails with a
// message instead of using a null pointer.
template <class Kind>
Kind &kindAt(CDrawObj &o, int i = 0)
{
    auto *kind = dynamic_cast<Kind *>(static_cast<CAniObj *>(o.m_arrayAnimate.GetAt(i)));
    if (!kind)
        throw std::runtime_error("connection of another kind");
    return *kind;
}

// Only 0x3001..0x300B yield objects; each has m_nAniType equal to its type and version byte 10,
// and only 0x3001 reports object type 1.
TEST(AniFactory, MakesTheElevenKindsAndNothingElse)
{
    EXPECT_EQ(CAniObj::SvrCreateObject(0x3000), nullptr);
    EXPECT_EQ(CAniObj::SvrCreateObject(0x300C), nullptr);
    EXPECT_EQ(CAniObj::SvrCreateObject(0), nullptr);
    for (unsigned type = 0x3001; type <= 0x300B; ++type) {
        std::unique_ptr<CAniObj> made(CAniObj::SvrCreateObject(type));
        ASSERT_NE(made, nullptr) << type;
        EXPECT_EQ(made->m_nAniType, type);
        EXPECT_EQ(made->GetObjType(), type == 0x3001 ? 1 : 0) << type;
        EXPECT_EQ(made->m_byVersion, 10);
    }
    // 0x3006 is the input kind, so its object must be a CAniInput.
    std::unique_ptr<CAniObj> input(CAniObj::SvrCreateObject(0x3006));
    EXPECT_NE(dynamic_cast<CAniInput *>(input.get()), nullptr);
}

struct VersionCase {
    QovisetVersion host;
    bool old;
};

class AniHeaderVersion : public HostTest, public ::testing::WithParamInterface<VersionCase> {};

// The old layout starts with a text, the new one with the version byte.
TEST_P(AniHeaderVersion, PicksTheLayout)
{
    // The host version is consulted during deserialize, so it must be set before the read.
    qovi::standin::set_qoviset_version(GetParam().host);
    // Version 11 and the text are both given, but each layout carries one: the old layout keeps
    // the default version 10, the new one drops the text.
    const Connection c{ANI_VISIBLE, {1, 2, 3}, visibleItems(1), 11, "旧文本"};
    const std::vector<uint8_t> bytes =
        connectionBytes(c, GetParam().old ? HeaderLayout::old_text : HeaderLayout::versioned);
    Kv::utils::MemoryBuffer source(bytes);
    CAniVisible v;
    ASSERT_EQ(v.deserialize(&source), 1);
    EXPECT_EQ(v.m_byVersion, GetParam().old ? 10 : 11);
    EXPECT_EQ(std::vector<uint8_t>(v.m_runcode.data(), v.m_runcode.data() + v.m_runcode.length()), c.runCode);
    EXPECT_EQ(v.m_bInvert, 1);
    // Each layout must be consumed exactly, with no byte left over.
    EXPECT_EQ(source.position(), source.length());
}

// Rows bracket 3.2.5.1840: it and each listed earlier version read the old layout, each later one
// the new.
INSTANTIATE_TEST_SUITE_P(
    Table, AniHeaderVersion,
    ::testing::Values(VersionCase{{3, 2, 5, 1840, "", false}, true}, VersionCase{{3, 2, 5, 1841, "", false}, false},
                      VersionCase{{3, 2, 6, 0, "", false}, false}, VersionCase{{3, 3, 0, 0, "", false}, false},
                      VersionCase{{3, 2, 4, 9999, "", false}, true}, VersionCase{{3, 1, 9, 9999, "", false}, true},
                      VersionCase{{2, 9, 9, 9999, "", false}, true}, VersionCase{{4, 0, 0, 0, "", false}, false},
                      VersionCase{{0, 0, 0, 0, "", true}, false})); // major stays 4

using AniObjStream = HostTest;

// A zero run code length reads as empty code and succeeds; a negative length fails the read and
// leaves the code empty.
TEST_F(AniObjStream, RunCodeLengthZeroIsEmptyAndNegativeFails)
{
    for (const int32_t n : {0, -1, std::numeric_limits<int32_t>::min()}) {
        // Version byte 10, the length under test, then a zero item word.
        const std::vector<uint8_t> bytes = Bytes().u8(10).i32(n).i32(0).bytes();
        Kv::utils::MemoryBuffer source(bytes);
        CAniVisible v;
        EXPECT_EQ(v.deserialize(&source), n == 0 ? 1 : 0) << n;
        EXPECT_EQ(v.m_runcode.length(), 0);
    }
    CAniVisible v;
    EXPECT_EQ(v.deserialize(nullptr), 0);
    // One 30 each for -1, INT_MIN and the null source; the zero length reports nothing.
    EXPECT_EQ(monitorCodes(), (std::vector<int>{30, 30, 30}));
}

// One row per kind: its items, the monitor code of a failed header and what
// the read gives.
struct KindCase {
    const char *name;
    uint32_t type;
    std::vector<uint8_t> items;
    // Code reported, ahead of 3, when the stream is cut inside the connection header.
    int headerCode;
    std::function<void(CDrawObj &)> check;
    uint8_t version = 10;
    // False where the items need version 11, which only the versioned header carries.
    bool oldLayoutToo = true;
};

// The checks expect key 0x1141 with modifier 0x0302 to read back as m_nHotKey 0x241 and
// m_nModifier 2, for input and click alike.
InputFields inputFields()
{
    InputFields f;
    f.varType = 2;
    f.upper = 100.5f;
    f.lower = -3;
    f.varId = 4;
    f.blankStart = 1;
    f.key = 0x1141;
    f.modifier = 0x0302;
    return f;
}

std::vector<KindCase> kindCases()
{
    // Colours stored 0x0000FF and 0x00FF00 are expected back as 0xFF0000 and 0x00FF00, the same
    // red-blue swap; 20.5f converts exactly to the double 20.5.
    const auto range = rangeItems({10, 20.5f}, {0x0000FF, 0x00FF00});
    const auto checkRange = [](CDrawObj &o) {
        auto &c = kindAt<CAniRangeColor>(o);
        EXPECT_EQ(c.m_arrayThreshold, (std::vector<double>{10, 20.5}));
        EXPECT_EQ(c.m_arrayColor, (std::vector<uint32_t>{0xFF0000, 0x00FF00}));
    };
    // The upper bound is an expression with two code bytes; the lower one has no code, so it reads
    // as no expression with a bound of -DBL_MAX.
    InputFields v11 = inputFields();
    v11.upperExpr = true;
    v11.upperCode = {0x51, 0x58};
    v11.lowerExpr = true; // length 0: no lower bound
    return {
        {"Blink", ANI_BLINK, blinkItems(1, 0x0000FF, 0x00FF00, 0xFF0000), 10,
         [](CDrawObj &o) {
             auto &b = kindAt<CAniBlink>(o);
             EXPECT_EQ(b.m_nStoredWord, 7);
             EXPECT_EQ(b.m_nColorMode, 1);
             EXPECT_EQ(b.m_crTextBlink, 0xFF0000u);
             EXPECT_EQ(b.m_crPenBlink, 0x00FF00u);
             EXPECT_EQ(b.m_crBrushBlink, 0x0000FFu);
         }},
        {"Brush", ANI_BRUSH, range, 13, checkRange},
        {"Pen", ANI_PEN, range, 23, checkRange},
        {"TextColor", ANI_TEXTCOLOR, range, 29, checkRange},
        {"Visible", ANI_VISIBLE, visibleItems(1), 30,
         [](CDrawObj &o) { EXPECT_EQ(kindAt<CAniVisible>(o).m_bInvert, 1); }},
        {"HMove", ANI_HMOVE, moveItems(-5, 100, 3.0f, 3.0000001f), 17,
         [](CDrawObj &o) {
             auto &m = kindAt<CAniMove>(o);
             EXPECT_EQ(m.m_nOffsetLower, -5);
             EXPECT_EQ(m.m_nOffsetUpper, 100);
             EXPECT_EQ(m.m_dLower, 3.0);
             EXPECT_EQ(m.m_dUpper, 4.0); // equal within 1e-6: lower + 1
         }},
        {"VMove", ANI_VMOVE, moveItems(-5, 100, 3.0f, 3.0000001f), 34,
         [](CDrawObj &o) {
             EXPECT_EQ(kindAt<CAniMove>(o).m_dUpper, double(3.0000001f) + 1); // upper + 1
         }},
        {"Size", ANI_SIZE, sizeItems(2, 10, 50, 5, 150, 1), 26,
         [](CDrawObj &o) {
             auto &s = kindAt<CAniSize>(o);
             EXPECT_EQ(s.m_nAnchor, 2);
             EXPECT_EQ(s.m_nPercentLower, 50);
             EXPECT_EQ(s.m_nPercentUpper, 150);
             EXPECT_EQ(s.m_nTarget, 1);
             EXPECT_EQ(s.m_dLower, 10.0);
             EXPECT_EQ(s.m_dUpper, 11.0); // reversed: the larger, then equal: lower + 1
         }},
        {"Click", ANI_CLICK, clickItems({"a", "打印当前屏幕"}, {1, 0, 5}, {7, -1}, 0x1141, 0x0302), 16,
         [](CDrawObj &o) {
             auto &c = kindAt<CAniClick>(o);
             ASSERT_EQ(c.m_arrayText.GetSize(), 2);
             EXPECT_EQ(c.m_arrayText.GetAt(1).str(), "打印当前屏幕");
             EXPECT_EQ(c.m_arrayFlag, (std::vector<int32_t>{1, 0, 5}));
             EXPECT_EQ(c.m_arrayValue, (std::vector<int32_t>{7, -1}));
             EXPECT_EQ(c.m_nModifier, 2);
             EXPECT_EQ(c.m_nHotKey, 0x241);
         }},
        {"InputV10", ANI_INPUT, inputItemsV10(inputFields()), 20,
         [](CDrawObj &o) {
             auto &in = kindAt<CAniInput>(o);
             EXPECT_EQ(in.m_nVarType, 2);
             EXPECT_EQ(in.m_strText1.str(), "输入");
             EXPECT_EQ(in.m_strText3.str(), "关");
             EXPECT_EQ(in.m_dUpper, 100.5);
             EXPECT_EQ(in.m_dLower, -3.0);
             EXPECT_EQ(in.m_nVarId, 4);
             EXPECT_EQ(in.m_bBlankStart, 1);
             EXPECT_EQ(in.m_nHotKey, 0x241);
         }},
        {"InputV11", ANI_INPUT, inputItemsV11(v11), 20,
         [](CDrawObj &o) {
             auto &in = kindAt<CAniInput>(o);
             EXPECT_EQ(in.m_bBlankStart, 1);
             EXPECT_TRUE(in.m_bUpperExpr);
             EXPECT_EQ(in.m_upperCode.length(), 2);
             EXPECT_FALSE(in.m_bLowerExpr);
             EXPECT_EQ(in.m_dLower, -DBL_MAX);
             EXPECT_EQ(in.m_nVarId, 4);
             EXPECT_EQ(in.m_nHotKey, 0x241);
         },
         11, false},
        {"Output", ANI_OUTPUT, outputItems("关", "开", 1, 2, 3, 9), 21,
         [](CDrawObj &o) {
             auto &out = kindAt<CAniOutput>(o);
             EXPECT_EQ(out.m_strOff.str(), "关");
             EXPECT_EQ(out.m_strOn.str(), "开");
             EXPECT_EQ(out.m_nKind, 1);
             EXPECT_EQ(out.m_nDecimals, 2);
             EXPECT_EQ(out.m_nDigits, 3);
             EXPECT_EQ(out.m_nStoredWord, 9);
         }},
    };
}

class AniKindStream : public HostTest, public ::testing::WithParamInterface<KindCase> {
protected:
    // Loads the whole stream and checks the kind, then loads every prefix ending inside the
    // connection: each must fail, attach nothing and report 3, preceded by the kind's header code
    // when the cut lands in the header.
    void runLayout(HeaderLayout layout)
    {
        const KindCase &k = GetParam();
        Connection c{k.type, {0x51, 0x58, 0x42}, k.items, k.version, "x"};
        BaseFields f;
        f.connections = {c};
        const StreamBytes s = baseStream(f, layout);
        TextDrawObj whole;
        ASSERT_EQ(load(whole, s.bytes), 1);
        k.check(whole);
        // Every cut inside the connection fails; inside the header with the kind's code.
        const size_t begin = s.animationCount + 8;
        // Old header: text length, the text, run code length and three code bytes, 4 + 1 + 4 + 3 =
        // 12 for "x"; versioned header: version byte, length and code, 1 + 4 + 3 = 8.
        const size_t header = layout == HeaderLayout::old_text ? 4 + c.oldText.size() + 4 + 3 : 1 + 4 + 3;
        for (size_t cut = begin; cut < s.bytes.size(); ++cut) {
            // Cleared per cut so each expected list is compared alone.
            qovi::standin::clear_records();
            TextDrawObj o;
            const std::vector<uint8_t> part(s.bytes.begin(), s.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            ASSERT_EQ(load(o, part), 0) << cut;
            const std::vector<int> expected =
                cut < begin + header ? std::vector<int>{k.headerCode, 3} : std::vector<int>{3};
            EXPECT_EQ(monitorCodes(), expected) << "cut at " << cut;
            EXPECT_EQ(o.m_arrayAnimate.GetSize(), 0);
        }
    }
};

// Layout 11 of the input needs the version byte, so only the new header has it.
TEST_P(AniKindStream, BothHeaderLayouts)
{
    // The versioned layout runs under the fixture's host; the old one needs kOldHost set first.
    runLayout(HeaderLayout::versioned);
    if (!GetParam().oldLayoutToo)
        return;
    qovi::standin::set_qoviset_version(kOldHost);
    runLayout(HeaderLayout::old_text);
}

INSTANTIATE_TEST_SUITE_P(Table, AniKindStream, ::testing::ValuesIn(kindCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// Counts that the bytes left cannot hold fail before any element is read.
struct GuardCase {
    std::string name;
    uint32_t type;
    std::vector<uint8_t> items;
    uint8_t version = 10;
};

// Each bad count is announced in one list with too few bytes after it. -1 and INT_MIN are
// negative; 0x40000001 elements of four bytes need 0x100000004 bytes, which is 4 once cut to 32
// bits.
std::vector<GuardCase> guardCases()
{
    InputFields expr;
    expr.upperExpr = true;
    std::vector<GuardCase> cases;
    for (const int32_t n : {-1, 0x40000001, std::numeric_limits<int32_t>::min(), 3}) {
        const std::string tag = n == -1 ? "Negative" : n == 3 ? "OneTooMany" : n > 0 ? "Wraps" : "Min";
        auto add = [&](const std::string &what, uint32_t type, std::vector<uint8_t> items, uint8_t version = 10) {
            cases.push_back(GuardCase{what + tag, type, std::move(items), version});
        };
        // Three thresholds announced, two bytes short of them.
        add("Thresholds", ANI_BRUSH, Bytes().i32(n).f32(1).f32(2).i32(0).bytes());
        // Zero thresholds, then the bad count of colours followed by only two colours.
        add("Colours", ANI_PEN, Bytes().i32(0).i32(n).u32(1).u32(2).bytes());
        add("Texts", ANI_CLICK, Bytes().i32(n).i32(0).i32(0).bytes());
        add("Flags", ANI_CLICK, Bytes().i32(0).i32(n).i32(0).i32(0).bytes());
        add("Values", ANI_CLICK, Bytes().i32(0).i32(0).i32(n).i32(0).bytes());
        // The input row is built only for the counts other than 3.
        if (n != 3) {
            // Emptied so the upper code has length 0 before that length is overwritten.
            expr.upperCode.clear();
            std::vector<uint8_t> items = inputItemsV11(expr);
            // The upper expression's length sits after flags, type and the three texts.
            const size_t at = 4 + 4 + (4 + expr.text1.size()) + (4 + expr.text2.size()) + (4 + expr.text3.size());
            // Stores n little-endian over the upper expression's length field.
            qovi::common::store_le32(items.data() + at, static_cast<uint32_t>(n));
            // Version 11, since only that layout has expression lengths.
            add("InputExpression", ANI_INPUT, items, 11);
        }
    }
    return cases;
}

class AniCountGuard : public HostTest, public ::testing::WithParamInterface<GuardCase> {};

// The header is whole and the run code empty, so the failure comes from the items and reports no
// monitor code.
TEST_P(AniCountGuard, FailsTheRead)
{
    const GuardCase &g = GetParam();
    const std::vector<uint8_t> bytes =
        connectionBytes(Connection{g.type, {}, g.items, g.version}, HeaderLayout::versioned);
    Kv::utils::MemoryBuffer source(bytes);
    std::unique_ptr<CAniObj> c(CAniObj::SvrCreateObject(g.type));
    EXPECT_EQ(c->deserialize(&source), 0);
    EXPECT_TRUE(monitorCodes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, AniCountGuard, ::testing::ValuesIn(guardCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// A second read into the same object replaces its lists: after two thresholds, zero counts leave
// both lists empty.
TEST_F(AniObjStream, ACountOfZeroEmptiesAList)
{
    CAniBrush brush;
    const std::vector<uint8_t> full =
        connectionBytes(Connection{ANI_BRUSH, {}, rangeItems({1, 2}, {3, 4})}, HeaderLayout::versioned);
    const std::vector<uint8_t> empty =
        connectionBytes(Connection{ANI_BRUSH, {}, rangeItems({}, {})}, HeaderLayout::versioned);
    Kv::utils::MemoryBuffer first(full), second(empty);
    ASSERT_EQ(brush.deserialize(&first), 1);
    ASSERT_EQ(brush.m_arrayThreshold.size(), 2u);
    ASSERT_EQ(brush.deserialize(&second), 1);
    EXPECT_TRUE(brush.m_arrayThreshold.empty());
    EXPECT_TRUE(brush.m_arrayColor.empty());
}

// Only versions 10 and 11 are read; 9, 12 and 255 fail.
TEST_F(AniObjStream, InputReadsOnlyVersions10And11)
{
    for (const uint8_t version : {9, 12, 255}) {
        const std::vector<uint8_t> bytes =
            connectionBytes(Connection{ANI_INPUT, {}, inputItemsV10(inputFields()), version}, HeaderLayout::versioned);
        Kv::utils::MemoryBuffer source(bytes);
        CAniInput in;
        EXPECT_EQ(in.deserialize(&source), 0) << int(version);
    }
    InputFields f = inputFields();
    // Expressions flagged with zero-length code fall back to none, with DBL_MAX above and -DBL_MAX
    // below.
    f.upperExpr = f.lowerExpr = true; // both lengths 0
    const std::vector<uint8_t> bytes =
        connectionBytes(Connection{ANI_INPUT, {}, inputItemsV11(f), 11}, HeaderLayout::versioned);
    Kv::utils::MemoryBuffer source(bytes);
    CAniInput in;
    ASSERT_EQ(in.deserialize(&source), 1);
    EXPECT_EQ(in.m_dUpper, DBL_MAX);
    EXPECT_EQ(in.m_dLower, -DBL_MAX);
    EXPECT_FALSE(in.m_bUpperExpr || in.m_bLowerExpr);
    // Variable id -1 makes the read set m_nVarType to -1, whatever type was stored.
    f.varId = -1;
    const std::vector<uint8_t> none =
        connectionBytes(Connection{ANI_INPUT, {}, inputItemsV10(f)}, HeaderLayout::versioned);
    Kv::utils::MemoryBuffer noneSource(none);
    CAniInput noVariable;
    ASSERT_EQ(noVariable.deserialize(&noneSource), 1);
    EXPECT_EQ(noVariable.m_nVarType, -1);
}

using AniObj = AniTest;

// With no owner, InitObj leaves m_pDrawObj null and reports the kind's code once, blink nothing;
// Run then returns 0 for either action.
TEST_F(AniObj, AttachingWithoutAnOwnerReportsAndAttachesNothing)
{
    struct Case {
        uint32_t type;
        int code; // 0: silent
    };
    for (const Case c :
         {Case{ANI_BRUSH, 14}, Case{ANI_PEN, 24}, Case{ANI_TEXTCOLOR, 45}, Case{ANI_VISIBLE, 33}, Case{ANI_HMOVE, 18},
          Case{ANI_VMOVE, 35}, Case{ANI_SIZE, 27}, Case{ANI_OUTPUT, 22}, Case{ANI_BLINK, 0}}) {
        // Cleared per case so only that kind's report is compared.
        qovi::standin::clear_records();
        std::unique_ptr<CAniObj> a(CAniObj::SvrCreateObject(c.type));
        a->InitObj(nullptr);
        EXPECT_EQ(a->m_pDrawObj, nullptr);
        EXPECT_EQ(monitorCodes(), c.code ? std::vector<int>{c.code} : std::vector<int>{}) << c.type;
        EXPECT_EQ(a->Run(0), 0);
        EXPECT_EQ(a->Run(1), 0);
    }
}

} // namespace
} // namespace drawobj_test
