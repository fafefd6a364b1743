#pragma once

#include "shell/pictures.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include <initializer_list>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The designs' default face, MS Sans Serif, where it is installed; otherwise
// the closest installed sans-serif at the same point size.
QFont designFont(qreal pointSize = 8.25, bool bold = false, bool italic = false);
// The face of the credits, Arial or a metric-compatible stand-in.
QFont arialFont(qreal pointSize, bool bold = false);

inline const QColor DesignRed(255, 0, 0);

// A picture box: a picture drawn unscaled at its top-left corner, optionally in
// a sunken single border. It takes the keyboard focus and reports clicks.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    PictureBox(QWidget *parent, Picture picture, bool border);

    Picture picture() const { return m_picture; }

    // Whether Space and Enter act as a click (and assistive technology is
    // offered a press action). Off unless a window asks for it.
    bool pressable() const { return m_pressable; }
    void setPressable(bool pressable) { m_pressable = pressable; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Picture m_picture;
    bool m_pressable = false;
    QPixmap m_pixmap;
    qreal m_pixmapRatio = 0;
    bool m_pressed = false;
};

// A label that reports clicks (labels are plain graphics: they never take the focus).
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Lets assistive technology see picture boxes as pictures and the program's
// windows as windows. Once per process.
void installControlAccessibility();

// Builders for the design tables: each places one control at its twips
// geometry and gives it its object name.
ClickLabel *addLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &caption);
QLineEdit *addTextBox(QWidget *parent, const char *name, const QRect &geometry);
QPushButton *addButton(QWidget *parent, const char *name, const QRect &geometry, const QString &caption);
QRadioButton *addOption(QWidget *parent, const char *name, const QRect &geometry, const QString &caption);
QGroupBox *addFrame(QWidget *parent, const char *name, const QRect &geometry, const QString &caption);
PictureBox *addPicture(QWidget *parent, const char *name, const QRect &geometry, Picture picture, bool border);
// A horizontal line from `from` to `to` (pixels), one pixel wide.
QWidget *addHorizontalLine(QWidget *parent, const char *name, QPoint from, QPoint to);

// Red bold text, as the designs' headings.
void makeRedBold(QWidget *widget);

// Breaks a button caption into lines that fit `width` pixels, at spaces only.
QString wrapCaption(const QString &caption, const QFontMetrics &metrics, int width);
// The caption as read out: no access-key marks, no line breaks.
QString plainCaption(const QString &caption);

// Stacks overlapping controls: `topFirst` lists boxed controls from the top
// down; `plainGraphics` go beneath every boxed control.
void stackControls(std::initializer_list<QWidget *> topFirst, std::initializer_list<QWidget *> plainGraphics = {});
// Sets the keyboard focus order: each control in turn, and round again; the
// first one has the focus when the window appears.
void setTabChain(std::initializer_list<QWidget *> chain);
