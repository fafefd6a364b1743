#include "controls/classicframe.h"

#include "controls/caption.h"
#include "controls/design.h"

#include <QChildEvent>
#include <QPainter>
#include <QStyle>

ClassicFrame::ClassicFrame(const QString &caption, QWidget *parent, CaptionStyle style)
    : QGroupBox(caption, parent)
    , m_captionStyle(style)
{
    setAutoFillBackground(true); // a frame hides the plain graphics beneath it
    if (m_captionStyle == CaptionStyle::RedBold)
        makeRedBold(this);
}

void ClassicFrame::childEvent(QChildEvent *event)
{
    // Qt passes a widget's font and colours on to the widgets in it; the
    // caption's red and bold stop here, before a control first lays out its text.
    if (event->type() == QEvent::ChildAdded && event->child()->isWidgetType()
        && m_captionStyle == CaptionStyle::RedBold)
        keepSurfaceLook(static_cast<QWidget *>(event->child()));
    QGroupBox::childEvent(event);
}

void ClassicFrame::keepSurfaceLook(QWidget *control) const
{
    const QWidget *surface = parentWidget();
    if (!surface)
        return;
    control->setFont(surface->font());
    QPalette palette = control->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, surface->palette().color(group, QPalette::WindowText));
    control->setPalette(palette);
}

void ClassicFrame::paintEvent(QPaintEvent *)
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
