// The stand-ins' strict JSON reader and their output form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/json_text.h"

namespace qovi {
namespace common {
namespace {

// The text opens with a UTF-8 byte-order mark and ends in spaces, both accepted; its escapes
// include a surrogate pair that must join into one 4-byte character.
TEST(JsonText, ReadsEveryKindOfValueAndKeepsMemberOrder)
{
    const Json v =
        parse_json("\xEF\xBB\xBF {\"z\": [1, -2.5, 1e3, true, false, null], \"a\": \"x\\\"\\u00e9\\ud83d\\ude00名\","
                   " \"m\": {}} ");
    ASSERT_TRUE(v.is_object());
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v.begin().key(), "z"); // the text's order, not sorted
    EXPECT_EQ(std::next(v.begin()).key(), "a");
    const Json &a = v.at("z");
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].get<int>(), 1);
    EXPECT_EQ(a[1].get<double>(), -2.5);
    EXPECT_EQ(a[2].get<double>(), 1000);
    EXPECT_TRUE(a[3].get<bool>());
    EXPECT_TRUE(a[5].is_null());
    EXPECT_EQ(v.at("a").get<std::string>(), "x\"\xC3\xA9\xF0\x9F\x98\x80\xE5\x90\x8D");
    EXPECT_TRUE(v.at("m").empty());
}

// A text the reader refuses and a fragment that its error message must contain.
struct Refused {
    std::string text;
    std::string message; // part of the error
};

// The reader's message for a text it refuses; empty when it accepts the text.
std::string refusal(const std::string &text)
{
    // Only JsonInputError is caught here; any other exception fails the test.
    try {
        parse_json(text);
    } catch (const JsonInputError &e) {
        return e.what();
    }
    return {};
}

TEST(JsonText, RefusesDuplicateKeysNamingTheKeyAndWhere)
{
    // The place is a path from the root: keys joined by '.', array indexes in brackets, and "the
    // top level" for the root object.
    const Refused cases[] = {
        {R"({"a": 1, "a": 2})", "the key \"a\" is given twice in the top level"},
        {R"({"steps": [{"draw": "x.png", "size": [1, 1], "draw": "y.png"}]})",
         "the key \"draw\" is given twice in steps[0]"},
        {R"({"env": {"vars": [{}, {"id": 1, "name": "t", "id": 2}]}})", "the key \"id\" is given twice in env.vars[1]"},
        {R"([{"k": 1}, {"k": {"x": 1, "x": 1}}])", "the key \"x\" is given twice in [1].k"},
        {R"({"名": 1, "名": 1})", "the key \"名\" is given twice"},
        {R"({"a": {}, "a": {}})", "the key \"a\" is given twice"},
    };
    for (const Refused &c : cases)
        EXPECT_NE(refusal(c.text).find(c.message), std::string::npos) << c.text << "\n-> " << refusal(c.text);
    // The same key in sibling objects is no duplicate.
    EXPECT_EQ(parse_json(R"([{"a": 1}, {"a": 2}, {"b": {"a": 3}}])").size(), 3u);
}

TEST(JsonText, RefusesMalformedTextWithItsPlace)
{
    // Columns count from 1 at the offending character: in {"a": 1,} the '}' after the comma is the
    // ninth.
    const Refused cases[] = {
        {"", "line 1, column 1"},        {"{\"a\": 1,}", "line 1, column 9"},
        {"[1 2]", "line 1, column 4"},   {"\n  tru", "line 2"},
        {"01", "line 1, column 2"},      {"\"a\tb\"", "line 1"}, // raw control character
        {"\"\\ud800\"", "line 1"}, // lone surrogate
        {"\"\xC3\x28\"", "line 1"}, // invalid UTF-8
        {"[1] [2]", "line 1, column 5"}, {"1e999", "overflow"}, // beyond double
    };
    for (const Refused &c : cases) {
        const std::string why = refusal(c.text);
        EXPECT_NE(why.find(c.message), std::string::npos) << c.text << "\n-> " << why;
        // rfind from 0 checks that the message starts with "not JSON: ".
        EXPECT_EQ(why.rfind("not JSON: ", 0), 0u) << why;
    }
}

TEST(JsonText, RefusesNestingBeyondTheLimit)
{
    // kMaxJsonDepth nested arrays pass and one more level throws.
    EXPECT_EQ(parse_json(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')).size(), 1u);
    EXPECT_THROW(parse_json(std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']')), JsonInputError);
    // Far deeper text is refused at the limit, not after building it.
    EXPECT_THROW(parse_json(std::string(1000000, '[')), JsonInputError);
}

TEST(JsonText, WritesCompactlyWithBadBytesReplaced)
{
    const std::pair<Json, std::string> cases[] = {
        {Json::object({{"b", 1}, {"a", Json::array({true, nullptr, "x"})}}), R"({"b":1,"a":[true,null,"x"]})"},
        {Json("q\"\\\n\r\t\x01名"), "\"q\\\"\\\\\\n\\r\\t\\u0001名\""},
        {Json(std::string("a\0b", 3)), "\"a\\u0000b\""},
        {Json(std::string("gbk \xbb\xf1")), "\"gbk \xEF\xBF\xBD\xEF\xBF\xBD\""}, // not UTF-8
        {Json(2.5), "2.5"},
        {Json(10.0), "10.0"},
        {Json(std::nan("")), "null"},
        {Json(INFINITY), "null"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(json_text(c.first), c.second);
}

} // namespace
} // namespace common
} // namespace qovi
