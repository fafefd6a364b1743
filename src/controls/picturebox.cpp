#include "controls/picturebox.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

namespace {
constexpr int BorderWidth = 1;
}

void setUpPictureBoxFrame(QFrame *box, bool border)
{
    if (border)
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(BorderWidth);
    box->setFocusPolicy(Qt::StrongFocus);
}

void drawPictureBoxFocus(QWidget *box, QPainter &painter)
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
    : QAbstractButton(parent)
    , m_picture(picture)
    , m_border(border)
{
    // A picture on the window's face, not a button's.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setFocusPolicy(Qt::StrongFocus);
    if (m_border)
        setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    setAccessibleName(pictureDescription(picture));
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_border) {
        // The sunken panel a QFrame draws (FrameBox's border).
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.frameShape = QFrame::Panel;
        frame.state |= QStyle::State_Sunken;
        frame.lineWidth = BorderWidth;
        frame.midLineWidth = 0;
        style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, this);
    }
    const qreal ratio = devicePixelRatioF();
    if (m_pixmap.isNull() || m_pixmapRatio != ratio) {
        m_pixmap = picturePixmap(m_picture, ratio);
        m_pixmapRatio = ratio;
    }
    painter.setClipRect(contentsRect());
    painter.drawPixmap(contentsRect().topLeft(), m_pixmap);
    drawPictureBoxFocus(this, painter);
}

// Space is the button's own key. Enter, which only a default push button
// answers in Qt, clicks a picture too; any other key, arrows included, goes
// to the window, as it would from a plain picture.
void PictureBox::keyPressEvent(QKeyEvent *event)
{
    if (m_pressable && event->key() == Qt::Key_Space) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    if (m_pressable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureBox::keyReleaseEvent(QKeyEvent *event)
{
    if (m_pressable && event->key() == Qt::Key_Space) {
        QAbstractButton::keyReleaseEvent(event);
        return;
    }
    QWidget::keyReleaseEvent(event);
}
