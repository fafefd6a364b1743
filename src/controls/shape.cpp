#include "controls/shape.h"

#include "controls/devicepixels.h"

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
    const DevicePixels device(painter);
    // Everything stays on the device pixels wholly inside the shape's box, so
    // every edge shows at any scale.
    const QRect box = device.inside(rect());
    if (box.isEmpty())
        return;
    const QColor colour = m_fill == Fill::Black ? QColor(Qt::black) : palette().color(QPalette::WindowText);
    const int pen = device.penWidth();

    if (m_kind == Kind::Rectangle) {
        if (m_fill == Fill::Black) {
            painter.fillRect(box, colour);
            return;
        }
        painter.fillRect(QRect(box.left(), box.top(), box.width(), pen), colour);
        painter.fillRect(QRect(box.left(), box.bottom() - pen + 1, box.width(), pen), colour);
        painter.fillRect(QRect(box.left(), box.top(), pen, box.height()), colour);
        painter.fillRect(QRect(box.right() - pen + 1, box.top(), pen, box.height()), colour);
        return;
    }

    const int diameter = qMin(box.width(), box.height());
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(QRectF(box).center());
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_fill == Fill::Black) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(circle);
        return;
    }
    painter.setPen(QPen(colour, pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle.adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0));
}
