#include "controls/titlebar.h"

#include "controls/classiclook.h"
#include "controls/closebox.h"
#include "controls/design.h"
#include "pictures/pictures.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

const QColor ActiveBar(0, 0, 128);
const QColor InactiveBar(128, 128, 128);

constexpr int IconSize = 16;

} // namespace

TitleBar::TitleBar(QWidget *window)
    : QWidget(window)
    , m_closeBox(new CloseBox(this))
    , m_systemMove([](QWindow *window) { return window->startSystemMove(); })
{
    setObjectName(QStringLiteral("titleBar"));
    // Classic on any window, the message boxes' too.
    setPalette(classicPalette());
    setAccessibleName(window->windowTitle());
    setFont(designFont(8.25, true));
    fitWindowWidth();
    connect(m_closeBox, &QAbstractButton::clicked, window, &QWidget::close);
    // The bar follows the window's title, width and whether it is active.
    window->installEventFilter(this);
}

int TitleBar::windowWidthFor(const QString &title)
{
    const QFontMetrics metrics(designFont(8.25, true));
    // The icon, the text, and the close box at the bar's right end.
    return 2 * Border + 1 + IconSize + 4 + metrics.horizontalAdvance(title) + 6 + CloseBox::Width + 2;
}

void TitleBar::fitWindowWidth()
{
    setGeometry(Border, Border, window()->width() - 2 * Border, Height);
    m_closeBox->move(width() - 2 - CloseBox::Width, (Height - CloseBox::Height) / 2);
}

QString TitleBar::shownTitle() const
{
    const QWindow *handle = window()->windowHandle();
    return handle ? handle->title() : window()->windowTitle();
}

bool TitleBar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowTitleChange:
    case QEvent::Show:
        setAccessibleName(shownTitle());
        update();
        break;
    case QEvent::Resize: fitWindowWidth(); break;
    case QEvent::ActivationChange: update(); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    painter.fillRect(rect(), active ? ActiveBar : InactiveBar);
    const QIcon icon = window()->windowIcon();
    const QRect iconRect(1, (Height - IconSize) / 2, IconSize, IconSize);
    icon.paint(&painter, iconRect);
    const QRect text(iconRect.right() + 4, 0, m_closeBox->x() - iconRect.right() - 6, Height);
    painter.setPen(active ? QColor(Qt::white) : WindowFace);
    painter.setFont(font());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(shownTitle(), Qt::ElideRight, text.width()));
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        m_systemMove(window()->windowHandle());
}
