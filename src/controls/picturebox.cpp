#include "controls/picturebox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

void setUpPictureBoxFrame(QFrame *box, bool border)
{
    if (border)
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(1);
    box->setFocusPolicy(Qt::StrongFocus);
}

void drawPictureBoxFocus(QFrame *box, QPainter &painter)
{
    if (!box->hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.backgroundColor = box->palette().color(QPalette::Window);
    box->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, box);
}

PictureBox::PictureBox(QWidget *parent, Picture picture, bool border)
    : QFrame(parent)
    , m_picture(picture)
{
    setUpPictureBoxFrame(this, border);
    setAccessibleName(pictureDescription(picture));
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const qreal ratio = devicePixelRatioF();
    if (m_pixmap.isNull() || m_pixmapRatio != ratio) {
        m_pixmap = picturePixmap(m_picture, ratio);
        m_pixmapRatio = ratio;
    }
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawPixmap(contentsRect().topLeft(), m_pixmap);
    drawPictureBoxFocus(this, painter);
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (m_pressable && press && !event->isAutoRepeat()) {
        emit clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}
