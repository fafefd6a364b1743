#include "controls/titlebar.h"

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
    setAccessibleName(window->windowTitle());
    setFont(designFont(8.25, true));
    setGeometry(Border, Border, window->width() - 2 * Border, Height);
    m_closeBox->move(width() - 2 - CloseBox::Width, (Height - CloseBox::Height) / 2);
    connect(m_closeBox, &QAbstractButton::clicked, window, &QWidget::close);
    // The bar follows the window's title and whether it is active.
    window->installEventFilter(this);
}

bool TitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowTitleChange) {
        setAccessibleName(window()->windowTitle());
        update();
    } else if (event->type() == QEvent::ActivationChange) {
        update();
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
                     fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        m_systemMove(window()->windowHandle());
}
