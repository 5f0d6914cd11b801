// Torbel run-and-draw codes: the visibility program, the click record that a
// double press is measured from, and the touch codes handed to touch/.
#include "qovi_tools.h"
#include "script_host.h"
#include "object/torbel.h"

namespace {

enum Code : int {
    kFirstVisibility = -1,
    kVisibility = 0,
    kClickRecord = 11111,
    kNoAction = 88888,
    kPress = 22222,
    kMove = 66666,
    kRelease = 33333,
};

} // namespace

int Torbel::RunAndDrawObj(int code, int x, int y)
{
    switch (code) {
    case kFirstVisibility:
    case kVisibility: return EvaluateVisibility(code);
    case kClickRecord:
        // While m_bJustOpened is set, a click keeps the earlier tick and point, so the double
        // press is measured from the previous one.
        if (!m_bJustOpened) {
            m_llClickTick = Qovi_GetTickCount();
            m_ptClick[0] = x;
            m_ptClick[1] = y;
        }
        return 0;
    case kNoAction: return 1;
    case kPress: return Press(x, y);
    case kMove: return Move(x, y);
    case kRelease: return Release();
    default: return 0;
    }
}

int Torbel::EvaluateVisibility(int code)
{
    Script::ValueType value;
    const int ran = script_SvrRunProg(m_bufVisible.data(), static_cast<int>(m_bufVisible.length()), value, m_pHost);
    if (!ran) {
        // On the first evaluation, a program that does not run leaves the object visible and
        // reports 1; later failures change nothing and report 0.
        if (code == kFirstVisibility) {
            SvrSetObjVisible(1);
            return 1;
        }
        return 0;
    }
    const bool nonZero = value.getFloat() != 0;
    // Shown when the value is non-zero and m_nVisibleMode is 0, or when it is zero and the mode is
    // anything else: mode 1 with value 0 shows it.
    SvrSetObjVisible((m_nVisibleMode == 0) == nonZero ? 1 : 0);
    return code == kFirstVisibility ? 1 : ran;
}
