/*
 * Hands the shared plug-in entry code one constant parameter set for the Folvane plug-in,
 * including the Folvane class getter.
 */
#include "object/folvane_plugin.h"

#include "object/folvane.h"

namespace XYPictureDomain {
namespace {

const plugin_entry::Parameters kParameters = {
    "qovi_folvane", &Folvane::get_static_class, false, "__plugin_need_version is ", "XYPicture", "10",
};

} // namespace

const plugin_entry::Parameters &folvanePluginParameters()
{
    // The set is a namespace-scope constant, so the returned reference stays valid for the
    // program's lifetime.
    return kParameters;
}

} // namespace XYPictureDomain
