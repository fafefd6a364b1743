#include "shell/controls.h"

#include "shell/twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

QFont designFont(qreal pointSize, bool bold, bool italic)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont arialFont(qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

PictureBox::PictureBox(QWidget *parent, Picture picture, bool border)
    : QFrame(parent)
    , m_picture(picture)
{
    if (border)
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(pictureDescription(picture));
}

namespace {

// A picture to assistive technology; one that can be pressed offers that too.
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(PictureBox *box)
        : QAccessibleWidget(box, QAccessible::Graphic)
    {
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (box()->pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && box()->pressable()) {
            // After the caller has had its answer: a click may open a modal box.
            QMetaObject::invokeMethod(box(), &PictureBox::clicked, Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    PictureBox *box() const { return static_cast<PictureBox *>(widget()); }
};

// Assistive technology sees a picture box as what it is, a picture, and each
// of the program's windows as a window (a plain widget would read as filler).
QAccessibleInterface *controlAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("PictureBox"))
        return new PictureAccessible(static_cast<PictureBox *>(widget));
    if (className == QLatin1String("FormWindow"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installControlAccessibility() { QAccessible::installFactory(controlAccessible); }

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

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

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

QString plainCaption(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == u'&' && i + 1 < caption.size()) {
            plain += caption.at(++i); // "&&" reads as one "&"
        } else if (c == u'\n') {
            plain += u' ';
        } else {
            plain += c;
        }
    }
    return plain;
}

QString wrapCaption(const QString &caption, const QFontMetrics &metrics, int width)
{
    const QStringList words = caption.split(u' ');
    QStringList lines;
    QString line;
    for (const QString &word : words) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || metrics.horizontalAdvance(plainCaption(candidate)) <= width) {
            line = candidate;
        } else {
            lines << line;
            line = word;
        }
    }
    lines << line;
    return lines.join(u'\n');
}

QPushButton *addButton(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setGeometry(geometry);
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

namespace {

// A frame in the classic manner: an etched rectangle whose top edge runs
// through the middle of the caption, drawn over the frame's own face.
class ClassicFrame : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        const int top = metrics.height() / 2;
        const QRect box = rect().adjusted(0, top, -2, -2);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(box);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(box.translated(1, 1));
        const QString caption = plainCaption(title());
        if (caption.isEmpty())
            return;
        const QRect text(8, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
        painter.fillRect(text, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        style()->drawItemText(&painter, text, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title());
    }
};

} // namespace

QGroupBox *addFrame(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *frame = new ClassicFrame(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setAutoFillBackground(true); // a frame hides the plain graphics beneath it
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

QWidget *addHorizontalLine(QWidget *parent, const char *name, QPoint from, QPoint to)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::WindowText));
    line->setPalette(palette);
    line->setGeometry(QRect(from, QPoint(to.x(), from.y())));
    return line;
}

void makeRedBold(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, DesignRed);
    widget->setPalette(palette);
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

void stackControls(std::initializer_list<QWidget *> topFirst, std::initializer_list<QWidget *> plainGraphics)
{
    for (auto it = std::rbegin(topFirst); it != std::rend(topFirst); ++it)
        (*it)->raise();
    for (QWidget *graphic : plainGraphics)
        graphic->lower();
}

void setTabChain(std::initializer_list<QWidget *> chain)
{
    const QWidget *previous = nullptr;
    for (QWidget *widget : chain) {
        if (previous)
            QWidget::setTabOrder(const_cast<QWidget *>(previous), widget);
        previous = widget;
    }
    // The first control of the order has the focus when the window appears.
    if (chain.size() > 0)
        (*chain.begin())->setFocus(Qt::OtherFocusReason);
}
