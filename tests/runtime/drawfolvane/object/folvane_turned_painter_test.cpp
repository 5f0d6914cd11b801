// A turned painter, clipped or not, shows the pixels of the plot drawn with
// nothing left out: what lies beyond the device is worked out from the device
// mapped back through the painter's transform, so grid lines, marks, curves
// and overlay commands near the turned edges still paint. The drawing with
// nothing left out is recorded in a picture, where everything counts as
// shown, and played through the same painter.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "object/folvane.h"
#include "folvane_method_test_support.h"
#include "folvane_stream_files.h"
#include "kv_utils.h"

namespace {

using folvane_test::FolvaneStreamWriter;
using namespace folvane_test::methods;

constexpr int kWidth = 320, kHeight = 240;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// How the painter is turned: about the device's centre, with the middle of the
// 600 x 400 plot there. A clip is set in device pixels before the turn, or in
// the plot's coordinates after it.
struct View {
    const char *name;
    double angle;
    QRect clip;
    bool clipAfterTurn;
};

const View kViews[] = {
    {"30 degrees", 30, QRect(), false},
    {"30 degrees, clipped", 30, QRect(40, 30, 250, 170), false},
    {"90 degrees", 90, QRect(), false},
    {"90 degrees, clipped", 90, QRect(15, 100, 290, 60), false},
    {"-30 degrees, a turned clip", -30, QRect(120, 60, 330, 260), true},
};

// A picture played back replaces the clip it finds: the drawing played from
// one is taken without the view's clip, and compared inside it only.
void turn(QPainter &painter, const View &view, bool clipped)
{
    if (clipped && !view.clip.isNull() && !view.clipAfterTurn)
        painter.setClipRect(view.clip);
    painter.translate(kWidth / 2, kHeight / 2);
    painter.rotate(view.angle);
    painter.translate(-300, -200);
    if (clipped && !view.clip.isNull() && view.clipAfterTurn)
        painter.setClipRect(view.clip);
}

// Turned lines do not keep every pixel between paints: an overlay line cut
// to what shows starts elsewhere on its own line, so its antialiased edges
// may differ by a few levels, and where the clip cuts a wide line, or a
// transform is composed in another order, a pixel of it may move to its
// neighbour, and blend there with what lies below. So each channel of a
// pixel must lie within what the pixels about it have in the other image.
// Anything left out that shows leaves pixels far from all about them.
bool withinNeighbours(const QImage &image, int x, int y, QRgb colour)
{
    constexpr int kEdgeNoise = 8;
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!image.valid(x + dx, y + dy))
                continue;
            const QRgb p = image.pixel(x + dx, y + dy);
            const int channels[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channels[c]);
                high[c] = std::max(high[c], channels[c]);
            }
        }
    }
    const int channels[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
    for (int c = 0; c < 3; ++c)
        if (channels[c] < low[c] - kEdgeNoise || channels[c] > high[c] + kEdgeNoise)
            return false;
    return true;
}

// Pixels inside the clip unlike those about them in the other image, both
// ways, and pixels painted outside the clip.
int unlikePixels(const QImage &shown, const QImage &whole, const QImage &clip)
{
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (clip.pixel(x, y) == kWhite)
                count += shown.pixel(x, y) != kWhite;
            else
                count += !withinNeighbours(whole, x, y, shown.pixel(x, y)) ||
                         !withinNeighbours(shown, x, y, whole.pixel(x, y));
        }
    }
    return count;
}

class FolvaneTurnedPainter : public MethodTest, public ::testing::WithParamInterface<const char *> {
protected:
    // The example's stream, a plot of 600 x 400 pixels with its grid and
    // marks, two curves and overlay commands that reach well beyond it.
    void load(const folvane_test::ExampleRow &row)
    {
        Kv::utils::MemoryBuffer source(FolvaneStreamWriter().stream(row.fields()));
        ASSERT_EQ(m_object.deserialize(&source), 1);
        m_object.set_region(0, 0, 599, 399);
        m_object.m_bNoGrid = m_object.m_bNoXMark = m_object.m_bNoYMark = 0;
        m_object.m_bFillPlot = m_object.m_bFramePlot = 1;
        m_object.m_nXMainGrid = 7;
        m_object.m_nYMainGrid = 5;
        m_object.m_nXMinorGrid = m_object.m_nYMinorGrid = 3;
        m_object.m_nXMarkStep = m_object.m_nYMarkStep = 1;
        m_object.m_fXMin = 0;
        m_object.m_fXMax = 100;
        m_object.m_fYMin = 0;
        m_object.m_fYMax = 100;
        m_object.m_fCurveYMin.fill(0);
        m_object.m_fCurveYMax.fill(100);
        for (int curve = 0; curve < 2; ++curve)
            m_object.m_curves[curve].m_bUse = 1;
        qovi::standin::add_variable("near", qovi::standin::VariableType::text,
                                    "0,50,10,80,20,900,30,20,40,-700,50,60,60,50,70,400,100,10");
        qovi::standin::add_variable("far", qovi::standin::VariableType::text, "-300,-200,5,5,15,95,600,400,90,-300");
        ASSERT_EQ(call(3, {N(1), N(0), T(""), T(""), T("near"), N(0)}).ret, 1);
        ASSERT_EQ(call(3, {N(2), N(0), T(""), T(""), T("far"), N(0)}).ret, 1);
        ASSERT_EQ(call(16, {N(3)}).ret, 1);
        ASSERT_EQ(call(20, {N(0), N(0), N(100), N(100)}).ret, 1);
        ASSERT_EQ(call(20, {N(10), N(10), N(700), N(450)}).ret, 1);
        ASSERT_EQ(call(22, {A({0, 20, 40, 60, 800}), A({10, 90, -600, 30, 50}), N(5)}).ret, 1);
        ASSERT_EQ(call(34, {A({10, 50, 90}), A({10, 900, 10}), N(3)}).ret, 1);
    }

    static QImage drawTurned(const View &view, bool clipped, const std::function<void(QPainter &)> &draw)
    {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        turn(painter, view, clipped);
        draw(painter);
        return image;
    }
};

const folvane_test::ExampleRow *exampleRow(const std::string &folder)
{
    for (const folvane_test::ExampleRow &row : folvane_test::kExamples)
        if (folder == row.folder)
            return &row;
    return nullptr;
}

TEST_P(FolvaneTurnedPainter, ShowsThePixelsOfTheWholePlot)
{
    const folvane_test::ExampleRow *row = exampleRow(GetParam());
    ASSERT_NE(row, nullptr) << GetParam();
    load(*row);
    QPicture everything;
    {
        QPainter recorder(&everything);
        m_object.Draw(&recorder);
    }
    for (const View &view : kViews) {
        SCOPED_TRACE(view.name);
        const QImage whole = drawTurned(view, false, [&](QPainter &p) { p.drawPicture(0, 0, everything); });
        const QImage shown = drawTurned(view, true, [&](QPainter &p) { m_object.Draw(&p); });
        const QImage clip =
            drawTurned(view, true, [](QPainter &p) { p.fillRect(QRectF(-1e5, -1e5, 2e5, 2e5), Qt::black); });
        int ink = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ink += clip.pixel(x, y) != kWhite && whole.pixel(x, y) != kWhite;
        EXPECT_GT(ink, 2000);
        const int wrong = unlikePixels(shown, whole, clip);
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, FolvaneTurnedPainter,
                         ::testing::Values("folvane-overlay", "folvane-xy-strings", "folvane-script"),
                         [](const auto &info) {
                             std::string name = info.param;
                             for (char &c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
