#include "panel_window.h"

#include <QMouseEvent>
#include <QPainter>

namespace qovi_panel {

PanelWindow::PanelWindow(const QSize &size, TouchHandler handler) : m_handler(std::move(handler))
{
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
}

void PanelWindow::show_picture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PanelWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_picture);
}

// A touch screen knows one finger: the left button. A quick second press
// comes as a press like any other (Qt's extra double-click event is left
// alone); the objects tell a double press by the host's tick.
void PanelWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_held)
        return;
    m_held = true;
    m_handler(Touch::press, event->pos(), event->timestamp());
}

void PanelWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_held)
        m_handler(Touch::move, event->pos(), event->timestamp());
}

void PanelWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_held)
        return;
    m_held = false;
    m_handler(Touch::release, event->pos(), event->timestamp());
}

} // namespace qovi_panel
