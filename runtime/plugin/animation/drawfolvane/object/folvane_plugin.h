#pragma once
// What the free-curve plug-in gives the shared entry-point code.
#include "plugin_entry.h"

namespace XYPictureDomain {

const plugin_entry::Parameters &folvanePluginParameters();

} // namespace XYPictureDomain
