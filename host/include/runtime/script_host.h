#pragma once
// Script host interface, the records of property and script calls, and the
// byte-code runner.
#include <cstdint>
#include <string>
#include <vector>

#include "qovi_export.h"

namespace Script {

class QOVI_HOST_API IHost {
public:
    virtual ~IHost();
};

// Result of a script program.
class QOVI_HOST_API ValueType {
public:
    ValueType() = default;
    explicit ValueType(double v) : m_isText(false), m_number(v) {}
    explicit ValueType(std::string s) : m_isText(true), m_text(std::move(s)) {}
    double getFloat() const;
    std::string getString() const;
    bool isText() const { return m_isText; }

private:
    bool m_isText = false;
    double m_number = 0.0;
    std::string m_text;
};

} // namespace Script

// Runs compiled byte code; non-zero when it ran and `result` holds its value.
QOVI_HOST_API int script_SvrRunProg(const unsigned char *code, int length, Script::ValueType &result,
                                    Script::IHost *host);

// Argument and result accessor of a script call.
class IScriptArgs {
public:
    virtual int get_int(int index) = 0;
    virtual double get_double(int index) = 0;
    virtual std::string get_string(int index) = 0;
    virtual const std::vector<double> *get_number_array(int index) = 0;
    virtual int get_variable_id(int index) = 0;
    virtual void set_int_result(int value) = 0;
    virtual void set_string_result(const std::string &value) = 0;
    virtual ~IScriptArgs() = default;
};

enum ScriptValueKind : int32_t { SCRIPT_VALUE_NUMBER = 1, SCRIPT_VALUE_REAL = 2, SCRIPT_VALUE_TEXT = 3 };

// Property record of SvrGetProp/SvrSetProp, handed to the object as void*.
struct ScriptPropRecord {
    void *host_reserved[2] = {nullptr, nullptr};
    int32_t prop_id = 0;
    double real_value = 0.0;
    int32_t int_value = 0;
    std::string text_value;
    int32_t value_type = 0;
    uint8_t handled = 0;
};

// Script-call record of SvrRunFunc, handed to the object as void*.
struct ScriptCallRecord {
    void *host_reserved[2] = {nullptr, nullptr};
    int32_t method = 0;
    IScriptArgs *args = nullptr;
    uint8_t handled = 0;
};
