// The steps of a scenario.
#include "step_runner.h"

#include <cstring>
#include <exception>
#include <stdexcept>

#include "drawobj_exports.h"
#include "file_bytes.h"

namespace qovi {
namespace designtime {
namespace {

// A step that cannot be carried out.
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the scenario hands the plug-in as the record's second host pointer.
int g_host_context = 0;

template <class Fn>
Fn export_of(const PluginModule& plugin, const char* name)
{
    Fn fn = plugin.find<Fn>(name);
    if (!fn) throw StepFailure(std::string("the plug-in has no export ") + name);
    return fn;
}

// Exceptions that come out of the plug-in's exports.
std::string thrown_text()
{
    try {
        throw;
    } catch (const StepFailure& e) {
        return e.what();
    } catch (int n) {
        return "the plug-in threw the integer " + std::to_string(n);
    } catch (double d) {
        return "the plug-in threw the double " + std::to_string(d);
    } catch (const std::exception& e) {
        return std::string("the plug-in threw: ") + e.what();
    } catch (...) {
        return "the plug-in threw an exception";
    }
}

} // namespace

StepRunner::StepRunner(const PluginModule& plugin, StandInEnvironment& environment, JsonLines& out)
    : m_plugin(plugin), m_out(out)
{
    m_record.m_pQoviSet = &environment;
    m_record.m_pHostContext = &g_host_context;
}

bool StepRunner::run(size_t index, const ScenarioStep& step)
{
    json::Object line{{"step", index}};
    bool ok = true;
    try {
        json::Object result;
        switch (step.kind) {
        case ScenarioStep::Kind::init: result = init(); break;
        case ScenarioStep::Kind::load: result = load(step); break;
        case ScenarioStep::Kind::save: result = save(step); break;
        case ScenarioStep::Kind::version_info: result = version_info(); break;
        case ScenarioStep::Kind::exit: result = exit(); break;
        }
        for (auto& m : result) line.emplace_back(m.first, std::move(m.second));
    } catch (...) {
        line.emplace_back("error", thrown_text());
        ok = false;
    }
    m_out.line(line);
    return ok;
}

json::Object StepRunner::init()
{
    const InitFn fn = export_of<InitFn>(m_plugin, "Init");
    return {{"ret", fn(&m_record)}};
}

json::Object StepRunner::load(const ScenarioStep& step)
{
    const SerializeFn fn = export_of<SerializeFn>(m_plugin, "Serialize");
    std::vector<uint8_t> bytes;
    std::string error;
    if (!read_file_bytes(step.file, bytes, error)) throw StepFailure(error);
    CByteArray stream;
    stream.SetSize(static_cast<INT_PTR>(bytes.size()));
    if (!bytes.empty()) std::memcpy(stream.GetData(), bytes.data(), bytes.size());
    return {{"ret", fn(&m_record, &stream, FALSE)}};
}

json::Object StepRunner::save(const ScenarioStep& step)
{
    const SerializeFn fn = export_of<SerializeFn>(m_plugin, "Serialize");
    CByteArray stream;
    const BOOL ret = fn(&m_record, &stream, TRUE);
    if (ret) {
        // Only a stream the plug-in answered for replaces the file.
        const BYTE* data = stream.GetData();
        const std::vector<uint8_t> bytes(data, data + stream.GetSize());
        std::string error;
        if (!write_file_bytes(step.file, bytes, error)) throw StepFailure(error);
    }
    return {{"ret", ret}};
}

json::Object StepRunner::version_info()
{
    const SvrGetVersionInfoFn fn = export_of<SvrGetVersionInfoFn>(m_plugin, "SvrGetVersionInfo");
    double version = 0;
    const int ret = fn(&m_record, &version, nullptr, nullptr);
    return {{"ret", ret}, {"version", version}};
}

json::Object StepRunner::exit()
{
    const ExitFn fn = export_of<ExitFn>(m_plugin, "Exit");
    return {{"ret", fn(&m_record)}};
}

} // namespace designtime
} // namespace qovi
