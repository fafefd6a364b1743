#pragma once

#include "pictures/pictures.h"

#include <QAbstractButton>
#include <QPixmap>

class QFrame;
class QPainter;

// A picture box: a picture drawn unscaled at its top-left corner, optionally in
// a sunken single border. It takes the keyboard focus, shows it as the style
// shows a focused control, and reports clicks (a press and a release on it, as
// any button). It draws no pressed state: it stays a picture.
class PictureBox : public QAbstractButton
{
    Q_OBJECT

public:
    PictureBox(QWidget *parent, Picture picture, bool border);

    Picture picture() const { return m_picture; }

    // Whether Space and Enter act as a click (and assistive technology is
    // offered a press action). Off unless a window asks for it.
    bool pressable() const { return m_pressable; }
    void setPressable(bool pressable) { m_pressable = pressable; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    Picture m_picture;
    bool m_border;
    bool m_pressable = false;
    QPixmap m_pixmap;
    qreal m_pixmapRatio = 0;
};

// What every kind of picture box has in common: the sunken single border (or
// none) and the keyboard focus.
void setUpPictureBoxFrame(QFrame *box, bool border);
// Draws over the box's drawing area what the style draws for a control that
// has the keyboard focus, when the box has it; the same for every picture box.
void drawPictureBoxFocus(QWidget *box, QPainter &painter);
