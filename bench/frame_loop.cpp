// Helpers of the paint benchmarks' loops and pixel gates.
#include "frame_loop.h"

#include <QDir>
#include <QPainter>

#include "object/folvane.h"
#include "folvane_scene.h"
#include "qovihost_standin.h"

namespace bench {

void dumpPicture(const QImage &picture, const char *name)
{
    // An unset or empty QOVI_BENCH_DUMP saves nothing; otherwise the picture goes to NAME.png in
    // that directory.
    const QString dir = qEnvironmentVariable("QOVI_BENCH_DUMP");
    if (!dir.isEmpty())
        picture.save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"));
}

void clearHostRecords()
{
    qovi::standin::clear_records();
}

std::unique_ptr<XYPictureDomain::Folvane> loadedObject(const std::vector<Series> &series, int penWidth)
{
    auto o = std::make_unique<XYPictureDomain::Folvane>();
    setUpPlot(*o, penWidth);
    loadCurves(*o, series);
    return o;
}

QImage drawn(XYPictureDomain::Folvane &object, QImage::Format format)
{
    QImage image = makeTarget(format);
    // Cleared to white, as paintLoop clears its target, so the pixel gates can compare this image
    // with other frames.
    image.fill(Qt::white);
    QPainter painter(&image);
    // One Draw per call: the gates call this several times on one object to check that its later
    // frames keep the first frame's pixels.
    object.Draw(&painter);
    return image;
}

} // namespace bench
