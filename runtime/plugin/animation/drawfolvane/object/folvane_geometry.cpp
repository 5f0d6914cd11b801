// Folvane geometry: region, cell units and drawing into a cell. Right and
// bottom are inclusive here, unlike CDrawObj's rectangle.
#include <algorithm>
#include <cstdint>

#include "object/folvane.h"
#include "object/folvane_report.h"
#include "qovi_draw_pub_inter.h"

namespace XYPictureDomain {
namespace {

constexpr int kCellUnits = 10000;
constexpr const char *kSourceFile = "folvane_geometry.cpp";

// Edges wrap as 32-bit values, without overflowing in the arithmetic.
int32_t edge(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

struct Box {
    int x0, y0, w, h;
};

Box boxFromCorners(int x1, int y1, int x2, int y2)
{
    const int x0 = std::min(x1, x2);
    const int y0 = std::min(y1, y2);
    return {x0, y0, edge(int64_t{std::max(x1, x2)} - x0), edge(int64_t{std::max(y1, y2)} - y0)};
}

// One axis of an inclusive span [first, last] in box units to cell units, and back.
void spanToCell(int32_t &first, int32_t &last, int origin, int extent)
{
    first = QoviDrawPubInter::MulDiv(edge(int64_t{first} - origin), kCellUnits, extent);
    last = edge(int64_t{QoviDrawPubInter::MulDiv(edge(int64_t{last} - origin + 1), kCellUnits, extent)} - 1);
}

void spanToBox(int32_t &first, int32_t &last, int origin, int extent)
{
    first = edge(int64_t{origin} + QoviDrawPubInter::MulDiv(first, extent, kCellUnits));
    last = edge(int64_t{origin} + QoviDrawPubInter::MulDiv(edge(int64_t{last} + 1), extent, kCellUnits) - 1);
}

// Puts m_rcRegion back when a cell drawing ends.
class RegionRestorer {
public:
    explicit RegionRestorer(CRect &region) : m_region(region), m_saved(region) {}
    ~RegionRestorer() { m_region = m_saved; }
    RegionRestorer(const RegionRestorer &) = delete;
    RegionRestorer &operator=(const RegionRestorer &) = delete;

private:
    CRect &m_region;
    const CRect m_saved;
};

} // namespace

void Folvane::get_region(int &left, int &top, int &right, int &bottom)
{
    const CRect &r = m_rcRegion;
    int grow = 0;
    if (int64_t{r.right} - r.left + 1 == 0 || int64_t{r.bottom} - r.top + 1 == 0)
        reportFault(540, "get_region函数，长或宽为0", "get_region", kSourceFile, __LINE__);
    else
        grow = edge((int64_t{m_logLinePen.lopnWidth.x} + 1) / 2);
    left = edge(int64_t{r.left} - grow);
    top = edge(int64_t{r.top} - grow);
    right = edge(int64_t{r.right} + grow + 1);
    bottom = edge(int64_t{r.bottom} + grow + 1);
}

void Folvane::set_region(int left, int top, int right, int bottom)
{
    m_rcRegion.SetRect(left, top, right, bottom);
    m_rcPlot = QRectF(left, top, double(right) - left + 1, double(bottom) - top + 1);
    m_rcSquaredPlot = QRectF();
}

void Folvane::ChangeObjToCell(int x1, int y1, int x2, int y2)
{
    const Box box = boxFromCorners(x1, y1, x2, y2);
    spanToCell(m_rcRegion.left, m_rcRegion.right, box.x0, box.w);
    spanToCell(m_rcRegion.top, m_rcRegion.bottom, box.y0, box.h);
}

void Folvane::ChangeCellToObj(int x1, int y1, int x2, int y2)
{
    const Box box = boxFromCorners(x1, y1, x2, y2);
    spanToBox(m_rcRegion.left, m_rcRegion.right, box.x0, box.w);
    spanToBox(m_rcRegion.top, m_rcRegion.bottom, box.y0, box.h);
}

// The base puts back only its own rectangle; the region stays in cell units too,
// so repeated cell drawings see the same object.
void Folvane::DrawCellOne(QPainter *painter, CRect cell)
{
    RegionRestorer restorer(m_rcRegion);
    CDrawObj::DrawCellOne(painter, cell);
}

} // namespace XYPictureDomain
