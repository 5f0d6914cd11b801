// reset(): the whole stand-in back to its defaults.
#include "standin_internal.h"

namespace qovi {
namespace standin {
namespace {

void reset_all()
{
    detail::reset_recorders();
    detail::reset_variables();
    detail::reset_history();
    detail::reset_scripts();
    detail::reset_registry();
    detail::reset_gui();
    detail::reset_event_dispatch();
    detail::reset_tools();
    detail::reset_paths();
    detail::reset_language();
}

// The defaults that need work (the allowed folder is the current directory)
// hold from the start, not only after the first reset().
[[maybe_unused]] const bool initialised = (reset_all(), true);

} // namespace

void reset()
{
    reset_all();
}

} // namespace standin
} // namespace qovi
