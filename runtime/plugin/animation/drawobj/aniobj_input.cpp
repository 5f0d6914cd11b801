// The input connection: a touch opens the host keyboard for the connected
// variable (on/off, number or text) with its current value, checks the entry
// and writes it back when it changed, then commits the owner's operation-log
// entry. A text the host delivers later (code 5) goes through the same checks.
//
// Items after the header, layout 10:
//   int32 variable type, 3 texts, float32 upper, float32 lower, int32 id,
//   int32 blank start, int32 key, int32 modifier
// layout 11:
//   int32 flags (bit 0 blank start, bit 1 lower and bit 2 upper bound from an
//   expression), int32 variable type, 3 texts, upper bound, lower bound,
//   int32 id, int32 key, int32 modifier
// where a bound from an expression is int32 n + n bytes of compiled
// expression (n = 0: no bound on that side), else a float32.
//
// An entry is written only when the operator changed what the keyboard
// showed; an entry that is no number, or not finite, is refused.
#include <QString>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "aniobj_kinds.h"
#include "aniobj_report.h"
#include "drawobj.h"
#include "field_reader.h"
#include "gui.h"
#include "logger.h"
#include "qt_text.h"
#include "rtdb.h"

namespace {

constexpr int kTouch = 11111;
constexpr int kSynced = 5;
constexpr int kRefresh = 0;
constexpr size_t kBufferBytes = 1024;
constexpr auto kCommitAction = static_cast<qovi_gui_run_and_draw_obj_action::qovi_operation_log_action>(5);

enum VariableType { Switch = 0, Number = 1, Text = 2 };

std::string integerText(int value)
{
    CString text;
    text.Format("%d", value);
    return text.str();
}

// At most `bytes` bytes of `text`, cut before a UTF-8 sequence that would not fit.
std::string cutUtf8(const std::string &text, size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u)
        --end;
    return text.substr(0, end);
}

// The number `text` spells; false when it spells none.
bool parseNumber(const char *text, double &x)
{
    char *end = nullptr;
    x = std::strtod(text, &end);
    return end != text;
}

// The single-precision value of x, rounded to nearest as the hardware does:
// beyond FLT_MAX by less than half a step it is FLT_MAX, further out infinite.
// Spelled out because a conversion of a value outside float's range is
// undefined in C++.
float toSingle(double x)
{
    constexpr double kRoundsToInfinity = 0x1.ffffffp127; // FLT_MAX + half a step
    if (std::isnan(x) || std::fabs(x) <= FLT_MAX)
        return static_cast<float>(x);
    const float magnitude = std::fabs(x) < kRoundsToInfinity ? FLT_MAX : HUGE_VALF;
    return x < 0 ? -magnitude : magnitude;
}

// Converted first, then judged: a value the variable can hold as a normal
// single-precision number (or 0).
bool singleUsable(double x, float &single)
{
    single = toSingle(x);
    return x == 0 || (std::isfinite(single) && std::fabs(single) >= FLT_MIN);
}

} // namespace

CAniInput::~CAniInput() = default;

int CAniInput::deserialize(Kv::utils::IBuffer *source)
{
    if (!ReadHeader(source, ani_report::InputHeader))
        return 0;
    switch (m_byVersion) {
    case 10: return deserialize_v10(source);
    case 11: return deserialize_v11(source);
    default: return 0;
    }
}

int CAniInput::deserialize_v10(Kv::utils::IBuffer *source)
{
    if (!source)
        return 0;
    qovi_stream::FieldReader r(*source);
    r.int32(m_nVarType);
    r.string(m_strText1);
    r.string(m_strText2);
    r.string(m_strText3);
    r.float32(m_dUpper);
    r.float32(m_dLower);
    r.int32(m_nVarId);
    r.int32(m_bBlankStart);
    return ReadHotKey(r);
}

namespace {

// A bound from its expression, or without one the largest double on its side.
void readBound(qovi_stream::FieldReader &r, bool fromExpression, Kv::utils::MemoryBuffer &code, bool &isExpression,
               double &bound, double unbounded)
{
    isExpression = fromExpression;
    if (!fromExpression) {
        r.float32(bound);
        return;
    }
    if (r.block(code) && code.length() == 0) {
        isExpression = false;
        bound = unbounded;
    }
}

} // namespace

int CAniInput::deserialize_v11(Kv::utils::IBuffer *source)
{
    if (!source)
        return 0;
    qovi_stream::FieldReader r(*source);
    int32_t flags = 0;
    if (!r.int32(flags))
        return 0;
    m_bBlankStart = flags & 1;
    r.int32(m_nVarType);
    r.string(m_strText1);
    r.string(m_strText2);
    r.string(m_strText3);
    readBound(r, (flags & 4) != 0, m_upperCode, m_bUpperExpr, m_dUpper, DBL_MAX);
    readBound(r, (flags & 2) != 0, m_lowerCode, m_bLowerExpr, m_dLower, -DBL_MAX);
    r.int32(m_nVarId);
    return ReadHotKey(r);
}

// The key and modifier that end both layouts; no variable (id -1) has no type.
int CAniInput::ReadHotKey(qovi_stream::FieldReader &r)
{
    if (!ReadHotKeyItems(r))
        return 0;
    if (m_nVarId == -1)
        m_nVarType = -1;
    return 1;
}

int CAniInput::ChangeKBPosType(customed_input_info::keyboard_wnd_grid_index index)
{
    const int i = static_cast<int>(index);
    return i >= 0 && i <= 10 ? i : 5;
}

int CAniInput::Run(int action)
{
    if (!m_pDrawObj)
        return 0;
    switch (action) {
    case kTouch: mfBeginInput(); return 1;
    case kSynced:
        if (const char *text = __gui_sync_variable(this))
            Exchange(text);
        return 0;
    case kRefresh:
        UpdateBound(m_bUpperExpr, m_upperCode, m_dUpper, __LINE__);
        UpdateBound(m_bLowerExpr, m_lowerCode, m_dLower, __LINE__);
        return 1;
    default: return 0;
    }
}

// A bound whose expression did not run, or gave no number, stays as it was.
void CAniInput::UpdateBound(bool fromExpression, const Kv::utils::MemoryBuffer &code, double &bound, int line)
{
    if (!fromExpression)
        return;
    Script::ValueType value;
    if (Evaluate(code, value) && !std::isnan(value.getFloat())) {
        bound = value.getFloat();
        return;
    }
    logger_printf(10, "Run", "animation/aniinput.cpp", line, 0, ani_report::kLogFault, "CDrawEdit",
                  "script_SvrRunExpressFloat return erro!");
}

int CAniInput::GetAniOutputProperty()
{
    if (m_bOutputTaken)
        return 1;
    for (int i = 0; i < m_pDrawObj->m_arrayAnimate.GetSize(); ++i) {
        auto *connection = static_cast<CAniObj *>(m_pDrawObj->m_arrayAnimate.GetAt(i));
        if (!connection || connection->m_nAniType != ANI_OUTPUT)
            continue;
        if (auto *output = dynamic_cast<CAniOutput *>(connection)) {
            m_nOutputDecimals = output->m_nDecimals;
            m_bOutputTaken = 1;
            return 1;
        }
    }
    return 0;
}

std::string CAniInput::RangeText() const
{
    const double hi = std::max(m_dUpper, m_dLower), lo = std::min(m_dUpper, m_dLower);
    return cutUtf8(Kv::utils::String::format("%g,%g", lo, hi).str(), 63);
}

bool CAniInput::IntegerAccepted(double x) const
{
    if (!std::isfinite(x) || x > 2147483647.0 || x < -2147483648.0)
        return false;
    const double hi = std::max(m_dUpper, m_dLower), lo = std::min(m_dUpper, m_dLower);
    // NaN bounds differ, and no value lies above or below them.
    return hi == lo || (!(x > hi) && !(x < lo));
}

// One side of the real range test: against the bound itself when it comes
// from an expression, else as the single-precision value the variable holds.
bool CAniInput::SideAccepted(double x, bool fromExpression, bool upper) const
{
    const double hi = std::max(m_dUpper, m_dLower), lo = std::min(m_dUpper, m_dLower);
    if (fromExpression)
        return upper ? !(x > hi) : !(x < lo);
    float single = 0;
    if (!singleUsable(x, single))
        return false;
    return upper ? !(static_cast<double>(single) > hi) : !(static_cast<double>(single) < lo);
}

bool CAniInput::RealAccepted(double x) const
{
    if (!std::isfinite(x))
        return false;
    if (m_dUpper == m_dLower)
        return true;
    return SideAccepted(x, m_bUpperExpr, true) && SideAccepted(x, m_bLowerExpr, false);
}

void CAniInput::Commit()
{
    m_pDrawObj->SvrCommitOperationLog(kCommitAction);
}

// The output's decimals are taken as they were read; they are held to what
// the output itself shows, as a count from the stream would otherwise reach
// Qt's formatting unchecked.
std::string CAniInput::RealText(double value)
{
    QString text;
    const int decimals = GetAniOutputProperty() ? CAniOutput::ShownDecimals(m_nOutputDecimals) : -1;
    if (decimals < 0)
        text = QString("%1").arg(value, 0, 'g', decimals, QChar(' '));
    else
        text = QString("%1").arg(value, 0, 'f', decimals, QChar(' '));
    return toAsciiText(text).toStdString();
}

bool CAniInput::Keyboard(int keyboard, const std::string &shown, int numberKind, const char *second, const char *third,
                         std::string &entry)
{
    char buffer[kBufferBytes] = {};
    const std::string start = cutUtf8(shown, kBufferBytes - 1);
    std::memcpy(buffer, start.data(), start.size());
    if (__gui_input_dialog_open(keyboard, buffer, numberKind, m_strText1.c_str(), second, third, 0, 0, 0, 0) == 0)
        return false;
    buffer[kBufferBytes - 1] = '\0';
    entry = buffer;
    // What came back unchanged was not entered; a value longer than the
    // buffer is never written back cut.
    if (entry == start)
        entry = shown;
    return true;
}

void CAniInput::mfBeginInput()
{
    switch (m_nVarType) {
    case Number: InputNumber(); break;
    case Text: InputText(); break;
    case Switch: InputSwitch(); break;
    default: Commit(); break;
    }
}

// With blank start the keyboard opens empty; an empty entry writes nothing.
void CAniInput::InputNumber()
{
    double d = 0;
    int i = 0;
    const bool isReal = Rtdb_SvrGetFloat(m_nVarId, &d) == 0;
    const bool isInteger = Rtdb_SvrGetInt(m_nVarId, &i) == 0;
    if (!isInteger && !isReal)
        return;
    std::string shown;
    if (!m_bBlankStart)
        shown = isInteger ? integerText(i) : RealText(d);
    std::string entry;
    if (!Keyboard(1, shown, isInteger ? 1 : 0, nullptr, RangeText().c_str(), entry)) {
        ani_report::report(isInteger ? ani_report::InputIntegerKeyboard : ani_report::InputRealKeyboard, __LINE__);
        return;
    }
    if (entry != shown)
        ApplyNumber(entry.c_str(), isInteger, i, d);
}

void CAniInput::InputText()
{
    std::string current;
    if (!m_bBlankStart && Rtdb_SvrGetStr(m_nVarId, &current) != 0)
        return;
    std::string entry;
    if (!Keyboard(0, current, 0, nullptr, nullptr, entry)) {
        ani_report::report(ani_report::InputTextKeyboard, __LINE__);
        return;
    }
    ApplyText(entry.c_str(), current);
}

void CAniInput::InputSwitch()
{
    int i = 0;
    if (Rtdb_SvrGetInt(m_nVarId, &i) != 0)
        return;
    std::string entry;
    if (!Keyboard(2, integerText(i), -1, m_strText3.c_str(), m_strText2.c_str(), entry)) {
        ani_report::report(ani_report::InputSwitchKeyboard, __LINE__);
        return;
    }
    ApplySwitch(entry.c_str(), i);
}

void CAniInput::Exchange(const char *text)
{
    if (!text || !m_pDrawObj)
        return;
    switch (m_nVarType) {
    case Number: {
        double d = 0;
        int i = 0;
        const bool isReal = Rtdb_SvrGetFloat(m_nVarId, &d) == 0;
        const bool isInteger = Rtdb_SvrGetInt(m_nVarId, &i) == 0;
        if (isInteger || isReal)
            ApplyNumber(text, isInteger, i, d);
        break;
    }
    case Text: {
        std::string current;
        if (!m_bBlankStart && Rtdb_SvrGetStr(m_nVarId, &current) != 0)
            current.clear();
        ApplyText(text, current);
        break;
    }
    case Switch: {
        int i = 0;
        Rtdb_SvrGetInt(m_nVarId, &i);
        ApplySwitch(text, i);
        break;
    }
    default: Commit(); break;
    }
}

void CAniInput::ApplyNumber(const char *text, bool isInteger, int integer, double real)
{
    double x = 0;
    if (!parseNumber(text, x))
        return;
    if (isInteger) {
        if (!IntegerAccepted(x) || x == integer)
            return;
        Rtdb_SvrSetInt(m_nVarId, static_cast<int>(x), 0, 0);
    } else {
        if (!RealAccepted(x) || x == real)
            return;
        Rtdb_SvrSetFloat(m_nVarId, x, 0, 0);
    }
    Commit();
}

void CAniInput::ApplyText(const char *text, const std::string &current)
{
    if (current == text)
        return;
    Rtdb_SvrSetStr(m_nVarId, text, 0, 0);
    Commit();
}

void CAniInput::ApplySwitch(const char *text, int current)
{
    if (integerText(current) == text)
        return;
    Rtdb_SvrSetInt(m_nVarId, std::strtol(text, nullptr, 10) != 0 ? 1 : 0, 0, 0);
    Commit();
}
