#pragma once
// Keeps what a drawing command changes on the painter inside the command.
#include <QPainter>

class PainterSaver {
public:
    explicit PainterSaver(QPainter *painter) : m_painter(painter) { m_painter->save(); }
    ~PainterSaver() { m_painter->restore(); }
    PainterSaver(const PainterSaver &) = delete;
    PainterSaver &operator=(const PainterSaver &) = delete;

private:
    QPainter *m_painter;
};
