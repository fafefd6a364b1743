#include "controls/line.h"

#include "controls/devicepixels.h"

#include <QPainter>

Line::Line(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const DevicePixels device(painter);
    // The line runs along the top of its box, as wide as a one-pixel pen at
    // this scale; the box is tall enough to hold it whole at any scale.
    const QRect box = device.inside(rect());
    const int thickness = qMin(device.penWidth(), box.height());
    painter.fillRect(QRect(box.left(), box.top(), box.width(), thickness), palette().color(QPalette::WindowText));
}
