// Torbel painting: background, border, the list view (header, folder rows,
// root rows) and the layout every touch hit-tests. The host saves the painter
// before Draw and restores it afterwards; each restore-and-save here returns
// to the host's state. Only the rows inside the index window are drawn.
#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>

#include "kv_linguist.h"
#include "qovi_draw_pub_inter.h"
#include "qt_text.h"
#include "object/torbel.h"
#include "paint/torbel_geometry.h"

using torbel_geometry::atLeastOne;
using torbel_geometry::box;
using torbel_geometry::clampToInt;
using torbel_geometry::truncToInt;

namespace {

constexpr unsigned kNoEdge = 0;
constexpr int kLineAlign = Qt::AlignVCenter | Qt::TextSingleLine;

// Every line pen here is solid with square caps and bevel joins; the colour goes straight to QRgb,
// so it must already be in Qt order.
QPen solidPen(uint32_t colour, qreal width)
{
    return QPen(QBrush(QColor(QRgb(colour))), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Restoring alone would leave the host's own restore without a matching save; saving again at once
// keeps the two balanced.
void restoreAndSave(QPainter *painter)
{
    painter->restore();
    painter->save();
}

// Whole source picture into the rectangle's width and height.
void drawPicture(QPainter *painter, const QRect &rect, const QImage &image)
{
    painter->drawImage(torbel_geometry::toRectF(rect), image);
}

bool isDotEntry(const QFileInfo &entry)
{
    const QString name = entry.fileName();
    return name == QLatin1String(".") || name == QLatin1String("..");
}

// The size in whole units, rounded up, in 64 bits so that large files keep
// their true size.
int64_t sizeInUnits(int64_t bytes, int unit)
{
    // Unit 0 divides by 1, unit 1 by 1024 and unit 2 by 1048576; 1500 bytes in unit 1 give (1500 +
    // 1023) / 1024 = 2. Zero and negative sizes give 0.
    const int64_t divisor = int64_t(1) << (10 * unit);
    return bytes <= 0 ? 0 : (bytes + divisor - 1) / divisor;
}

} // namespace

int64_t Torbel::ContentHeight() const
{
    return torbel_geometry::height(m_rcContent);
}

int64_t Torbel::ContentWidth() const
{
    return torbel_geometry::width(m_rcContent);
}

// Derives every rectangle the painters and hit tests use from m_rect, so it runs before any of
// them. List view (mode 0) starts the content below the header and leaves room for both bars;
// other modes leave room only for the vertical bar. The icon margin is a fifth of the icon size in
// whole pixels: size 48 gives 9.
void Torbel::ComputeLayout()
{
    const int64_t l = m_rect.left, t = m_rect.top, r = m_rect.right, b = m_rect.bottom;
    const int64_t vbar = m_bVScroll ? m_nBarWidth : 0;
    if (m_nViewMode == 0)
        m_rcContent = box(l, t + m_nTitleHeight, r - 1 - vbar, b - 1 - (m_bHScroll ? m_nBarWidth : 0));
    else
        m_rcContent = box(l, t, r - 1 - vbar, b - 1);
    m_fIconMargin = float(atLeastOne(m_nIconSize) / 5);
    m_rcCell = FirstCell(l, t);
    m_rcFrame = box(l, t, r, b);
    m_rcArea = box(l, t, r - 1, b - 1);
}

void Torbel::Draw(QPainter *painter)
{
    // Nothing is drawn without a painter, while m_nVisibleBlink is a multiple of ten (0 included),
    // or when the object is under one pixel wide or high; the differences are taken in 64 bits so
    // extreme edges cannot overflow.
    if (!painter || m_nVisibleBlink % 10 == 0 || int64_t(m_rect.right) - m_rect.left < 1 ||
        int64_t(m_rect.bottom) - m_rect.top < 1)
        return;
    m_rcObject[0] = m_rect.left;
    m_rcObject[1] = m_rect.top;
    m_rcObject[2] = m_rect.right;
    m_rcObject[3] = m_rect.bottom;
    ComputeLayout();

    painter->setBrush(QBrush(QColor(QRgb(m_crBack))));
    if (m_bBack)
        painter->fillRect(m_rcFrame, QColor(QRgb(m_crBack)));
    QoviDrawPubInter::DrawEdge(painter, m_rcFrame, kNoEdge);
    painter->setClipRect(m_rcArea, Qt::ReplaceClip);

    // List view draws the header first, because the rows use the row quarter and header cells it
    // sets. Icon view clips the grid two pixels below the content's top; at the root it draws the
    // two root cells, counted as two items whichever are shown.
    if (m_nViewMode == 0) {
        DrawHeader(painter);
        if (m_bAtRoot)
            DrawRootRows(painter);
        else
            DrawFolderRows(painter);
    } else if (!m_bAtRoot) {
        painter->setClipRect(
            box(m_rcContent.left(), int64_t(m_rcContent.top()) + 2, m_rcContent.right(), m_rcContent.bottom()),
            Qt::ReplaceClip);
        DrawPathfile_Block(painter);
        restoreAndSave(painter);
    } else {
        DrawRootdirectory_Block(painter);
        m_nItemCount = 2;
    }

    restoreAndSave(painter);
    DrawScrollBars(painter);
    DrawBorder(painter);
}

// Header cells sit side by side from the left edge less the horizontal offset: left 0, offset 30
// and widths 100, 80, 60 give cells -30..70, 70..150 and 150..210. The quarters are whole pixels:
// title height 30 gives 7.
void Torbel::DrawHeader(QPainter *painter)
{
    const int64_t l = m_rect.left, t = m_rect.top, r = m_rect.right;
    const int64_t ht = m_nTitleHeight, c1 = m_nNameWidth, c2 = m_nDateWidth;
    const int64_t s = c1 + c2 + m_nSizeWidth;
    m_fTitleQuarter = float(m_nTitleHeight / 4);
    m_fRowQuarter = float(atLeastOne(m_nRowHeight) / 4);
    const int64_t x0 = l - m_nHOffset;
    m_rcNameHead = box(x0, t, x0 + c1, t + ht);
    m_rcDateHead = box(x0 + c1, t, x0 + c1 + c2, t + ht);
    m_rcSizeHead = box(x0 + c1 + c2, t, x0 + s, t + ht);
    m_rcTitleBar = box(x0, t, x0 + std::max(r - l + 1, s) - 1, t + ht - 1);

    painter->setBrush(QBrush(QColor(QRgb(m_crTitleBar))));
    if (m_bTitleBar)
        painter->fillRect(m_rcTitleBar, QColor(QRgb(m_crTitleBar)));
    QoviDrawPubInter::DrawEdge(painter, m_rcTitleBar, kNoEdge);
    painter->setFont(m_qfTitle);
    painter->setPen(solidPen(m_crTitleText, 1));
    painter->setBackgroundMode(Qt::TransparentMode);
    const struct {
        const Kv::utils::String &stored;
        QString &shown;
        const QRect &cell;
    } captions[] = {{m_strNameTitle, m_qstrNameTitle, m_rcNameHead},
                    {m_strDateTitle, m_qstrDateTitle, m_rcDateHead},
                    {m_strSizeTitle, m_qstrSizeTitle, m_rcSizeHead}};
    for (const auto &caption : captions) {
        caption.shown = __linguist_get_lan_string_from_serialize(fromAsciiText(caption.stored.c_str()));
        painter->drawText(caption.cell, Qt::AlignCenter | Qt::TextSingleLine, caption.shown);
    }

    m_penLine = solidPen(m_crTitleText, 1);
    painter->setPen(m_penLine);
    const int y1 = truncToInt(t + m_fTitleQuarter), y2 = truncToInt(t + 3 * m_fTitleQuarter);
    for (const QRect *cell : {&m_rcNameHead, &m_rcDateHead, &m_rcSizeHead})
        painter->drawLine(cell->right(), y1, cell->right(), y2);
}

// The index moves on only when nothing was removed, so two dot entries in a row are both dropped.
// Once m_bDotsRemoved is set, later calls leave the list alone.
void Torbel::RemoveDotEntries()
{
    if (m_bDotsRemoved)
        return;
    for (int i = 0; i < m_listShow.size();) {
        if (isDotEntry(m_listShow.at(i)))
            m_listShow.removeAt(i);
        else
            ++i;
    }
    m_bDotsRemoved = 1;
}

void Torbel::DrawFolderRows(QPainter *painter)
{
    const int hf = atLeastOne(m_nRowHeight);
    painter->setClipRect(
        box(m_rcContent.left(), int64_t(m_rcContent.top()) + 2, m_rcContent.right(), m_rcContent.bottom()),
        Qt::ReplaceClip);
    m_rcRows = torbel_geometry::shifted(m_rcContent, -int64_t(m_nHOffset), -int64_t(m_nVOffset));
    // The rows' origin unclamped, so that rows keep their place when the
    // content's top lies near INT_MIN.
    const int64_t x0 = int64_t(m_rcContent.left()) - m_nHOffset, y0 = int64_t(m_rcContent.top()) - m_nVOffset;
    FileStorage();
    // With "." and ".." gone, position n of the drawing is index n of the
    // list: only the rows of the index window need to be looked at, and of
    // those only the ones the painter can show.
    RemoveDotEntries();
    // The window starts two rows above the first row the offset scrolls past and runs four rows
    // beyond a screenful: offset 250, row height 20 and content height 200 give 10..24.
    m_nFirstIndex = std::max(m_nVOffset / hf - 2, 0);
    m_nLastIndex = clampToInt(m_nFirstIndex + ContentHeight() / hf + 4);
    const QRectF seen = paintableBox(*painter, 0);
    const torbel_geometry::IndexRange rows = torbel_geometry::indicesSeen(seen, Qt::Vertical, y0, hf, hf);
    const int64_t first = std::max<int64_t>(m_nFirstIndex, rows.first);
    // Drawn rows lie in the index window, meet the painter's visible area and exist in the list;
    // an empty list gives last = -1, so nothing is drawn.
    const int64_t last = std::min<int64_t>({m_nLastIndex, rows.last, int64_t(m_listShow.size()) - 1});
    for (int64_t i = first; i <= last; ++i)
        DrawListRow(painter, int(i), x0, y0 + i * hf);
    // All entries are counted, drawn or not; ContentExtent reads this through m_nItemCount to size
    // the scroll range.
    m_nShown = m_listShow.size();
    m_nItemCount = m_nShown;
    restoreAndSave(painter);
}

void Torbel::DrawHighlight(QPainter *painter, const QRect &rect)
{
    painter->setBrush(QBrush(QColor(QRgb(m_crSelect))));
    if (m_bSelect)
        painter->fillRect(rect, QColor(QRgb(m_crSelect)));
    QoviDrawPubInter::DrawEdge(painter, rect, kNoEdge);
}

void Torbel::DrawEntryPicture(QPainter *painter, int index, QRect rect)
{
    if (m_listShow.at(index).isDir())
        drawPicture(painter, rect, m_imgFolder);
    else if (!ChangeFilePicture(painter, index, rect))
        drawPicture(painter, rect, m_imgDocument);
}

// Elides only when the text's advance, measured with the given font, exceeds the rectangle's
// width; callers set the same font on the painter so the measure matches the drawing.
void Torbel::DrawRowText(QPainter *painter, const QRect &rect, const QString &text, int alignment,
                         Qt::TextElideMode mode, const QFont &font)
{
    const QFontMetrics metrics(font);
    const int available = clampToInt(torbel_geometry::width(rect));
    const QString shown =
        metrics.horizontalAdvance(text) > available ? metrics.elidedText(text, mode, available) : text;
    painter->drawText(rect, alignment, shown);
}

// The picture is a square inset by the row quarter: row height 20, quarter 5, gives x0 + 5 .. x0 +
// 15. The name starts one row height in, the date a quarter into its column, and the size,
// right-aligned and elided at the left, appears for files only.
void Torbel::DrawListRow(QPainter *painter, int index, int64_t x0, int64_t y)
{
    const int64_t hf = atLeastOne(m_nRowHeight);
    const int64_t c1 = m_nNameWidth, c2 = m_nDateWidth, s = c1 + c2 + m_nSizeWidth;
    const float p = m_fRowQuarter;
    if (m_bSelected && m_nSelIndex == index)
        DrawHighlight(painter, box(x0 + 5, y + 3, x0 + s - 4, y + hf - 3));
    DrawEntryPicture(painter, index,
                     box(truncToInt(x0 + p), truncToInt(y + p), truncToInt(x0 - p + hf), truncToInt(y - p + hf)));

    const QFileInfo &entry = m_listShow.at(index);
    painter->setPen(solidPen(m_crFileText, 1));
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setFont(m_qfFile);
    DrawRowText(painter, box(x0 + hf, y, x0 + c1, y + hf), entry.fileName(), Qt::AlignLeft | kLineAlign, Qt::ElideRight,
                m_qfFile);
    DrawRowText(painter, box(truncToInt(x0 + c1 + p), y, x0 + c1 + c2, y + hf),
                entry.lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm")), Qt::AlignLeft | kLineAlign,
                Qt::ElideRight, m_qfFile);
    if (!entry.isDir()) {
        DrawRowText(painter, box(truncToInt(x0 + c1 + c2 + p), y, truncToInt(x0 + s - p), y + hf), SizeText(index),
                    Qt::AlignRight | kLineAlign, Qt::ElideLeft, m_qfFile);
    }
}

// Number, a space, the unit text and a trailing space: 1500 bytes in unit 1 give "2 " followed by
// m_strUnit and a space.
QString Torbel::SizeText(int index) const
{
    return QStringLiteral("%1 %2 ").arg(sizeInUnits(m_listShow.at(index).size(), m_nUnit)).arg(m_strUnit);
}

// The user row sits just below the header and the usb row below it, or in its place when the user
// row is hidden. Labels end at the name header's right edge, so DrawHeader must have run first.
void Torbel::DrawRootRows(QPainter *painter)
{
    const int64_t l = m_rect.left, t = m_rect.top;
    const int64_t hf = atLeastOne(m_nRowHeight), ht = m_nTitleHeight;
    const int64_t s = int64_t(m_nNameWidth) + m_nDateWidth + m_nSizeWidth;
    const float p = m_fRowQuarter;
    const QRect first = box(l - m_nHOffset, t + ht, l + s - 1 - m_nHOffset, t + ht + hf - 1);
    const bool user = m_bShowUser == 1, usb = m_bShowUsb == 1;
    if (user)
        m_rcUserRoot = first;
    if (usb)
        m_rcUsbRoot = torbel_geometry::shifted(first, 0, user ? hf : 0);
    const struct {
        bool shown;
        const QRect &row;
        int32_t selected;
        const char *label;
    } roots[] = {{user, m_rcUserRoot, m_bUserSelected, "user_dir"}, {usb, m_rcUsbRoot, m_bUsbSelected, "usb"}};
    for (const auto &root : roots) {
        if (!root.shown)
            continue;
        const int64_t x1 = root.row.left(), y1 = root.row.top();
        if (root.selected)
            DrawHighlight(painter, box(x1 + 5, y1 + 3, x1 + s - 4, y1 + hf - 3));
        drawPicture(painter,
                    box(truncToInt(x1 + p), truncToInt(y1 + p), truncToInt(x1 - p + hf), truncToInt(y1 - p + hf)),
                    m_imgFolder);
        painter->setFont(m_qfFile);
        painter->setPen(solidPen(m_crFileText, 1));
        painter->setBackgroundMode(Qt::TransparentMode);
        DrawRowText(painter, box(x1 + hf, y1, m_rcNameHead.right(), y1 + hf), QLatin1String(root.label),
                    Qt::AlignLeft | kLineAlign, Qt::ElideRight, m_qfFile);
    }
    m_nItemCount = 2;
}

void Torbel::DrawBorder(QPainter *painter)
{
    if (!m_bShowBorder)
        return;
    // The pen width comes straight from the border width, which the stream keeps within ±65536.
    m_penLine = solidPen(m_crBorder, float(m_nBorderWidth));
    painter->setPen(m_penLine);
    painter->drawRect(m_rcArea);
}
