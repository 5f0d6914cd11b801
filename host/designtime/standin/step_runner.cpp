// The steps of a scenario.
#include "step_runner.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "drawobj_exports.h"
#include "file_bytes.h"
#include "script_records.h"
#include "text_convert.h"
#include "ui_driver.h"
#include "ui_steps.h"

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

// Looks an export up by name and type; a missing one throws StepFailure, so run prints an error
// line for the step and the plug-in is not called.
template <class Fn>
Fn export_of(const PluginModule &plugin, const char *name)
{
    Fn fn = plugin.find<Fn>(name);
    if (!fn)
        throw StepFailure(std::string("the plug-in has no export ") + name);
    return fn;
}

// Exceptions that come out of the plug-in's exports.
std::string thrown_text()
{
    // Rethrows the exception being handled, so this must only be called from inside a catch block;
    // with none active std::terminate follows.
    try {
        throw;
    } catch (const StepFailure &e) {
        // A StepFailure keeps its own text, without the plug-in prefix, since the runner's own
        // checks throw it.
        return e.what();
    } catch (int n) {
        return "the plug-in threw the integer " + std::to_string(n);
    } catch (double d) {
        return "the plug-in threw the double " + std::to_string(d);
    } catch (const std::exception &e) {
        return std::string("the plug-in threw: ") + e.what();
    } catch (...) {
        return "the plug-in threw an exception";
    }
}

} // namespace

// The record's host pointers point at the environment and at a namespace-scope int, so the
// environment must outlive the runner; the exports that take a record all get this one.
StepRunner::StepRunner(const PluginModule &plugin, StandInEnvironment &environment, JsonLines &out)
    : m_plugin(plugin), m_environment(environment), m_out(out)
{
    m_record.m_pQoviSet = &environment;
    m_record.m_pHostContext = &g_host_context;
}

bool StepRunner::run(size_t index, const ScenarioStep &step)
{
    // The "step" member comes first, so every line begins with the step's index and the step's own
    // members follow in their order.
    json::Object line{{"step", index}};
    bool ok = true;
    // Anything thrown by a step, or by the plug-in inside it, ends the step: the partial result is
    // dropped and only the error text is printed.
    try {
        json::Object result;
        switch (step.kind) {
        case ScenarioStep::Kind::init: result = init(); break;
        case ScenarioStep::Kind::load: result = load(step); break;
        case ScenarioStep::Kind::save: result = save(step); break;
        case ScenarioStep::Kind::version_info: result = version_info(); break;
        case ScenarioStep::Kind::exit: result = exit(); break;
        case ScenarioStep::Kind::edit: result = edit(index, step); break;
        case ScenarioStep::Kind::preview: result = preview(step); break;
        case ScenarioStep::Kind::generate: result = generate(); break;
        case ScenarioStep::Kind::find: result = find(step); break;
        case ScenarioStep::Kind::replace: result = replace(step); break;
        case ScenarioStep::Kind::methods: result = methods(); break;
        case ScenarioStep::Kind::handles: result = handles(step); break;
        }
        for (auto &m : result)
            line.emplace_back(m.first, std::move(m.second));
    } catch (...) {
        line.emplace_back("error", thrown_text());
        ok = false;
    }
    // Exactly one line per step is printed here, success or not; methods prints its listing lines
    // before this one.
    m_out.line(line);
    return ok;
}

json::Object StepRunner::init()
{
    const InitFn fn = export_of<InitFn>(m_plugin, "Init");
    // Init's answer is reported as it is, with no check of success.
    return {{"ret", fn(&m_record)}};
}

json::Object StepRunner::load(const ScenarioStep &step)
{
    const SerializeFn fn = export_of<SerializeFn>(m_plugin, "Serialize");
    std::vector<uint8_t> bytes;
    std::string error;
    if (!read_file_bytes(step.file, step.file_given, bytes, error))
        throw StepFailure(error);
    CByteArray stream;
    stream.SetSize(static_cast<INT_PTR>(bytes.size()));
    // An empty file gives a zero-size stream and the copy is skipped.
    if (!bytes.empty())
        std::memcpy(stream.GetData(), bytes.data(), bytes.size());
    // A FALSE from Serialize with FALSE as its flag is a refused load and ends the step with an
    // error, so a printed ret is always TRUE.
    if (!fn(&m_record, &stream, FALSE))
        throw StepFailure("the plug-in refused to load " + step.file_given);
    return {{"ret", TRUE}};
}

json::Object StepRunner::save(const ScenarioStep &step)
{
    const SerializeFn fn = export_of<SerializeFn>(m_plugin, "Serialize");
    CByteArray stream;
    const BOOL ret = fn(&m_record, &stream, TRUE);
    // Only a stream the plug-in answered for replaces the file.
    if (!ret)
        throw StepFailure("the plug-in refused to store its object; " + step.file_given + " is left as it was");
    // The stream's bytes are copied into a vector for write_file_bytes, which answers any failure
    // in error.
    const BYTE *data = stream.GetData();
    const std::vector<uint8_t> bytes(data, data + stream.GetSize());
    std::string error;
    if (!write_file_bytes(step.file, step.file_given, bytes, error))
        throw StepFailure(error);
    return {{"ret", ret}};
}

json::Object StepRunner::version_info()
{
    const SvrGetVersionInfoFn fn = export_of<SvrGetVersionInfoFn>(m_plugin, "SvrGetVersionInfo");
    // version is printed as 0 when the plug-in does not set it; the last two arguments are passed
    // as null.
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

namespace qovi {
namespace designtime {

json::Object StepRunner::edit(size_t index, const ScenarioStep &step)
{
    const OnEditPropertiesFn fn = export_of<OnEditPropertiesFn>(m_plugin, "OnEditProperties");
    BOOL ret = FALSE;
    // The export runs inside run_ui_actions, which is handed the step index and the output; ret
    // keeps what OnEditProperties answered.
    run_ui_actions(index, step, m_out, [&] { ret = fn(&m_record, m_plugin.handle()); });
    return {{"ret", ret}};
}

} // namespace designtime
} // namespace qovi

namespace qovi {
namespace designtime {
namespace {

// A plug-in that answers more handles than this is not listed.
constexpr int kMaxHandles = 64;
// The drag's device context: at most this many pixels each way.
constexpr int kMaxCanvasSide = 4096;

CString cstring_of(const std::wstring &text)
{
    return CString(text.c_str(), static_cast<int>(text.size()));
}

ObjectMatcher matcher_of(const ScenarioStep &step)
{
    ObjectMatcher matcher;
    matcher.matchCase = step.match_case;
    matcher.wholeText = step.whole_text;
    return matcher;
}

// The array is taken as left, top, right, bottom, in that order.
RECT rect_of(const std::array<int, 4> &r)
{
    return RECT{r[0], r[1], r[2], r[3]};
}

json::Array codes_of(const ScriptTypeArray &codes)
{
    json::Array out;
    for (INT_PTR i = 0; i < codes.GetSize(); ++i)
        out.emplace_back(static_cast<int>(codes[i]));
    return out;
}

// The system cursor a handle shows, by name; "other" for the plug-in's own.
json::Value cursor_name(HCURSOR cursor)
{
    static const struct {
        LPCWSTR id;
        const char *name;
    } kCursors[] = {{IDC_ARROW, "arrow"},
                    {IDC_IBEAM, "ibeam"},
                    {IDC_WAIT, "wait"},
                    {IDC_CROSS, "cross"},
                    {IDC_UPARROW, "up_arrow"},
                    {IDC_SIZENWSE, "size_nwse"},
                    {IDC_SIZENESW, "size_nesw"},
                    {IDC_SIZEWE, "size_we"},
                    {IDC_SIZENS, "size_ns"},
                    {IDC_SIZEALL, "size_all"},
                    {IDC_NO, "no"},
                    {IDC_HAND, "hand"}};
    // A null cursor is printed as JSON null, apart from the "other" given for a cursor the table
    // does not hold.
    if (cursor == nullptr)
        return nullptr;
    // LoadCursorW with a null module hands back the shared system cursor, so handle equality
    // identifies it: IDC_ARROW's handle, for example, gives "arrow".
    for (const auto &c : kCursors)
        if (::LoadCursorW(nullptr, c.id) == cursor)
            return c.name;
    return "other";
}

// A white memory DC over a bitmap compatible with the screen, as the
// environment paints its screens.
class MemoryCanvas {
public:
    // The bitmap is made compatible with the screen DC and the memory DC with the screen as well,
    // so both share its format; every pixel starts white.
    MemoryCanvas(int width, int height)
    {
        const HDC screen = ::GetDC(nullptr);
        m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        if (m_bitmap == nullptr || !dc.CreateCompatibleDC(nullptr))
            throw StepFailure("no memory device context of " + std::to_string(width) + " x " + std::to_string(height));
        // The previous object is kept so Deselect can put it back before the bitmap is deleted.
        m_previous = ::SelectObject(dc.m_hDC, m_bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    ~MemoryCanvas()
    {
        Deselect();
        ::DeleteObject(m_bitmap);
    }
    MemoryCanvas(const MemoryCanvas &) = delete;
    MemoryCanvas &operator=(const MemoryCanvas &) = delete;

    // The bitmap, out of the DC (GDI+ reads only a bitmap no DC holds).
    HBITMAP Deselect()
    {
        // A second call finds m_previous null and only returns the bitmap, so the destructor after
        // an earlier Deselect does not select again.
        if (m_previous != nullptr)
            ::SelectObject(dc.m_hDC, m_previous);
        m_previous = nullptr;
        return m_bitmap;
    }

    CDC dc;

private:
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

} // namespace

json::Object StepRunner::preview(const ScenarioStep &step)
{
    const DrawSetFn fn = export_of<DrawSetFn>(m_plugin, "DrawSet");
    // The canvas takes the step's width and height; the object rectangle within it is the step's
    // rect.
    MemoryCanvas canvas(step.width, step.height);
    RECT rect = rect_of(step.rect);
    const BOOL ret = fn(&m_record, &canvas.dc, nullptr, &rect);
    // The rectangle and the flag are kept even when DrawSet answers FALSE, so a later drag without
    // its own rect takes this one.
    m_object_rect = step.rect;
    m_previewed = true;
    std::string error;
    // The bitmap is taken out of the DC before saving; the canvas still owns it and deletes it
    // when the function returns.
    if (!ui::SaveBitmapPng(canvas.Deselect(), step.file.wstring(), error))
        throw StepFailure("preview " + step.file_given + ": " + error);
    // Only the file name, not the full path, goes into the line.
    return {{"ret", ret}, {"png", utf8_of(step.file.filename().wstring())}};
}

json::Object StepRunner::generate()
{
    const GenerateFn fn = export_of<GenerateFn>(m_plugin, "Generate");
    // Cleared first, so the check results listed are only those the environment received during
    // this Generate call.
    m_environment.clear_check_results();
    const int ret = fn(&m_record);
    json::Array faults;
    for (const CheckFault &f : m_environment.check_results().faults())
        faults.push_back(
            json::Object{{"name", utf8_of(f.name)}, {"message", utf8_of(f.message)}, {"source", f.source}});
    return {{"ret", ret}, {"faults", std::move(faults)}};
}

json::Object StepRunner::find(const ScenarioStep &step)
{
    const findTextFn fn = export_of<findTextFn>(m_plugin, "findText");
    return {{"ret", fn(&m_record, cstring_of(step.text), matcher_of(step))}};
}

json::Object StepRunner::replace(const ScenarioStep &step)
{
    // by_name picks replaceName with the step's name kind and no matcher; otherwise replaceText
    // takes the match-case and whole-text flags.
    if (step.by_name) {
        const replaceNameFn fn = export_of<replaceNameFn>(m_plugin, "replaceName");
        return {{"ret", fn(&m_record, step.name_kind, cstring_of(step.text), cstring_of(step.with))}};
    }
    const replaceTextFn fn = export_of<replaceTextFn>(m_plugin, "replaceText");
    return {{"ret", fn(&m_record, cstring_of(step.text), cstring_of(step.with), matcher_of(step))}};
}

json::Object StepRunner::methods()
{
    const auto fn = export_of<SvrAddDrawObjPropMethodEventFn>(m_plugin, "SvrAddDrawObjPropMethodEvent");
    DrawObjPropList properties;
    DrawObjMethodList methods;
    DrawObjEventList events;
    // This export is given no record, only the three lists to fill.
    const BOOL ret = fn(&properties, &methods, &events);
    // One line per property, then per method, then per event, each printed before the step's own
    // line, which carries only their counts.
    for (INT_PTR i = 0; i < properties.GetSize(); ++i) {
        const DrawObjPropInfo &p = properties[i];
        m_out.line(json::Object{{"property", json::Object{{"number", p.m_nId},
                                                          {"name", qovi::ToUtf8(p.m_strName)},
                                                          {"description", qovi::ToUtf8(p.m_strDescription)},
                                                          {"type", static_cast<int>(p.m_vtType)}}}});
    }
    for (INT_PTR i = 0; i < methods.GetSize(); ++i) {
        const DrawObjMethodInfo &m = methods[i];
        m_out.line(json::Object{{"method", json::Object{{"number", m.m_nId},
                                                        {"name", qovi::ToUtf8(m.m_strName)},
                                                        {"description", qovi::ToUtf8(m.m_strDescription)},
                                                        {"returns", static_cast<int>(m.m_vtReturn)},
                                                        {"kind", m.m_nKind},
                                                        {"params", codes_of(m.m_arrParamTypes)}}}});
    }
    for (INT_PTR i = 0; i < events.GetSize(); ++i) {
        const DrawObjEventInfo &e = events[i];
        m_out.line(json::Object{{"event", json::Object{{"number", e.m_nId},
                                                       {"name", qovi::ToUtf8(e.m_strName)},
                                                       {"description", qovi::ToUtf8(e.m_strDescription)},
                                                       {"type", static_cast<int>(e.m_vtType)},
                                                       {"params", codes_of(e.m_arrParamTypes)}}}});
    }
    return {{"ret", ret},
            {"properties", static_cast<int>(properties.GetSize())},
            {"methods", static_cast<int>(methods.GetSize())},
            {"events", static_cast<int>(events.GetSize())}};
}

json::Array StepRunner::handle_list(int count)
{
    const GetHandleFn point_of = export_of<GetHandleFn>(m_plugin, "GetHandle");
    const GetHandleCursorFn cursor_of = export_of<GetHandleCursorFn>(m_plugin, "GetHandleCursor");
    json::Array out;
    // Handles are numbered from 1 to count; a FALSE from GetHandle or GetHandleCursor prints null
    // for that handle's point or cursor, and the other is still asked.
    for (int n = 1; n <= count; ++n) {
        POINT point{};
        const bool placed = point_of(&m_record, &point, n) != FALSE;
        HCURSOR cursor = nullptr;
        const bool shown = cursor_of(&m_record, &cursor, n) != FALSE;
        out.push_back(json::Object{{"handle", n},
                                   {"point", placed ? json::Value(json::Array{point.x, point.y}) : json::Value()},
                                   {"cursor", shown ? cursor_name(cursor) : json::Value()}});
    }
    return out;
}

json::Object StepRunner::handles(const ScenarioStep &step)
{
    const GetHandleCountFn count_of = export_of<GetHandleCountFn>(m_plugin, "GetHandleCount");
    BOOL ret = TRUE;
    if (step.drag) {
        const MoveHandleToFn move = export_of<MoveHandleToFn>(m_plugin, "MoveHandleTo");
        // Without its own rect, a drag needs an earlier preview's rectangle.
        if (!step.rect_given && !m_previewed)
            throw StepFailure("handles.drag needs a rect, or a preview before it whose rectangle it takes");
        // The canvas made from this rect reaches from the origin to its right and bottom edges,
        // each clamped to 1..4096, so a rect of 10, 20, 300, 5000 gives a canvas of 300 x 4096.
        const RECT rect = rect_of(step.rect_given ? step.rect : m_object_rect);
        // The environment's screen, on which the plug-in draws its guide.
        MemoryCanvas canvas(std::clamp<int>(rect.right, 1, kMaxCanvasSide),
                            std::clamp<int>(rect.bottom, 1, kMaxCanvasSide));
        ret = move(&m_record, &rect, step.handle, step.x, step.y, &canvas.dc);
    }
    int count = 0, second = 0;
    // The count is asked after any drag, so it is the count after the move; for a drag ret stays
    // what MoveHandleTo answered.
    const BOOL counted = count_of(&m_record, &count, &second);
    if (!step.drag)
        ret = counted;
    // The count is checked before the listing, so handle_list never asks for more than 64 handles;
    // a negative count also fails the step.
    if (count < 0 || count > kMaxHandles)
        throw StepFailure("the plug-in answers " + std::to_string(count) + " handles; qoviset lists 0 to " +
                          std::to_string(kMaxHandles));
    return {{"ret", ret}, {"count", count}, {"second", second}, {"handles", handle_list(count)}};
}

} // namespace designtime
} // namespace qovi
