// CDrawObj: class glue, lifetime, plain accessors and the visibility/blink word.
#include "drawobj.h"

#include <cstdlib>

#include "aniobj.h"
#include "common/checked_geometry.h"

namespace {

bool onesDigitSet(int32_t word)
{
    // Any nonzero ones digit counts as set, so 12 reads as set just as 11 does.
    return word % 10 != 0;
}

int32_t withOnesDigit(int32_t word, bool set)
{
    // Replaces the ones digit with 1 or 0 and keeps the rest: 23 becomes 21 when set and 20 when
    // cleared.
    return word - word % 10 + (set ? 1 : 0);
}

} // namespace

rtti::object_c *CDrawObj::clazz_cCDrawObj::new_instance() const
{
    return new CDrawObj(); // owned by the host
}

const rtti::clazz_c &CDrawObj::get_static_class()
{
    // A function-local static is built once, and cast compares against its address.
    static const clazz_cCDrawObj clazz;
    return clazz;
}

CDrawObj::CDrawObj() = default;

CDrawObj::~CDrawObj()
{
    DeleteAnimations();
    DeleteEvents();
}

void CDrawObj::DeleteAnimations()
{
    for (int i = 0; i < m_arrayAnimate.GetSize(); ++i)
        delete static_cast<CAniObj *>(m_arrayAnimate.GetAt(i));
    m_arrayAnimate.RemoveAll();
}

void CDrawObj::DeleteEvents()
{
    for (CEventDispatch *event : m_arrayEvent)
        delete event;
    m_arrayEvent.clear();
}

bool CDrawObj::HasBlinkAnimation() const
{
    for (int i = 0; i < m_arrayAnimate.GetSize(); ++i) {
        auto *animation = static_cast<CAniObj *>(m_arrayAnimate.GetAt(i));
        // Looks for a connection whose GetObjType reports 1; null entries are skipped.
        if (animation && animation->GetObjType() == 1)
            return true;
    }
    return false;
}

const rtti::clazz_c &CDrawObj::get_class() const
{
    return get_static_class();
}

void *CDrawObj::cast(const rtti::clazz_c &clazz) const
{
    // Matches by the address of the class object; any other class is left to draw_object_c.
    if (&clazz == &get_static_class())
        return const_cast<CDrawObj *>(this);
    return draw_object_c::cast(clazz);
}

void CDrawObj::Draw(QPainter *) {}

// One past the last pixel: a host region that ends at INT_MAX keeps INT_MAX.
void CDrawObj::set_region(int left, int top, int right, int bottom)
{
    using checked_geometry::clampToInt;
    // For example, the host region (0,0,99,49) becomes the rectangle (0,0,100,50).
    m_rect.SetRect(left, top, clampToInt(checked_geometry::sum(right, 1)),
                   clampToInt(checked_geometry::sum(bottom, 1)));
}

int CDrawObj::get_ani_flag()
{
    // The 0x200 bit is always reported as set, whatever m_nAniFlag holds.
    return m_nAniFlag | 0x200;
}

// Every connection runs, also after one asked for a redraw; the point is
// not passed on.
int CDrawObj::RunAndDrawObj(int code, int, int)
{
    int changed = 0;
    for (int i = 0; i < m_arrayAnimate.GetSize(); ++i)
        if (auto *animation = static_cast<CAniObj *>(m_arrayAnimate.GetAt(i)))
            changed |= animation->Run(code) != 0 ? 1 : 0;
    return changed;
}

std::vector<CEventDispatch *> *CDrawObj::get_event_dispatch_array()
{
    return &m_arrayEvent;
}

const char *CDrawObj::get_draw_object_name()
{
    return m_strName.c_str();
}

int CDrawObj::SvrRunFunc(void *)
{
    return 1;
}

int CDrawObj::get_access_right()
{
    return static_cast<int>(m_nAccessRight);
}

int CDrawObj::get_draw_object_visible()
{
    return SvrGetObjVisible();
}

void CDrawObj::set_draw_object_host(Script::IHost *host)
{
    m_pHost = host;
}

Script::IHost *CDrawObj::get_draw_object_host() const
{
    return m_pHost;
}

int CDrawObj::get_draw_object_operation_log_on() const
{
    return m_bOperationLog != 0 ? 1 : 0;
}

void CDrawObj::set_proxy(draw_object_c *proxy)
{
    m_pProxy = proxy;
}

int CDrawObj::SvrGetTypeID()
{
    return 0x5000;
}

void CDrawObj::SvrOffset(long long, long long) {}

void CDrawObj::RestoreBlinkColor(int penColor, int brushColor, int, unsigned border, unsigned fill)
{
    // Counterpart of SaveBlinkColor; the third argument is ignored, and the casts keep the bits of
    // each colour.
    m_logPen.lopnColor = static_cast<uint32_t>(penColor);
    m_logBrush.lbColor = static_cast<uint32_t>(brushColor);
    m_bBorder = static_cast<int32_t>(border);
    m_bFill = static_cast<int32_t>(fill);
}

void CDrawObj::SaveBlinkColor(int &penColor, int &brushColor, int &, unsigned &border, unsigned &fill)
{
    penColor = static_cast<int>(m_logPen.lopnColor);
    brushColor = static_cast<int>(m_logBrush.lbColor);
    border = static_cast<unsigned>(m_bBorder);
    fill = static_cast<unsigned>(m_bFill);
}

int CDrawObj::GetObjType()
{
    return 0;
}

void CDrawObj::SvrSize(CRect &rect)
{
    m_rect = rect;
}

void CDrawObj::GetValidateRect(CRect &rect)
{
    rect = m_rect;
}

void CDrawObj::GetObjText(Kv::utils::String &text)
{
    // The base object holds no text: it reads as empty, and SetObjText below discards writes.
    text = "";
}

void CDrawObj::SetObjText(Kv::utils::String) {}

int CDrawObj::SvrGetOldVisible()
{
    return m_nOldVisible;
}

int CDrawObj::SvrGetObjVisible()
{
    // Both visibility accessors act only on the ones digit of m_nVisibleBlink and leave the blink
    // digit alone.
    return onesDigitSet(m_nVisibleBlink) ? 1 : 0;
}

void CDrawObj::SvrSetObjVisible(unsigned visible)
{
    m_nVisibleBlink = withOnesDigit(m_nVisibleBlink, visible != 0);
}

int CDrawObj::SvrGetBlinkState()
{
    // Any word of magnitude 10 or more reads as blinking, so the starting 11 gives 1.
    return std::abs(m_nVisibleBlink) >= 10 ? 1 : 0;
}

void CDrawObj::SvrSetBlinkState(bool on)
{
    // Keeps the ones digit and sets the tens digit to 1 or 0: 11 turned off becomes 1, and any
    // higher digits are dropped.
    m_nVisibleBlink = m_nVisibleBlink % 10 + (on ? 10 : 0);
}

void CDrawObj::SvrSetFirstFresh(unsigned value)
{
    m_nFirstFresh = static_cast<int32_t>(value);
}

int CDrawObj::SvrGetFirstFresh()
{
    return m_nFirstFresh;
}

int CDrawObj::mfCheckDraw()
{
    // An empty rectangle returns 1 at once; otherwise 1 comes only while the tens digit is 0, so
    // the starting word 11 gives 0.
    if (m_rect.left == m_rect.right || m_rect.top == m_rect.bottom)
        return 1;
    return (m_nVisibleBlink / 10) % 10 == 0 ? 1 : 0;
}
