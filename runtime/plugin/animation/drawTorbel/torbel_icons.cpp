// Torbel icon view: the grid of cells of the current folder and the two roots
// as cells. Cells wrap when they pass the content area's right edge; only the
// cells inside the index window are drawn.
#include <QPainter>

#include "torbel.h"
#include "torbel_geometry.h"

using torbel_geometry::atLeastOne;
using torbel_geometry::box;
using torbel_geometry::trunc;

int Torbel::IconColumns() const
{
    return ContentWidth() / m_rcCell.width();
}

void Torbel::DrawIconCell(QPainter *painter, const QRect &cell, const QString &label, bool folder, int index,
                          bool highlighted)
{
    const int ib = atLeastOne(m_nIconSize);
    if (highlighted)
        DrawHighlight(painter, box(cell.left() + 4, cell.top() + 4, cell.right() - 4, cell.bottom()));
    const int px = trunc(cell.left() + m_fIconMargin), py = trunc(cell.top() + m_fIconMargin);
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

void Torbel::DrawPathfile_Block(QPainter *painter)
{
    const int ib = atLeastOne(m_nIconSize);
    m_rcRows = m_rcContent.translated(0, -m_nVOffset);
    const int x0 = m_rcRows.left(), y0 = m_rcRows.top();
    FileStorage();
    m_rcCell = box(x0, y0, trunc(ib + x0 + 2 * m_fIconMargin), trunc(ib + y0 + ib / 4 + 2 * m_fIconMargin));
    m_nShown = 0;
    const int bw = m_rcCell.width(), bh = m_rcCell.height();
    const int cols = std::max(ContentWidth() / bw, 1);
    const int visibleRows = ContentHeight() / bh;
    const int firstRow = m_nVOffset / bh;
    m_nFirstIndex = std::max(cols * firstRow, 0);
    m_nLastIndex = cols * (firstRow + visibleRows + 2);
    int row = 0;
    for (int i = 0; i < m_listShow.size();) {
        const QFileInfo &entry = m_listShow.at(i);
        const QString name = entry.fileName();
        if (name == QLatin1String(".") || name == QLatin1String("..")) {
            m_listShow.removeAt(i);
            continue;
        }
        if (i > 0) {
            m_rcCell.translate(bw, 0);
            if (m_rcCell.right() > m_rcContent.right()) {
                ++row;
                m_rcCell = box(x0, y0 + row * bh, x0 + bw - 1, y0 + row * bh + bh - 1);
            }
        }
        if (m_nFirstIndex <= i && i <= m_nLastIndex)
            DrawIconCell(painter, m_rcCell, name, entry.isDir(), i, m_bSelected && m_nSelIndex == i);
        ++m_nShown;
        ++i;
    }
    m_nItemCount = m_nShown;
}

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
