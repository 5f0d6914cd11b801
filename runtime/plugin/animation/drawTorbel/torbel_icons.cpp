// Torbel icon view: the grid of cells of the current folder and the two roots
// as cells. Cells wrap when they pass the content area's right edge; only the
// cells inside the index window are drawn.
#include <QPainter>

#include "torbel.h"
#include "torbel_geometry.h"

using torbel_geometry::atLeastOne;
using torbel_geometry::box;
using torbel_geometry::truncToInt;

// Whole cells that fit across the content width, for example 250 / 61 gives 4; it reads the cell
// size that the last DrawPathfile_Block left in m_rcCell.
int Torbel::IconColumns() const
{
    return ContentWidth() / m_rcCell.width();
}

// The highlight is inset 4 pixels on the left, top and right. The picture is a square of the icon
// size, placed at the cell corner plus the margin. The label sits in the box under the picture, as
// wide as the picture, and is elided on the right.
void Torbel::DrawIconCell(QPainter *painter, const QRect &cell, const QString &label, bool folder, int index,
                          bool highlighted)
{
    const int ib = atLeastOne(m_nIconSize);
    if (highlighted)
        DrawHighlight(painter, box(cell.left() + 4, cell.top() + 4, cell.right() - 4, cell.bottom()));
    const int px = truncToInt(cell.left() + m_fIconMargin), py = truncToInt(cell.top() + m_fIconMargin);
    const QRect picture(px, py, ib, ib);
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

// Example: icon 48 and margin 6 give a cell box of x0..x0+60 by y0..y0+72, which is 61 by 73
// inclusive. With a vertical offset of 150 the first row is 2; with 4 columns and 4 visible rows
// the window is indexes 8 to 32. The two extra rows cover rows that are only partly shown at
// either edge.
void Torbel::DrawPathfile_Block(QPainter *painter)
{
    const int ib = atLeastOne(m_nIconSize);
    m_rcRows = m_rcContent.translated(0, -m_nVOffset);
    const int x0 = m_rcRows.left(), y0 = m_rcRows.top();
    FileStorage();
    m_rcCell = box(x0, y0, truncToInt(ib + x0 + 2 * m_fIconMargin), truncToInt(ib + y0 + ib / 4 + 2 * m_fIconMargin));
    m_nShown = 0;
    const int bw = m_rcCell.width(), bh = m_rcCell.height();
    const int cols = std::max(ContentWidth() / bw, 1);
    const int visibleRows = ContentHeight() / bh;
    const int firstRow = m_nVOffset / bh;
    m_nFirstIndex = std::max(cols * firstRow, 0);
    m_nLastIndex = cols * (firstRow + visibleRows + 2);
    // Cells wrap once they pass the content's right edge: `cols` to a line.
    RemoveDotEntries();
    const int count = m_listShow.size();
    const QRect first = m_rcCell;
    // Column i % cols, row i / cols: with 4 columns, index 9 is column 1, row 2.
    const auto cellAt = [&](int i) { return first.translated((i % cols) * bw, (i / cols) * bh); };
    const int last = std::min(m_nLastIndex, count - 1);
    for (int i = m_nFirstIndex; i <= last; ++i) {
        const QFileInfo &entry = m_listShow.at(i);
        DrawIconCell(painter, cellAt(i), entry.fileName(), entry.isDir(), i, m_bSelected && m_nSelIndex == i);
    }
    // DrawRootdirectory_Block places the roots from m_rcCell, so the value it holds on exit
    // matters.
    if (count > 0)
        m_rcCell = cellAt(count - 1);
    m_nShown = count;
    m_nItemCount = m_nShown;
}

// The USB root sits one cell right of the user root, or one cell down when that would pass the
// content edge. Both roots are drawn as folders with index -1, so no file picture is looked up.
void Torbel::DrawRootdirectory_Block(QPainter *painter)
{
    const bool user = m_bShowUser == 1, usb = m_bShowUsb == 1;
    const int bw = m_rcCell.width(), bh = m_rcCell.height();
    if (user)
        m_rcUserRoot = m_rcCell;
    if (usb) {
        m_rcUsbRoot = m_rcCell;
        if (user) {
            m_rcUsbRoot.translate(bw, 0);
            if (m_rcUsbRoot.right() > m_rcContent.right())
                m_rcUsbRoot = m_rcCell.translated(0, bh);
        }
    }
    if (user)
        DrawIconCell(painter, m_rcUserRoot, QStringLiteral("user_dir"), true, -1, m_bUserSelected != 0);
    if (usb)
        DrawIconCell(painter, m_rcUsbRoot, QStringLiteral("usb"), true, -1, m_bUsbSelected != 0);
}
