#include "controls/builders.h"

#include "controls/caption.h"
#include "controls/classiclook.h"
#include "controls/commandbutton.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <limits>

ClickLabel *addLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *label = new ClickLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    label->setGeometry(geometry);
    return label;
}

QLineEdit *addTextBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setGeometry(geometry);
    return edit;
}

QPushButton *addButton(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *button = new CommandButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    // The window gives its controls the classic style when it is polished;
    // the button's margins are measured in it now.
    button->setStyle(classicStyle());
    // Captions too wide for their button wrap onto a second line.
    const int margin = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    button->setText(wrapCaption(caption, button->fontMetrics(), geometry.width() - margin));
    button->setAccessibleName(plainCaption(caption));
    return button;
}

QRadioButton *addOption(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(QString::fromLatin1(name));
    option->setGeometry(geometry);
    return option;
}

ClassicFrame *addFrame(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                       ClassicFrame::CaptionStyle style)
{
    auto *frame = new ClassicFrame(caption, parent, style);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(geometry);
    return frame;
}

PictureBox *addPicture(QWidget *parent, const char *name, const QRect &geometry, Picture picture, bool border)
{
    auto *box = new PictureBox(parent, picture, border);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

Shape *addShape(QWidget *parent, const char *name, const QRect &geometry, Shape::Kind kind, Shape::Fill fill)
{
    auto *shape = new Shape(parent, kind, fill);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setGeometry(geometry);
    return shape;
}

Line *addHorizontalLine(QWidget *parent, const char *name, QPoint from, QPoint to)
{
    auto *line = new Line(parent);
    line->setObjectName(QString::fromLatin1(name));
    // Two pixels high: at 150 % the line is two device pixels wide, more than
    // one pixel's worth, and it must still lie wholly inside its box.
    line->setGeometry(QRect(from, QPoint(to.x(), from.y() + 1)));
    return line;
}

FrameBox *addFrameBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new FrameBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

PullArea *addPullArea(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *area = new PullArea(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setGeometry(geometry);
    return area;
}
