// script_SvrRunProg over the shared expression byte code, with forced outcomes.
#include "script_host.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>

#include "common/expression.h"
#include "standin_internal.h"

namespace Script {

IHost::~IHost() = default;

double ValueType::getFloat() const
{
    // A text result reads as the number it starts with, like strtod.
    return m_isText ? std::strtod(m_text.c_str(), nullptr) : m_number;
}

// Numbers use "%g", so six significant digits at most: 3.14159265 gives "3.14159". 32 bytes hold
// any "%g" output of a double.
std::string ValueType::getString() const
{
    if (m_isText)
        return m_text;
    char text[32];
    std::snprintf(text, sizeof text, "%g", m_number);
    return text;
}

} // namespace Script

namespace qovi {
namespace standin {
namespace {

struct Outcome {
    bool ok;
    Script::ValueType value;
};

// Queued outcomes are used first, in the order they were queued. `every` answers only once the
// queue is empty. With both empty, the byte code is really run.
struct Forced {
    std::deque<Outcome> next;
    std::optional<Outcome> every;
};

Forced &forced()
{
    static Forced f;
    return f;
}

// A queued outcome is used up by one run, while `every` stays until cleared or reset.
std::optional<Outcome> take_forced()
{
    Forced &f = forced();
    if (!f.next.empty()) {
        Outcome o = f.next.front();
        f.next.pop_front();
        return o;
    }
    return f.every;
}

// Expression variables are read through the variable database. An injected get failure, an unknown
// id, or text that is not a number makes the lookup fail.
class DatabaseSource : public common::VariableSource {
public:
    bool value_of(int id, double &out) const override { return detail::variable_number(id, out); }
};

Outcome run(const unsigned char *code, int length)
{
    // A forced outcome wins even over null or empty code.
    if (std::optional<Outcome> o = take_forced())
        return *o;
    if (!code || length <= 0)
        return Outcome{false, Script::ValueType()};
    const common::RunResult r = common::run_expression(code, static_cast<size_t>(length), DatabaseSource());
    return Outcome{r.ok, Script::ValueType(r.value)};
}

} // namespace

namespace detail {
void reset_scripts()
{
    forced() = Forced();
}
} // namespace detail

void force_next_script_result(const Script::ValueType &value)
{
    forced().next.push_back(Outcome{true, value});
}
void force_next_script_failure()
{
    forced().next.push_back(Outcome{false, Script::ValueType()});
}
void force_every_script_result(const Script::ValueType &value)
{
    forced().every = Outcome{true, value};
}
void force_every_script_failure()
{
    forced().every = Outcome{false, Script::ValueType()};
}
void clear_forced_scripts()
{
    forced() = Forced();
}

} // namespace standin
} // namespace qovi

// A failed run leaves `result` as the caller had it.
int script_SvrRunProg(const unsigned char *code, int length, Script::ValueType &result, Script::IHost *host)
{
    using namespace qovi::standin;
    const Outcome outcome = run(code, length);
    if (outcome.ok)
        result = outcome.value;
    // Null code or a length of zero or less records an empty byte list.
    std::vector<uint8_t> bytes;
    if (code && length > 0)
        bytes.assign(code, code + length);
    // After a failure the recorded result is the caller's untouched value, not the outcome's
    // default.
    detail::record(ScriptCall{host, std::move(bytes), outcome.ok, result});
    return outcome.ok ? 1 : 0;
}
