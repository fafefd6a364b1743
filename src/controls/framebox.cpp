#include "controls/framebox.h"

#include "controls/picturebox.h"

#include <QPainter>

FrameBox::FrameBox(QWidget *parent)
    : QFrame(parent)
{
    setUpPictureBoxFrame(this, true);
}

void FrameBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawImage(contentsRect().topLeft(), m_image);
    drawPictureBoxFocus(this, painter);
}
