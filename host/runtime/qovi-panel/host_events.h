#pragma once
// Prints what plug-ins do to the host while they do it: monitor reports,
// log lines and variable writes, each as its own line.
#include "json_writer.h"

namespace qovi_panel {

// Installs the stand-in's listeners for as long as it lives.
class HostEvents {
public:
    explicit HostEvents(LineWriter &out);
    ~HostEvents();
    HostEvents(const HostEvents &) = delete;
    HostEvents &operator=(const HostEvents &) = delete;
};

} // namespace qovi_panel
