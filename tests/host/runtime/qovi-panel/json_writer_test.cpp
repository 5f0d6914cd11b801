// The line writer: string escapes, number forms and member order.
#include <QJsonDocument>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <gtest/gtest.h>

#include "json_writer.h"

namespace qovi_panel {
namespace {

// The UTF-8 bytes of U+FFFD, the replacement character that stands for bad input bytes.
#define FFFD "\xef\xbf\xbd"

struct TextCase {
    std::string input;
    std::string json;
};

TEST(PanelJson, StringsEscapeWhatJsonNeedsAndRepairBadUtf8)
{
    const std::vector<TextCase> cases = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x1f", "\"\\u001f\""},
        {"\xe8\x8e\xb7\xe5\x8f\x96", "\"\xe8\x8e\xb7\xe5\x8f\x96\""}, // kept as UTF-8
        {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
        {"gbk \xbb\xf1", "\"gbk " FFFD FFFD "\""}, // not UTF-8
        {"\xc0\xaf", "\"" FFFD FFFD "\""}, // overlong
        {"\xed\xa0\x80", "\"" FFFD FFFD FFFD "\""}, // surrogate
        {"cut \xe8\x8e", "\"cut " FFFD "\""}, // truncated sequence
    };
    for (const TextCase &c : cases) {
        EXPECT_EQ(json_string(c.input), c.json) << c.input;
        // Wrapping the output in brackets checks that Qt parses it as valid JSON text.
        EXPECT_TRUE(QJsonDocument::fromJson(("[" + json_string(c.input) + "]").c_str()).isArray()) << c.input;
    }
}

TEST(PanelJson, RealsReadBackExactlyAndStayReals)
{
    // Each real is printed in a form that reads back to the same double. Integral values keep ".0"
    // so that they stay reals.
    const std::vector<std::pair<double, std::string>> cases = {
        {10.0, "10.0"},
        {-2.75, "-2.75"},
        {0.1, "0.1"},
        {1e300, "1e+300"},
        {-0.0, "-0.0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456789012.0, "123456789012.0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(json_real(c.first), c.second);
        EXPECT_EQ(std::strtod(json_real(c.first).c_str(), nullptr), c.first);
    }
    // Infinity and NaN have no JSON form and are written as null.
    EXPECT_EQ(json_real(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(json_real(std::nan("")), "null");
}

TEST(PanelJson, EchoedScenarioValuesKeepTheirFormAndOrder)
{
    const qovi::common::Json parsed =
        qovi::common::parse_json(R"([42, -7, 2.5, 1e300, "t\"", true, null, [1, [2.5], {"b": 1, "a": "x"}]])");
    // Parsed integers stay integers, reals stay reals, and object members keep their parsed order,
    // with "b" before "a".
    EXPECT_EQ(JsonObject().add("v", parsed).text(),
              R"({"v":[42,-7,2.5,1e+300,"t\"",true,null,[1,[2.5],{"b":1,"a":"x"}]]})");
}

TEST(PanelJson, ObjectsKeepInsertionOrder)
{
    JsonArray list;
    list.push(1).push(2.5).push("x").push(JsonObject().add("k", nullptr));
    JsonObject inner;
    inner.add("z", true).add("a", false);
    JsonObject line;
    line.add("step", 3).add("b", std::string("t")).add("a", inner).add("list", list);
    EXPECT_EQ(line.text(), R"({"step":3,"b":"t","a":{"z":true,"a":false},"list":[1,2.5,"x",{"k":null}]})");

    JsonObject head;
    head.add("step", 1);
    // append adds the other object's members after the existing ones, so appending an empty object
    // adds nothing.
    EXPECT_EQ(head.append(JsonObject()).append(JsonObject().add("ret", 0)).text(), R"({"step":1,"ret":0})");
    EXPECT_EQ(JsonObject().text(), "{}");
}

} // namespace
} // namespace qovi_panel
