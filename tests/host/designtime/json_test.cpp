// The form of qoviset.exe's output lines.
#include <gtest/gtest.h>

#include <cmath>

#include "json.h"

namespace qovi {
namespace json {
namespace {

// A value and the exact compact text write must give for it.
struct Written {
    Value value;
    const char *text;
};

TEST(Json, WritesCompactlyWithWholeNumbersWithoutAFraction)
{
    const Written cases[] = {
        {Value(Object{{"b", 1}, {"a", Array{true, nullptr, "x"}}}), "{\"b\":1,\"a\":[true,null,\"x\"]}"},
        {Value(Object{{"size", 3.0}, {"list", Array{4.0, Value(Object{{"n", -2.0}})}}}),
         "{\"size\":3,\"list\":[4,{\"n\":-2}]}"},
        {Value("q\"\\\n\r\t\x01名"), "\"q\\\"\\\\\\n\\r\\t\\u0001名\""},
        {Value(std::string("\xFF")), "\"\xEF\xBF\xBD\""}, // invalid bytes become U+FFFD
        {Value(3.314317), "3.314317"},
        {Value(-0.0), "0"},
        {Value(1e20), "1e+20"},
        {Value(9007199254740992.0), "9007199254740992"},
        {Value(0.1), "0.1"},
        {Value(std::nan("")), "null"},
        {Value(Array{}), "[]"},
        {Value(Object{}), "{}"},
    };
    for (const Written &c : cases)
        EXPECT_EQ(write(c.value), c.text);
}

// Writing and then parsing with common::parse_json must give the identical double, even for 1/3,
// 1e-300 and the smallest subnormal, 5e-324.
TEST(Json, WrittenNumbersReadBackExactly)
{
    for (double d : {1.0 / 3, 2.5166, 3.3, 1e-300, -123456.789, 5e-324}) {
        EXPECT_EQ(common::parse_json(write(Value(d))).get<double>(), d) << write(Value(d));
    }
}

} // namespace
} // namespace json
} // namespace qovi
