#pragma once
// What the file-browser plug-in gives the shared entry-point code.
#include "plugin_entry.h"

const plugin_entry::Parameters &torbelPluginParameters();
