// The click connection: a push button. A touch (host code 11111) or the
// connection's hot key on a visible owner performs the switched-on actions in
// a fixed order: strategy, open a window, print the screen, leave the
// runtime, write a variable, close a window. A flag beyond the stored flags
// counts as off; an action whose value or text is missing is skipped.
#include <QObject>
#include <QString>

#include "aniobj_kinds.h"
#include "aniobj_report.h"
#include "drawobj.h"
#include "field_reader.h"
#include "gui.h"
#include "logger.h"
#include "qovi_tools.h"
#include "qt_text.h"
#include "rtdb.h"

namespace {

// Host code for a touch on the owner; Run treats it as a press, as it does the connection's hot
// key.
constexpr int kTouch = 11111;

// Indexes into the flag, value and text lists; each action reads its own entries at its index, and
// Run performs them in its own order, not in index order.
enum Action { Strategy = 0, OpenWindow = 1, CloseWindow = 2, PrintScreen = 4, ExitRuntime = 6, WriteVariable = 7 };

void logAction(int line, const char *tag, int32_t flag)
{
    logger_printf(10, "Run", "animation/aniclick.cpp", line, 0, ani_report::kLogInfo, tag, "%d", flag);
}

} // namespace

CAniClick::~CAniClick() = default;

// Layout after the header: a counted list of texts, then the flag list, the value list and the
// hot-key items; a failed text read stops at once.
int CAniClick::deserialize(Kv::utils::IBuffer *source)
{
    if (!ReadHeader(source, ani_report::ClickHeader))
        return 0;
    qovi_stream::FieldReader r(*source);
    int32_t texts = 0;
    if (!r.count(texts))
        return 0;
    m_arrayText.SetSize(texts);
    for (int i = 0; i < texts; ++i)
        if (!r.string(m_arrayText[i]))
            return 0;
    const auto readInt = [](qovi_stream::FieldReader &in, int32_t &v) { return in.int32(v); };
    r.list(m_arrayFlag, readInt);
    r.list(m_arrayValue, readInt);
    return ReadHotKeyItems(r) ? 1 : 0;
}

// A flag past the end of the stored list counts as off; with two flags stored, FlagOn(4) is false.
bool CAniClick::FlagOn(int index) const
{
    return index < static_cast<int>(m_arrayFlag.size()) && m_arrayFlag[index] != 0;
}

// Past the end of the stored values, `value` is left untouched and the action using it is skipped.
bool CAniClick::Value(int index, int32_t &value) const
{
    if (index >= static_cast<int>(m_arrayValue.size()))
        return false;
    value = m_arrayValue[index];
    return true;
}

int CAniClick::Run(int action)
{
    // Codes 0 to 3 (refresh and blink ticks) never press the button, and a hidden owner ignores
    // every code.
    if (action <= 3 || !m_pDrawObj || m_pDrawObj->SvrGetObjVisible() == 0)
        return 0;
    if (action != kTouch && !IsHotkey(action))
        return 0;
    // Each action checks its own flag, so a press performs any mix of them, always in this
    // sequence.
    RunStrategy();
    OpenWindow();
    PrintScreen();
    ExitRuntime();
    WriteVariable();
    CloseWindow();
    return 1;
}

void CAniClick::RunStrategy()
{
    int32_t strategy = 0;
    // A negative strategy number means none is run.
    if (!FlagOn(Action::Strategy) || !Value(Action::Strategy, strategy) || strategy < 0)
        return;
    logAction(__LINE__, "Caiclick stgy", m_arrayFlag[Action::Strategy]);
    Qovi_Stgy_RunUserStgy(strategy, 0);
}

void CAniClick::OpenWindow()
{
    int32_t window = 0;
    if (!FlagOn(Action::OpenWindow) || !Value(Action::OpenWindow, window) || window < 0)
        return;
    logAction(__LINE__, "Caiclick open window", m_arrayFlag[Action::OpenWindow]);
    // Only the low 16 bits of the window number reach the host.
    __gui_wnd_open(static_cast<uint16_t>(window));
}

void CAniClick::PrintScreen()
{
    // This action uses its text, not a value: the screen is captured only when the stored text,
    // after translation, matches the fixed label; any other text does nothing.
    if (!FlagOn(Action::PrintScreen) || Action::PrintScreen >= m_arrayText.GetSize())
        return;
    if (QObject::tr(m_arrayText.GetAt(Action::PrintScreen).c_str()) == QObject::tr("打印当前屏幕"))
        __gui_screen_capture("", "", 3, 0, 0, 0, 0);
}

// Stored texts are UTF-8, like every text of the stream.
void CAniClick::ExitRuntime()
{
    if (!FlagOn(Action::ExitRuntime) || Action::ExitRuntime >= m_arrayText.GetSize())
        return;
    const CString &text = m_arrayText.GetAt(Action::ExitRuntime);
    if (text.IsEmpty())
        return;
    logAction(__LINE__, "Caiclick exit sys", m_arrayFlag[Action::ExitRuntime]);
    // The runtime stops only when the stored text, converted, equals the fixed label; any other
    // non-empty text is logged and ignored.
    if (fromAsciiText(text.c_str()) == QString::fromUtf8("退出运行环境"))
        __gui_operation_stop(0);
}

void CAniClick::WriteVariable()
{
    int32_t id = 0;
    // An id of -1 means no variable is connected.
    if (!FlagOn(Action::WriteVariable) || !Value(Action::WriteVariable, id) || id == -1)
        return;
    // The flag's low byte picks the write: 0 sets the variable to 1, 1 sets it to 0, 2 toggles it,
    // and other values write nothing; a flag of 0x102 toggles. The integer write is tried first
    // and the real write only when it fails.
    switch (m_arrayFlag[Action::WriteVariable] & 0xFF) {
    case 0:
        if (Rtdb_SvrSetInt(id, 1, 0, 0) != 0)
            Rtdb_SvrSetFloat(id, 1.0, 0, 0);
        break;
    case 1:
        if (Rtdb_SvrSetInt(id, 0, 0, 0) != 0)
            Rtdb_SvrSetFloat(id, 0.0, 0, 0);
        break;
    case 2: {
        int i = 0;
        double d = 0;
        // Toggling maps any non-zero value to 0 and 0 to 1: an integer 5 becomes 0, a real 0.0
        // becomes 1.0.
        if (Rtdb_SvrGetInt(id, &i) == 0)
            Rtdb_SvrSetInt(id, i == 0 ? 1 : 0, 0, 0);
        else if (Rtdb_SvrGetFloat(id, &d) == 0)
            Rtdb_SvrSetFloat(id, d == 0.0 ? 1.0 : 0.0, 0, 0);
        break;
    }
    default: break;
    }
}

void CAniClick::CloseWindow()
{
    int32_t window = 0;
    if (!FlagOn(Action::CloseWindow) || !Value(Action::CloseWindow, window) || window < 0)
        return;
    logAction(__LINE__, "Caniclick close window", m_arrayFlag[Action::CloseWindow]);
    __gui_wnd_close(static_cast<uint16_t>(window));
}
