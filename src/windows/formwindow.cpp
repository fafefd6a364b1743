#include "windows/formwindow.h"

#include "controls/classiclook.h"
#include "controls/design.h"
#include "controls/titlebar.h"
#include "controls/titlebars.h"
#include "windows/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <qdrawutil.h>

FormWindow::FormWindow(WindowSet &windows, WindowName name, QSize clientTwips, const QString &caption, Border border,
                       Placement placement)
    : QWidget(nullptr)
    , m_windows(windows)
    , m_name(name)
    , m_placement(placement)
{
    // Palette and font pass on to every control made inside the window; the
    // style does not, and every control takes it as it is built.
    setPalette(classicPalette());
    setFont(designFont());
    setStyle(classicStyle());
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
        applyClassicStyle(m_titleBar);
        m_clientArea->setStyle(classicStyle());
    } else {
        setFixedSize(client);
    }
}

QWidget *FormWindow::clientArea() const { return m_clientArea ? m_clientArea : const_cast<FormWindow *>(this); }

void FormWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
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
    // Qt tells a window that it moved to another screen; a change of scale on
    // the same screen comes from the screen itself (followScreen()).
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal) {
        followScreen();
        noticeScale();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Qt 6.6 and later keep a window's scale and set it anew only after the
    // screen has said its own scale changed, and then say so to the window
    // alone: the screen's signals come while the window still has the old one.
    if (event->type() == QEvent::DevicePixelRatioChange)
        noticeScale();
#endif
    return QWidget::event(event);
}

void FormWindow::followScreen()
{
    QScreen *current = screen();
    if (current == m_screen)
        return;
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = current;
    if (!m_screen)
        return;
    connect(m_screen, &QScreen::logicalDotsPerInchChanged, this, &FormWindow::noticeScale);
    connect(m_screen, &QScreen::physicalDotsPerInchChanged, this, &FormWindow::noticeScale);
    connect(m_screen, &QScreen::geometryChanged, this, &FormWindow::noticeScale);
}

void FormWindow::noticeScale()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == m_ratio)
        return;
    m_ratio = ratio;
    scaleChanged(ratio);
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closing();
}
