// Every drawing command of the script methods must be one the recorder can
// keep: one it cannot makes every recording incomplete, and the overlay is
// then painted anew on every frame with nothing failing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "common/folvane_method_table.h"
#include "object/folvane.h"
#include "folvane_method_test_support.h"
#include "folvane_test_support.h"
#include "overlay/graph.h"
#include "overlay/overlay_recorder.h"

namespace {

using folvane_test::HostTest;
using folvane_test::methods::A;
using folvane_test::methods::Arg;
using folvane_test::methods::N;
using XYPictureDomain::Folvane;

// Arguments of the kinds the shared table gives: doubles that place points
// apart inside the plot and sizes inside it, three-point lists, and
// integers that are valid counts and directions.
std::vector<Arg> argumentsFor(const script_method::Row &row)
{
    const double values[] = {30, 40, 60, 50, 20, 70, 35, 45};
    std::vector<Arg> args;
    for (int i = 0; i < row.paramCount; ++i) {
        switch (row.params[i]) {
        case script_method::kDouble: args.push_back(N(values[i])); break;
        case script_method::kNumArray: args.push_back(i == 0 ? A({10, 40, 70}) : A({20, 60, 30})); break;
        default: args.push_back(N(i == row.paramCount - 1 && row.paramCount == 3 ? 3 : 1)); break;
        }
    }
    return args;
}

bool draws(const script_method::Row &row)
{
    return std::string(row.name).rfind("Draw", 0) == 0;
}

class OverlayRecorder : public HostTest {};

TEST_F(OverlayRecorder, RecordsEveryDrawingCommandOfTheScriptMethods)
{
    int drawing = 0;
    for (int n = folvane_method_table::kDataMethodCount; n < folvane_method_table::kMethodCount; ++n) {
        const script_method::Row &row = folvane_method_table::kMethods[n];
        if (!draws(row))
            continue;
        SCOPED_TRACE(row.name);
        ++drawing;
        Folvane o;
        qovi::standin::ScriptArgs args(argumentsFor(row));
        ScriptCallRecord record;
        record.method = n;
        record.args = &args;
        ASSERT_EQ(o.SvrRunFunc(&record), 1);
        ASSERT_EQ(o.m_listGraph.size(), 1u) << "the call added no command";
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter like(&image);
        like.setRenderHint(QPainter::Antialiasing);
        const XYPictureDomain::OverlayRecording recording = XYPictureDomain::recordOverlay(
            like, [&](QPainter &p) { o.m_listGraph.front()->draw(&p, &o); }, 1u << 20);
        EXPECT_TRUE(recording.complete) << "a painter call the recorder does not keep";
        EXPECT_FALSE(recording.calls.empty());
    }
    EXPECT_GT(drawing, 0) << "no drawing command in the shared table";
}

} // namespace
