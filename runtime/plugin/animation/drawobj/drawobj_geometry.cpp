// CDrawObj geometry: region, cell units, drawing into a cell, validation region,
// font and distance scaling.
#include <QFont>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <optional>

#include "drawobj.h"
#include "kv_linguist.h"
#include "qoviDrawPubInter.h"

namespace {

constexpr int kCellUnits = 10000;

// A box given by two corners, as origin and extent.
struct Box {
    int x0, y0, w, h;
};

Box boxFromCorners(int x1, int y1, int x2, int y2)
{
    const int x0 = std::min(x1, x2);
    const int y0 = std::min(y1, y2);
    return {x0, y0, std::max(x1, x2) - x0, std::max(y1, y2) - y0};
}

void cellToBox(CRect &rect, const Box &box)
{
    rect.left = box.x0 + QoviDrawPubInter::MulDiv(rect.left, box.w, kCellUnits);
    rect.right = box.x0 + QoviDrawPubInter::MulDiv(rect.right, box.w, kCellUnits);
    rect.top = box.y0 + QoviDrawPubInter::MulDiv(rect.top, box.h, kCellUnits);
    rect.bottom = box.y0 + QoviDrawPubInter::MulDiv(rect.bottom, box.h, kCellUnits);
}

void boxToCell(CRect &rect, const Box &box)
{
    rect.left = QoviDrawPubInter::MulDiv(rect.left - box.x0, kCellUnits, box.w);
    rect.right = QoviDrawPubInter::MulDiv(rect.right - box.x0, kCellUnits, box.w);
    rect.top = QoviDrawPubInter::MulDiv(rect.top - box.y0, kCellUnits, box.h);
    rect.bottom = QoviDrawPubInter::MulDiv(rect.bottom - box.y0, kCellUnits, box.h);
}

// value * extent / 10000, rounded with the 0.49999 bias.
int scaleCellToObj(int value, int extent)
{
    double scaled = static_cast<double>(value) * extent / kCellUnits;
    scaled += scaled > 0 ? 0.49999 : -0.49999;
    return static_cast<int>(scaled);
}

int scaleObjToCell(int value, int extent)
{
    return QoviDrawPubInter::MulDiv(value, kCellUnits, extent);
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

void CDrawObj::get_region(int &left, int &top, int &right, int &bottom)
{
    int grow = 0;
    if (m_bBorder || HasBlinkAnimation()) {
        const bool empty = m_rect.left == m_rect.right || m_rect.top == m_rect.bottom;
        grow = empty ? 0 : (m_logPen.lopnWidth.x + 1) / 2;
    }
    left = m_rect.left - grow;
    top = m_rect.top - grow;
    right = m_rect.right - 1 + grow;
    bottom = m_rect.bottom - 1 + grow;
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
        const int width = m_logPen.lopnWidth.x;
        rect.SetRect(rect.left - width, rect.top - width, rect.right + width, rect.bottom + width);
    }
    region = QRegion(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
}

void CDrawObj::mfChangeFontCellToObj(CRect &rect, tagLOGFONTA &font)
{
    if (!m_bUseTxtChange)
        return;
    font.lfHeight = scaleCellToObj(font.lfHeight, rect.Height());
    font.lfWidth = scaleCellToObj(font.lfWidth, rect.Width());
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
    font.setPixelSize(scaleCellToObj(font.pixelSize(), rect.Height()));
}

void CDrawObj::mfChangeDistanceCellToObj(CRect &rect, int &distance)
{
    if (m_bUseTxtChange)
        distance = scaleCellToObj(distance, rect.Height());
}

void CDrawObj::mfChangeFontObjToCell(CRect &rect, tagLOGFONTA &font)
{
    if (!m_bUseTxtChange)
        return;
    font.lfHeight = scaleObjToCell(font.lfHeight, rect.Height());
    font.lfWidth = scaleObjToCell(font.lfWidth, rect.Width());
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
    font.setPixelSize(scaleObjToCell(font.pixelSize(), rect.Height()));
}

void CDrawObj::mfChangeDistanceObjToCell(CRect &rect, int &distance)
{
    if (m_bUseTxtChange)
        distance = scaleObjToCell(distance, rect.Height());
}
