// The geometry connections: horizontal and vertical move, and size. Each maps
// its value range linearly onto offsets (move) or percentages (size) and
// measures from the owner as it was attached, so that repeated runs do not
// drift. Every result is kept inside the 32-bit range of the rectangle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "aniobj_kinds.h"
#include "aniobj_report.h"
#include "drawobj.h"
#include "field_reader.h"
#include "qovi_draw_pub_inter.h"
#include "qovi_tools.h"

namespace {

// Tolerance under which two range ends count as the same value.
constexpr double kEqual = 1e-6;
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

bool nearlyEqual(double a, double b)
{
    return Qovi_IsEqual(a, b, kEqual) != 0;
}

// Centre of an edge pair, the sum in 64 bits, truncated toward zero.
int64_t centre(int32_t a, int32_t b)
{
    // The 64-bit sum cannot overflow for any two edges; centre(-3, 0) is -1, not -2, because the
    // division truncates toward zero.
    return (static_cast<int64_t>(a) + b) / 2;
}

int32_t clampInt32(int64_t v)
{
    return static_cast<int32_t>(std::clamp(v, kIntMin, kIntMax));
}

} // namespace

// ---------------------------------------------------------------------------
// Move

int CAniMove::deserialize(Kv::utils::IBuffer *source)
{
    // Items after the header: lower and upper offset, then lower and upper value; NormaliseRange
    // then widens an empty value range by one, so Offset never divides by zero.
    if (!ReadHeader(source, MoveAxis().headerCode))
        return 0;
    qovi_stream::FieldReader r(*source);
    r.int32(m_nOffsetLower);
    r.int32(m_nOffsetUpper);
    r.float32(m_dLower);
    r.float32(m_dUpper);
    if (!r.ok())
        return 0;
    NormaliseRange();
    return 1;
}

void CAniMove::InitObj(CDrawObj *owner)
{
    if (!owner) {
        ani_report::report(MoveAxis().noOwnerCode, __LINE__);
        return;
    }
    m_pDrawObj = owner;
    const CRect &rc = owner->m_rect;
    // The centre is taken once, at attach; every Run adds its offset to this fixed centre, so the
    // same value always gives the same position.
    m_nCentre = static_cast<int32_t>(MoveAxis().horizontal ? centre(rc.left, rc.right) : centre(rc.top, rc.bottom));
    owner->m_bAnimated = 1;
}

int CAniMove::Run(int action)
{
    if (action != 0 || !m_pDrawObj)
        return 0;
    double x = 0;
    if (!EvaluateNumber(x)) {
        ani_report::report(MoveAxis().evaluateCode, __LINE__);
        return 0;
    }
    // With offsets 0 to 100 over values 0 to 10, a value of 5 gives an offset of 50, and an attach
    // centre of 200 gives a target of 250.
    const double offset = nearlyEqual(m_dUpper, m_dLower) ? m_nOffsetLower : Offset(x);
    double target = m_nCentre + offset;
    if (std::isnan(target))
        return 0;
    CRect &rc = m_pDrawObj->m_rect;
    int32_t &low = MoveAxis().horizontal ? rc.left : rc.top;
    int32_t &high = MoveAxis().horizontal ? rc.right : rc.bottom;
    const int64_t now = centre(low, high);
    // A target whose whole part equals the current centre leaves the owner alone and asks for no
    // redraw.
    if (std::trunc(target) == static_cast<double>(now))
        return 0;
    // Both edges stay inside the 32-bit range, whatever the value.
    const double lowest = static_cast<double>(now + kIntMin - std::min(low, high));
    const double highest = static_cast<double>(now + kIntMax - std::max(low, high));
    target = std::clamp(target, lowest, highest);
    // The distance is truncated, not the target: a target of 50.5 from a
    // centre of 100 moves by -49.
    const auto delta = static_cast<int64_t>(std::trunc(target - static_cast<double>(now)));
    // Both edges shift by the same distance, so the owner's extent on this axis is kept.
    low = static_cast<int32_t>(low + delta);
    high = static_cast<int32_t>(high + delta);
    return 1;
}

const CAniMove::Axis &CAniHMove::MoveAxis() const
{
    static const Axis axis{true, ani_report::HMoveHeader, ani_report::HMoveNoOwner, ani_report::HMoveEvaluate};
    return axis;
}

double CAniHMove::Offset(double x) const
{
    // Values outside the range are not clamped here: with offsets 0 to 100 over values 0 to 10, a
    // value of 20 gives 200, and only Run's 32-bit limits hold it in.
    return (static_cast<double>(m_nOffsetUpper) - m_nOffsetLower) * (x - m_dLower) / (m_dUpper - m_dLower) +
           m_nOffsetLower;
}

void CAniHMove::NormaliseRange()
{
    if (nearlyEqual(m_dUpper, m_dLower))
        m_dUpper = m_dLower + 1;
}

const CAniMove::Axis &CAniVMove::MoveAxis() const
{
    static const Axis axis{false, ani_report::VMoveHeader, ani_report::VMoveNoOwner, ani_report::VMoveEvaluate};
    return axis;
}

double CAniVMove::Offset(double x) const
{
    // The same line as the horizontal move, but dividing before multiplying, so results can differ
    // from it in the last bits.
    return (static_cast<double>(m_nOffsetUpper) - m_nOffsetLower) / (m_dUpper - m_dLower) * (x - m_dLower) +
           m_nOffsetLower;
}

void CAniVMove::NormaliseRange()
{
    if (nearlyEqual(m_dUpper, m_dLower))
        m_dUpper = m_dUpper + 1;
}

// ---------------------------------------------------------------------------
// Size

int CAniSize::deserialize(Kv::utils::IBuffer *source)
{
    if (!ReadHeader(source, ani_report::SizeHeader))
        return 0;
    qovi_stream::FieldReader r(*source);
    // Items after the header, in order: anchor, lower value, lower percent, upper value, upper
    // percent, target.
    r.int32(m_nAnchor);
    r.float32(m_dLower);
    r.int32(m_nPercentLower);
    r.float32(m_dUpper);
    r.int32(m_nPercentUpper);
    r.int32(m_nTarget);
    if (!r.ok())
        return 0;
    // A reversed range collapses to its lower end and is then widened by one: lower 10 and upper 5
    // become 10 to 11.
    m_dUpper = std::max(m_dUpper, m_dLower);
    if (nearlyEqual(m_dUpper, m_dLower))
        m_dUpper = m_dLower + 1;
    return 1;
}

void CAniSize::InitObj(CDrawObj *owner)
{
    if (!owner) {
        ani_report::report(ani_report::SizeNoOwner, __LINE__);
        return;
    }
    m_pDrawObj = owner;
    const CRect &rc = owner->m_rect;
    // The base size is measured once, at attach, and every percentage scales this base, not the
    // current size, so repeated runs do not compound.
    m_nBaseWidth = clampInt32(static_cast<int64_t>(rc.right) - rc.left);
    m_nBaseHeight = clampInt32(static_cast<int64_t>(rc.bottom) - rc.top);
    owner->m_bAnimated = 1;
}

bool CAniSize::Percent(double x, int &percent) const
{
    // Unlike the move connections, the value is held inside the range: with 0 to 10 mapped to 50
    // to 150 percent, 2.5 gives 50 + trunc(10 * 2.5) = 75, and 40 gives 150.
    if (x >= m_dUpper)
        x = m_dUpper;
    if (x <= m_dLower)
        x = m_dLower;
    double p = m_nPercentLower;
    if (!nearlyEqual(m_dUpper, m_dLower))
        p += std::trunc((static_cast<double>(m_nPercentUpper) - m_nPercentLower) / (m_dUpper - m_dLower) *
                        (x - m_dLower));
    if (std::isnan(p))
        return false;
    // A negative percentage becomes 0, which collapses the owner to no width and height.
    percent = static_cast<int>(std::clamp(p, 0.0, static_cast<double>(kIntMax)));
    return true;
}

CRect CAniSize::Scaled(int width, int height) const
{
    const CRect &rc = m_pDrawObj->m_rect;
    const int64_t l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    // Anchors: 0 scales both axes about the centre, 1 only the width and 2 only the height about
    // it, 3 keeps the bottom, 4 the top, 5 the right and 6 the left edge; any other anchor leaves
    // the rectangle unchanged.
    const int64_t cx = centre(rc.left, rc.right), cy = centre(rc.top, rc.bottom);
    // Halving truncates, so a centred width of 101 spans only 100.
    const int64_t w2 = width / 2, h2 = height / 2;
    int64_t edges[4] = {l, t, r, b};
    switch (m_nAnchor) {
    case 0:
        edges[0] = cx - w2;
        edges[1] = cy - h2;
        edges[2] = cx + w2;
        edges[3] = cy + h2;
        break;
    case 1:
        edges[0] = cx - w2;
        edges[2] = cx + w2;
        break;
    case 2:
        edges[1] = cy - h2;
        edges[3] = cy + h2;
        break;
    case 3: edges[1] = b - height; break;
    case 4: edges[3] = t + height; break;
    case 5: edges[0] = r - width; break;
    case 6: edges[2] = l + width; break;
    default: break;
    }
    return CRect(clampInt32(edges[0]), clampInt32(edges[1]), clampInt32(edges[2]), clampInt32(edges[3]));
}

int CAniSize::Run(int action)
{
    if (action != 0 || !m_pDrawObj)
        return 0;
    double x = 0;
    if (!EvaluateNumber(x)) {
        ani_report::report(ani_report::SizeEvaluate, __LINE__);
        return 0;
    }
    int percent = 0;
    if (!Percent(x, percent))
        return 0;
    // A base width of 200 at 75 percent gives 150.
    CRect scaled = Scaled(QoviDrawPubInter::MulDiv(m_nBaseWidth, percent, 100),
                          QoviDrawPubInter::MulDiv(m_nBaseHeight, percent, 100));
    CDrawObj &owner = *m_pDrawObj;
    // Target 0 resizes the owner itself, and only when the width or height differs; a moved
    // rectangle of the same size is not applied.
    if (m_nTarget == 0) {
        const CRect &now = owner.m_rect;
        if (static_cast<int64_t>(scaled.right) - scaled.left == static_cast<int64_t>(now.right) - now.left &&
            static_cast<int64_t>(scaled.bottom) - scaled.top == static_cast<int64_t>(now.bottom) - now.top)
            return 0;
        owner.SvrSize(scaled);
        return 1;
    }
    // Any other target stores the result as a second rectangle and marks it changed; a failed
    // allocation changes nothing.
    std::unique_ptr<CRect> second(new (std::nothrow) CRect(scaled));
    if (!second)
        return 0;
    // An unchanged second rectangle asks for no redraw.
    if (owner.m_pSizeRect && *owner.m_pSizeRect == *second)
        return 0;
    owner.m_pSizeRect = std::move(second);
    owner.m_bSizeChanged = 1;
    return 1;
}
