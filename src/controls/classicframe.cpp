#include "controls/classicframe.h"

#include "controls/caption.h"
#include "controls/design.h"

#include <QPainter>
#include <QStyle>

ClassicFrame::ClassicFrame(const QString &caption, QWidget *parent, CaptionStyle style)
    : QGroupBox(caption, parent)
    , m_captionStyle(style)
{
    setAutoFillBackground(true); // a frame hides the plain graphics beneath it
}

void ClassicFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont captionFont = font();
    QPalette captionPalette = palette();
    if (m_captionStyle == CaptionStyle::RedBold) {
        captionFont.setBold(true);
        captionPalette.setColor(QPalette::WindowText, DesignRed);
    }
    painter.setFont(captionFont);
    const QFontMetrics metrics(captionFont);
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
    painter.setPen(captionPalette.color(QPalette::WindowText));
    style()->drawItemText(&painter, text, Qt::AlignCenter | Qt::TextShowMnemonic, captionPalette, isEnabled(), title());
}
