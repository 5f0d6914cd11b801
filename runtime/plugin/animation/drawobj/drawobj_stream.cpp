// CDrawObj base property stream, little-endian, no header:
//   uint8 header byte; int32 A, int32 B (access right from their high words;
//   bit 0x100 of A announces: int32 dropped, int32 log switch, string log text)
//   4 int32 rectangle; 2 bytes border (first); 16-byte pen; 2 bytes fill
//   (first); 12-byte brush; uint16 animation flag; uint16 dropped; string
//   name; int32, int32 kept
//   int32 n, n event records (the host's form)
//   int32 m, m connections: int32 type code, then the connection's items
// Pen and brush colours are Windows 0x00BBGGRR, swapped into Qt order; a pen
// style other than solid, dash and null reads as solid. Reading stops at the
// first failure; what was read before keeps its value. The lists hold only
// records and connections read in full; connections are attached to the
// object only when the whole stream was read.
#include <memory>
#include <new>

#include "aniobj.h"
#include "drawobj.h"
#include "field_reader.h"
#include "logger.h"

namespace {

constexpr int32_t kLogItemsFlag = 0x100;

uint32_t highWord(int32_t v)
{
    return static_cast<uint32_t>(v) >> 16;
}

// A count of elements that each take at least `bytes` bytes, against what is
// left, compared without sign so that a negative count also fails.
bool countFits(int32_t n, uint64_t bytes, int64_t remaining)
{
    return static_cast<uint64_t>(static_cast<int64_t>(n)) <= static_cast<uint64_t>(remaining) / bytes;
}

// Solid (0), dash (1) and null (5) are kept.
uint32_t storedPenStyle(uint32_t style)
{
    return style == 0 || style == 1 || style == 5 ? style : 0;
}

} // namespace

int CDrawObj::deserialize(Kv::utils::IBuffer *source)
{
    if (!source)
        return 0;
    qovi_stream::FieldReader r(*source);
    int32_t a = 0, b = 0;
    r.uint8(m_byHeader);
    // Each half is set as its word is read, so a stream cut between them keeps the first.
    if (r.int32(a))
        m_nAccessRight = (m_nAccessRight & 0xFFFF0000u) | highWord(a);
    if (!r.int32(b))
        return 0;
    m_nAccessRight = (highWord(b) << 16) | (m_nAccessRight & 0xFFFFu);
    if (a & kLogItemsFlag) {
        r.skipInt32();
        r.int32(m_bOperationLog);
        r.string(m_strLogInfo);
    }
    if (!ReadAppearance(r))
        return 0;
    for (int i = 0; i < m_arrayAnimate.GetSize(); ++i)
        if (auto *animation = static_cast<CAniObj *>(m_arrayAnimate.GetAt(i)))
            animation->InitObj(this);
    uint16_t aniFlag = 0, dropped = 0;
    if (r.uint16(aniFlag))
        m_nAniFlag = aniFlag;
    r.uint16(dropped);
    r.string(m_strName);
    r.int32(m_nExtra1);
    r.int32(m_nExtra2);
    if (!r.ok())
        return 0;
    DeleteAnimations();
    DeleteEvents();
    if (!ReadEvents(r, *source) || !ReadAnimations(r, *source))
        return 0;
    for (int i = 0; i < m_arrayAnimate.GetSize(); ++i)
        static_cast<CAniObj *>(m_arrayAnimate.GetAt(i))->InitObj(this);
    return 1;
}

bool CDrawObj::ReadAppearance(qovi_stream::FieldReader &r)
{
    r.int32(m_rect.left);
    r.int32(m_rect.top);
    r.int32(m_rect.right);
    r.int32(m_rect.bottom);
    uint16_t border = 0, fill = 0;
    if (r.uint16(border))
        m_bBorder = border & 0xFF;
    if (r.pen(m_logPen))
        m_logPen.lopnStyle = storedPenStyle(m_logPen.lopnStyle);
    if (r.uint16(fill))
        m_bFill = fill & 0xFF;
    r.brush(m_logBrush);
    return r.ok();
}

bool CDrawObj::ReadEvents(qovi_stream::FieldReader &r, Kv::utils::IBuffer &source)
{
    int32_t n = 0;
    if (!r.int32(n) || !countFits(n, 1, r.remaining()))
        return false;
    for (int32_t i = 0; i < n; ++i) {
        std::unique_ptr<CEventDispatch> event(new (std::nothrow) CEventDispatch());
        if (!event) {
            monitor_report(10, 1, "Create m_arrayEvent obj is fail", 1);
            logger_printf(10, "deserialize", "drawobj_stream.cpp", __LINE__, 0, 1, "DrawObj",
                          "Drawobj Create Event is error %d", i);
            return false;
        }
        if (!event->deserialize(&source))
            return false;
        m_arrayEvent.push_back(event.release());
    }
    return true;
}

bool CDrawObj::ReadAnimations(qovi_stream::FieldReader &r, Kv::utils::IBuffer &source)
{
    int32_t m = 0;
    if (!r.int32(m) || !countFits(m, 4, r.remaining()))
        return false;
    for (int32_t j = 0; j < m; ++j) {
        uint32_t type = 0;
        if (!r.uint32(type))
            return false;
        std::unique_ptr<CAniObj> animation(CAniObj::SvrCreateObject(type));
        if (!animation) {
            monitor_report(10, 2, "Create Animation obj is fail", 1);
            logger_printf(10, "deserialize", "drawobj_stream.cpp", __LINE__, 0, 1, "DrawObj",
                          "Drawobj Create animation property is error %u", type);
            return false;
        }
        if (!animation->deserialize(&source)) {
            monitor_report(10, 3, "m_arrayAnimate Serialize is fail", 1);
            logger_printf(10, "deserialize", "drawobj_stream.cpp", __LINE__, 0, 1, "DrawObj",
                          "animation serialize is error");
            return false;
        }
        m_arrayAnimate.Add(animation.release());
    }
    return true;
}
