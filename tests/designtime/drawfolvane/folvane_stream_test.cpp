// The free curve's property stream as Folvane.ui writes and reads it: the
// header and the default body item by item, round trips, the rules of C4 and
// item 32, newer streams, and the golden stream of the runtime tests.
#include "folvane_fixture.h"

#include <climits>

namespace folvane_ui_test {
namespace {

using qovi::common::FontFace;

Bytes Slice(const Bytes &bytes, size_t begin, size_t end)
{
    return Bytes(bytes.begin() + begin, bytes.begin() + end);
}

using FolvaneStream = FolvaneTest;

TEST_F(FolvaneStream, HeaderOfANewObject)
{
    InitObject();
    const Bytes stream = Store();
    ASSERT_GE(stream.size(), 20u);
    EXPECT_EQ(Slice(stream, 0, 8), (Bytes{0x5A, 0x9D, 0x9C, 0xA1, 0xB8, 0x83, 0x0A, 0x40}));
    Bytes host;
    qovi::common::append_le_double(host, double(3.3f) + double(2.5166f) / 100.0);
    EXPECT_EQ(Slice(stream, 8, 16), host);
    EXPECT_EQ(Slice(stream, 16, 20), (Bytes{0xE1, 0x10, 0x05, 0x00}));
}

TEST_F(FolvaneStream, HeaderWithoutAnEnvironmentVersion)
{
    m_env.set_host_version(std::nullopt);
    InitObject();
    const Bytes stream = Store();
    ASSERT_GE(stream.size(), 20u);
    EXPECT_EQ(Slice(stream, 8, 16), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0xBF}));
}

TEST_F(FolvaneStream, NewObjectWritesTheDefaultBody)
{
    InitObject();
    EXPECT_TRUE(SameStream(Store(), DefaultStream()));
}

TEST_F(FolvaneStream, DefaultBodyItemByItem)
{
    InitObject();
    const Bytes stream = Store();
    FolvaneStreamWriter writer;
    const Bytes expected = writer.stream(DefaultStream());
    ASSERT_EQ(stream.size(), expected.size());
    for (const ItemMark &mark : writer.marks())
        EXPECT_EQ(Slice(stream, mark.begin, mark.end), Slice(expected, mark.begin, mark.end)) << mark.item;
}

TEST_F(FolvaneStream, FontsGoThroughTheEnvironmentWithItsFlag)
{
    m_env.set_font_stream_flag(false);
    InitObject();
    Store();
    ASSERT_EQ(m_env.live_fonts(), 2u);
    // One store per font object (args: font, store, flag).
    const auto stores = m_env.recorder().named("IDesignFont::Serialize");
    ASSERT_EQ(stores.size(), 2u);
    for (int font = 1; font <= 2; ++font) {
        const auto &call = stores[static_cast<size_t>(font - 1)];
        EXPECT_EQ(call.args.at(0).get<int>(), font);
        EXPECT_TRUE(call.args.at(1).get<bool>());
        EXPECT_FALSE(call.args.at(2).get<bool>());
    }
}

// Every item away from its default, so that a swapped or skipped item shows.
FolvaneFields EditedStream()
{
    FolvaneFields s;
    s.hostVersion = folvane_stream::hostVersion(3.3f, 2.5166f);
    s.xAxisOption = 5;
    s.fill = 0;
    s.visibleExpr = "Var1 > 3 && !(Var2 == 0)";
    s.xDecimals = 6;
    s.yMax = 1e6f;
    s.yMin = -12.5f;
    s.xMax = 1000.25f;
    s.yMainGrid = 7;
    s.yMainPen = {2, 3, 4, 0x0000FF};
    s.yMinorGrid = 3;
    s.yMinorPen = {1, 1, 2, 0x00FF00};
    s.xMainGrid = 9;
    s.xMainPen = {6, 5, 5, 0xFF0000};
    s.xMinorGrid = 5;
    s.xMinorPen = {3, 2, 2, 0x123456};
    s.hideGrid = 1;
    s.yDecimals = 2;
    s.yMarkColour = 0x00ABCDEF;
    s.yMarkInterval = 20;
    FontFace bold;
    bold.language = 1033;
    bold.family = "Arial";
    bold.pixel_size = 30;
    bold.weight = 700;
    bold.italic = true;
    s.yMarkFont = {bold};
    s.yMarkWidth = 55;
    s.hideYMark = 1;
    s.xMin = -300.5f;
    s.xMarkColour = 0x00010203;
    s.xMarkInterval = 3;
    s.xMarkFont = NewFontFaces();
    s.xMarkFont.push_back(bold);
    s.xMarkHeight = 21;
    s.hideXMark = 1;
    s.curveType = 1;
    s.outputOn = 1;
    for (size_t i = 0; i < s.curves.size(); ++i) {
        CurveFields &c = s.curves[i];
        const std::string n = std::to_string(i + 1);
        c.name = "曲线" + n;
        c.use = static_cast<int32_t>(i % 2);
        c.sourceType = static_cast<int32_t>(i % 3);
        c.startTime = "2024-01-02 03:04:0" + n;
        c.endTime = "StrEnd" + n;
        c.group = "组" + n;
        c.groupX = "GX" + n;
        c.groupStep = "GS" + n;
        c.groupY = "GY" + n;
        c.filePath = "D:\\数据\\curve" + n + ".csv";
        c.fileStartLine = "FL" + n;
        c.fileXColumn = "FX" + n;
        c.fileStep = "FS" + n;
        c.fileYColumn = "FY" + n;
        c.csvSource = static_cast<int32_t>(i % 2);
        c.tableVariable = "TV" + n;
        c.tableStartLine = "TL" + n;
        c.tableXColumn = "TX" + n;
        c.tableStep = "TS" + n;
        c.tableYColumn = "TY" + n;
        c.xySeparate = 1;
        c.stringX = "SX" + n;
        c.stringXY = "SXY" + n;
        c.stringY = "SY" + n;
        c.stringStep = "SS" + n;
        c.pen = {static_cast<uint32_t>(i % 5), static_cast<int32_t>(i + 1), static_cast<int32_t>(i + 2),
                 0x000000FFu << (i % 3 * 8)};
        c.outputX = "OX" + n;
        c.outputY = "OY" + n;
        c.outputXId = static_cast<int32_t>(100 + i);
        c.outputYId = static_cast<int32_t>(200 + i);
    }
    s.visibleMode = 1;
    s.frame = 0;
    s.visibleProgram = {0x01, 0x00, 0xFF, 0x7F, 0x80, 0x10};
    s.fillColour = 0x00000080;
    s.linePen = {0, 6, 6, 0x00FFFFFF};
    s.xMarkFontHeight = -19;
    s.yMarkFontHeight = 33;
    return s;
}

TEST_F(FolvaneStream, LoadThenStoreGivesTheSameStream)
{
    InitObject();
    const FolvaneFields edited = EditedStream();
    ASSERT_EQ(Load(FolvaneStreamWriter().stream(edited)), TRUE);
    EXPECT_TRUE(SameStream(Store(), edited));
}

TEST_F(FolvaneStream, FontsAreHandedTheirBlobs)
{
    InitObject();
    ASSERT_EQ(Load(FolvaneStreamWriter().stream(EditedStream())), TRUE);
    ASSERT_EQ(m_env.live_fonts(), 2u);
    ASSERT_NE(m_env.font(1), nullptr);
    ASSERT_NE(m_env.font(2), nullptr);
    // Y mark font first, then the X mark font.
    EXPECT_EQ(m_env.font(1)->faces(), EditedStream().yMarkFont);
    EXPECT_EQ(m_env.font(2)->faces(), EditedStream().xMarkFont);
}

TEST_F(FolvaneStream, SecondCopiesOfRepeatedItemsWin)
{
    InitObject();
    FolvaneFields in = EditedStream();
    in.repeatsDiffer = true;
    in.xMaxAgain = 77.0f;
    in.xAxisOptionAgain = 9;
    in.xDecimalsAgain = 1;
    ASSERT_EQ(Load(FolvaneStreamWriter().stream(in)), TRUE);
    FolvaneFields out = EditedStream();
    out.xMax = 77.0f;
    out.xAxisOption = 9;
    out.xDecimals = 1;
    EXPECT_TRUE(SameStream(Store(), out));
}

TEST_F(FolvaneStream, RowLimitIsAlways20480)
{
    InitObject();
    FolvaneFields in = EditedStream();
    in.curves[0].maxRows = 100;
    in.curves[7].maxRows = 0;
    ASSERT_EQ(Load(FolvaneStreamWriter().stream(in)), TRUE);
    EXPECT_TRUE(SameStream(Store(), EditedStream()));
}

struct ProgramCountCase {
    int32_t count;
    const char *what;
};

// Item 32 with a count below 1 or beyond the bytes left: an empty program,
// and only the count is taken from the stream.
class FolvaneProgramCount : public FolvaneTest, public ::testing::WithParamInterface<ProgramCountCase> {};

TEST_P(FolvaneProgramCount, ReadsAsAnEmptyProgram)
{
    InitObject();
    ASSERT_EQ(Load(FolvaneStreamWriter().stream(EditedStream())), TRUE); // a program is there before
    FolvaneFields in = EditedStream();
    in.visibleProgram.clear();
    in.programCountSet = true;
    in.programCount = GetParam().count;
    ASSERT_EQ(Load(FolvaneStreamWriter().stream(in)), TRUE);
    FolvaneFields out = EditedStream();
    out.visibleProgram.clear();
    EXPECT_TRUE(SameStream(Store(), out)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Counts, FolvaneProgramCount,
                         ::testing::Values(ProgramCountCase{0, "zero"}, ProgramCountCase{-1, "negative"},
                                           ProgramCountCase{INT_MIN, "most negative"}));

// Item 32 with a count larger than the bytes left fails the load: reading on
// would take the program's bytes for items 33-36. The object keeps what it
// had, and nothing is sized from the count.
TEST_F(FolvaneStream, ProgramCountBeyondTheStreamFailsTheLoad)
{
    InitObject();
    const FolvaneFields before = EditedStream();
    FolvaneFields in = DefaultStream();
    in.visibleProgram = {0x42, 0x58, 0x51, 0x01, 0x02};
    in.fillColour = 0x123456;
    FolvaneStreamWriter writer;
    const Bytes good = writer.stream(in);
    size_t countAt = 0;
    for (const ItemMark &mark : writer.marks())
        if (mark.item == "item 32")
            countAt = mark.begin;
    ASSERT_GT(countAt, 0u);
    const int32_t left = static_cast<int32_t>(good.size() - countAt - 4);
    for (const int32_t count : {left + 1, left + 1000, INT_MAX}) {
        SCOPED_TRACE("count " + std::to_string(count));
        LoadStream(before);
        Bytes bad = good;
        for (size_t i = 0; i < 4; ++i)
            bad[countAt + i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
        EXPECT_EQ(Load(bad), FALSE);
        EXPECT_TRUE(SameStream(Store(), before));
    }
    // The exact count still loads.
    ASSERT_EQ(Load(good), TRUE);
    EXPECT_TRUE(SameStream(Store(), in));
}

// The members of a curve record that a stream which ends before it leaves:
// the new object's numbers, and empty texts (the name and the end time too).
CurveFields UnreadCurve()
{
    CurveFields curve;
    curve.name.clear();
    curve.endTime.clear();
    return curve;
}

// A stream cut short: every number and font the cut leaves out keeps its
// value, and every text whose count is not there reads as empty.
TEST_F(FolvaneStream, CutStreamsEmptyTheTextsTheyDoNotReach)
{
    const FolvaneFields edited = EditedStream();
    FolvaneStreamWriter writer;
    const Bytes whole = writer.stream(edited);
    const struct {
        const char *item;
        size_t into; // bytes of the item before the cut
        bool topLevelRead; // items 1-29
        size_t curvesRead; // whole curve records
    } cases[] = {
        {"header", 20, false, 0}, // the header alone
        {"item 3", 2, false, 0}, // inside the visibility expression's count
        {"curve 1 C1", 0, true, 0}, // items 1-29 and no curve
        {"curve 2 C1", 2, true, 1}, {"curve 5 C1", 1, true, 4},
        {"curve 8 C1", 3, true, 7}, {"item 30", 0, true, 8}, // the tail holds no text
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("cut at ") + c.item + " + " + std::to_string(c.into));
        size_t cut = std::string(c.item) == "header" ? c.into : 0;
        for (const ItemMark &mark : writer.marks())
            if (mark.item == c.item)
                cut = mark.begin + c.into;
        ASSERT_GT(cut, 0u);
        TearDown();
        InitObject();
        ASSERT_EQ(Load(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))), TRUE);

        const FolvaneFields defaults = DefaultStream();
        FolvaneFields expected = edited;
        if (!c.topLevelRead) {
            expected = defaults;
            expected.visibleExpr.clear();
            if (std::string(c.item) == "item 3") {
                expected.xAxisOption = edited.xAxisOption;
                expected.fill = edited.fill;
            }
        }
        for (size_t i = c.curvesRead; i < expected.curves.size(); ++i)
            expected.curves[i] = UnreadCurve();
        // Every cut falls before the tail (items 30-36).
        expected.visibleMode = defaults.visibleMode;
        expected.frame = defaults.frame;
        expected.visibleProgram = defaults.visibleProgram;
        expected.fillColour = defaults.fillColour;
        expected.linePen = defaults.linePen;
        expected.xMarkFontHeight = defaults.xMarkFontHeight;
        expected.yMarkFontHeight = defaults.yMarkFontHeight;
        EXPECT_TRUE(SameStream(Store(), expected));
    }
}

TEST_F(FolvaneStream, EmptyStreamKeepsTheHeaderAndEveryNumberAndEmptiesTheTexts)
{
    InitObject();
    EXPECT_EQ(Load({}), TRUE);
    FolvaneFields expected = DefaultStream();
    for (CurveFields &curve : expected.curves)
        curve = UnreadCurve();
    EXPECT_TRUE(SameStream(Store(), expected));
    ASSERT_NE(m_env.font(1), nullptr);
    EXPECT_EQ(m_env.font(1)->faces(), NewFontFaces());
}

// A damaged text count (negative, or beyond the bytes left) costs only its
// own text: its four bytes are consumed, so the item after it reads its own
// bytes instead of the count.
class FolvaneTextCount : public FolvaneTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(FolvaneTextCount, CostsOnlyItsText)
{
    InitObject();
    FolvaneFields in = EditedStream();
    in.visibleExpr.clear(); // item 3: the count alone, four bytes
    FolvaneStreamWriter writer;
    Bytes bytes = writer.stream(in);
    bool damaged = false;
    for (const ItemMark &mark : writer.marks()) {
        if (mark.item != "item 3")
            continue;
        ASSERT_EQ(mark.end - mark.begin, 4u);
        const uint32_t count = static_cast<uint32_t>(GetParam());
        for (size_t i = 0; i < 4; ++i)
            bytes[mark.begin + i] = static_cast<uint8_t>(count >> (8 * i));
        damaged = true;
    }
    ASSERT_TRUE(damaged);
    ASSERT_EQ(Load(bytes), TRUE);
    EXPECT_TRUE(SameStream(Store(), in)); // the X decimals of item 4 among them
}

INSTANTIATE_TEST_SUITE_P(Counts, FolvaneTextCount, ::testing::Values(0x7FFFFFF0, -1, INT_MIN));

struct ObjectVersionCase {
    int32_t version;
    BOOL loads;
};

class FolvaneObjectVersion : public FolvaneTest, public ::testing::WithParamInterface<ObjectVersionCase> {};

TEST_P(FolvaneObjectVersion, NewerStreamsAreRefusedAndTheObjectIsNeverStoredAgain)
{
    InitObject();
    FolvaneFields in = EditedStream();
    in.objectVersion = GetParam().version;
    EXPECT_EQ(Load(FolvaneStreamWriter().stream(in)), GetParam().loads);
    if (GetParam().loads) {
        FolvaneFields out = EditedStream();
        EXPECT_TRUE(SameStream(Store(), out)) << "an older stream is read in the current layout";
        return;
    }
    const Bytes before = {1, 2, 3};
    for (int attempt = 0; attempt < 2; ++attempt) {
        CByteArray bytes;
        FromBytes(bytes, before);
        EXPECT_EQ(Module().Serialize(&m_record, &bytes, TRUE), FALSE);
        EXPECT_EQ(ToBytes(bytes), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, FolvaneObjectVersion,
                         ::testing::Values(ObjectVersionCase{332001, TRUE}, ObjectVersionCase{316000, TRUE},
                                           ObjectVersionCase{332002, FALSE}, ObjectVersionCase{INT_MAX, FALSE}));

// ---- the golden stream of the runtime tests --------------------------------------

TEST_F(FolvaneStream, DefaultStreamEqualsTheGoldenStream)
{
    const Bytes golden = ReadTestData("folvane_default.stream");
    ASSERT_FALSE(golden.empty()) << "cannot read tests/data/folvane_default.stream";
    // The golden stream was written with Chinese resources, by an environment
    // answering 3.3 / 2.5883 whose new font objects hold no face.
    ASSERT_EQ(::GetThreadUILanguage(), 2052) << "run this program under LC_ALL=zh_CN.UTF-8";
    m_env.set_host_version(std::make_pair(3.3f, 2.5883f));
    m_env.set_new_font_faces(Faces{});
    InitObject();
    const Bytes stream = Store();

    FolvaneStreamWriter writer;
    writer.stream(DefaultStream());
    EXPECT_EQ(stream.size(), golden.size());
    for (const ItemMark &mark : writer.marks()) {
        const Bytes ours = mark.end <= stream.size() ? Slice(stream, mark.begin, mark.end) : Bytes{};
        const Bytes theirs = mark.end <= golden.size() ? Slice(golden, mark.begin, mark.end) : Bytes{};
        EXPECT_EQ(ours, theirs) << mark.item;
    }
}

TEST_F(FolvaneStream, EditedGoldenStreamLoadsAndStoresBackUnchanged)
{
    const Bytes golden = ReadTestData("folvane_edited.stream");
    ASSERT_FALSE(golden.empty()) << "cannot read tests/data/folvane_edited.stream";
    m_env.set_host_version(std::make_pair(3.3f, 2.5883f)); // the environment that wrote it
    InitObject();
    ASSERT_EQ(Load(golden), TRUE);
    const Bytes stream = Store();
    ASSERT_EQ(stream.size(), golden.size());
    const StreamLayout layout(golden);
    // Items 8-11 are marked as their count and their pen.
    ASSERT_EQ(layout.marks().size(), 3u + 29 + 4 + 8 * 31 + 7) << "the golden stream does not follow the layout";
    EXPECT_EQ(layout.marks().back().end, golden.size());
    for (const ItemMark &mark : layout.marks()) {
        // A stream stored at design time always carries the row limit 20480.
        const bool rowLimit = mark.item.size() > 3 && mark.item.compare(mark.item.size() - 3, 3, " C4") == 0;
        Bytes expected = Slice(golden, mark.begin, mark.end);
        if (rowLimit)
            expected = {0x00, 0x50, 0x00, 0x00};
        EXPECT_EQ(Slice(stream, mark.begin, mark.end), expected) << mark.item;
    }
}

} // namespace
} // namespace folvane_ui_test
