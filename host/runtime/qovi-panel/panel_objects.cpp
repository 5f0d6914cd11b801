/*
 * Builds the scenario's drawing objects. Each object's stream comes from its file or from the hex
 * bytes already parsed. The class is found by name in the registry and the new instance is checked
 * to be a draw_object_c. The object is then restored from the stream, placed in its region and
 * given the shared script host. Objects are kept in creation order. Each failure becomes an
 * "error" line rather than an exception, so one bad object does not stop the others.
 */
#include "panel_objects.h"

#include <QFile>

#include "json_fields.h"
#include "kv_utils.h"
#include "qovihost_standin.h"
#include "rtti.h"

namespace qovi_panel {
namespace {

std::vector<uint8_t> stream_bytes(const ObjectEntry &declared)
{
    // stream_file is set only when the scenario gave "stream". Otherwise the parsed hex bytes are
    // used, and they may be empty.
    if (declared.stream_file.isEmpty())
        return declared.stream;
    QFile file(declared.stream_file);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError("cannot read the stream " + declared.stream_file.toStdString() + ": " +
                         file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

std::unique_ptr<draw_object_c> PanelObjects::instantiate(const std::string &class_name, const std::string &unregistered)
{
    const rtti::clazz_c *clazz = qovi::standin::find_class(class_name);
    if (!clazz)
        throw InputError("no registered class \"" + class_name + "\"" +
                         (unregistered.empty() ? "" : ": " + unregistered));
    // The unique_ptr owns the instance, so it is deleted when the cast below fails.
    std::unique_ptr<rtti::object_c> instance(clazz->new_instance());
    if (!instance)
        throw InputError("class \"" + class_name + "\" made no object");
    // The plug-in's own class objects are out of the host's reach, so the
    // language's cast decides whether this is a drawing object.
    auto *drawing = dynamic_cast<draw_object_c *>(instance.get());
    if (!drawing)
        throw InputError("class \"" + class_name + "\" made an object that is no drawing object");
    // Ownership moves from the generic pointer to the typed one; releasing first prevents a double
    // delete.
    instance.release();
    return std::unique_ptr<draw_object_c>(drawing);
}

JsonObject PanelObjects::create(const ObjectEntry &declared, const std::string &unregistered)
{
    JsonObject line;
    line.add("object", declared.name);
    try {
        // The stream is read before the class is looked up, so an unreadable stream file is
        // reported even when the class is also missing.
        Kv::utils::MemoryBuffer buffer(stream_bytes(declared));
        std::unique_ptr<draw_object_c> object = instantiate(declared.class_name, unregistered);
        // The deserialize result is only reported: the object is kept whatever value it returns.
        const int result = object->deserialize(&buffer);
        object->set_region(declared.region[0], declared.region[1], declared.region[2], declared.region[3]);
        // Objects point at m_host, which is declared before m_objects and so is destroyed after
        // them.
        object->set_draw_object_host(&m_host);
        m_objects.push_back(PanelObject{declared.name, std::move(object)});
        return line.add("deserialize", result);
    } catch (const InputError &e) {
        return line.add("error", e.what());
    } catch (const std::exception &e) {
        return line.add("error", std::string("the plug-in threw: ") + e.what());
    } catch (...) {
        return line.add("error", "the plug-in threw an exception");
    }
}

// This is a linear search that returns the first match. An object whose create failed is absent,
// so its name gives null.
draw_object_c *PanelObjects::find(const std::string &name) const
{
    for (const PanelObject &entry : m_objects)
        if (entry.name == name)
            return entry.object.get();
    return nullptr;
}

} // namespace qovi_panel
