#pragma once
// A script call's arguments and results as the host would hand them to
// SvrRunFunc, for tests and the scenario runner.
#include <string>
#include <vector>

#include "qovi_export.h"
#include "script_host.h"

namespace qovi {
namespace standin {

// Each argument has one kind and answers only the getter of its kind (a
// number answers both get_int, truncated and clamped to int, and
// get_double). A getter of another kind, or an index without an argument,
// answers 0, "", null or -1 (variable id).
class QOVI_HOST_API ScriptArgs : public IScriptArgs {
public:
    struct Arg {
        enum class Kind { number, text, number_array, variable };
        Kind kind = Kind::number;
        double number = 0;
        std::string text;
        std::vector<double> numbers;
        int variable_id = -1;
    };
    static Arg number(double v);
    static Arg text(std::string s);
    static Arg number_array(std::vector<double> v);
    static Arg variable(int id);

    ScriptArgs() = default;
    explicit ScriptArgs(std::vector<Arg> args) : m_args(std::move(args)) {}
    ~ScriptArgs() override;

    int get_int(int index) override;
    double get_double(int index) override;
    std::string get_string(int index) override;
    const std::vector<double> *get_number_array(int index) override;
    int get_variable_id(int index) override;
    void set_int_result(int value) override;
    void set_string_result(const std::string &value) override;

    // Results set so far (the last one of each kind counts).
    bool has_int_result() const { return m_int_results > 0; }
    int int_result() const { return m_int_result; }
    int int_result_count() const { return m_int_results; }
    bool has_string_result() const { return m_string_results > 0; }
    const std::string &string_result() const { return m_string_result; }

    // Every argument read, in order: its index and the getter's script type
    // code (3 get_int, 5 get_double, 8 get_string, 0x10E get_number_array,
    // 0x108 get_variable_id).
    struct Read {
        int index;
        int type;
    };
    static constexpr int kReadInt = 3, kReadDouble = 5, kReadString = 8, kReadNumberArray = 0x10E,
                         kReadVariable = 0x108;
    const std::vector<Read> &reads() const { return m_reads; }

private:
    const Arg *arg(int index, Arg::Kind kind) const;

    std::vector<Arg> m_args;
    int m_int_result = 0;
    int m_int_results = 0;
    std::string m_string_result;
    int m_string_results = 0;
    std::vector<Read> m_reads;
};

} // namespace standin
} // namespace qovi
