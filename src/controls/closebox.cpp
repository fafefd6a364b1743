#include "controls/closebox.h"

#include <QPainter>
#include <qdrawutil.h>

CloseBox::CloseBox(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("closeBox"));
    setAccessibleName(QStringLiteral("Close"));
    setFocusPolicy(Qt::NoFocus);
    resize(Width, Height);
}

void CloseBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool sunken = isDown();
    qDrawWinButton(&painter, rect(), palette(), sunken, &palette().brush(QPalette::Button));
    // A cross of two-pixel strokes, 8 x 7, nudged with the face when pressed.
    const QPoint offset = sunken ? QPoint(1, 1) : QPoint();
    const QRect cross = QRect(4, 3, 8, 7).translated(offset);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    for (int i = 0; i < cross.height(); ++i) {
        const int x = cross.left() + i;
        const int y = cross.top() + i;
        painter.drawLine(x, y, x + 1, y);
        const int mirrored = cross.right() - i - 1;
        painter.drawLine(mirrored, y, mirrored + 1, y);
    }
}
