#pragma once
// What the script-method targets decode an input into: calls, one a line,
// each the method number and its arguments, separated by blanks:
//   3 "$QOVI_DIR_USER/log" 2.5 [1,2,-4e3] @7
// A quoted text runs to the next quote (it may hold any byte, a line break
// too); [..] is a number array; @N the variable with id N; anything else is
// read as a number (nan, inf and hexadecimal forms included). The kinds are
// the input's, so a method also meets arguments of the wrong kind.
// Two kinds of pseudo method reach the object's edges instead: -1 .. -4 set
// property 1 .. 4 as a script does (the first argument, a real when it has a
// fraction), -5 sets the host's region (four arguments).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "draw_object.h"
#include "fuzz_edges.h"
#include "script_args.h"
#include "script_host.h"

namespace qovi_fuzz {

using ScriptArg = qovi::standin::ScriptArgs::Arg;

struct ScriptCall {
    int method = 0;
    std::vector<ScriptArg> args;
};

// Bounds of one input: calls, arguments of a call, numbers of an array.
constexpr size_t kMaxCalls = 32;
constexpr size_t kMaxArgs = 12;
constexpr size_t kMaxNumbers = 64;

class CallReader {
public:
    explicit CallReader(std::string text) : m_s(std::move(text)) {}

    std::vector<ScriptCall> calls()
    {
        std::vector<ScriptCall> out;
        while (m_i < m_s.size() && out.size() < kMaxCalls) {
            ScriptCall call;
            call.method = integer(token());
            while (!endOfCall() && call.args.size() < kMaxArgs)
                argument(call.args);
            skipLine();
            out.push_back(std::move(call));
        }
        return out;
    }

private:
    void blanks()
    {
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\r'))
            ++m_i;
    }

    bool endOfCall()
    {
        blanks();
        return m_i >= m_s.size() || m_s[m_i] == '\n';
    }

    void skipLine()
    {
        const size_t end = m_s.find('\n', m_i);
        m_i = end == std::string::npos ? m_s.size() : end + 1;
    }

    std::string token()
    {
        blanks();
        const size_t begin = m_i;
        while (m_i < m_s.size() && !std::strchr(" \t\r\n,]", m_s[m_i]) && m_s[m_i] != '\0')
            ++m_i;
        return m_s.substr(begin, m_i - begin);
    }

    static double number(const std::string &t) { return std::strtod(t.c_str(), nullptr); }

    static int integer(const std::string &t)
    {
        const double v = number(t);
        return std::isnan(v) ? 0 : v <= INT32_MIN ? INT32_MIN : v >= INT32_MAX ? INT32_MAX : static_cast<int>(v);
    }

    void argument(std::vector<ScriptArg> &args)
    {
        const char c = m_s[m_i];
        if (c == '"') {
            const size_t end = m_s.find('"', m_i + 1);
            const size_t stop = end == std::string::npos ? m_s.size() : end;
            args.push_back(qovi::standin::ScriptArgs::text(m_s.substr(m_i + 1, stop - m_i - 1)));
            m_i = stop + 1;
        } else if (c == '[') {
            ++m_i;
            std::vector<double> numbers;
            while (!endOfCall() && m_s[m_i] != ']' && numbers.size() < kMaxNumbers) {
                const std::string t = token();
                if (!t.empty())
                    numbers.push_back(number(t));
                else
                    ++m_i; // the separator
            }
            if (m_i < m_s.size() && m_s[m_i] == ']')
                ++m_i;
            args.push_back(qovi::standin::ScriptArgs::number_array(std::move(numbers)));
        } else if (c == '@') {
            ++m_i;
            args.push_back(qovi::standin::ScriptArgs::variable(integer(token())));
        } else {
            const std::string t = token();
            if (t.empty())
                ++m_i; // a stray separator
            else
                args.push_back(qovi::standin::ScriptArgs::number(number(t)));
        }
    }

    std::string m_s;
    size_t m_i = 0;
};

inline std::vector<ScriptCall> decodeCalls(const uint8_t *data, size_t size)
{
    return CallReader(std::string(reinterpret_cast<const char *>(data), size)).calls();
}

inline int32_t edgeArgument(const ScriptCall &call, size_t i)
{
    const double v = i < call.args.size() ? call.args[i].number : 0;
    return std::isnan(v) ? 0 : v <= INT32_MIN ? INT32_MIN : v >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

// A pseudo method's edges; false for an ordinary method.
inline bool runEdgeCall(draw_object_c &object, const ScriptCall &call)
{
    if (call.method == -5) {
        object.set_region(edgeArgument(call, 0), edgeArgument(call, 1), edgeArgument(call, 2), edgeArgument(call, 3));
    } else if (call.method >= -4 && call.method <= -1) {
        ScriptPropRecord record;
        record.prop_id = -call.method;
        const double v = call.args.empty() ? 0 : call.args[0].number;
        record.value_type = v == std::trunc(v) ? SCRIPT_VALUE_NUMBER : SCRIPT_VALUE_REAL;
        record.int_value = edgeArgument(call, 0);
        record.real_value = v;
        object.SvrSetProp(&record);
    } else {
        return false;
    }
    readEdges(object);
    return true;
}

// One call through SvrRunFunc, as the script engine makes it.
inline void runCall(draw_object_c &object, const ScriptCall &call)
{
    if (runEdgeCall(object, call))
        return;
    qovi::standin::ScriptArgs args(call.args);
    ScriptCallRecord record;
    record.method = call.method;
    record.args = &args;
    object.SvrRunFunc(&record);
}

} // namespace qovi_fuzz
