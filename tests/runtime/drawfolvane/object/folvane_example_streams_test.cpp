// The property streams of the free-curve examples (examples/folvane-*/
// folvane.stream, rows in folvane_stream_files.h): each committed file is the
// test-side writer's stream, and the object reads all of it.
// scripts/update-streams writes them anew after a row changed.
#include <gtest/gtest.h>

#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "object/folvane.h"
#include "folvane_stream_files.h"
#include "folvane_test_support.h"
#include "kv_utils.h"

namespace {

using folvane_test::ExampleRow;
using folvane_test::FolvaneStreamWriter;
using folvane_test::kExamples;

// Joins the test data directory with two levels up and examples/<folder>/folvane.stream, so every
// row's file is found beside the example it belongs to.
std::string streamPath(const ExampleRow &row)
{
    return std::string(FOLVANE_TEST_DATA_DIR) + "/../../examples/" + row.folder + "/folvane.stream";
}

// Returns an empty vector when the file cannot be opened, so the first test then fails on a plain
// mismatch and the second stops at its ASSERT_FALSE.
std::vector<uint8_t> readFile(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return std::vector<uint8_t>(data.begin(), data.end());
}

class ExampleStream : public folvane_test::HostTest, public ::testing::WithParamInterface<ExampleRow> {};

TEST_P(ExampleStream, CommittedFileIsTheWritersStream)
{
    const std::vector<uint8_t> written = FolvaneStreamWriter().stream(GetParam().fields());
    EXPECT_EQ(readFile(streamPath(GetParam())), written) << streamPath(GetParam());
}

TEST_P(ExampleStream, ObjectReadsTheWholeStream)
{
    const std::vector<uint8_t> bytes = readFile(streamPath(GetParam()));
    ASSERT_FALSE(bytes.empty()) << streamPath(GetParam());
    Kv::utils::MemoryBuffer source(bytes);
    XYPictureDomain::Folvane object;
    EXPECT_EQ(object.deserialize(&source), 1);
    // Position equal to length shows deserialize consumed every byte of the committed file, with
    // nothing left unread after the last field.
    EXPECT_EQ(source.position(), source.length());
    // Curves with an index below the row's curvesInUse must have m_bUse 1 and every later one 0;
    // the failure message numbers curves from 1, as scripts do.
    for (int i = 0; i < XYPictureDomain::kCurveCount; ++i)
        EXPECT_EQ(object.m_curves[i].m_bUse, i < GetParam().curvesInUse ? 1 : 0) << "curve " << i + 1;
}

// Test names cannot hold '-', so each hyphen in the folder name becomes an underscore.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleStream, ::testing::ValuesIn(kExamples), [](const auto &info) {
    std::string name = info.param.folder;
    for (char &c : name)
        if (c == '-')
            c = '_';
    return name;
});

} // namespace
