// The JSON reader and writer of qoviset.exe.
#include <gtest/gtest.h>

#include <cmath>

#include "json.h"

namespace qovi {
namespace json {
namespace {

TEST(Json, ReadsEveryKindOfValue)
{
    const Value v = parse(" {\"a\": [1, -2.5, 1e3, true, false, null], \"s\": \"x\\\"\\\\\\/\\n\\u00e9\\ud83d\\ude00名\","
                          " \"o\": {}} ");
    ASSERT_TRUE(v.is_object());
    const Array& a = v.find("a")->as_array();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].as_int(), 1);
    EXPECT_EQ(a[1].as_number(), -2.5);
    EXPECT_EQ(a[2].as_number(), 1000);
    EXPECT_TRUE(a[3].as_bool());
    EXPECT_FALSE(a[4].as_bool());
    EXPECT_TRUE(a[5].is_null());
    EXPECT_EQ(v.find("s")->as_string(), "x\"\\/\n\xC3\xA9\xF0\x9F\x98\x80\xE5\x90\x8D");
    EXPECT_TRUE(v.find("o")->as_object().empty());
    EXPECT_EQ(v.find("missing"), nullptr);
    EXPECT_EQ(v.as_object()[0].first, "a"); // members keep their order
}

TEST(Json, SkipsAByteOrderMark) { EXPECT_EQ(parse("\xEF\xBB\xBF[1]").as_array().size(), 1u); }

struct Bad {
    const char* text;
    int line, column;
};

TEST(Json, RefusesMalformedTextWithItsPlace)
{
    const Bad cases[] = {
        {"", 1, 1},
        {"{\"a\": 1,}", 1, 9},
        {"[1 2]", 1, 4},
        {"{\"a\": 1, \"a\": 2}", 1, 10},     // duplicate key
        {"\n  tru", 2, 3},
        {"01", 1, 2},
        {"1.", 1, 3},
        {"-", 1, 2},
        {"\"abc", 1, 1},
        {"\"a\tb\"", 1, 3},                   // raw control character
        {"\"\\x\"", 1, 2},
        {"\"\\ud800\"", 1, 2},                // lone high surrogate
        {"\"\\udc00\"", 1, 2},
        {"\"\\u0000\"", 1, 1},                // NUL is no text
        {"\"\xC3\x28\"", 1, 1},               // invalid UTF-8
        {"[1] [2]", 1, 5},
        {"{\"名\": x}", 1, 7},                // columns count characters
        {"1e999", 1, 1},
    };
    for (const Bad& c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ParseError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << ": " << e.what();
            EXPECT_EQ(e.column(), c.column) << c.text << ": " << e.what();
        }
    }
}

TEST(Json, RefusesNestingBeyondTheLimit)
{
    EXPECT_NO_THROW(parse(std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']')));
    EXPECT_THROW(parse(std::string(kMaxDepth + 1, '[') + std::string(kMaxDepth + 1, ']')), ParseError);
}

struct Written {
    Value value;
    const char* text;
};

TEST(Json, WritesCompactly)
{
    const Written cases[] = {
        {Value(Object{{"b", 1}, {"a", Array{true, nullptr, "x"}}}), "{\"b\":1,\"a\":[true,null,\"x\"]}"},
        {Value("q\"\\\n\r\t\x01名"), "\"q\\\"\\\\\\n\\r\\t\\u0001名\""},
        {Value(std::string("a\0b", 3)), "\"a\\u0000b\""},
        {Value(std::string("\xFF")), "\"\xEF\xBF\xBD\""}, // invalid bytes become U+FFFD
        {Value(3.314317), "3.314317"},
        {Value(-0.0), "0"},
        {Value(1e20), "1e+20"},
        {Value(9007199254740992.0), "9007199254740992"},
        {Value(0.1), "0.1"},
        {Value(std::nan("")), "null"},
        {Value(Array{}), "[]"},
    };
    for (const Written& c : cases) EXPECT_EQ(write(c.value), c.text);
}

TEST(Json, WrittenNumbersReadBackExactly)
{
    for (double d : {1.0 / 3, 2.5166, 3.3, 1e-300, -123456.789, 5e-324}) {
        EXPECT_EQ(parse(write(Value(d))).as_number(), d) << write(Value(d));
    }
}

TEST(Json, AccessorsRefuseOtherTypes)
{
    EXPECT_THROW(Value(1).as_string(), std::logic_error);
    EXPECT_THROW(Value("x").as_number(), std::logic_error);
    EXPECT_THROW(Value(1.5).as_int(), std::logic_error);
    EXPECT_THROW(Value(3e9).as_int(), std::logic_error);
    EXPECT_THROW(Value().as_object(), std::logic_error);
    EXPECT_EQ(Value(-7).as_int(), -7);
}

} // namespace
} // namespace json
} // namespace qovi
