// The draw step: every object painted onto one white image, saved as PNG.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "json_fields.h"
#include "out_folder.h"
#include "painting.h"
#include "panel_objects.h"
#include "step_kinds.h"

namespace qovi_panel {

QSize draw_size(const Json &step)
{
    const Json *size = member(step, "size");
    const auto side_ok = [](const Json &v) {
        return is_int32(v) && v.get<double>() >= 1 && v.get<double>() <= max_draw_side;
    };
    if (!size || !size->is_array() || size->size() != 2 || !side_ok((*size)[0]) || !side_ok((*size)[1]))
        throw InputError("\"size\" must be [width, height], each from 1 to " + std::to_string(max_draw_side));
    return QSize(static_cast<int>((*size)[0].get<double>()), static_cast<int>((*size)[1].get<double>()));
}

// One painter for all objects, in the order they were created; each object
// starts from the painter's state as it was before the first.
QImage paint_objects(const PanelObjects &objects, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw InputError("cannot make an image of that size");
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const PanelObject &entry : objects.all()) {
        painter.save();
        entry.object->Draw(&painter);
        painter.restore();
    }
    painter.end();
    return image;
}

namespace {

// The file stays inside the output folder, as the scenario's files do.
void save_png(const QImage &image, const QString &folder, const QString &file)
{
    const QString relative = path_inside(file);
    if (const std::string error = make_folder(folder); !error.empty())
        throw InputError(error);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        throw InputError("cannot encode the image of " + file.toStdString());
    const std::string error = write_inside(folder, relative, png);
    if (!error.empty())
        throw InputError(error);
}

} // namespace

JsonObject draw_step(const Json &step, const StepContext &context)
{
    check_keys(step, {"draw", "size"});
    const std::string file = string_member(step, "draw");
    if (file.empty())
        throw InputError("\"draw\" must name a file");
    const QSize size = draw_size(step);
    save_png(paint_objects(context.objects, size), context.out_directory, QString::fromStdString(file));
    JsonArray echoed;
    echoed.push(size.width()).push(size.height());
    return JsonObject().add("draw", file).add("size", echoed);
}

} // namespace qovi_panel
