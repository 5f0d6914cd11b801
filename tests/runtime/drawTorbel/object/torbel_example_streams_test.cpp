// The committed example streams are the ones the layout writes.
#include <QFile>

#include "torbel_example_fields.h"
#include "torbel_test_support.h"

namespace {

// Each view is read from its committed file and compared byte for byte with the stream built from
// exampleFields for that view, so a changed layout or changed example fields makes this fail.
TEST(TorbelExampleStreams, CommittedStreamsMatchTheLayout)
{
    // Index 0 is the list view and index 1 the icon view, the same order as the arguments of
    // torbel_example_streams.
    const char *const files[] = {TORBEL_EXAMPLES_DIR "/torbel-list/torbel.stream",
                                 TORBEL_EXAMPLES_DIR "/torbel-icons/torbel.stream"};
    for (int view = 0; view < 2; ++view) {
        QFile file(QString::fromUtf8(files[view]));
        // A file that cannot be opened ends the test at once. A mismatch only reports the file and
        // how to regenerate it.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << files[view];
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                  torbel_test::streamOf(torbel_test::exampleFields(view)))
            << files[view] << ": regenerate with torbel_example_streams";
    }
}

} // namespace
