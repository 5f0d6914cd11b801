// The state commands: no save and restore around them, on purpose.
#include "overlay/graph_state.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>

void SetLineColor::draw(QPainter *painter, XYPictureDomain::Folvane *)
{
    QPen pen = painter->pen();
    // Only the colour changes; the width and style that earlier commands gave the pen stay.
    pen.setColor(QColor(m_red, m_green, m_blue, m_alpha));
    painter->setPen(pen);
}

void SetBrushColor::draw(QPainter *painter, XYPictureDomain::Folvane *)
{
    // Always a solid pattern, replacing whatever brush was set before.
    painter->setBrush(QBrush(QColor(m_red, m_green, m_blue, m_alpha), Qt::SolidPattern));
}

void SetLineWidth::draw(QPainter *painter, XYPictureDomain::Folvane *)
{
    // Written as a negated comparison so that NaN is skipped as well as negatives; the pen keeps
    // its earlier width.
    if (!(m_width >= 0))
        return;
    QPen pen = painter->pen();
    pen.setWidthF(m_width);
    painter->setPen(pen);
}
