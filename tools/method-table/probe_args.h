#pragma once
// Script-call arguments that answer every getter at every index and record
// which getter each index was read with, and which results were set: what
// a method takes, as its own code reads it.
#include <map>
#include <string>
#include <vector>

#include "script_host.h"

namespace method_table {

enum class Kind { none, integer, real, text, number_list, variable };

// "int", "real", "text", "number list", "variable", "none".
const char *kind_name(Kind kind);

class ProbeArgs : public IScriptArgs {
public:
    int get_int(int index) override;
    double get_double(int index) override;
    std::string get_string(int index) override;
    const std::vector<double> *get_number_array(int index) override;
    int get_variable_id(int index) override;
    void set_int_result(int value) override;
    void set_string_result(const std::string &value) override;

    // The kinds read at 0, 1, ... up to the highest index read; an index
    // never read, or read with two getters, makes `consistent` false.
    std::vector<Kind> arguments(bool &consistent) const;
    // The kind of result set; setting both makes `consistent` false.
    Kind result(bool &consistent) const;

private:
    void read(int index, Kind kind);

    std::map<int, std::vector<Kind>> m_reads;
    bool m_int_result = false;
    bool m_text_result = false;
    std::vector<double> m_numbers{1, 2, 3};
};

} // namespace method_table
