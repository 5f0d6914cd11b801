// The overlay replayed from what each of its blends added: a frame that
// replays it has the pixels of a frame that paints the commands, whatever
// the commands, the plot and the painter, and every change of what the
// overlay shows paints it anew.
#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRegion>
#include <functional>
#include <string>
#include <vector>

#include "object/folvane.h"
#include "folvane_frames.h"
#include "folvane_method_test_support.h"
#include "folvane_test_support.h"
#include "overlay/overlay_replay.h"

namespace {

using folvane_test::frame;
using folvane_test::HostTest;
using folvane_test::kPainters;
using folvane_test::PainterSetUp;
using folvane_test::Scenario;
using folvane_test::scenarios;
using folvane_test::methods::A;
using folvane_test::methods::Arg;
using folvane_test::methods::N;
using XYPictureDomain::Folvane;

int run(Folvane &o, int method, std::vector<Arg> args)
{
    qovi::standin::ScriptArgs a(std::move(args));
    ScriptCallRecord record;
    record.method = method;
    record.args = &a;
    return o.SvrRunFunc(&record);
}

// One command of every family in translucent colours, with thin and wide
// lines, overlapping one another; placed by fractions (u, v) of the ranges.
void addEveryCommand(Folvane &o)
{
    const double x0 = o.m_fXMin, w = static_cast<double>(o.m_fXMax) - o.m_fXMin;
    const double y0 = o.m_fYMin, h = static_cast<double>(o.m_fYMax) - o.m_fYMin;
    auto x = [&](double u) { return N(x0 + u * w); };
    auto y = [&](double v) { return N(y0 + v * h); };
    struct Command {
        int method;
        std::vector<Arg> args;
    };
    const std::vector<Command> commands = {
        {15, {N(200), N(40), N(40), N(60)}}, // line colour, opacity in percent
        {16, {N(1)}}, // thin lines first
        {20, {x(0.1), y(0.1), x(0.9), y(0.8)}},
        {26, {x(0.2), y(0.7), N(w / 3), N(h / 3), N(0)}},
        {14, {N(20), N(180), N(60), N(35)}}, // brush colour
        {29, {x(0.3), y(0.8), N(w / 4), N(h / 3), N(15)}},
        {16, {N(6)}},
        {21, {x(0.1), y(0.5), N(h / 3), N(30)}},
        {22,
         {A({x0 + 0.1 * w, x0 + 0.3 * w, x0 + 0.5 * w, x0 + 0.7 * w}),
          A({y0 + 0.2 * h, y0 + 0.6 * h, y0 + 0.2 * h, y0 + 0.6 * h}), N(4)}},
        {23, {x(0.4), y(0.6), N(w / 4), N(h / 3), N(30), N(200), N(0)}},
        {24, {x(0.5), y(0.5), x(0.5), y(0.7), N(h / 6), N(1)}},
        {25, {x(0.2), y(0.2), x(0.35), y(0.45), x(0.5), y(0.2)}},
        {27, {x(0.6), y(0.4), N(w / 8), N(h / 6), N(40)}},
        {28, {x(0.45), y(0.55), N(9)}},
        {30, {x(0.5), y(0.9), N(w / 3), N(h / 3), N(w / 20), N(h / 20), N(0)}},
        {34, {A({x0 + 0.6 * w, x0 + 0.9 * w, x0 + 0.75 * w}), A({y0 + 0.1 * h, y0 + 0.2 * h, y0 + 0.7 * h}), N(3)}},
        {35, {x(0.3), y(0.3), x(0.45), y(0.5), x(0.6), y(0.3)}},
        {16, {N(2.5)}},
        {44, {x(0.7), y(0.3), x(0.7), y(0.6), N(h / 5), N(11)}},
        {45, {x(0.2), y(0.9), x(0.8), y(0.15)}},
        {14, {N(250), N(200), N(0), N(100)}}, // an opaque brush
        {26, {x(0.55), y(0.65), N(w / 5), N(h / 4), N(0)}},
    };
    for (const Command &c : commands)
        ASSERT_EQ(run(o, c.method, c.args), 1) << "method " << c.method;
}

// A command that only counts how often the overlay asked it to paint.
class CountedPaint : public Graph {
public:
    explicit CountedPaint(int &paints) : m_paints(paints) {}
    void draw(QPainter *, Folvane *) override { ++m_paints; }

private:
    int &m_paints;
};

class OverlayReplay : public HostTest {};

// A fresh object's frame: the commands painted, on the target of `seed`.
QImage paintedFrame(const std::function<void(Folvane &)> &setUp, const PainterSetUp &painter, QImage::Format format,
                    int seed)
{
    Folvane painted;
    setUp(painted);
    return frame(painted, painter, format, seed);
}

// Other pixels under the overlay for another `seed`: the target's, and the
// plot's fill over them.
void fillFor(Folvane &o, int seed)
{
    o.m_crFill = 0xFFFFFFu - static_cast<uint32_t>(seed) * 0x0A1408u;
}

// The first frame paints, the second paints and builds, the third and
// fourth replay onto other pixels: each has the pixels of painting the
// commands once onto its target.
TEST_F(OverlayReplay, LaterFramesHaveThePixelsOfPaintingTheCommands)
{
    for (const Scenario &scenario : scenarios())
        for (const PainterSetUp &setUp : kPainters)
            for (QImage::Format format :
                 {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16}) {
                SCOPED_TRACE(scenario.name + ", " + setUp.name + ", format " + std::to_string(int(format)));
                const auto withCommands = [&](Folvane &o) {
                    scenario.setUp(o);
                    addEveryCommand(o);
                };
                Folvane replayed;
                withCommands(replayed);
                for (int i = 1; i <= 4; ++i) {
                    fillFor(replayed, i);
                    const auto filled = [&](Folvane &o) {
                        withCommands(o);
                        fillFor(o, i);
                    };
                    ASSERT_EQ(frame(replayed, setUp, format, i), paintedFrame(filled, setUp, format, i))
                        << "frame " << i;
                }
            }
}

// Frames onto the same pixels as the frame that built the cache take its
// snapshot, on every format; a frame onto others paints or replays, and the
// next onto the first pixels again is still that of painting the commands.
TEST_F(OverlayReplay, FramesOntoTheSamePixelsHaveThePixelsOfPaintingTheCommands)
{
    const std::vector<int> seeds = {0, 0, 0, 0, 1, 0, 0};
    for (const char *scenario : {"plain", "at the edge"})
        for (const PainterSetUp &setUp : kPainters)
            for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                          QImage::Format_ARGB32, QImage::Format_RGB16}) {
                SCOPED_TRACE(std::string(scenario) + ", " + setUp.name + ", format " + std::to_string(int(format)));
                const auto withCommands = [&](Folvane &o) {
                    for (const Scenario &s : scenarios())
                        if (s.name == scenario)
                            s.setUp(o);
                    addEveryCommand(o);
                };
                Folvane cached;
                withCommands(cached);
                for (size_t i = 0; i < seeds.size(); ++i) {
                    fillFor(cached, seeds[i]);
                    const auto filled = [&](Folvane &o) {
                        withCommands(o);
                        fillFor(o, seeds[i]);
                    };
                    ASSERT_EQ(frame(cached, setUp, format, seeds[i]), paintedFrame(filled, setUp, format, seeds[i]))
                        << "frame " << i + 1;
                }
            }
}

// Where the cache stands in for painting, the commands are not asked to
// paint: on the third frame onto the same pixels, from the snapshot in every
// format; and onto other pixels from then on, by the replay where it is exact.
TEST_F(OverlayReplay, LaterFramesDoNotPaintWhereTheCacheIsExact)
{
    struct Case {
        const char *painter;
        QImage::Format format;
        bool replayed;
    };
    const Case cases[] = {
        {"plain", QImage::Format_RGB32, true},
        {"plain", QImage::Format_ARGB32_Premultiplied, true},
        {"moved by whole pixels", QImage::Format_RGB32, true},
        {"moved by half a pixel", QImage::Format_RGB32, true},
        {"rotated", QImage::Format_RGB32, true},
        {"scaled", QImage::Format_RGB32, true},
        {"clip beside the plot", QImage::Format_RGB32, true},
        {"clip of two rectangles", QImage::Format_RGB32, true},
        // The replay onto the frame it was built on differs there: painted.
        {"clip cutting the plot", QImage::Format_RGB32, false},
        {"elliptic clip", QImage::Format_RGB32, false},
        {"half opaque", QImage::Format_RGB32, true},
        {"plain", QImage::Format_ARGB32, false}, // not premultiplied
        // Each pixel's blends learnt with the engine's 16-bit rounding.
        {"plain", QImage::Format_RGB16, true},
        {"moved by half a pixel", QImage::Format_RGB16, true},
        {"rotated", QImage::Format_RGB16, true},
        {"clip of two rectangles", QImage::Format_RGB16, true},
        {"half opaque", QImage::Format_RGB16, true},
        {"elliptic clip", QImage::Format_RGB16, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.painter) + ", format " + std::to_string(int(c.format)));
        const PainterSetUp *setUp = nullptr;
        for (const PainterSetUp &p : kPainters)
            if (std::string(p.name) == c.painter)
                setUp = &p;
        ASSERT_NE(setUp, nullptr);
        Folvane o;
        folvane_test::plainPlot(o);
        addEveryCommand(o);
        int paints = 0;
        o.m_listGraph.push_back(new CountedPaint(paints));
        frame(o, *setUp, c.format);
        frame(o, *setUp, c.format);
        int before = paints;
        frame(o, *setUp, c.format);
        EXPECT_EQ(paints, before) << "the same pixels under it";
        frame(o, *setUp, c.format, 1);
        before = paints;
        frame(o, *setUp, c.format, 2);
        EXPECT_EQ(paints == before, c.replayed) << "other pixels under it";
    }
}

// Each change after the replay was built: the next frame is that of an
// object painted once with the change.
TEST_F(OverlayReplay, EveryChangeOfWhatItShowsPaintsItAnew)
{
    struct Change {
        const char *name;
        std::function<void(Folvane &)> apply;
    };
    const Change changes[] = {
        {"a command added",
         [](Folvane &o) {
             run(o, 26, {N(50), N(100), N(30), N(40), N(0)});
         }},
        {"the last command undone", [](Folvane &o) { run(o, 32, {}); }},
        {"the first command deleted", [](Folvane &o) { run(o, 33, {N(0)}); }},
        {"the last command replaced, as many as before",
         [](Folvane &o) {
             run(o, 32, {});
             run(o, 26, {N(60), N(90), N(20), N(30), N(0)});
         }},
        {"X range", [](Folvane &o) { o.m_fXMax = 150; }},
        {"Y range", [](Folvane &o) { o.m_fYMin = -40; }},
        {"ranges fitted to the commands", [](Folvane &o) { run(o, 39, {}); }},
        {"region", [](Folvane &o) { o.set_region(30, 5, 340, 250); }},
        {"global line colour",
         [](Folvane &o) {
             ASSERT_EQ(run(o, 18, {N(0), N(0), N(255), N(45)}), 1);
         }},
        {"global brush",
         [](Folvane &o) {
             ASSERT_EQ(run(o, 17, {N(0), N(255), N(255), N(25)}), 1);
         }},
        {"global line width", [](Folvane &o) { run(o, 19, {N(7)}); }},
    };
    const PainterSetUp &plain = kPainters[0];
    auto setUp = [](Folvane &o) {
        folvane_test::plainPlot(o);
        addEveryCommand(o);
        run(o, 32, {});
        run(o, 26, {N(20), N(150), N(30), N(40), N(0)});
    };
    // The object painted once before the change, as the replayed one was:
    // fitting the ranges reads the layout of the last paint.
    const auto changed = [&](const Change &change) {
        return [&](Folvane &o) {
            setUp(o);
            frame(o, plain, QImage::Format_RGB32);
            change.apply(o);
        };
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        Folvane replayed;
        setUp(replayed);
        for (int i = 0; i < 3; ++i)
            frame(replayed, plain, QImage::Format_RGB32);
        change.apply(replayed);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(frame(replayed, plain, QImage::Format_RGB32, i),
                      paintedFrame(changed(change), plain, QImage::Format_RGB32, i))
                << "frame " << i;
    }
}

// So do changes of the painter, of the device's pixel ratio and of the
// host's system clip (the part of its window it repaints), frame after
// frame of one object.
TEST_F(OverlayReplay, AnotherPainterPixelRatioOrSystemClipPaintsItAnew)
{
    struct Step {
        const PainterSetUp *painter;
        qreal ratio;
        QRegion systemClip;
    };
    const QRegion left(0, 0, 200, 360), band = QRegion(0, 0, 480, 90) + QRegion(0, 150, 480, 60);
    const std::vector<Step> order = {
        {&kPainters[0], 1},       {&kPainters[0], 1},       {&kPainters[0], 1},       {&kPainters[0], 2},
        {&kPainters[0], 2},       {&kPainters[0], 2},       {&kPainters[1], 1},       {&kPainters[1], 1},
        {&kPainters[1], 1},       {&kPainters[3], 1},       {&kPainters[3], 1},       {&kPainters[5], 1},
        {&kPainters[5], 1},       {&kPainters[5], 1},       {&kPainters[10], 1},      {&kPainters[10], 1},
        {&kPainters[10], 1},      {&kPainters[0], 1},       {&kPainters[0], 1},       {&kPainters[0], 1},
        {&kPainters[0], 1, left}, {&kPainters[0], 1, left}, {&kPainters[0], 1, left}, {&kPainters[0], 1, band},
        {&kPainters[0], 1, band}, {&kPainters[0], 1, band}, {&kPainters[0], 1},
    };
    auto paint = [](Folvane &o, const Step &step, QImage::Format format, int seed) {
        QImage image = folvane_test::patternedTarget(format, seed);
        image.setDevicePixelRatio(step.ratio);
        image.paintEngine()->setSystemClip(step.systemClip);
        QPainter painter(&image);
        step.painter->apply(painter);
        o.Draw(&painter);
        painter.end();
        return image;
    };
    // Onto the same pixels every frame (the snapshot), and onto others (the replay).
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB16})
        for (const bool otherPixels : {false, true}) {
            Folvane replayed;
            folvane_test::plainPlot(replayed);
            addEveryCommand(replayed);
            for (size_t i = 0; i < order.size(); ++i) {
                SCOPED_TRACE(std::string(order[i].painter->name) + ", ratio " + std::to_string(order[i].ratio) +
                             (order[i].systemClip.isEmpty() ? "" : ", system clip") + ", step " + std::to_string(i) +
                             (otherPixels ? ", other pixels" : "") + ", format " + std::to_string(int(format)));
                Folvane painted;
                folvane_test::plainPlot(painted);
                addEveryCommand(painted);
                const int seed = otherPixels ? static_cast<int>(i) : 0;
                EXPECT_EQ(paint(replayed, order[i], format, seed), paint(painted, order[i], format, seed));
            }
        }
}

// The snapshot stands in only for the very pixels it was taken on: one pixel
// changed anywhere under the overlay, at the box's corners and edges or in
// its middle, and the frame is that of painting onto it.
TEST_F(OverlayReplay, OnePixelChangedUnderItPaintsItAnew)
{
    const auto calls = [](QPainter &p) {
        p.setPen(QPen(QColor(200, 0, 0, 150), 5));
        p.setBrush(QColor(0, 0, 200, 100));
        p.drawEllipse(QRectF(10.5, 10, 60, 40));
    };
    const QRect clip(4, 3, 80, 60);
    const QPoint changed[] = {{4, 3}, {83, 3}, {4, 62}, {83, 62}, {40, 30}, {83, 31}, {41, 62}};
    for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16})
        for (const QPoint &at : changed) {
            SCOPED_TRACE("format " + std::to_string(int(format)) + ", pixel " + std::to_string(at.x()) + ", " +
                         std::to_string(at.y()));
            auto target = [&](bool change) {
                QImage image(90, 70, format);
                image.fill(QColor(30, 160, 90));
                if (change)
                    image.setPixelColor(at, QColor(250, 250, 10));
                return image;
            };
            XYPictureDomain::OverlayReplay replay;
            for (const bool change : {false, false, false, true}) {
                QImage want = target(change);
                QImage image = want;
                for (QImage *onto : {&want, &image}) {
                    QPainter painter(onto);
                    painter.setRenderHint(QPainter::Antialiasing);
                    painter.setClipRect(clip);
                    if (onto == &want || !replay.paint(painter, {1.0}, [&](QPainter &p) { calls(p); }))
                        calls(painter);
                }
                EXPECT_EQ(image, want) << (change ? "changed" : "as before");
            }
        }
}

// The replay alone, over painter calls a command could make: calls that
// blend otherwise than a solid span leave the painting to the caller, and
// every frame has the pixels of making the calls.
TEST_F(OverlayReplay, CallsItCannotReplayArePaintedByTheCaller)
{
    struct Case {
        const char *name;
        std::function<void(QPainter &)> calls;
        bool replayed; // onto other pixels than those it was built on
    };
    const Case cases[] = {
        {"wide outlines and fills",
         [](QPainter &p) {
             p.setPen(QPen(QColor(200, 0, 0, 150), 5));
             p.setBrush(QColor(0, 0, 200, 100));
             p.drawEllipse(QRectF(10.5, 10, 60, 40));
             const QLineF lines[] = {{0, 0, 90, 70}, {0, 70, 90, 0}};
             p.drawLines(lines, 2);
             const QPointF points[] = {{40, 40}, {42, 41}};
             p.drawPoints(points, 2);
         },
         true},
        {"thin outlines among them",
         [](QPainter &p) {
             p.setPen(QPen(QColor(0, 120, 0, 200), 1));
             p.setBrush(QColor(0, 0, 200, 100));
             p.drawEllipse(QRectF(10.5, 10, 60, 40));
             p.setPen(QPen(QColor(200, 0, 0, 150), 0));
             p.drawLine(QLineF(0, 0, 90, 70));
         },
         true}, // painted directly at their turn, the fill replayed
        {"rectangles",
         [](QPainter &p) {
             p.setBrush(QColor(0, 0, 200, 100));
             p.drawEllipse(QRectF(10.5, 10, 60, 40));
             p.drawRect(QRectF(30, 20, 50, 50));
         },
         false},
        {"text",
         [](QPainter &p) {
             p.setPen(Qt::black);
             p.drawText(QPointF(10, 30), QStringLiteral("曲线"));
         },
         false},
        {"an image",
         [](QPainter &p) {
             QImage dot(3, 3, QImage::Format_ARGB32_Premultiplied);
             dot.fill(QColor(0, 0, 0, 128));
             p.drawImage(QPointF(20, 20), dot);
         },
         false},
        {"another blending",
         [](QPainter &p) {
             p.setCompositionMode(QPainter::CompositionMode_Multiply);
             p.setBrush(QColor(0, 0, 200, 100));
             p.drawEllipse(QRectF(10, 10, 60, 40));
         },
         false},
        {"a clip of its own",
         [](QPainter &p) {
             p.setClipRect(QRect(0, 0, 40, 40), Qt::IntersectClip);
             p.setBrush(QColor(0, 0, 200, 100));
             p.drawEllipse(QRectF(10, 10, 60, 40));
         },
         false},
        {"a gradient",
         [](QPainter &p) {
             QLinearGradient gradient(0, 0, 90, 0);
             gradient.setColorAt(0, QColor(255, 0, 0, 100));
             gradient.setColorAt(1, QColor(0, 0, 255, 200));
             p.setPen(Qt::NoPen);
             p.setBrush(gradient);
             p.drawEllipse(QRectF(10, 10, 60, 40));
         },
         true}, // painted directly at its turn, the rest replayed
    };
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(int(format)));
            auto target = [format](int seed) {
                QImage image(90, 70, format);
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        image.setPixelColor(
                            x, y, QColor::fromRgb((x * 9 + seed * 40) & 0xFF, (y * 7) & 0xFF, 90, (x * y) & 0xFF));
                return image;
            };
            auto painted = [&](int seed) {
                QImage image = target(seed);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                c.calls(painter);
                painter.end();
                return image;
            };
            XYPictureDomain::OverlayReplay replay;
            // Frame by frame: the pixels under it, and whether the cache stands
            // in for painting: the snapshot on the third frame, the replay built
            // on the fourth and used on the fifth.
            const std::vector<int> seeds = {0, 0, 0, 1, 2};
            const std::vector<bool> cached = {false, true, true, true, c.replayed};
            for (size_t i = 0; i < seeds.size(); ++i) {
                const QImage want = painted(seeds[i]);
                QImage image = target(seeds[i]);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                int calls = 0;
                const bool byReplay = replay.paint(painter, {1.0}, [&](QPainter &p) {
                    ++calls;
                    p.save();
                    c.calls(p);
                    p.restore();
                });
                if (!byReplay)
                    c.calls(painter);
                painter.end();
                EXPECT_EQ(byReplay, cached[i]) << "frame " << i + 1;
                EXPECT_EQ(image, want) << "frame " << i + 1;
                if (byReplay && (i == 2 || i == 4))
                    EXPECT_EQ(calls, 0) << "a snapshot or replay asks for no painting, frame " << i + 1;
            }
        }
}

} // namespace
