#pragma once
// The screen objects of a scenario, created through the class objects that
// the plug-ins registered, and the script host they are given.
#include <memory>
#include <string>
#include <vector>

#include "draw_object.h"
#include "json_writer.h"
#include "qovi-panel/scenario.h"
#include "script_host.h"

namespace qovi_panel {

// The scripting context of every object; the stand-in needs nothing from it.
class PanelScriptHost : public Script::IHost {};

struct PanelObject {
    std::string name;
    std::unique_ptr<draw_object_c> object;
};

class PanelObjects {
public:
    // Creates, restores and places one object; answers the line to print
    // (the deserialize result, or why there is no object). `unregistered`
    // is added to the message of a class no plug-in registered: what the
    // host knows of why (a plug-in that refused to start, say).
    JsonObject create(const ObjectEntry &declared, const std::string &unregistered = {});
    // Null when no object of that name was created.
    draw_object_c *find(const std::string &name) const;
    const std::vector<PanelObject> &all() const { return m_objects; }
    // Deletes every object; the plug-ins' code must still be loaded.
    void clear() { m_objects.clear(); }

private:
    static std::unique_ptr<draw_object_c> instantiate(const std::string &class_name, const std::string &unregistered);

    PanelScriptHost m_host; // outlives the objects that point to it
    std::vector<PanelObject> m_objects;
};

} // namespace qovi_panel
