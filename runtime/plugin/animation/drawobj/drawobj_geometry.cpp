// CDrawObj geometry: region, cell units, drawing into a cell, validation region,
// font and distance scaling.
#include <QFont>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/checked_geometry.h"
#include "drawobj.h"
#include "kv_linguist.h"
#include "qovi_draw_pub_inter.h"

namespace {

using checked_geometry::clampToInt;
using checked_geometry::diff;
using checked_geometry::sum;

constexpr int kCellUnits = 10000;

// A box given by two corners, as origin and extent. The extent may exceed
// the int range (up to 2^32 - 1): it is kept whole.
struct Box {
    int x0, y0;
    int64_t w, h;
};

Box boxFromCorners(int x1, int y1, int x2, int y2)
{
    const int x0 = std::min(x1, x2);
    const int y0 = std::min(y1, y2);
    return {x0, y0, diff(std::max(x1, x2), x0), diff(std::max(y1, y2), y0)};
}

// a * b / c rounded half away from zero, as MulDiv rounds, in 64 bits: with
// an extent wider than the int range only the edge it gives is held to int.
// Here |a * b| stays below 2^63 (an int times an extent, or a difference of
// two ints times 10000). A zero c goes to MulDiv, which logs it and gives -1.
int64_t mulDivWide(int64_t a, int64_t b, int64_t c)
{
    if (c == 0)
        return QoviDrawPubInter::MulDiv(0, 0, 0);
    const int64_t p = a * b;
    const int64_t q = p / c, r = p % c;
    // |r| >= |c| - |r| without forming 2 * r, which could overflow.
    const uint64_t ur = static_cast<uint64_t>(r < 0 ? -r : r), uc = static_cast<uint64_t>(c < 0 ? -c : c);
    if (ur < uc - ur)
        return q;
    return (p < 0) == (c < 0) ? q + 1 : q - 1;
}

void cellToBox(CRect &rect, const Box &box)
{
    const auto toBox = [](int value, int origin, int64_t extent) {
        return clampToInt(sum(origin, mulDivWide(value, extent, kCellUnits)));
    };
    rect.left = toBox(rect.left, box.x0, box.w);
    rect.right = toBox(rect.right, box.x0, box.w);
    rect.top = toBox(rect.top, box.y0, box.h);
    rect.bottom = toBox(rect.bottom, box.y0, box.h);
}

void boxToCell(CRect &rect, const Box &box)
{
    const auto toCell = [](int value, int origin, int64_t extent) {
        return clampToInt(mulDivWide(diff(value, origin), kCellUnits, extent));
    };
    rect.left = toCell(rect.left, box.x0, box.w);
    rect.right = toCell(rect.right, box.x0, box.w);
    rect.top = toCell(rect.top, box.y0, box.h);
    rect.bottom = toCell(rect.bottom, box.y0, box.h);
}

// value * extent / 10000, rounded with the 0.49999 bias. Exact in double
// wherever the result fits an int.
int scaleCellToObj(int value, int64_t extent)
{
    double scaled = static_cast<double>(value) * extent / kCellUnits;
    scaled += scaled > 0 ? 0.49999 : -0.49999;
    return checked_geometry::truncToInt(scaled);
}

// Whole, as the cell conversion takes a box's extent.
int64_t width(const CRect &rect)
{
    return diff(rect.right, rect.left);
}

int64_t height(const CRect &rect)
{
    return diff(rect.bottom, rect.top);
}

int scaleObjToCell(int value, int64_t extent)
{
    return clampToInt(mulDivWide(value, kCellUnits, extent));
}

// Puts back m_rect and the second rectangle when a cell drawing ends.
class RectsRestorer {
public:
    explicit RectsRestorer(CDrawObj &object) : m_object(object), m_rect(object.m_rect)
    {
        if (object.m_pSizeRect)
            m_sizeRect = *object.m_pSizeRect;
    }
    ~RectsRestorer()
    {
        m_object.m_rect = m_rect;
        if (m_sizeRect && m_object.m_pSizeRect)
            *m_object.m_pSizeRect = *m_sizeRect;
    }
    RectsRestorer(const RectsRestorer &) = delete;
    RectsRestorer &operator=(const RectsRestorer &) = delete;

private:
    CDrawObj &m_object;
    CRect m_rect;
    std::optional<CRect> m_sizeRect;
};

} // namespace

// Edges beyond the int range stop at its ends, so a region never turns over.
void CDrawObj::get_region(int &left, int &top, int &right, int &bottom)
{
    int64_t grow = 0;
    if (m_bBorder || HasBlinkAnimation()) {
        const bool empty = m_rect.left == m_rect.right || m_rect.top == m_rect.bottom;
        grow = empty ? 0 : sum(m_logPen.lopnWidth.x, 1) / 2;
    }
    left = clampToInt(diff(m_rect.left, grow));
    top = clampToInt(diff(m_rect.top, grow));
    right = clampToInt(sum(diff(m_rect.right, 1), grow));
    bottom = clampToInt(sum(diff(m_rect.bottom, 1), grow));
}

void CDrawObj::ChangeCellToObj(int x1, int y1, int x2, int y2)
{
    const Box box = boxFromCorners(x1, y1, x2, y2);
    cellToBox(m_rect, box);
    if (m_pSizeRect)
        cellToBox(*m_pSizeRect, box);
}

void CDrawObj::ChangeObjToCell(int x1, int y1, int x2, int y2)
{
    const Box box = boxFromCorners(x1, y1, x2, y2);
    boxToCell(m_rect, box);
    if (m_pSizeRect)
        boxToCell(*m_pSizeRect, box);
}

void CDrawObj::DrawCellOne(QPainter *painter, CRect cell)
{
    // Both rectangles stay in cell units, so repeated cell drawings see the same object.
    RectsRestorer restorer(*this);
    ChangeCellToObj(cell.left, cell.top, cell.right, cell.bottom);
    Draw(painter);
}

void CDrawObj::GetValidateRgn(QRegion &region)
{
    CRect rect;
    GetValidateRect(rect);
    rect.NormalizeRect();
    if (m_bBorder) {
        const int pen = m_logPen.lopnWidth.x;
        rect.SetRect(clampToInt(diff(rect.left, pen)), clampToInt(diff(rect.top, pen)),
                     clampToInt(sum(rect.right, pen)), clampToInt(sum(rect.bottom, pen)));
    }
    // Right and bottom lie one past the last pixel: at INT_MIN nothing is left.
    const int64_t last = diff(rect.right, 1), lowest = diff(rect.bottom, 1);
    if (last < rect.left || lowest < rect.top) {
        region = QRegion();
        return;
    }
    region = QRegion(QRect(QPoint(rect.left, rect.top), QPoint(int(last), int(lowest))));
}

void CDrawObj::mfChangeFontCellToObj(CRect &rect, tagLOGFONTA &font)
{
    if (!m_bUseTxtChange)
        return;
    font.lfHeight = scaleCellToObj(font.lfHeight, height(rect));
    font.lfWidth = scaleCellToObj(font.lfWidth, width(rect));
}

// A stored font is scaled face by face, by each face's pixel size.
void CDrawObj::mfChangeFontCellToObj(CRect &rect, Kv::linguist::qovi_font_c &font)
{
    for (auto &face : font.faces())
        mfChangeFontCellToObj(rect, face.font, true);
}

void CDrawObj::mfChangeFontCellToObj(CRect &rect, QFont &font, bool enabled)
{
    if (!m_bUseTxtChange || !enabled)
        return;
    font.setPixelSize(scaleCellToObj(font.pixelSize(), height(rect)));
}

void CDrawObj::mfChangeDistanceCellToObj(CRect &rect, int &distance)
{
    if (m_bUseTxtChange)
        distance = scaleCellToObj(distance, height(rect));
}

void CDrawObj::mfChangeFontObjToCell(CRect &rect, tagLOGFONTA &font)
{
    if (!m_bUseTxtChange)
        return;
    font.lfHeight = scaleObjToCell(font.lfHeight, height(rect));
    font.lfWidth = scaleObjToCell(font.lfWidth, width(rect));
}

void CDrawObj::mfChangeFontObjToCell(CRect &rect, Kv::linguist::qovi_font_c &font)
{
    for (auto &face : font.faces())
        mfChangeFontObjToCell(rect, face.font, true);
}

void CDrawObj::mfChangeFontObjToCell(CRect &rect, QFont &font, bool enabled)
{
    if (!m_bUseTxtChange || !enabled)
        return;
    font.setPixelSize(scaleObjToCell(font.pixelSize(), height(rect)));
}

void CDrawObj::mfChangeDistanceObjToCell(CRect &rect, int &distance)
{
    if (m_bUseTxtChange)
        distance = scaleObjToCell(distance, height(rect));
}
