// Torbel icon view: the grid of cells of the current folder and the two roots
// as cells. Cells wrap when they pass the content area's right edge; only the
// cells inside the index window are drawn.
#include <QPainter>

#include "object/torbel.h"
#include "paint/torbel_geometry.h"

using torbel_geometry::atLeastOne;
using torbel_geometry::box;
using torbel_geometry::clampToInt;
using torbel_geometry::product;
using torbel_geometry::truncToInt;

// The cell's far corner is worked out in float: far from the origin its step
// is coarse (128 pixels at 1.4e9), so the cell's measured size may come out
// 0 or less. Cells always step by one pixel at least.
QRect Torbel::FirstCell(int64_t x0, int64_t y0) const
{
    const int ib = atLeastOne(m_nIconSize);
    return box(x0, y0, truncToInt(float(ib + x0) + 2 * m_fIconMargin),
               truncToInt(float(ib + y0 + ib / 4) + 2 * m_fIconMargin));
}

int Torbel::CellWidth() const
{
    return atLeastOne(torbel_geometry::width(m_rcCell));
}

int Torbel::CellHeight() const
{
    return atLeastOne(torbel_geometry::height(m_rcCell));
}

int64_t Torbel::CustomIconSide() const
{
    // A row's picture is its height less a quarter at each side, one pixel
    // more at most; a cell's is the icon size.
    return std::max<int64_t>(atLeastOne(m_nIconSize), int64_t(atLeastOne(m_nRowHeight)) + 1);
}

int64_t Torbel::IconColumns() const
{
    return ContentWidth() / CellWidth();
}

void Torbel::DrawIconCell(QPainter *painter, const QRect &cell, const QString &label, bool folder, int index,
                          bool highlighted)
{
    const int ib = atLeastOne(m_nIconSize);
    if (highlighted)
        DrawHighlight(painter,
                      box(int64_t(cell.left()) + 4, int64_t(cell.top()) + 4, int64_t(cell.right()) - 4, cell.bottom()));
    const int64_t px = truncToInt(cell.left() + m_fIconMargin), py = truncToInt(cell.top() + m_fIconMargin);
    const QRect picture = box(px, py, px + ib - 1, py + ib - 1);
    if (folder)
        painter->drawImage(picture, m_imgFolder);
    else if (QRect target = picture; !ChangeFilePicture(painter, index, target))
        painter->drawImage(picture, m_imgDocument);
    painter->setFont(m_qfIcon);
    painter->setPen(QPen(QBrush(QColor(QRgb(m_crIconText))), 1));
    painter->setBackgroundMode(Qt::TransparentMode);
    DrawRowText(painter, box(px, py + ib, px + ib - 1, cell.bottom()), label, Qt::AlignCenter | Qt::TextSingleLine,
                Qt::ElideRight, m_qfIcon);
}

void Torbel::DrawPathfile_Block(QPainter *painter)
{
    const int ib = atLeastOne(m_nIconSize);
    // The grid's origin unclamped, so that cells keep their place when the
    // content's top lies near INT_MIN.
    const int64_t x0 = m_rcContent.left(), y0 = int64_t(m_rcContent.top()) - m_nVOffset;
    m_rcRows = torbel_geometry::shifted(m_rcContent, 0, -int64_t(m_nVOffset));
    FileStorage();
    m_rcCell = FirstCell(x0, y0);
    m_nShown = 0;
    const int64_t bw = CellWidth(), bh = CellHeight();
    const int64_t cols = std::max<int64_t>(IconColumns(), 1);
    const int64_t visibleRows = ContentHeight() / bh;
    const int64_t firstRow = m_nVOffset / bh;
    m_nFirstIndex = clampToInt(std::max<int64_t>(product(cols, firstRow), 0));
    m_nLastIndex = clampToInt(product(cols, firstRow + visibleRows + 2));
    // Cells wrap once they pass the content's right edge: `cols` to a line.
    RemoveDotEntries();
    const int count = m_listShow.size();
    const auto cellAt = [&](int64_t i) {
        const int64_t x = x0 + (i % cols) * bw, y = y0 + (i / cols) * bh;
        return box(x, y, x + bw - 1, y + bh - 1);
    };
    // Of the index window only the cells the painter can show are drawn: a
    // picture and its label reach at most ib + 2m + 1 beyond the cell's corner.
    const int64_t reach = std::max<int64_t>({bw, bh, int64_t(ib) + 2 * int64_t(m_fIconMargin) + 1});
    const QRectF seen = paintableBox(*painter, 0);
    const torbel_geometry::IndexRange lines = torbel_geometry::indicesSeen(seen, Qt::Vertical, y0, bh, reach);
    const torbel_geometry::IndexRange columns = torbel_geometry::indicesSeen(seen, Qt::Horizontal, x0, bw, reach);
    const int64_t first = m_nFirstIndex, last = std::min<int64_t>(m_nLastIndex, count - 1);
    const int64_t lineFrom = std::max<int64_t>(lines.first, first / cols);
    const int64_t lineTo = std::min<int64_t>(lines.last, last / cols);
    const int64_t columnFrom = std::max<int64_t>(columns.first, 0), columnTo = std::min(columns.last, cols - 1);
    for (int64_t line = lineFrom; line <= lineTo; ++line) {
        for (int64_t column = columnFrom; column <= columnTo; ++column) {
            const int64_t i = line * cols + column;
            if (i < first || i > last)
                continue;
            const QFileInfo &entry = m_listShow.at(int(i));
            DrawIconCell(painter, cellAt(i), entry.fileName(), entry.isDir(), int(i), m_bSelected && m_nSelIndex == i);
        }
    }
    if (count > 0)
        m_rcCell = cellAt(count - 1);
    m_nShown = count;
    m_nItemCount = m_nShown;
}

void Torbel::DrawRootdirectory_Block(QPainter *painter)
{
    const bool user = m_bShowUser == 1, usb = m_bShowUsb == 1;
    const int bw = CellWidth(), bh = CellHeight();
    if (user)
        m_rcUserRoot = m_rcCell;
    if (usb) {
        m_rcUsbRoot = m_rcCell;
        if (user) {
            m_rcUsbRoot = torbel_geometry::shifted(m_rcCell, bw, 0);
            if (int64_t(m_rcCell.right()) + bw > m_rcContent.right())
                m_rcUsbRoot = torbel_geometry::shifted(m_rcCell, 0, bh);
        }
    }
    if (user)
        DrawIconCell(painter, m_rcUserRoot, QStringLiteral("user_dir"), true, -1, m_bUserSelected != 0);
    if (usb)
        DrawIconCell(painter, m_rcUsbRoot, QStringLiteral("usb"), true, -1, m_bUsbSelected != 0);
}
