// Streams saved by the design-time plug-in Torbel.ui under qoviset.exe
// (tests/cross/torbel, Windows build), read back here from
// QOVI_CROSS_STREAMS/torbel: byte for byte against the layout, then item by
// item by the runtime reader.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "cross_stream_folder.h"
#include "torbel_example_fields.h"
#include "torbel_test_support.h"

namespace {

using namespace torbel_test;
using qovi::common::FontFace;
using Bytes = std::vector<uint8_t>;

// major + minor / 100, in double from the two floats of the environment.
using stream_items::hostVersion;

// Built from the two floats as major + minor / 100 in double, so 3.3f and 2.5166f give about
// 3.325166; the float rounding is why this is computed rather than written as a literal.
const double kStandInHost = hostVersion(3.3f, 2.5166f); // the stand-in's default
const double kTorbelFramework = 3.325166;

// The faces of a new font object of the stand-in environment.
std::vector<FontFace> newFontFaces()
{
    // Two faces, in this order; the test compares faces as ordered lists, so the order matters.
    return {FontFace{1033, "Arial"}, FontFace{2052, "宋体"}};
}

TorbelFields savedNew(double host)
{
    TorbelFields f;
    f.frameworkVersion = kTorbelFramework;
    f.hostVersion = host;
    // The chained assignment gives the title, file and icon fonts the same face list.
    f.titleFont = f.fileFont = f.iconFont = newFontFaces();
    return f;
}

// An example stream loaded and saved again: the header is the writer's.
TorbelFields savedExample(int32_t viewMode)
{
    // Only the header versions are replaced; every other field is what the example itself holds.
    TorbelFields f = exampleFields(viewMode);
    f.frameworkVersion = kTorbelFramework;
    f.hostVersion = kStandInHost;
    return f;
}

// The list example renamed, checked and its name column dragged to 250.
TorbelFields savedEdited()
{
    // Starts from the list example (view mode 0) and changes only the three output ids and names
    // and the name column width.
    TorbelFields f = savedExample(0);
    f.folder = {21, "sDir"};
    f.fileName = {22, "name"};
    f.fullPath = {23, "path"};
    f.nameWidth = 250;
    return f;
}

struct CrossRow {
    const char *label;
    const char *file;
    // A plain function pointer, so the lambdas in the table must not capture. The fields are
    // rebuilt on each call instead of being stored.
    TorbelFields (*fields)();
};

// Each row pairs a saved file under "torbel/" with the fields it must decode to. The label names
// the test instance. Default and DefaultInEnglish expect the same fields from different files.
const CrossRow kCrossRows[] = {
    {"Default", "default.stream", [] { return savedNew(kStandInHost); }},
    {"DefaultInEnglish", "default_1033.stream", [] { return savedNew(kStandInHost); }},
    {"NoHostVersion", "no_host_version.stream", [] { return savedNew(-1.0); }},
    {"ListExample", "list.stream", [] { return savedExample(0); }},
    {"IconsExample", "icons.stream", [] { return savedExample(1); }},
    {"EditedAndChecked", "edited.stream", &savedEdited},
};

// gtest finds this through argument lookup and prints a failing parameter as its file name.
void PrintTo(const CrossRow &row, std::ostream *os)
{
    *os << row.file;
}

// A stored 0x00BBGGRR colour in the reader's Qt order.
uint32_t qtOrder(uint32_t windows)
{
    // Swaps the low and high bytes. For example, 0x00112233 becomes 0x00332211, and the middle
    // byte stays where it is.
    return ((windows & 0xFF) << 16) | (windows & 0xFF00) | ((windows >> 16) & 0xFF);
}

// Both overloads turn faces into "<language> <family> <size>px" strings, so the fonts the reader
// builds and the stored faces compare as plain string vectors.
std::vector<std::string> facesOf(const Kv::linguist::qovi_font_c &font)
{
    std::vector<std::string> faces;
    for (const auto &face : font.faces())
        faces.push_back(std::to_string(face.language) + " " + face.font.family().toStdString() + " " +
                        std::to_string(face.font.pixelSize()) + "px");
    return faces;
}

std::vector<std::string> facesOf(const std::vector<FontFace> &stored)
{
    std::vector<std::string> faces;
    for (const FontFace &face : stored)
        faces.push_back(std::to_string(face.language) + " " + face.family + " " + std::to_string(face.pixel_size) +
                        "px");
    return faces;
}

class TorbelCrossStack : public TorbelTest, public ::testing::WithParamInterface<CrossRow> {
protected:
    void SetUp() override
    {
        TorbelTest::SetUp();
        // Fills m_path and m_bytes with the saved stream named by this row.
        cross_streams::takeSavedStream(std::string("torbel/") + GetParam().file, "cross_stack_torbel_streams_save",
                                       m_path, m_bytes);
        // The writer encodes the row's fields into m_expected. The same writer's marks() then
        // splits both streams into items when they are compared.
        m_expected = m_writer.stream(GetParam().fields());
    }

    std::string m_path;
    Bytes m_bytes;
    Bytes m_expected;
    torbel_stream::TorbelStreamWriter m_writer;
};

TEST_P(TorbelCrossStack, WriterFollowsTheLayoutItemByItem)
{
    // The size is checked with EXPECT, not ASSERT, so the first differing item is still reported.
    EXPECT_EQ(m_bytes.size(), m_expected.size()) << m_path;
    const std::string difference = cross_streams::firstItemDifference(m_bytes, m_expected, m_writer.marks());
    EXPECT_TRUE(difference.empty()) << difference;
}

TEST_P(TorbelCrossStack, RuntimeReaderTakesEveryItem)
{
    const TorbelFields f = GetParam().fields();
    Kv::utils::MemoryBuffer source(m_bytes);
    Torbel o;
    // ASSERT stops the test here, because nothing after it means anything if the reader rejects
    // the stream.
    ASSERT_EQ(o.deserialize(&source), 1);
    // A reader that leaves bytes unread would still pass the field checks; this check catches
    // that.
    EXPECT_EQ(source.position(), source.length()) << "the reader takes the whole stream";
    EXPECT_DOUBLE_EQ(o.m_dFrameworkVersion, f.frameworkVersion);
    EXPECT_DOUBLE_EQ(o.m_dHostVersion, f.hostVersion);
    // The object version is 10 for every row.
    EXPECT_EQ(o.m_nObjVersion, 10);
    EXPECT_EQ(facesOf(o.m_fontTitle), facesOf(f.titleFont)) << "item 1";
    EXPECT_EQ(facesOf(o.m_fontFile), facesOf(f.fileFont)) << "item 2";
    EXPECT_EQ(facesOf(o.m_fontIcon), facesOf(f.iconFont)) << "item 3";
    const std::vector<uint32_t> colours = {o.m_crBack,      o.m_crTitleBar, o.m_crBorder,  o.m_crSelect,
                                           o.m_crTitleText, o.m_crFileText, o.m_crIconText};
    // The stored colours are converted with qtOrder before comparing, because the reader keeps
    // them in Qt order.
    EXPECT_EQ(colours,
              (std::vector<uint32_t>{qtOrder(f.back), qtOrder(f.titleBar), qtOrder(f.border), qtOrder(f.select),
                                     qtOrder(f.titleText), qtOrder(f.fileText), qtOrder(f.iconText)}))
        << "items 4, 6, 8, 10, 12-14";
    // Flags, sizes and output ids are compared as one vector in the same order as the expected
    // list, so a mismatch shows its position.
    const std::vector<int32_t> numbers = {
        o.m_bBack,      o.m_bTitleBar,  o.m_bShowBorder, o.m_bSelect,    o.m_nBorderWidth, o.m_nTitleHeight,
        o.m_nNameWidth, o.m_nDateWidth, o.m_nSizeWidth,  o.m_nRowHeight, o.m_nIconSize,    o.m_nViewMode,
        o.m_bVScroll,   o.m_bHScroll,   o.m_nFileType,   o.m_bShowUsb,   o.m_bShowUser,    o.m_outFolder.id,
        o.m_outName.id, o.m_outPath.id, o.m_nVisibleMode};
    EXPECT_EQ(numbers, (std::vector<int32_t>{f.backOn,      f.titleBarOn, f.borderOn,  f.selectOn,    f.borderWidth,
                                             f.titleHeight, f.nameWidth,  f.dateWidth, f.sizeWidth,   f.rowHeight,
                                             f.iconSize,    f.viewMode,   f.vScroll,   f.hScroll,     f.fileType,
                                             f.showUsb,     f.showUser,   f.folder.id, f.fileName.id, f.fullPath.id,
                                             f.visibleMode}))
        << "items 5, 7, 9, 11, 15, 19-31, 33, 35, 37";
    EXPECT_EQ(o.m_strNameTitle.str(), f.nameTitle) << "item 16";
    EXPECT_EQ(o.m_strDateTitle.str(), f.dateTitle) << "item 17";
    EXPECT_EQ(o.m_strSizeTitle.str(), f.sizeTitle) << "item 18";
    EXPECT_EQ(o.m_outFolder.text.str(), f.folder.name) << "item 32";
    EXPECT_EQ(o.m_outName.text.str(), f.fileName.name) << "item 34";
    EXPECT_EQ(o.m_outPath.text.str(), f.fullPath.name) << "item 36";
    // Copies the reader's buffer into Bytes so it compares with the stored program element by
    // element.
    const Bytes program(o.m_bufVisible.data(), o.m_bufVisible.data() + o.m_bufVisible.length());
    EXPECT_EQ(program, f.visibleProgram) << "item 39";
}

// Each instance is named by its row label, for example
// Saved/TorbelCrossStack.RuntimeReaderTakesEveryItem/Default.
INSTANTIATE_TEST_SUITE_P(Saved, TorbelCrossStack, ::testing::ValuesIn(kCrossRows),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
