// The expression language and its byte code. The bytes are read twice: as
// byte code, where the checker and the runner must agree (a code the checker
// refuses never runs; a code it accepts fails only for a value reason), and as
// a text, whose compiled code the checker must accept.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/expression.h"
#include "fuzz_check.h"

namespace {

using qovi::common::RunResult;

// Every id has a value, so a run of accepted code fails only by a division.
class AllVariables : public qovi::common::VariableSource {
public:
    bool value_of(int id, double &out) const override
    {
        out = static_cast<double>(id % 7) - 3.0;
        return true;
    }
};

bool startsWith(const std::string &text, const char *prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool valueFailure(const RunResult &run)
{
    return startsWith(run.error, "division by zero") || startsWith(run.error, "remainder by zero");
}

void checkRun(const uint8_t *code, size_t size)
{
    std::string checkError;
    const bool accepted = qovi::common::check_expression_code(code, size, &checkError);
    const RunResult run = qovi::common::run_expression(code, size, AllVariables());
    if (!accepted) {
        FUZZ_CHECK(!run.ok && run.error == checkError);
        return;
    }
    FUZZ_CHECK(run.ok || valueFailure(run));
}

// Names of one or two letters are known (ids from their bytes); "z..." names are not.
int resolve(const std::string &name)
{
    if (name.empty() || name.size() > 2 || name[0] == 'z')
        return -1;
    return static_cast<unsigned char>(name.back());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkRun(data, size);
    const std::string text(reinterpret_cast<const char *>(data), size);
    const qovi::common::CompileResult compiled = qovi::common::compile_expression(text, resolve);
    if (compiled.ok) {
        std::string error;
        FUZZ_CHECK(qovi::common::check_expression_code(compiled.code.data(), compiled.code.size(), &error));
        checkRun(compiled.code.data(), compiled.code.size());
    } else {
        FUZZ_CHECK(compiled.code.empty() || !compiled.error.empty());
        FUZZ_CHECK(compiled.error_pos >= 0 && static_cast<size_t>(compiled.error_pos) <= size);
    }
    return 0;
}
