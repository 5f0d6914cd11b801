#pragma once
// The window of an interactive run: it shows the picture the host painted
// and reports the presses, moves and releases of the left mouse button.
#include <QImage>
#include <QPoint>
#include <QRasterWindow>
#include <functional>

namespace qovi_panel {

class PanelWindow : public QRasterWindow {
public:
    enum class Touch { press, move, release };
    // Window coordinates; `timestamp` in milliseconds of the event's clock.
    using TouchHandler = std::function<void(Touch, QPoint, unsigned long timestamp)>;

    PanelWindow(const QSize &size, TouchHandler handler);
    void show_picture(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TouchHandler m_handler;
    QImage m_picture;
    bool m_held = false; // a finger is on the panel: only then do moves count
};

} // namespace qovi_panel
