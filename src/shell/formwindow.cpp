#include "shell/formwindow.h"

#include "controls/classiclook.h"
#include "controls/design.h"
#include "shell/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>

FormWindow::FormWindow(WindowSet &windows, WindowName name, QSize clientTwips, const QString &caption, Border border,
                       Placement placement)
    : QWidget(nullptr)
    , m_windows(windows)
    , m_name(name)
    , m_placement(placement)
{
    setObjectName(QString::fromLatin1(windowNameText(name)));
    // Palette and font pass on to every control made inside the window.
    setPalette(classicPalette());
    setFont(designFont());
    setStyle(classicStyle());
    // Tooltips are windows of their own; only the program's windows have any.
    QToolTip::setPalette(classicPalette());
    QToolTip::setFont(designFont());
    setAttribute(Qt::WA_DeleteOnClose);
    Qt::WindowFlags flags = Qt::Window;
    if (border == Border::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint;
    }
    setWindowFlags(flags);
    setWindowTitle(caption);
    setFixedSize(twipsToPixels(clientTwips.width()), twipsToPixels(clientTwips.height()));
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
    if (event->type() == QEvent::Polish)
        applyClassicStyle(this);
    return QWidget::event(event);
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closing();
}
