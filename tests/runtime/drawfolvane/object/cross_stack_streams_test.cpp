// Streams saved by the design-time plug-in Folvane.ui under qoviset.exe
// (tests/cross, Windows build), read back here by the runtime reader item by
// item. The folder comes from QOVI_CROSS_STREAMS; without it the tests skip,
// unless QOVI_CROSS_STREAMS_REQUIRED=1 (scripts/test), which makes a missing
// folder or file a failure.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cross_stream_folder.h"
#include "draw_object.h"
#include "folvane_stream_probes.h"
#include "folvane_test_support.h"
#include "loaded_plugin.h"
#include "qovihost_standin.h"

namespace {

using folvane_test::CurveFields;
using folvane_test::editedFields;
using folvane_test::FolvaneFields;
using folvane_test::FolvaneStreamWriter;
using folvane_test::HostTest;
using folvane_test::ItemProbe;
using folvane_test::streamProbes;
using qovi::common::FontFace;
using XYPictureDomain::Folvane;
using Bytes = std::vector<uint8_t>;
using cross_streams::Folder;
using cross_streams::folderRule;

// --- where the streams are ----------------------------------------------------

struct RuleRow {
    const char *dir;
    const char *required;
    bool fileThere;
    Folder expected;
};

const RuleRow kRuleRows[] = {
    {nullptr, nullptr, false, Folder::skip}, {"", nullptr, false, Folder::skip}, {nullptr, "0", false, Folder::skip},
    {nullptr, "1", false, Folder::fail},     {"", "1", false, Folder::fail},     {"/x", nullptr, false, Folder::fail},
    {"/x", "1", false, Folder::fail},        {"/x", nullptr, true, Folder::use}, {"/x", "1", true, Folder::use},
};

TEST(CrossStackFolder, SkipsOnlyWhenNotAskedFor)
{
    for (const RuleRow &row : kRuleRows)
        EXPECT_EQ(folderRule(row.dir, row.required, row.fileThere), row.expected)
            << "dir " << (row.dir ? row.dir : "unset") << ", required " << (row.required ? row.required : "unset")
            << ", file " << (row.fileThere ? "there" : "missing");
}

// --- what the design-time writer wrote ------------------------------------------

// The faces of a new font object of the stand-in environment.
std::vector<FontFace> newFontFaces()
{
    FontFace english;
    english.language = 1033;
    english.family = "Arial";
    FontFace chinese;
    chinese.language = 2052;
    chinese.family = "宋体";
    return {english, chinese};
}

using folvane_stream::hostVersion;

const double kStandInHost = hostVersion(3.3f, 2.5166f); // the stand-in's default

FolvaneFields savedNew(const char *nameFormat, double host)
{
    FolvaneFields f;
    f.hostVersion = host;
    f.yMarkFont = newFontFaces();
    f.xMarkFont = newFontFaces();
    f.nameCurves(nameFormat);
    return f;
}

// The crafted input loaded and saved again: the header is the writer's and
// every row limit (C4) is 20480.
FolvaneFields savedEdited()
{
    FolvaneFields f = editedFields();
    f.hostVersion = kStandInHost;
    for (auto &curve : f.curves)
        curve.maxRows = 20480;
    return f;
}

// tests/cross/pages_edited.json: a new object edited on the four pages and in
// the CSV and string dialogs, taken with OK (values typed there by hand).
FolvaneFields savedThroughPages()
{
    FolvaneFields f = savedNew("曲线%d", kStandInHost);
    f.xMainGrid = 5;
    f.yMainGrid = 6;
    f.hideGrid = 1;
    f.xMin = 10.0f;
    f.xMax = 250.0f;
    f.yMin = -5.0f;
    f.yMax = 95.0f;
    f.xDecimals = 1;
    f.yDecimals = 2;
    f.xMarkInterval = 2;
    f.hideYMark = 1;
    f.outputOn = 1;
    CurveFields &csv = f.curves[0];
    csv.use = 1;
    csv.sourceType = 1;
    csv.filePath = "csv_path";
    csv.fileStartLine = "2"; // typed " 2.9 ": the check's rewrite is kept
    csv.fileXColumn = "1";
    csv.fileYColumn = "3";
    csv.pen = {0, 3, 1, 0}; // the curve's line picker sets the first width word
    csv.outputX = "x_out";
    CurveFields &strings = f.curves[1];
    strings.use = 1;
    strings.sourceType = 2;
    strings.stringXY = "xy_text";
    f.visibleExpr = "x_out > 1";
    f.visibleMode = 1;
    return f;
}

// One row per scenario of tests/cross, with what its environment gives.
struct CrossRow {
    const char *label;
    const char *file;
    FolvaneFields (*fields)();
};

const CrossRow kCrossRows[] = {
    {"Default", "default.stream", [] { return savedNew("曲线%d", kStandInHost); }},
    {"DefaultInEnglish", "default_1033.stream", [] { return savedNew("Curve%d", kStandInHost); }},
    {"NoHostVersion", "no_host_version.stream", [] { return savedNew("曲线%d", -1.0); }},
    {"OtherHostVersion", "host_version_4.stream", [] { return savedNew("曲线%d", hostVersion(4.1f, 7.25f)); }},
    {"EditedAndResaved", "edited.stream", &savedEdited},
    {"EditedThroughThePages", "pages_edited.stream", &savedThroughPages},
};

void PrintTo(const CrossRow &row, std::ostream *os)
{
    *os << row.file;
}

class CrossStackStream : public HostTest, public ::testing::WithParamInterface<CrossRow> {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        cross_streams::takeSavedStream(GetParam().file, "cross_stack_streams_save", m_path, m_bytes);
        m_expected = m_writer.stream(GetParam().fields());
    }

    std::string m_path;
    Bytes m_bytes;
    Bytes m_expected; // the body layout, written by the test-side writer
    FolvaneStreamWriter m_writer;
};

// The design-time writer against the body layout: the bytes of each item.
TEST_P(CrossStackStream, WriterFollowsTheLayoutItemByItem)
{
    EXPECT_EQ(m_bytes.size(), m_expected.size()) << m_path;
    const std::string difference = cross_streams::firstItemDifference(m_bytes, m_expected, m_writer.marks());
    EXPECT_TRUE(difference.empty()) << difference;
}

// Items 16 and 25 in full: every face's language, family, size, weight, style.
std::vector<std::string> facesOf(const Kv::linguist::qovi_font_c &font)
{
    std::vector<std::string> faces;
    for (const auto &face : font.faces()) {
        const QFont &f = face.font;
        faces.push_back(std::to_string(face.language) + " " + f.family().toStdString() + " " +
                        std::to_string(f.pixelSize()) + "px weight " + std::to_string(f.weight()) +
                        (f.italic() ? " italic" : "") + (f.underline() ? " underline" : "") +
                        (f.strikeOut() ? " strike-out" : ""));
    }
    return faces;
}

std::vector<std::string> facesOf(const std::vector<FontFace> &stored)
{
    std::vector<std::string> faces;
    for (const FontFace &face : stored) {
        const int weight = face.weight == 700 ? QFont::Bold : QFont::Normal; // the only two weights here
        faces.push_back(std::to_string(face.language) + " " + face.family + " " + std::to_string(face.pixel_size) +
                        "px weight " + std::to_string(weight) + (face.italic ? " italic" : "") +
                        (face.underline ? " underline" : "") + (face.strike_out ? " strike-out" : ""));
    }
    return faces;
}

// The runtime reader: every header field, top-level item and curve item.
TEST_P(CrossStackStream, RuntimeReaderTakesEveryField)
{
    const FolvaneFields fields = GetParam().fields();
    Kv::utils::MemoryBuffer source(m_bytes);
    Folvane object;
    EXPECT_EQ(object.deserialize(&source), 1);
    EXPECT_EQ(source.position(), source.length()) << "the reader takes the whole stream";
    for (const ItemProbe &p : streamProbes(fields))
        EXPECT_TRUE(p.holdsStream(object)) << p.item << " does not hold what the design-time writer wrote";
    EXPECT_EQ(facesOf(object.m_fontYMark), facesOf(fields.yMarkFont)) << "item 16";
    EXPECT_EQ(facesOf(object.m_fontXMark), facesOf(fields.xMarkFont)) << "item 25";
    for (size_t i = 0; i < object.m_curves.size(); ++i)
        EXPECT_EQ(object.m_curves[i].m_nMaxRows, 0) << "curve " << i + 1 << " C4 is reset after reading";
    EXPECT_TRUE(qovi::standin::monitor_reports().empty());
}

// libdrawfolvane.so itself: its object reads each stream whole.
TEST_P(CrossStackStream, PluginObjectReadsTheWholeStream)
{
    QTemporaryDir hostFolder;
    ASSERT_TRUE(hostFolder.isValid());
    qovi::standin::set_directory(0, hostFolder.path().toStdString());
    QFile ini(hostFolder.filePath(QStringLiteral("update.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[PREPARE]\nversion=3.3.2.5883\n");
    ini.close();

    loaded_plugin::PluginLibrary &plugin = loaded_plugin::load(DRAWFOLVANE_SO_PATH);
    char name[64] = {};
    ASSERT_EQ(plugin.init(name), 1);
    rtti::clazz_c *clazz = qovi::standin::find_class("Folvane");
    ASSERT_NE(clazz, nullptr);
    {
        std::unique_ptr<rtti::object_c> created(clazz->new_instance());
        ASSERT_NE(created, nullptr);
        Kv::utils::MemoryBuffer source(m_bytes);
        EXPECT_EQ(static_cast<draw_object_c *>(created.get())->deserialize(&source), 1);
        EXPECT_EQ(source.position(), source.length());
    }
    EXPECT_EQ(plugin.cleanup(), 1);
    // Kept loaded: other tests of this program use the same module.
}

INSTANTIATE_TEST_SUITE_P(Saved, CrossStackStream, ::testing::ValuesIn(kCrossRows),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
