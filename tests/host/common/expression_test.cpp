/*
 * Tests the expression compiler and byte-code runner end to end. compile_expression turns text
 * into code through a name resolver, run_expression runs that code against a VariableSource, and
 * check_expression_code validates code without running it. The tests pin results and precedence,
 * the exact byte layout, where and why compiling fails, and the nesting and stack limits. They
 * also check that truncated, hand-made malformed or random code is refused. Names become ids only
 * at compile time, and values are read from the source on every run.
 */
#include "common/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "common/le_bytes.h"
#include "test_bytes.h"

using namespace qovi::common;
using qovi_common_test::bytes;

namespace {

// Six UTF-8 bytes naming one variable. It shows that non-ASCII names compile and that error
// positions count bytes.
const std::string kWenDu = "\xE6\xB8\xA9\xE5\xBA\xA6"; // 温度

// Variable database of the tests: names to ids, ids to values.
struct Vars : VariableSource {
    // Id 8 has a name but no value, so it compiles but fails at run time. ".dot", "_flag" and
    // "tank.level_2" show that dots, underscores and digits are allowed in names.
    std::map<std::string, int> ids{{"x", 0},     {"y", 1}, {"zero", 2}, {kWenDu, 3},     {"tank.level_2", 4},
                                   {"_flag", 5}, {"a", 6}, {"b", 7},    {"no_value", 8}, {".dot", 9}};
    std::map<int, double> values{{0, 5}, {1, -2.5}, {2, 0}, {3, 21.5}, {4, 0.25}, {5, 1}, {6, 0}, {7, 3}, {9, 4}};

    int resolve(const std::string &name) const
    {
        const auto found = ids.find(name);
        // Unknown names map to -1, which the compiler reports as an unknown variable.
        return found == ids.end() ? -1 : found->second;
    }
    std::function<int(const std::string &)> resolver() const
    {
        return [this](const std::string &name) { return resolve(name); };
    }
    // Returning false for an id with no value makes the run fail with an error that names the id.
    bool value_of(int id, double &out) const override
    {
        const auto found = values.find(id);
        if (found == values.end())
            return false;
        out = found->second;
        return true;
    }
};

CompileResult compile(const std::string &text)
{
    // One shared database for compile-only use; only its names matter, because runs are given
    // their own Vars.
    static const Vars vars;
    return compile_expression(text, vars.resolver());
}

// The default argument builds a fresh Vars on each call, so changed values reach the run only when
// the test passes its own Vars.
RunResult compile_and_run(const std::string &text, const Vars &vars = Vars())
{
    const CompileResult c = compile_expression(text, vars.resolver());
    EXPECT_TRUE(c.ok) << text << ": " << c.error << " at " << c.error_pos;
    return run_expression(c.code, vars);
}

// Code with the header for `instructions`.
std::vector<uint8_t> code_of(const std::vector<uint8_t> &instructions)
{
    // The header is four fixed bytes followed by the instruction byte count as little-endian 32
    // bits, so instructions start at offset 8. Jump operands below are offsets from the start of
    // this whole buffer.
    std::vector<uint8_t> code = bytes({0x51, 0x58, 0x42, 0x01});
    append_le32(code, static_cast<uint32_t>(instructions.size()));
    code.insert(code.end(), instructions.begin(), instructions.end());
    return code;
}

} // namespace

struct EvalCase {
    const char *text;
    double expected;
};

TEST(Expression, EvaluatesTheTable)
{
    const std::string wendu = kWenDu;
    // -7 % 3 giving -1 and 7.5 % 2 giving 1.5 show that the remainder keeps the dividend's sign
    // and works on fractions. 3 > 2 > 1 is 0 because 3 > 2 yields 1 and 1 > 1 is false. The two
    // rows dividing by zero pass only because && and || skip their right side.
    const EvalCase cases[] = {
        {"1", 1},
        {"0", 0},
        {"42", 42},
        {"2.5", 2.5},
        {".5 + 1", 1.5},
        {"0.1", 0.1},
        {"007", 7},
        {"12345678901234567890", 12345678901234567890.0},
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"2 - 3 - 4", -5},
        {"24 / 4 / 2", 3},
        {"10 / 4", 2.5},
        {"7 % 3", 1},
        {"-7 % 3", -1},
        {"7.5 % 2", 1.5},
        {"-x", -5},
        {"--x", 5},
        {"+x", 5},
        {"- (2 + 3)", -5},
        {"1 - -1", 2},
        {"-2 * -3", 6},
        {"x * y", -12.5},
        {"!0", 1},
        {"!5", 0},
        {"!!5", 1},
        {"!x == 0", 1},
        {"1 < 2", 1},
        {"2 < 2", 0},
        {"2 <= 2", 1},
        {"3 > 4", 0},
        {"4 > 3", 1},
        {"3 >= 4", 0},
        {"4 >= 4", 1},
        {"x == 5", 1},
        {"x != 5", 0},
        {"0.1 + 0.2 == 0.3", 0},
        {"0.5 + 0.25 == 0.75", 1},
        {"1 + 2 < 4", 1},
        {"1 < 2 == 1", 1},
        {"3 > 2 > 1", 0},
        {"1 && 0", 0},
        {"2 && 3", 1},
        {"0 && 1", 0},
        {"0 || 0", 0},
        {"0 || 7", 1},
        {"7 || 0", 1},
        {"1 || 0 && 0", 1},
        {"(1 || 0) && 0", 0},
        {"a || b && x", 1},
        {"a && b || x", 1},
        {"y < 0 && x > 4 && _flag", 1},
        {"zero != 0 && 10 / zero > 1", 0},
        {"zero == 0 || 10 / zero > 1", 1},
        {"tank.level_2 * 4", 1},
        {".dot + 1", 5},
        {"_flag + 1", 2},
        {"  3\t*\r\n2 ", 6},
        {"((((((1))))))", 1},
        {"x % 2 != 1", 0},
        {"-0.5 * 4 + 2", 0},
    };
    for (const EvalCase &c : cases) {
        const RunResult r = compile_and_run(c.text);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.error;
        // EXPECT_EQ compares doubles exactly, so the 0.1 and twenty-digit rows require the parsed
        // literal to equal the C++ literal's double.
        EXPECT_EQ(c.expected, r.value) << c.text;
    }
    // 21.5 * 2 gives 43, so the UTF-8 name resolves to id 3 like any ASCII name.
    EXPECT_EQ(43, compile_and_run(wendu + " * 2").value);
    EXPECT_EQ(1, compile_and_run("(" + wendu + ">20)&&(" + wendu + "<30)").value);
}

TEST(Expression, VariableValuesAreReadAtRunTime)
{
    Vars vars;
    // Compiled once; the later runs change only values, which shows the code holds ids and not
    // values.
    const CompileResult c = compile_expression("x > 3 && y < 0", vars.resolver());
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(1, run_expression(c.code, vars).value);
    // x is now 2, so x > 3 fails and the result is 0.
    vars.values[0] = 2;
    EXPECT_EQ(0, run_expression(c.code, vars).value);
    vars.values[0] = 4;
    vars.values[1] = 1;
    EXPECT_EQ(0, run_expression(c.code, vars).value);
}

TEST(Expression, IeeeArithmeticIsNotAFailure)
{
    Vars vars;
    // A 1 followed by 300 zeros is 1e300, still a finite double. Multiplied by 1e10 it overflows
    // to infinity, which counts as a result and not an error.
    const RunResult big = compile_and_run("1" + std::string(300, '0') + " * 1" + std::string(10, '0'));
    ASSERT_TRUE(big.ok) << big.error;
    EXPECT_TRUE(std::isinf(big.value));
    // NaN is unequal to itself and counts as true in && and !.
    vars.values[0] = std::nan("");
    EXPECT_EQ(1, compile_and_run("x != x", vars).value);
    EXPECT_EQ(1, compile_and_run("x && 1", vars).value); // NaN is true
    EXPECT_EQ(0, compile_and_run("!x", vars).value);
}

TEST(Expression, GoldenByteCode)
{
    // Golden bytes fix the exact encoding: four fixed bytes, then the instruction byte count
    // (0x19, that is 25, here), then the instructions in postfix order.
    EXPECT_BYTES(
        bytes({0x51, 0x58, 0x42, 0x01, 0x19, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,
               0x02, 0x00, 0x00, 0x00, 0x00, 0x22, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0x20}),
        compile("2 * x + 1").code);
    // a -> 6, b -> 7: a, AND_JUMP 24, b, BOOL
    EXPECT_BYTES(bytes({0x51, 0x58, 0x42, 0x01, 0x10, 0x00, 0x00, 0x00, 0x02, 0x06, 0x00, 0x00,
                        0x00, 0x40, 0x18, 0x00, 0x00, 0x00, 0x02, 0x07, 0x00, 0x00, 0x00, 0x12}),
                 compile("a && b").code);
    // a, OR_JUMP 24, b, BOOL
    EXPECT_BYTES(bytes({0x51, 0x58, 0x42, 0x01, 0x10, 0x00, 0x00, 0x00, 0x02, 0x06, 0x00, 0x00,
                        0x00, 0x41, 0x18, 0x00, 0x00, 0x00, 0x02, 0x07, 0x00, 0x00, 0x00, 0x12}),
                 compile("a || b").code);
    // 3, NEG
    EXPECT_BYTES(bytes({0x51, 0x58, 0x42, 0x01, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08,
                        0x40, 0x10}),
                 compile("-3").code);
    // 0.1, y, LE, NOT
    EXPECT_BYTES(bytes({0x51, 0x58, 0x42, 0x01, 0x10, 0x00, 0x00, 0x00, 0x01, 0x9A, 0x99, 0x99,
                        0x99, 0x99, 0x99, 0xB9, 0x3F, 0x02, 0x01, 0x00, 0x00, 0x00, 0x31, 0x11}),
                 compile("!(0.1 <= y)").code);
    // a UTF-8 name
    EXPECT_BYTES(bytes({0x51, 0x58, 0x42, 0x01, 0x05, 0x00, 0x00, 0x00, 0x02, 0x03, 0x00, 0x00, 0x00}),
                 compile(kWenDu).code);
    // every binary operator once, grouped by precedence:
    // ((((((x + y) - (((x * y) / x) % y)) < x) > y) <= x) >= y) == x) != y
    const std::string all = "x + y - x * y / x % y < x > y <= x >= y == x != y";
    // Each operator byte follows both its operands, so the emitted order shows the grouping in the
    // comment above. *, / and % finish before - applies, and each comparison applies to the
    // running result.
    EXPECT_BYTES(bytes({0x51, 0x58, 0x42, 0x01, 0x47, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
                        0x00, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x20, // x y +
                        0x02, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x22, // x y *
                        0x02, 0x00, 0x00, 0x00, 0x00, 0x23, // x /
                        0x02, 0x01, 0x00, 0x00, 0x00, 0x24, 0x21, // y % -
                        0x02, 0x00, 0x00, 0x00, 0x00, 0x30, // x <
                        0x02, 0x01, 0x00, 0x00, 0x00, 0x32, // y >
                        0x02, 0x00, 0x00, 0x00, 0x00, 0x31, // x <=
                        0x02, 0x01, 0x00, 0x00, 0x00, 0x33, // y >=
                        0x02, 0x00, 0x00, 0x00, 0x00, 0x34, // x ==
                        0x02, 0x01, 0x00, 0x00, 0x00, 0x35}), // y !=
                 compile(all).code);
}

TEST(Expression, ResolvesEachNameOnce)
{
    std::map<std::string, int> asked;
    // Counts each lookup. p appears three times and q twice, yet each must be asked only once, so
    // the compiler reuses the id it got.
    const auto resolve = [&](const std::string &name) {
        ++asked[name];
        return name == "p" ? 11 : name == "q" ? 12 : -1;
    };
    const CompileResult c = compile_expression("p + q * p - (p / q)", resolve);
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(1, asked["p"]);
    EXPECT_EQ(1, asked["q"]);
}

struct ErrorCase {
    const char *text;
    int pos;
    const char *message_part;
};

TEST(Expression, CompileErrors)
{
    // Positions are byte offsets into the text. "1 +" fails at 3, the end of input, and "()" fails
    // at the ')' at 1. "5." and "1e5" are refused as a whole number at 0, although ".5" passes in
    // the table above.
    const ErrorCase cases[] = {
        {"", 0, "empty"},
        {"   \t\r\n", 0, "empty"},
        {"unknown + 1", 0, "unknown variable 'unknown'"},
        {"x + nope", 4, "unknown variable 'nope'"},
        {"no_value2", 0, "unknown variable"},
        {"1 +", 3, "unexpected end"},
        {"1 + * 2", 4, "expected a number"},
        {"* 2", 0, "expected a number"},
        {"()", 1, "expected a number"},
        {"(1 + 2", 6, "missing ')'"},
        {"((1 + 2) * 3", 12, "missing ')'"},
        {"(1 2)", 3, "expected ')'"},
        {"1 + 2)", 5, "without a matching '('"},
        {"1 2", 2, "expected an operator"},
        {"x y", 2, "expected an operator"},
        {"1 # 2", 2, "unexpected character '#'"},
        {"x = 1", 2, "'=='"},
        {"a & b", 2, "'&&'"},
        {"a | b", 2, "'||'"},
        {"1.2.3", 0, "malformed number"},
        {"12abc", 0, "malformed number"},
        {"1e5", 0, "malformed number"},
        {"5.", 0, "malformed number"},
        {"x + \x01", 4, "control character"},
        {"!", 1, "unexpected end"},
        {"x &&", 4, "unexpected end"},
        {"x || || y", 5, "expected a number"},
        {"x <", 3, "unexpected end"},
    };
    for (const ErrorCase &c : cases) {
        const CompileResult r = compile(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_TRUE(r.code.empty()) << c.text;
        EXPECT_EQ(c.pos, r.error_pos) << c.text << ": " << r.error;
        EXPECT_NE(std::string::npos, r.error.find(c.message_part)) << c.text << ": " << r.error;
    }
    // Without a resolver no name can compile, and the error is at position 0.
    const CompileResult no_resolver = compile_expression("x", nullptr);
    EXPECT_FALSE(no_resolver.ok);
    EXPECT_EQ(0, no_resolver.error_pos);
    // A 401-digit literal is beyond the largest double, so it fails at compile time, although
    // overflowing arithmetic at run time does not fail.
    const CompileResult out_of_range = compile("1" + std::string(400, '0'));
    EXPECT_FALSE(out_of_range.ok);
    EXPECT_NE(std::string::npos, out_of_range.error.find("out of range")) << out_of_range.error;
    // The name takes six bytes and " + " three more, so q starts at byte 9.
    EXPECT_EQ(9, compile(kWenDu + " + q").error_pos) << "positions count bytes";
}

TEST(Expression, NestingLimits)
{
    // kMaxNestingDepth parentheses are allowed. One more fails at the first parenthesis past the
    // limit, which is index kMaxNestingDepth counting from zero.
    std::string ok_deep = std::string(kMaxNestingDepth, '(') + "1" + std::string(kMaxNestingDepth, ')');
    EXPECT_TRUE(compile(ok_deep).ok);
    std::string too_deep = std::string(kMaxNestingDepth + 1, '(') + "1" + std::string(kMaxNestingDepth + 1, ')');
    const CompileResult r = compile(too_deep);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(kMaxNestingDepth, r.error_pos);
    EXPECT_NE(std::string::npos, r.error.find("nested too deeply"));
    // Long runs of unary minus, or open parentheses with no operand, are refused as well.
    EXPECT_FALSE(compile(std::string(10000, '-') + "1").ok);
    EXPECT_FALSE(compile(std::string(100000, '(')).ok);
    // Long flat expressions are fine: the stack stays shallow.
    std::string sum = "1";
    for (int i = 0; i < 5000; ++i)
        sum += " + 1";
    // 5001 ones added in sequence.
    const RunResult total = compile_and_run(sum);
    ASSERT_TRUE(total.ok) << total.error;
    EXPECT_EQ(5001, total.value);
    // Right-nested operands deepen the stack: 4 pending values per parenthesis
    // level ("&&" and "||" pop their left side before the right one runs).
    const auto nested = [](int levels) {
        std::string deep;
        for (int i = 0; i < levels; ++i)
            deep += "1 || 1 && 1 == 1 < 1 + 1 * (";
        return deep + "1" + std::string(static_cast<size_t>(levels), ')');
    };
    const RunResult within = compile_and_run(nested(kMaxNestingDepth - 1)); // 253 values
    ASSERT_TRUE(within.ok) << within.error;
    EXPECT_EQ(1, within.value);
    // This is within the parenthesis limit but over the stack limit, so the compiler refuses it as
    // too complex.
    const CompileResult complex = compile(nested(kMaxNestingDepth)); // 257 values
    EXPECT_FALSE(complex.ok);
    EXPECT_NE(std::string::npos, complex.error.find("too complex")) << complex.error;
}

TEST(Expression, RunFailures)
{
    Vars vars;
    // Each compiles and then fails at run time with value 0, through division or remainder by zero
    // or a variable with no value. In the last one zero && 1 is false, so || goes on to the
    // division.
    const char *failing[] = {"1 / 0",        "x / zero",
                             "1 / (x - x)",  "5 % 0",
                             "x % zero",     "zero == 0 && 1 / zero",
                             "no_value + 1", "zero && 1 || 1 / zero"};
    for (const char *text : failing) {
        const CompileResult c = compile(text);
        ASSERT_TRUE(c.ok) << text << ": " << c.error;
        const RunResult r = run_expression(c.code, vars);
        EXPECT_FALSE(r.ok) << text;
        EXPECT_EQ(0, r.value) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
    EXPECT_NE(std::string::npos, run_expression(compile("1 / 0").code, vars).error.find("division by zero"));
    // Id 8 is no_value; the error names the id because the runner only has ids.
    EXPECT_NE(std::string::npos, run_expression(compile("no_value").code, vars).error.find("variable 8"));
}

TEST(Expression, TruncatedCodeAtEveryLengthFails)
{
    Vars vars;
    // This program has jumps, unary operators and the UTF-8 name, so cutting it can land inside
    // the header, inside an operand or before a jump target.
    const CompileResult c = compile("!(x < 2.5) && -y >= 1 || x % 3 == 2 && " + kWenDu + " / 2 != 0");
    ASSERT_TRUE(c.ok) << c.error;
    ASSERT_TRUE(run_expression(c.code, vars).ok);
    // Every shorter length must be refused, both by the runner and by the checker.
    for (size_t n = 0; n < c.code.size(); ++n) {
        const RunResult r = run_expression(c.code.data(), n, vars);
        EXPECT_FALSE(r.ok) << "length " << n;
        EXPECT_FALSE(r.error.empty());
        EXPECT_FALSE(check_expression_code(c.code.data(), n));
    }
    auto padded = c.code;
    // One byte past the program is refused as well.
    padded.push_back(0x20);
    EXPECT_FALSE(run_expression(padded, vars).ok);
    // A null buffer fails whether its length is zero or not.
    EXPECT_FALSE(run_expression(nullptr, 0, vars).ok);
    EXPECT_FALSE(run_expression(nullptr, 100, vars).ok);
}

TEST(Expression, MalformedCodeIsRefused)
{
    Vars vars;
    // Nine and five bytes long. With the 8-byte header, one push1 fills 8 to 16, and a jump
    // following it sits at 17 with its operand up to 21.
    const auto push1 = bytes({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F});
    const auto pushx = bytes({0x02, 0x00, 0x00, 0x00, 0x00});
    const auto cat = [](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> out;
        for (const auto &p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct Bad {
        const char *why;
        std::vector<uint8_t> code;
    };
    std::vector<uint8_t> bad_magic = code_of(push1);
    bad_magic[0] = 'q';
    std::vector<uint8_t> bad_version = code_of(push1);
    bad_version[3] = 2;
    std::vector<uint8_t> bad_count = code_of(push1);
    // Byte 4 is the low byte of the count; 8 is less than push1's nine bytes.
    bad_count[4] = 8;
    std::vector<uint8_t> huge_count = code_of(push1);
    store_le32(huge_count.data() + 4, 0xFFFFFFFFu);
    // Jump targets here, after push1 at 8 and the jump at 17: 8 goes backwards, 17 jumps to
    // itself, 22 is the next instruction and 23 lands inside the following push1's operand. 0x30
    // is 48, past the 32-byte buffer. In the depth case, 40 is the ADD after the two later pushes.
    const Bad cases[] = {
        {"bad magic", bad_magic},
        {"bad version", bad_version},
        {"count too small", bad_count},
        {"count too large", huge_count},
        {"no instruction", code_of({})},
        {"underflow", code_of(bytes({0x20}))},
        {"unary underflow", code_of(bytes({0x10}))},
        {"two values left", code_of(cat({push1, push1}))},
        {"unknown opcode", code_of(cat({push1, bytes({0x99})}))},
        {"opcode zero", code_of(cat({push1, bytes({0x00})}))},
        {"nan literal", code_of(bytes({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x7F}))},
        {"inf literal", code_of(bytes({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F}))},
        {"negative id", code_of(bytes({0x02, 0xFF, 0xFF, 0xFF, 0xFF}))},
        {"jump backwards", code_of(cat({push1, bytes({0x40, 0x08, 0x00, 0x00, 0x00}), push1, bytes({0x12})}))},
        {"jump to itself", code_of(cat({push1, bytes({0x40, 0x11, 0x00, 0x00, 0x00}), push1, bytes({0x12})}))},
        {"jump past the end", code_of(cat({push1, bytes({0x40, 0x30, 0x00, 0x00, 0x00}), push1, bytes({0x12})}))},
        {"jump far away", code_of(cat({push1, bytes({0x41, 0xFF, 0xFF, 0xFF, 0xFF}), push1, bytes({0x12})}))},
        {"jump into an operand", code_of(cat({push1, bytes({0x40, 0x17, 0x00, 0x00, 0x00}), push1, bytes({0x12})}))},
        {"jump to the next instruction",
         code_of(cat({push1, bytes({0x40, 0x16, 0x00, 0x00, 0x00}), push1, bytes({0x12})}))},
        // 1, AND_JUMP T, 1, 1, T: ADD: the jump arrives with 1 value, the fall-through with 2
        {"depth differs at the target",
         code_of(cat({push1, bytes({0x40, 0x28, 0x00, 0x00, 0x00}), push1, push1, bytes({0x20})}))},
        {"jump operand cut", code_of(cat({push1, bytes({0x40, 0x16, 0x00})}))},
        {"number operand cut", code_of(bytes({0x01, 0x00, 0x00}))},
        {"id operand cut", code_of(bytes({0x02, 0x00}))},
        {"header only, cut", bytes({0x51, 0x58, 0x42})},
    };
    for (const Bad &bad : cases) {
        std::string error;
        // Every case must fail in the checker with a message, and in the runner with value 0.
        EXPECT_FALSE(check_expression_code(bad.code.data(), bad.code.size(), &error)) << bad.why;
        EXPECT_FALSE(error.empty()) << bad.why;
        const RunResult r = run_expression(bad.code, vars);
        EXPECT_FALSE(r.ok) << bad.why;
        EXPECT_EQ(0, r.value) << bad.why;
    }
    // Well-formed hand-written code runs: 1, AND_JUMP end, x, BOOL.
    const auto good = code_of(cat({push1, bytes({0x40, 0x1C, 0x00, 0x00, 0x00}), pushx, bytes({0x12})}));
    const RunResult r = run_expression(good, vars);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(1, r.value);
}

TEST(Expression, StackDepthLimit)
{
    Vars vars;
    // n pushes followed by n - 1 additions peak at n pending values and sum to n. So
    // kMaxStackDepth values run and give kMaxStackDepth, and one more is refused.
    const auto make = [](int values) {
        std::vector<uint8_t> instructions;
        for (int i = 0; i < values; ++i) {
            instructions.push_back(0x01);
            append_le_double(instructions, 1.0);
        }
        for (int i = 1; i < values; ++i)
            instructions.push_back(0x20);
        return code_of(instructions);
    };
    const RunResult at_limit = run_expression(make(kMaxStackDepth), vars);
    ASSERT_TRUE(at_limit.ok) << at_limit.error;
    EXPECT_EQ(kMaxStackDepth, at_limit.value);
    EXPECT_FALSE(run_expression(make(kMaxStackDepth + 1), vars).ok);
}

TEST(Expression, RandomBytesNeverCrash)
{
    Vars vars;
    // The fixed seed makes all 30000 rounds produce the same inputs on every run.
    qovi_common_test::Lcg rng(4242);
    const CompileResult seed = compile("!(x < 2.5) && -y >= 1 || x % 3 == 2 && tank.level_2 / 2 != 0");
    ASSERT_TRUE(seed.ok);
    const uint8_t opcodes[] = {0x01, 0x02, 0x10, 0x11, 0x12, 0x20, 0x21, 0x22, 0x23,
                               0x24, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x40, 0x41};
    int ran = 0;
    for (int round = 0; round < 30000; ++round) {
        std::vector<uint8_t> code;
        switch (round % 3) {
        case 0: // raw garbage
            code.resize(rng.next() % 48);
            for (auto &b : code)
                b = rng.byte();
            break;
        case 1: { // a valid header over instructions of random opcodes and operands
            std::vector<uint8_t> instructions;
            // Ids go up to 11, but in Vars ids 8, 10 and 11 have no value, so some code the
            // checker accepts still fails when run.
            const size_t n = rng.next() % 12;
            for (size_t i = 0; i < n; ++i) {
                const uint8_t op = opcodes[rng.next() % sizeof opcodes];
                instructions.push_back(op);
                if (op == 0x01)
                    append_le_double(instructions, static_cast<double>(rng.next() % 7));
                else if (op == 0x02)
                    append_le32(instructions, rng.next() % 12);
                else if (op == 0x40 || op == 0x41)
                    append_le32(instructions, 8 + rng.next() % 64);
            }
            code = code_of(instructions);
            break;
        }
        default: // a compiled program with a few bytes changed
            code = seed.code;
            for (int i = 0; i < 1 + static_cast<int>(rng.next() % 2); ++i)
                code[rng.next() % code.size()] = rng.byte();
            break;
        }
        const RunResult r = run_expression(code, vars);
        // The run succeeds exactly when the checker accepts the code and the run reports no error,
        // so the runner never accepts code the checker refuses.
        EXPECT_EQ(r.ok, check_expression_code(code.data(), code.size()) && r.error.empty());
        if (r.ok)
            ++ran;
    }
    // Some rounds must produce code that really runs, so the loop tests more than refusal.
    EXPECT_GT(ran, 0);
}
