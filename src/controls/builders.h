#pragma once

#include "controls/classicframe.h"
#include "controls/clicklabel.h"
#include "controls/framebox.h"
#include "controls/line.h"
#include "controls/picturebox.h"
#include "controls/pullarea.h"
#include "controls/shape.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Builders for the design tables: each places one control at its geometry (in
// pixels, as twips() gives it) and gives it its object name.
ClickLabel *addLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &caption);
QLineEdit *addTextBox(QWidget *parent, const char *name, const QRect &geometry);
QPushButton *addButton(QWidget *parent, const char *name, const QRect &geometry, const QString &caption);
QRadioButton *addOption(QWidget *parent, const char *name, const QRect &geometry, const QString &caption);
ClassicFrame *addFrame(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                       ClassicFrame::CaptionStyle style = ClassicFrame::CaptionStyle::Plain);
PictureBox *addPicture(QWidget *parent, const char *name, const QRect &geometry, Picture picture, bool border);
Shape *addShape(QWidget *parent, const char *name, const QRect &geometry, Shape::Kind kind, Shape::Fill fill);
// A horizontal line from `from` to `to` (pixels), one pixel wide at 100 %.
Line *addHorizontalLine(QWidget *parent, const char *name, QPoint from, QPoint to);
// An area that pulls what lies beneath it, with no look of its own.
PullArea *addPullArea(QWidget *parent, const char *name, const QRect &geometry);
// A box that shows finished frames, with the sunken border of a picture box.
FrameBox *addFrameBox(QWidget *parent, const char *name, const QRect &geometry);
