#include "controls/pullarea.h"

#include <QKeyEvent>
#include <QPainter>

PullArea::PullArea(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void PullArea::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    // The classic dotted frame, in white: the area lies over a black drawing.
    QPainter painter(this);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Space is the button's own key; Enter, which only a default push button
// answers in Qt, pulls too. Any other key, arrows included, goes to the
// window, as it would from the drawing beneath.
void PullArea::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QWidget::keyPressEvent(event);
}
