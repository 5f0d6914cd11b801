// A host repainting part of its window hands the painter a system clip on
// its engine, which the painter's clipRegion() and hasClipping() do not
// show. What the plot stores straight into the image must keep to it as the
// painter's own calls do: a frame painted under a system clip has the pixels
// of the same frame drawn through a painter clipped on entry, where the
// object draws everything through the painter, and outside the system clip
// those that were there before.
#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <string>
#include <vector>

#include "object/folvane.h"
#include "folvane_frames.h"
#include "folvane_method_test_support.h"
#include "folvane_test_support.h"

namespace {

using folvane_test::HostTest;
using folvane_test::methods::Arg;
using folvane_test::methods::N;
using XYPictureDomain::Folvane;

constexpr int kWidth = 300, kHeight = 200;
constexpr QRgb kCurve = 0xFFE00000u;

// The plain plot (fill, grid, marks, frame) in a 300 x 200 image, x from 0
// to 100 and y from 0 to 200, its curve 1 drawn with a one-pixel pen.
void setUpPlot(Folvane &o)
{
    folvane_test::plainPlot(o);
    o.set_region(10, 10, 289, 189);
    o.m_curves[0].m_pen = QPen(QColor(kCurve), 1);
}

// n points alternating between y = 180 and 20 (shifted by `lift`), over x
// from 1 to 10, some 25 pixel columns: from about 50 points on, several
// points share a column, whose run becomes a span.
void storeZigzag(Folvane &o, int n, float lift = 0)
{
    std::vector<float> x, y;
    for (int i = 0; i < n; ++i) {
        x.push_back(1.0f + 9.0f * float(i) / float(n - 1));
        y.push_back((i % 2 == 0 ? 180.0f : 20.0f) + lift);
    }
    o.StoreCurveData(1, x, y, false, 0);
}

void call(Folvane &o, int method, std::vector<Arg> args)
{
    qovi::standin::ScriptArgs a(std::move(args));
    ScriptCallRecord record;
    record.method = method;
    record.args = &a;
    o.SvrRunFunc(&record);
}

// Translucent overlay commands across the curve: a line and a rectangle.
void addOverlay(Folvane &o)
{
    call(o, 15, {N(200), N(40), N(40), N(60)}); // line colour, opacity in percent
    call(o, 16, {N(3)});
    call(o, 20, {N(5), N(30), N(90), N(170)});
    call(o, 14, {N(20), N(180), N(60), N(35)}); // brush colour
    call(o, 26, {N(20), N(150), N(40), N(80), N(0)});
}

// How the host paints: the system clip it sets on the engine (device
// pixels; none when empty), then what it sets on the painter.
struct HostPainter {
    std::string name;
    QRegion systemClip;
    std::function<void(QPainter &)> setUp;
};

const QRegion kPart(30, 20, 100, 50);

std::vector<HostPainter> hostPainters()
{
    return {
        {"system clip", kPart, {}},
        {"system clip under a clip rectangle", kPart, [](QPainter &p) { p.setClipRect(QRect(50, 0, 200, 60)); }},
        {"system clip, moved by whole pixels", kPart, [](QPainter &p) { p.translate(11, -4); }},
        {"system clip of two rectangles", kPart + QRegion(150, 100, 80, 60), {}},
        {"system clip across the plot", QRegion(0, 60, kWidth, 40), {}},
    };
}

// A background of many colours, so that a pixel painted where it should not
// be shows.
QImage patterned(QImage::Format format)
{
    QImage image(kWidth, kHeight, format);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 11) & 255, (x * y) & 255));
    return image;
}

// `before` repainted as the host has it. With `throughPainter` the painter
// comes clipped to the whole image, so that the object draws every span
// through the painter's own calls.
QImage repaint(Folvane &o, const QImage &before, const HostPainter &host, bool throughPainter)
{
    QImage image = before.copy();
    image.paintEngine()->setSystemClip(host.systemClip);
    {
        QPainter painter(&image);
        if (throughPainter)
            painter.setClipRect(image.rect());
        if (host.setUp)
            host.setUp(painter);
        o.Draw(&painter);
    }
    image.paintEngine()->setSystemClip(QRegion());
    return image;
}

// The image with its pixels within the system clip made black (all of them
// when there is none): images compared so compare outside it.
QImage blackWithin(QImage image, const QRegion &systemClip)
{
    QPainter painter(&image);
    painter.setClipRegion(systemClip.isEmpty() ? QRegion(image.rect()) : systemClip);
    painter.fillRect(image.rect(), Qt::black);
    return image;
}

int differingPixels(const QImage &a, const QImage &b)
{
    const QImage p = a.convertToFormat(QImage::Format_ARGB32), q = b.convertToFormat(QImage::Format_ARGB32);
    if (p.size() != q.size())
        return -1;
    int count = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            count += p.pixel(x, y) != q.pixel(x, y);
    return count;
}

// Pixels of the curve colour as the image's format holds it.
int curvePixels(const QImage &image)
{
    QImage ink(1, 1, image.format());
    ink.setPixelColor(0, 0, QColor(kCurve));
    const QRgb curve = ink.convertToFormat(QImage::Format_ARGB32).pixel(0, 0);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            count += argb.pixel(x, y) == curve;
    return count;
}

class FolvaneSystemClip : public HostTest {};

TEST_F(FolvaneSystemClip, ACurveKeepsToThePartRepainted)
{
    for (QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16, QImage::Format_RGB888}) {
        for (int points : {60, 100, 20480}) {
            for (const HostPainter &host : hostPainters()) {
                SCOPED_TRACE(host.name + ", format " + std::to_string(format) + ", " + std::to_string(points) +
                             " points");
                Folvane direct, plain;
                for (Folvane *o : {&direct, &plain}) {
                    setUpPlot(*o);
                    storeZigzag(*o, points);
                }
                const QImage before = patterned(format);
                const QImage stored = repaint(direct, before, host, false);
                const QImage drawn = repaint(plain, before, host, true);
                EXPECT_GT(curvePixels(drawn), 50);
                EXPECT_EQ(differingPixels(stored, drawn), 0);
                EXPECT_EQ(differingPixels(blackWithin(stored, host.systemClip), blackWithin(before, host.systemClip)),
                          0);
            }
        }
    }
}

// Partial repaints onto the frame before, as a host paints what changed:
// whole frames first, so that the layers the plot caches are learnt, then
// parts of it, with the curve and the overlay changed between them.
TEST_F(FolvaneSystemClip, PartialRepaintsOntoThePreviousFrame)
{
    struct Repaint {
        HostPainter host;
        std::function<void(Folvane &)> change;
    };
    const HostPainter whole{"whole", QRegion(), {}};
    const std::vector<HostPainter> parts = hostPainters();
    const std::vector<Repaint> repaints = {
        {whole, {}},
        {whole, {}},
        {whole, {}},
        {parts[0], {}},
        {parts[3], [](Folvane &o) { storeZigzag(o, 20480, -10); }},
        {parts[4],
         [](Folvane &o) {
             call(o, 20, {N(90), N(20), N(10), N(190)});
         }},
        {parts[1], [](Folvane &o) { storeZigzag(o, 100, 5); }},
        {parts[2], {}},
        {parts[0], {}},
        {whole, {}},
    };
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16}) {
        Folvane direct, plain;
        for (Folvane *o : {&direct, &plain}) {
            setUpPlot(*o);
            storeZigzag(*o, 100);
            addOverlay(*o);
        }
        QImage stored = patterned(format), drawn = stored;
        for (size_t i = 0; i < repaints.size(); ++i) {
            const Repaint &r = repaints[i];
            SCOPED_TRACE("repaint " + std::to_string(i) + ", " + r.host.name + ", format " + std::to_string(format));
            if (r.change) {
                r.change(direct);
                r.change(plain);
            }
            const QImage before = stored;
            stored = repaint(direct, stored, r.host, false);
            drawn = repaint(plain, drawn, r.host, true);
            ASSERT_EQ(differingPixels(stored, drawn), 0);
            EXPECT_EQ(differingPixels(blackWithin(stored, r.host.systemClip), blackWithin(before, r.host.systemClip)),
                      0);
        }
        EXPECT_GT(curvePixels(stored), 500);
    }
}

} // namespace
