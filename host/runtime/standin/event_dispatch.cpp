// CEventDispatch: the event record of a drawing object, with life counters and
// an injectable read failure.
#include "gui.h"

#include "common/le_bytes.h"
#include "kv_utils.h"
#include "standin_internal.h"

namespace qovi {
namespace standin {
namespace {

struct EventDispatchState {
    EventDispatchCounts counts{0, 0};
    int fail_at = -1;
    int reads = 0; // deserialize calls since the failure was set
};

EventDispatchState &state()
{
    static EventDispatchState s;
    return s;
}

// True when this deserialize call is the one to fail.
bool take_injected_failure()
{
    EventDispatchState &s = state();
    if (s.fail_at < 0)
        return false;
    return s.reads++ == s.fail_at;
}

} // namespace

namespace detail {
void reset_event_dispatch()
{
    state() = EventDispatchState();
}
} // namespace detail

EventDispatchCounts event_dispatch_counts()
{
    return state().counts;
}

void set_event_dispatch_fail_at(int k)
{
    state().fail_at = k;
    state().reads = 0;
}

} // namespace standin
} // namespace qovi

CEventDispatch::CEventDispatch()
{
    ++qovi::standin::state().counts.constructed;
}

CEventDispatch::~CEventDispatch()
{
    ++qovi::standin::state().counts.destroyed;
}

bool CEventDispatch::deserialize(Kv::utils::IBuffer *source)
{
    if (!source || qovi::standin::take_injected_failure())
        return false;
    uint8_t code_bytes[4];
    if (!source->read(code_bytes, sizeof code_bytes))
        return false;
    std::string action;
    if (!qovi::standin::detail::read_host_string(source, action))
        return false;
    m_code = qovi::common::load_le_i32(code_bytes);
    m_action = std::move(action);
    return true;
}
