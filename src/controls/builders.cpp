#include "controls/builders.h"

#include "controls/caption.h"
#include "controls/classiclook.h"
#include "controls/commandbutton.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <limits>

namespace {

// Every control takes the classic style as it is built: a style, unlike a
// palette or a font, does not pass on from the window to its controls.
void place(QWidget *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setStyle(classicStyle());
    control->setGeometry(geometry);
}

} // namespace

ClickLabel *addLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *label = new ClickLabel(caption, parent);
    place(label, name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QLineEdit *addTextBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    place(edit, name, geometry);
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

QPushButton *addButton(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *button = new CommandButton(parent);
    place(button, name, geometry);
    button->setAutoDefault(false);
    // Captions too wide for their button wrap onto a second line.
    const int margin = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    button->setText(wrapCaption(caption, button->fontMetrics(), geometry.width() - margin));
    button->setAccessibleName(plainCaption(caption));
    return button;
}

QRadioButton *addOption(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *option = new QRadioButton(caption, parent);
    place(option, name, geometry);
    return option;
}

ClassicFrame *addFrame(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                       ClassicFrame::CaptionStyle style)
{
    auto *frame = new ClassicFrame(caption, parent, style);
    place(frame, name, geometry);
    return frame;
}

PictureBox *addPicture(QWidget *parent, const char *name, const QRect &geometry, Picture picture, bool border)
{
    auto *box = new PictureBox(parent, picture, border);
    place(box, name, geometry);
    return box;
}

Shape *addShape(QWidget *parent, const char *name, const QRect &geometry, Shape::Kind kind, Shape::Fill fill)
{
    auto *shape = new Shape(parent, kind, fill);
    place(shape, name, geometry);
    return shape;
}

Line *addHorizontalLine(QWidget *parent, const char *name, QPoint from, QPoint to)
{
    auto *line = new Line(parent);
    // Two pixels high: at 150 % the line is two device pixels wide, more than
    // one pixel's worth, and it must still lie wholly inside its box.
    place(line, name, QRect(from, QPoint(to.x(), from.y() + 1)));
    return line;
}

FrameBox *addFrameBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new FrameBox(parent);
    place(box, name, geometry);
    return box;
}

PullArea *addPullArea(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *area = new PullArea(parent);
    place(area, name, geometry);
    return area;
}
