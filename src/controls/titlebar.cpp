#include "controls/titlebar.h"

#include "controls/design.h"
#include "pictures/pictures.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <qdrawutil.h>

namespace {

const QColor ActiveBar(0, 0, 128);
const QColor InactiveBar(128, 128, 128);

constexpr int IconSize = 16;

} // namespace

TitleBar::TitleBar(QWidget *window)
    : QWidget(window)
    , m_closeBox(new CloseBox(this))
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
        window()->windowHandle()->startSystemMove();
}

CloseBox::CloseBox(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("closeBox"));
    setAccessibleName(QStringLiteral("Close"));
    setFocusPolicy(Qt::NoFocus);
    resize(Width, Height);
}

void CloseBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool sunken = isDown();
    qDrawWinButton(&painter, rect(), palette(), sunken, &palette().brush(QPalette::Button));
    // A cross of two-pixel strokes, 8 x 7, nudged with the face when pressed.
    const QPoint offset = sunken ? QPoint(1, 1) : QPoint();
    const QRect cross = QRect(4, 3, 8, 7).translated(offset);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    for (int i = 0; i < cross.height(); ++i) {
        const int x = cross.left() + i;
        const int y = cross.top() + i;
        painter.drawLine(x, y, x + 1, y);
        const int mirrored = cross.right() - i - 1;
        painter.drawLine(mirrored, y, mirrored + 1, y);
    }
}
