#include "shell/formwindow.h"

#include "controls/design.h"
#include "shell/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

FormWindow::FormWindow(WindowSet &windows, WindowName name, QSize clientTwips, const QString &caption, Border border,
                       Placement placement)
    : QWidget(nullptr)
    , m_windows(windows)
    , m_name(name)
    , m_placement(placement)
{
    setObjectName(QString::fromLatin1(windowNameText(name)));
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
    setFont(designFont());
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

void FormWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closing();
}
