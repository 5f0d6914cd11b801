#pragma once
// Lines for the host's GUI calls and operation-log lines (see gui_events.cpp).
#include "json_writer.h"

namespace qovi_panel {

void install_gui_listeners(LineWriter &out);
void remove_gui_listeners();

} // namespace qovi_panel
