#include "controls/shape.h"

#include <QPainter>

Shape::Shape(QWidget *parent, Kind kind, Fill fill)
    : QWidget(parent)
    , m_kind(kind)
    , m_fill(fill)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor line = m_fill == Fill::Black ? QColor(Qt::black) : palette().color(QPalette::WindowText);
    painter.setPen(QPen(line, 1));
    painter.setBrush(m_fill == Fill::Black ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    if (m_kind == Kind::Rectangle) {
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    const int diameter = qMin(width(), height());
    QRect circle(0, 0, diameter, diameter);
    circle.moveCenter(rect().center());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(QRectF(circle).adjusted(0.5, 0.5, -0.5, -0.5));
}
