/*
 * Hands the shared entry-point code one fixed parameter set naming the plug-in's object class and
 * its factory.
 */
#include "object/torbel_plugin.h"

#include "object/torbel.h"

namespace {

const plugin_entry::Parameters kParameters = {
    "qovi_Torbel", &Torbel::get_static_class, true, "__plugin_need_version is", "drawTorbel", "1",
};

} // namespace

const plugin_entry::Parameters &torbelPluginParameters()
{
    return kParameters;
}
