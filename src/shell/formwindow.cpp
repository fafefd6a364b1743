#include "shell/formwindow.h"

#include "controls/classiclook.h"
#include "controls/design.h"
#include "controls/titlebar.h"
#include "shell/titlebars.h"
#include "shell/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <qdrawutil.h>

FormWindow::FormWindow(WindowSet &windows, WindowName name, QSize clientTwips, const QString &caption, Border border,
                       Placement placement)
    : QWidget(nullptr)
    , m_windows(windows)
    , m_name(name)
    , m_placement(placement)
{
    // Palette and font pass on to every control made inside the window.
    setPalette(classicPalette());
    setFont(designFont());
    setStyle(classicStyle());
    // Tooltips are windows of their own; only the program's windows have any.
    QToolTip::setPalette(classicPalette());
    QToolTip::setFont(designFont());
    setAttribute(Qt::WA_DeleteOnClose);
    const QSize client(twipsToPixels(clientTwips.width()), twipsToPixels(clientTwips.height()));
    const bool drawsTitleBar = border == Border::FixedSingle && titleBarsDrawnBy() == TitleBars::Program;
    Qt::WindowFlags flags = Qt::Window;
    if (border == Border::None || drawsTitleBar) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint;
    }
    setWindowFlags(flags);
    setWindowTitle(caption);
    if (drawsTitleBar) {
        setFixedSize(client + QSize(2 * TitleBar::Border, TitleBar::ClientTop + TitleBar::Border));
        m_titleBar = new TitleBar(this);
        m_clientArea = new QWidget(this);
        m_clientArea->setObjectName(QStringLiteral("clientArea"));
        m_clientArea->setGeometry(QRect(QPoint(TitleBar::Border, TitleBar::ClientTop), client));
    } else {
        setFixedSize(client);
    }
}

QWidget *FormWindow::clientArea() const { return m_clientArea ? m_clientArea : const_cast<FormWindow *>(this); }

void FormWindow::moveControlsIntoClientArea()
{
    // The controls were placed on the window as its design lays them out;
    // they move below the title bar as they are, in the order they are
    // stacked, and the control that is to have the focus keeps it.
    QWidget *focus = focusWidget();
    const QObjectList children = this->children();
    for (QObject *child : children) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control == m_titleBar || control == m_clientArea || control->isWindow())
            continue;
        const QRect geometry = control->geometry();
        const bool hidden = control->isHidden();
        control->setParent(m_clientArea);
        control->setGeometry(geometry);
        control->setHidden(hidden);
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void FormWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (devicePixelRatioF() != m_paintedRatio) {
        m_paintedRatio = devicePixelRatioF();
        scaleChanged(m_paintedRatio);
    }
    if (!m_titleBar)
        return;
    // The raised border of a classic window, around the title bar and the client area.
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
}

void FormWindow::placeForFirstShow()
{
    if (m_placement != Placement::CentreScreen)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = rect();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

bool FormWindow::event(QEvent *event)
{
    // The window is polished just before it first appears, with all its
    // controls made; they take the classic style before they are polished.
    if (event->type() == QEvent::Polish) {
        if (m_clientArea)
            moveControlsIntoClientArea();
        applyClassicStyle(this);
    }
    return QWidget::event(event);
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closing();
}
