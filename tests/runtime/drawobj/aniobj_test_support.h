#pragma once
// Connections attached to a text-bearing owner through the base stream, and
// run over the stand-in's variable "x" (id 1).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "aniobj_kinds.h"
#include "base_stream_writer.h"
#include "drawobj_test_support.h"

namespace drawobj_test {

// Byte code with the fixed ids x -> 1, y -> 2, so that rows can be built before any variable exists.
inline std::vector<uint8_t> xcode(const std::string &expression)
{
    const auto r = qovi::common::compile_expression(expression, [](const std::string &name) {
        return name == "x" ? 1 : name == "y" ? 2 : -1;
    });
    return r.code;
}

// Code that never runs: division by zero.
inline std::vector<uint8_t> failingCode()
{
    return xcode("1 / (x - x)");
}

class AniTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        qovi::standin::add_variable("x", qovi::standin::VariableType::real, 0.0);
    }

    // An owner of `type` restored from `f` with `connections`; the read must succeed.
    std::unique_ptr<TextDrawObj> owner(std::vector<Connection> connections, BaseFields f = {}, int type = 2)
    {
        auto o = std::make_unique<TextDrawObj>(type);
        f.connections = std::move(connections);
        EXPECT_EQ(load(*o, baseStream(f).bytes), 1);
        qovi::standin::clear_records();
        return o;
    }

    // x := value (NaN is forced as the next script result instead), then one run.
    static int runWith(CDrawObj &o, double value, int action = 0)
    {
        if (std::isnan(value))
            qovi::standin::force_next_script_result(Script::ValueType(value));
        else
            qovi::standin::set_variable(1, value);
        return o.RunAndDrawObj(action, 0, 0);
    }
};

} // namespace drawobj_test
